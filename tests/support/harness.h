#pragma once
// The program in memory: scripted keys, the 80 x 25 grid, a scratch working
// folder, a recording printer and a fixed clock.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "shell/program.h"
#include "shell/screen.h"

namespace lexi::testing {

// One scripted key. A key typed "during work" reaches the next non-blocking
// poll (the loaders' Esc check) instead of a wait.
struct ScriptedKey {
  Key key;
  bool duringWork = false;
};

// Keys in order: each wait takes the next one; a poll takes the next one only
// when it is marked as typed during work. When the script runs out, the next
// wait ends the session (SessionEnded).
class ScriptedTerminal : public Terminal {
 public:
  Key WaitKey(const Grid& grid) override;
  std::optional<Key> PollKey(const Grid& grid) override;
  void Present(const Grid& grid) override;
  bool HasColours() override { return colours; }

  void Add(const Key& k, bool duringWork = false) { script.push_back({k, duringWork}); }
  // Each character of `text` as one key (CP437 bytes).
  void Type(const std::string& text);
  bool Exhausted() const { return next >= script.size(); }

  std::vector<ScriptedKey> script;
  std::size_t next = 0;
  bool colours = true;
  // The grid as it stood at every wait, when `keepFrames` is set.
  bool keepFrames = true;
  std::vector<Grid> frames;
  // The grid at every Present (before a step that may block), when
  // `keepFrames` is set; `presents` counts them all.
  std::vector<Grid> presented;
  int presents = 0;
  int waits = 0;
  int polls = 0;
};

// Every job the program submitted, and the bytes of the job under way. Can be
// told to fail with an error number at the next Send (or at the Nth), or when
// the open job is submitted (the job is then discarded, as the real service
// does).
class RecordingPrinter : public PrintService {
 public:
  void Send(std::string_view bytes) override;
  void EndJob() override;

  std::vector<std::string> jobs;
  std::string pending;
  bool jobOpen = false;
  int failWith = 0;        // error number to raise
  int failAfterSends = 0;  // successful sends before the failure
  int failEndWith = 0;     // error number to raise at the next EndJob of an open job
  int sends = 0;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(double seconds = 36000.0) : seconds(seconds) {}
  double SecondsSinceMidnight() override { return seconds; }
  std::int64_t UnixTime() override { return unixTime; }
  double seconds;
  std::int64_t unixTime = 1797847200;  // 2026-12-21T10:00:00Z
};

// A scratch folder removed when the test ends.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file with exactly these bytes.
  void Put(const std::string& name, const std::string& bytes) const;
  // The bytes of a file (empty when missing).
  std::string Get(const std::string& name) const;
  bool Has(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// A whole program in memory.
class Rig {
 public:
  Rig();
  ~Rig();

  // Keys to come. Strings are UTF-8 and typed as CP437 characters.
  Rig& Keys(std::initializer_list<Key> keys);
  Rig& Type(const std::string& utf8Text);
  Rig& Enter();
  Rig& Esc();
  Rig& Fn(int n);  // F1-F10

  // Runs one screen function; returns the screen it hands over to. A screen
  // still waiting when the keys run out yields kEndProgram with `ended` set.
  Screen RunOne(Screen screen);
  // Runs the loop from `first` until `stopBefore` is about to start (returns
  // true then) or the keys run out (returns false).
  bool RunUntil(Screen first, Screen stopBefore);
  // Runs the loop until the keys run out or the program ends.
  int RunAll(Screen first);

  // The screen's text at row, column (CP437 converted to UTF-8 for readable
  // comparisons); RowText is the whole row.
  std::string Text(int row, int column, int length) const;
  std::string RowText(int row) const;
  // The row with trailing blanks removed.
  std::string Row(int row) const;
  const Cell& CellAt(int row, int column) const { return program->screen.At(row, column); }
  // Text of the grid at the last wait (for checks of what the user saw).
  const Grid& LastFrame() const;

  ScratchFolder folder;
  ScriptedTerminal terminal;
  RecordingPrinter printer;
  FixedClock clock;
  std::unique_ptr<WorkingFolder> files;
  std::unique_ptr<Program> program;
  bool ended = false;
};

// Reads a grid text as UTF-8.
std::string GridText(const Grid& grid, int row, int column, int length);

}  // namespace lexi::testing
