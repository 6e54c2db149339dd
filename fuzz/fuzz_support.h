#pragma once
// What the fuzz targets share: a scratch working folder for the whole run,
// a program with quiet services, and a check that stops the run loudly.
//
// The same target sources build two ways: with clang and libFuzzer
// (LEXI_FUZZ), and in the normal test build with the small replay main of
// replay_main.cpp, which feeds every corpus file once.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "shell/program.h"
#include "workbooks/workbook.h"

// The entry point libFuzzer calls, and the replay main calls, once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace lexi::fuzz {

// A property of the code under test does not hold: says which and where,
// then aborts, so libFuzzer keeps the input and the replay test fails.
[[noreturn]] void Fail(const char* file, int line, const char* what);

#define FUZZ_REQUIRE(condition)                                           \
  do {                                                                    \
    if (!(condition)) ::lexi::fuzz::Fail(__FILE__, __LINE__, #condition); \
  } while (0)

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder made once per process and removed at its exit.
const std::string& ScratchFolderPath();
// Writes `bytes` as the whole content of `name` in the scratch folder.
void PutScratchFile(std::string_view name, std::string_view bytes);

// A terminal with no keyboard but a few scripted keys: polls find nothing,
// and a wait takes the next scripted key, then answers Enter (every panel a
// loader may show is left with Enter), a few times at most.
class QuietTerminal : public Terminal {
 public:
  Key WaitKey(const Grid&) override;
  void Type(std::string_view text) {
    for (char c : text) script.push_back(CharKey(c));
  }
  std::deque<Key> script;
  std::optional<Key> PollKey(const Grid&) override { return std::nullopt; }
  void Present(const Grid&) override {}
  bool HasColours() override { return true; }
  int waits = 0;
};

// Keeps every job sent, for checks of the bytes that would print.
class KeptJobs : public PrintService {
 public:
  void Send(std::string_view bytes) override { pending += bytes; }
  void EndJob() override;
  std::string pending;
  std::string lastJob;
  int jobs = 0;
};

class NoonClock : public Clock {
 public:
  double SecondsSinceMidnight() override { return 43200.0; }
  std::int64_t UnixTime() override { return 1797861600; }  // 2026-12-21T14:00:00Z
};

// A whole program over the scratch folder, made fresh for each input so that
// no state carries from one input to the next.
struct FuzzProgram {
  FuzzProgram();
  // The same, with `bytes` as the whole content of `name` first.
  FuzzProgram(std::string_view name, std::string_view bytes);
  QuietTerminal terminal;
  KeptJobs printer;
  NoonClock clock;
  WorkingFolder files;
  Program program;
};

// Runs LoadList; true when it refused the list (too many pairs), which must
// send the user to the file menu and nowhere else.
bool LoadListRefused(Program& p);

// Opens `bytes` as a workbook of `kind` and reads every sheet; aborts when
// anything but WorkbookError escapes or a row breaks the readers' promises:
// rows in rising order, numbered from 1, within the limits, never empty.
void ReadEveryWorkbookSheet(std::string_view bytes, workbooks::WorkbookKind kind);

}  // namespace lexi::fuzz
