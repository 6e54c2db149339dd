// How long the test loader's file work takes for a 200-pair test drawn from
// 200 lists in a folder of 999 files: each list opened by its name, its
// fields read, the file closed, as the loader does. Prints the median of
// many loads, for lists named exactly as asked (esl7.DAT) and for lists whose
// names differ in letter case (ESL7.DAT, found by scanning the folder).
//
//   list_load_bench SCRATCH_FOLDER     (bench/run-bench builds and runs it)
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/files.h"

namespace {

constexpr int kLists = 200;
constexpr int kFolderFiles = 999;
constexpr int kLoads = 41;
constexpr double kTargetMs = 10.0;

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

// One test's loading: milliseconds, and the pairs read.
double LoadAll(lexi::WorkingFolder& files, int& pairs) {
  const auto start = std::chrono::steady_clock::now();
  pairs = 0;
  for (int n = 1; n <= kLists; ++n) {
    files.Open(1, "esl" + std::to_string(n) + ".DAT", lexi::FileMode::Input);
    while (!files.AtEnd(1)) {
      files.ReadField(1);
      if (files.AtEnd(1)) break;
      files.ReadField(1);
      ++pairs;
    }
    files.CloseAll();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double MedianLoadMs(const std::filesystem::path& folder) {
  lexi::WorkingFolder files(folder.string());
  std::vector<double> times;
  for (int i = 0; i < kLoads; ++i) {
    int pairs = 0;
    times.push_back(LoadAll(files, pairs));
    if (pairs != kLists) {
      std::fprintf(stderr, "list_load_bench: %d pairs read, expected %d\n", pairs, kLists);
      std::exit(2);
    }
  }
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
    std::printf("%-34s %12.2f   %-22s %s\n", "test lists loaded (ms)", exact, "<= 10",
                exact <= kTargetMs ? "ok" : "MISSED");
    std::printf("%-34s %12.2f   %-22s\n", "same, names in other case (ms)", upper, "");
  } catch (const lexi::ErrorRaised& failure) {
    std::fprintf(stderr, "list_load_bench: error %d %s\n", failure.number(), failure.detail().c_str());
    return 2;
  }
  return 0;
}
