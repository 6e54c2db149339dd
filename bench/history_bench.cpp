// What the answer history costs: the append made for each answer in the
// full-screen program, and reading a history of a million answers, in this
// process (the reader and the book of pairs) and through the real commands
// `progress` and `review`; and the progress report of a class of 30
// learners of 100,000 answers each, as a table and as a PDF.
//
//   history_bench SCRATCH_FOLDER LEXIVANTA_COMMANDS     (bench/run-bench builds and runs it)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "history/answer_history.h"
#include "history/history_reader.h"
#include "history/pair_book.h"

namespace {

using lexi::bench::Clock;
using lexi::bench::English;
using lexi::bench::Median;
using lexi::bench::MillisecondsSince;
using lexi::bench::RunCommand;
using lexi::bench::Spanish;
using lexi::history::UnixTime;

constexpr int kAppends = 1000;  // as many as the writer's queue holds
constexpr long kAnswers = 1000000;
// With the 800 others this makes 1,000 pairs, so each gets 1,000 of the million answers, and
// 200,000 answers go to pairs of the list.
constexpr int kListPairs = 200;
constexpr int kOtherPairs = 800;  // pairs of lists not read, still in the history
constexpr int kRuns = 5;
constexpr double kReadTargetMs = 500.0;

// Takes two times from one start: when the last Record returns and when Finish does. The second
// figure therefore includes the first, and the gap between them is the wait for the writer.
void MeasureAppends(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "appended.tsv";
  lexi::history::HistoryFile history(path.string());
  const std::string english = "the dog", spanish = "el perro";
  const auto start = Clock::now();
  for (int i = 0; i < kAppends; ++i) {
    history.Record(
        {1797847200 + i, i % 2 == 0, i % 3 != 0, english, spanish, "esl12.DAT", folder.string()});
  }
  // Milliseconds times 1000 over the number of answers gives microseconds for each: 5 ms for 1,000
  // answers prints as 5.0 us. It has to be taken before Finish, or the wait would count as the
  // test's share.
  const double perAnswer = MillisecondsSince(start) * 1000.0 / kAppends;
  // Finish is given up to 60 seconds and returns how many answers were lost. The file size is read
  // only afterwards, and the lost answers are left out of the mean length of a line.
  const long lost = history.Finish(std::chrono::seconds(60));
  const double whole = MillisecondsSince(start) * 1000.0 / kAppends;
  const auto bytes = static_cast<double>(std::filesystem::file_size(path));
  std::printf("%-44s %10.1f us  (formatted and handed to the writer process)\n",
              "append per answer, the test's share", perAnswer);
  std::printf("%-44s %10.1f us  (one write() of %.0f bytes on an O_APPEND file; %ld lost)\n",
              "append per answer, until written", whole,
              bytes / static_cast<double>(kAppends - lost), lost);
}

// A million answers over the last 60 days, to the lists' pairs and others.
void WriteMillion(const std::filesystem::path& path, UnixTime now) {
  std::ofstream out(path, std::ios::binary);
  out << lexi::history::kHeaderLine;
  std::string chunk;
  for (long i = 0; i < kAnswers; ++i) {
    // The pairs come round in turn, and those below 200 are the list's: answer 1,150 is pair 150,
    // on the list, while answer 1,234 is pair 234, not on it.
    const int pair = static_cast<int>(i % (kListPairs + kOtherPairs));
    // Integer division makes the step 5,184,000 / 1,000,000 = 5 seconds, so the times rise in
    // order and end about two days before now. Answers to the same pair lie 5,000 seconds apart.
    const UnixTime time = now - 60 * 86400 + i * (60 * 86400 / kAnswers);
    // As 7 shares no factor with 1,000, the wrong answers move through the pairs: pair 0 is wrong
    // at answer 0, right at 1,000 and wrong again at 7,000.
    chunk += lexi::history::FormatAnswerLine({time, i % 2 == 0, i % 7 != 0, English(pair),
                                              Spanish(pair), "esl1.DAT", "/home/ana/ingles"});
    if (chunk.size() > (1 << 20)) {
      out << chunk;
      chunk.clear();
    }
  }
  out << chunk;
}

// Times the reader and the book together, since each answer read is applied at once. The median of
// the five runs is the third smallest, so one slow run does not shift it much.
void MeasureRead(const std::filesystem::path& path) {
  std::vector<double> times;
  long answers = 0;
  for (int run = 0; run < kRuns; ++run) {
    // Every run gets a new book, filled before the clock starts; a reused one would carry the
    // answers of the run before.
    lexi::history::PairBook book;
    for (int pair = 0; pair < kListPairs; ++pair) book.Add(English(pair), Spanish(pair));
    lexi::history::ReadCounts counts;
    const auto start = Clock::now();
    lexi::history::ReadHistoryFile(
        path.string(), [&](const lexi::history::ReadAnswer& a) { book.Apply(a); }, counts);
    times.push_back(MillisecondsSince(start));
    answers = counts.answers;
  }
  // The peak is the highest of the whole process so far, the writing of the test files included,
  // and not of the reading alone. Child processes are not counted in RUSAGE_SELF.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double ms = Median(times);
  std::printf("%-44s %10.1f ms  (%ld answers; target < %.0f ms: %s)\n",
              "read a million answers, in process", ms, answers, kReadTargetMs,
              ms < kReadTargetMs ? "ok" : "MISSED");
  std::printf("%-44s %10ld kB\n", "  peak RSS of this process", usage.ru_maxrss);
}

// The command is given only the folder; main must have written the list there and set
// LEXIVANTA_HISTORY before this is called.
void MeasureCommand(const std::string& program, const std::string& folder, const char* command) {
  std::vector<double> times;
  long rss = 0;
  for (int run = 0; run < kRuns; ++run)
    times.push_back(RunCommand(program, {"-C", folder, command}, rss));
  const double ms = Median(times);
  std::printf("%-44s %10.1f ms  (peak RSS %ld kB; target < %.0f ms: %s)\n",
              (std::string("lexivanta ") + command + ", a million answers").c_str(), ms, rss,
              kReadTargetMs, ms < kReadTargetMs ? "ok" : "MISSED");
}

constexpr int kLearners = 30;
constexpr long kLearnerAnswers = 100000;

// 30 learners' histories of 100,000 answers each over the last 12 weeks, to
// the lists' pairs and others, each learner with a right rate of his own.
void WriteClass(const std::filesystem::path& folder, UnixTime now) {
  std::filesystem::create_directories(folder);
  // Twelve weeks are 7,257,600 seconds, which gives a step of 72 between answers and puts the last
  // one about 16 hours before now.
  const UnixTime span = 84 * 86400;
  for (int learner = 0; learner < kLearners; ++learner) {
    std::ofstream out(folder / ("alumno " + std::to_string(learner) + ".tsv"), std::ios::binary);
    out << lexi::history::kHeaderLine;
    std::string chunk;
    for (long i = 0; i < kLearnerAnswers; ++i) {
      // Steps of 7 meet all 1,000 pairs once in every 1,000 answers, a fifth of them on the list;
      // the learner's number only shifts where the walk begins.
      const int pair = static_cast<int>((i * 7 + learner) % (kListPairs + kOtherPairs));
      const UnixTime time = now - span + i * (span / kLearnerAnswers);
      // One answer in five is wrong for each learner, and the learner's number decides which:
      // learner 1 misses answer 4, pair 29, and then every fifth answer after it.
      chunk += lexi::history::FormatAnswerLine({time, i % 2 == 0, (i + learner) % 5 != 0,
                                                English(pair), Spanish(pair), "esl1.DAT",
                                                "/home/clase/ingles"});
      if (chunk.size() > (1 << 20)) {
        out << chunk;
        chunk.clear();
      }
    }
    out << chunk;
  }
}

// Both forms read the same histories, written once before any run is timed, so their rows differ
// only by what making the PDF adds.
void MeasureClassReport(const std::string& program, const std::filesystem::path& folder) {
  const std::filesystem::path classFolder = folder / "class";
  WriteClass(classFolder, static_cast<UnixTime>(std::time(nullptr)));
  const std::string report = (folder / "report.pdf").string();
  struct Form {
    const char* name;
    std::vector<std::string> arguments;
  };
  // The PDF form runs five times onto the same path, hence --replace.
  const Form forms[] = {
      {"progress --class, 30 x 100,000 answers", {}},
      {"progress --class --to=PDF, the same", {"--to=" + report, "--replace"}},
  };
  for (const Form& form : forms) {
    std::vector<std::string> arguments{"-C", folder.string(), "progress", "--class",
                                       classFolder.string()};
    arguments.insert(arguments.end(), form.arguments.begin(), form.arguments.end());
    std::vector<double> times;
    long rss = 0;
    for (int run = 0; run < kRuns; ++run) times.push_back(RunCommand(program, arguments, rss));
    std::printf("%-44s %10.1f ms  (peak RSS %ld kB)\n", form.name, Median(times), rss);
  }
  // This needs the PDF runs to be over; file_size throws if no report is there.
  std::printf("%-44s %10.1f kB\n", "  the report's PDF",
              static_cast<double>(std::filesystem::file_size(report)) / 1e3);
}

}  // namespace

