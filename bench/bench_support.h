#pragma once
// What the benchmarks that time the program's own code share: the clock,
// medians, the made-up pairs of their histories, and running the commands
// program with its time and peak RSS.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace lexi::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline std::string English(int pair) { return "word" + std::to_string(pair); }
inline std::string Spanish(int pair) { return "palabra" + std::to_string(pair); }

// Runs the commands program with standard input, output and error on
// /dev/null and returns its wall time; its peak RSS in `rss`.
inline double RunCommand(const std::string& program, const std::vector<std::string>& arguments,
                         long& rss) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);  // or the child would write this process's buffer again
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    for (int descriptor : {0, 1, 2}) {
      if (std::FILE* opened = std::fopen("/dev/null", "r+")) dup2(fileno(opened), descriptor);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  rss = usage.ru_maxrss;
  return MillisecondsSince(start);
}

}  // namespace lexi::bench
