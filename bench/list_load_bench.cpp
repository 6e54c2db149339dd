// How long a new test takes to load a 200-pair test drawn from 200 lists in a
// folder of 999 files: the list-range screen and the test loader of the
// program itself (every list opened by its name, read pair by pair with the
// running count drawn, closed), from the last Enter to the test-type menu.
// Prints the median of many loads, for lists named exactly as the loader
// asks (esl7.DAT) and for names in another letter case (ESL7.DAT, found by
// scanning the folder).
//
//   list_load_bench SCRATCH_FOLDER     (bench/run-bench builds and runs it)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exam/question_cycle.h"
#include "results/test_menu.h"
#include "shell/program.h"

namespace {

constexpr int kLists = 200;
constexpr int kFolderFiles = 999;
constexpr int kLoads = 41;
constexpr double kTargetMs = 10.0;

// Types "1", Enter, "200", Enter at the list-range screen; shows nothing.
class TypingTerminal : public lexi::Terminal {
 public:
  lexi::Key WaitKey(const lexi::Grid&) override {
    static const std::vector<lexi::Key> keys = {"1", lexi::kEnterKey, "2", "0",
                                                "0", lexi::kEnterKey};
    if (next_ == keys.size()) throw lexi::SessionEnded{};
    return keys[next_++];
  }
  std::optional<lexi::Key> PollKey(const lexi::Grid&) override { return std::nullopt; }
  void Present(const lexi::Grid&) override {}
  bool HasColours() override { return true; }

 private:
  std::size_t next_ = 0;
};

class NoPrinter : public lexi::PrintService {
 public:
  void Send(std::string_view) override {}
  void EndJob() override {}
};

class StillClock : public lexi::Clock {
 public:
  double SecondsSinceMidnight() override { return 0.0; }
  std::int64_t UnixTime() override { return 0; }
};

// esl1 .. esl200 with one pair each, then other files up to 999 in all.
void MakeFolder(const std::filesystem::path& folder, const char* prefix) {
  std::filesystem::create_directories(folder);
  for (int n = 1; n <= kFolderFiles; ++n) {
    const bool list = n <= kLists;
    const std::string name =
        list ? prefix + std::to_string(n) + ".DAT" : "notes" + std::to_string(n) + ".txt";
    std::ofstream(folder / name, std::ios::binary)
        << (list ? "english" + std::to_string(n) + ",spanish" + std::to_string(n) + "," : "x");
  }
}

double LoadOnceMs(lexi::WorkingFolder& files) {
  TypingTerminal terminal;
  NoPrinter printer;
  StillClock clock;
  lexi::Program p(terminal, files, printer, clock);
  const auto start = std::chrono::steady_clock::now();
  const lexi::Screen next = lexi::ListRangeScreen(p);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (next != lexi::Screen(lexi::TestTypeMenu) || p.record.PairCount != kLists) {
    std::fprintf(stderr, "list_load_bench: %d pairs loaded, expected %d\n", p.record.PairCount,
                 kLists);
    std::exit(2);
  }
  return ms;
}

double MedianLoadMs(const std::filesystem::path& folder) {
  lexi::WorkingFolder files(folder.string());
  std::vector<double> times;
  for (int i = 0; i < kLoads; ++i) times.push_back(LoadOnceMs(files));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: list_load_bench SCRATCH_FOLDER\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  MakeFolder(root / "exact", "esl");
  MakeFolder(root / "upper", "ESL");
  try {
    const double exact = MedianLoadMs(root / "exact");
    const double upper = MedianLoadMs(root / "upper");
    std::printf("\n%d lists (one pair each) in a folder of %d files, median of %d loads\n", kLists,
                kFolderFiles, kLoads);
    std::printf("%-34s %12.2f   %-22s %s\n", "200-pair test loaded (ms)", exact, "<= 10",
                exact <= kTargetMs ? "ok" : "MISSED");
    std::printf("%-34s %12.2f\n", "same, names in other case (ms)", upper);
  } catch (const lexi::ErrorRaised& failure) {
    std::fprintf(stderr, "list_load_bench: error %d %s\n", failure.number(),
                 failure.detail().c_str());
    return 2;
  }
  return 0;
}