// The order matters: the million answers are written before they are read, and MeasureRead comes
// before the class is written, so that its peak RSS does not include that work.
int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: history_bench SCRATCH_FOLDER LEXIVANTA_COMMANDS\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  MeasureAppends(folder);
  const std::filesystem::path million = folder / "million.tsv";
  WriteMillion(million, static_cast<UnixTime>(std::time(nullptr)));
  std::printf("%-44s %10.1f MB\n", "  history of a million answers",
              static_cast<double>(std::filesystem::file_size(million)) / 1e6);
  MeasureRead(million);
  std::string list;
  for (int pair = 0; pair < kListPairs; ++pair) list += English(pair) + "," + Spanish(pair) + ",";
  // The same 200 pairs as in MeasureRead's book, so the commands and the reader in process match
  // answers against equal lists.
  std::ofstream(folder / "esl1.DAT", std::ios::binary) << list;
  // The commands inherit this through fork and execv, so it must come before the first of them. It
  // stays set while the class report runs.
  setenv("LEXIVANTA_HISTORY", million.c_str(), 1);
  MeasureCommand(argv[2], folder.string(), "progress");
  MeasureCommand(argv[2], folder.string(), "review");
  std::printf("(review up to the full screen, which needs a terminal: the due pairs gathered)\n");
  MeasureClassReport(argv[2], folder);
  std::printf("(the peak RSS of the report is that of the larger of lexivanta-commands and the\n"
              " lexivanta-pdf it runs)\n");
  return 0;
}
