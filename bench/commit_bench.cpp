// How long the commit of a change walk of a 200-pair list takes: the new
// list written out, synced, checked against what was loaded and renamed into
// place (WorkingFolder::CloseAll of a FileMode::Replace file), after the list
// was locked and read as a change walk does. Prints the median and the
// slowest of many commits in each folder given: a local one, and a network
// mount of a shared folder where one is at hand.
//
//   commit_bench FOLDER...     (bench/run-bench builds and runs it on a
//                               local scratch folder)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#if __has_include("files/files.h")
#include "files/files.h"
#else
#include "console/files.h"  // where the file service lived before
#endif
#include "lists/list_file.h"

namespace {

constexpr int kPairs = 200;
constexpr int kCommits = 41;

void WriteList(const std::string& path) {
  std::ofstream list(path, std::ios::binary);
  for (int i = 0; i < kPairs; ++i)
    list << "english word " << i << ",palabra en español " << i << ",";
}

// One change walk: the list locked and read, then written back whole; the
// time of the commit alone, in milliseconds.
double CommitOnce(const std::string& folder) {
  lexi::WorkingFolder files(folder);
  files.Lock("esl1.DAT");
  std::vector<lexi::WordPair> pairs;
  files.Open(1, "esl1.DAT", lexi::FileMode::Input);
  while (std::optional<lexi::WordPair> pair = lexi::ReadPair(files, 1)) pairs.push_back(*pair);
  files.CloseAll();
  files.Open(1, "esl1.DAT", lexi::FileMode::Replace);
  for (const lexi::WordPair& pair : pairs) lexi::AppendRecord(files, 1, pair.english, pair.spanish);
  const auto start = std::chrono::steady_clock::now();
  files.CloseAll();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  files.Unlock();
  return took.count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: commit_bench FOLDER...\n");
    return 2;
  }
  for (int a = 1; a < argc; ++a) {
    const std::string folder = argv[a];
    WriteList(folder + "/esl1.DAT");
    std::vector<double> times;
    try {
      for (int i = 0; i < kCommits; ++i) times.push_back(CommitOnce(folder));
    } catch (const lexi::ErrorRaised& failure) {
      std::fprintf(stderr, "commit_bench: %s: error %d\n", folder.c_str(), failure.number());
      return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "commit of a %d-pair change walk in %s: median %.2f ms, slowest %.2f ms (%d commits)\n",
        kPairs, folder.c_str(), times[times.size() / 2], times.back(), kCommits);
  }
  return 0;
}
