// What a class's report costs: `progress --class` over 30 learners of
// 100,000 answers each, through the real command (time and peak RSS), and
// the reading of the histories in this process with one thread and with
// one per core.
//
//   class_bench SCRATCH_FOLDER LEXIVANTA_COMMANDS     (bench/run-bench builds and runs it)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/app/command.h"
#include "files/files.h"
#include "bench_support.h"
#include "history/history_line.h"
#include "progress/class_histories.h"

namespace {

using lexi::bench::Clock;
using lexi::bench::English;
using lexi::bench::Median;
using lexi::bench::MillisecondsSince;
using lexi::bench::RunCommand;
using lexi::bench::Spanish;
using lexi::history::UnixTime;

// The last row's label in main spells out 30 x 100k as text, so it has to be changed by hand
// together with kLearners and kAnswers.
constexpr int kLearners = 30;
constexpr long kAnswers = 100000;  // each
constexpr int kLists = 6;
constexpr int kListPairs = 40;
constexpr int kRuns = 3;

// Writes the lists, then one history per learner under class/, the layout that both ReadInProcess
// and the command are pointed at. Existing files are truncated, so a second run in the same
// scratch folder starts afresh.
void WriteClass(const std::filesystem::path& folder, UnixTime now) {
  for (int list = 1; list <= kLists; ++list) {
    std::string text;
    for (int pair = 0; pair < kListPairs; ++pair) {
      // Numbers run on from list to list, so no two lists share a pair: list 2 starts at 40 and
      // list 6 ends at 239.
      const int number = (list - 1) * kListPairs + pair;
      text += English(number) + "," + Spanish(number) + ",";
    }
    std::ofstream(folder / ("esl" + std::to_string(list) + ".DAT"), std::ios::binary) << text;
  }
  std::filesystem::create_directories(folder / "class");
  for (int learner = 0; learner < kLearners; ++learner) {
    std::ofstream out(folder / "class" / ("learner" + std::to_string(learner) + ".tsv"),
                      std::ios::binary);
    out << lexi::history::kHeaderLine;
    std::string chunk;
    for (long i = 0; i < kAnswers; ++i) {
      // The range is twice what the lists hold, so about half the answers are to pairs in no list:
      // answer 100 of learner 3 is pair 703 % 480 = 223, in list 6, while answer 50 is pair 353,
      // in none. As 7 shares no factor with 480, any 480 answers in a row meet every pair once.
      const int pair = static_cast<int>((i * 7 + learner) % (kLists * kListPairs * 2));
      // The step is in whole seconds, 7,776,000 / 100,000 = 77, so the times rise in order and the
      // last answer falls about 21 hours before now.
      const UnixTime time = now - 90 * 86400 + i * (90 * 86400 / kAnswers);
      chunk +=
          lexi::history::FormatAnswerLine({time, i % 2 == 0, (i + learner) % 5 != 0, English(pair),
                                           Spanish(pair), "esl1.DAT", "/home/class/lists"});
      if (chunk.size() > (1 << 20)) {
        out << chunk;
        chunk.clear();
      }
    }
    out << chunk;
  }
}

// Only ReadClassHistories is timed: the lists are gathered once before the clock starts, and the
// string streams keep the context's output out of the printed table.
double ReadInProcess(const std::filesystem::path& folder, unsigned threads) {
  lexi::WorkingFolder files(folder.string());
  std::ostringstream out, err;
  lexi::cli::CommandContext context{files, folder.string(), std::cin, out, err, {}};
  const lexi::history::LocalDay today =
      lexi::history::LocalDayOf(static_cast<UnixTime>(std::time(nullptr)));
  const lexi::cli::Study study = lexi::cli::GatherLists(context, {}, {.recentSince = lexi::cli::RecentSince(today)});
  std::vector<std::string> names;
  for (int learner = 0; learner < kLearners; ++learner) {
    // These names must match the files WriteClass makes.
    names.push_back("learner" + std::to_string(learner) + ".tsv");
  }
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    lexi::cli::ReadClassHistories(study, (folder / "class").string(), names, today, threads);
    times.push_back(MillisecondsSince(start));
  }
  return Median(times);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: class_bench SCRATCH_FOLDER LEXIVANTA_COMMANDS\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  WriteClass(folder, static_cast<UnixTime>(std::time(nullptr)));
  // hardware_concurrency may return 0 when the count is unknown; the reader is then given one
  // thread.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("%-44s %10.1f MB  (%d learners x %ld answers, %d lists of %d pairs)\n",
              "  a class's histories",
              static_cast<double>(std::filesystem::file_size(folder / "class/learner0.tsv")) *
                  kLearners / 1e6,
              kLearners, kAnswers, kLists, kListPairs);
  std::printf("%-44s %10.1f ms\n", "read the class, one thread", ReadInProcess(folder, 1));
  std::printf("%-44s %10.1f ms  (%u cores)\n", "read the class, a thread per core",
              ReadInProcess(folder, cores), cores);
  std::vector<double> times;
  // Each run overwrites this, so the peak printed is the last run's, beside a median time.
  long rss = 0;
  for (int run = 0; run < kRuns; ++run) {
    times.push_back(
        RunCommand(argv[2], {"-C", folder.string(), "progress", "--class", "class"}, rss));
  }
  std::printf("%-44s %10.1f ms  (peak RSS %ld kB)\n", "lexivanta progress --class, 30 x 100k",
              Median(times), rss);
  return 0;
}
