/*
 * Runs the program without a real terminal or printer: keys come from a script, and frames and
 * print jobs are kept for the test to look at. Rig ties these to a scratch folder and a Program. A
 * test queues keys first and then runs screens, because a wait that finds the script empty throws
 * SessionEnded. RunOne turns that into a normal return.
 */
#include "support/harness.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "console/cp437.h"
#include "shell/run_loop.h"

namespace lexi::testing {

Key ScriptedTerminal::WaitKey(const Grid& grid) {
  ++waits;
  // Kept before the script is checked, so the frame of the wait that ends the session is there
  // too.
  if (keepFrames) frames.push_back(grid);
  if (next >= script.size()) throw SessionEnded{};
  return script[next++].key;
}

std::optional<Key> ScriptedTerminal::PollKey(const Grid&) {
  ++polls;
  // Looks at the next key alone: an unmarked key in front holds back a marked one behind it.
  if (next < script.size() && script[next].duringWork) return script[next++].key;
  return std::nullopt;
}

void ScriptedTerminal::Present(const Grid& grid) {
  ++presents;
  if (keepFrames) presented.push_back(grid);
}

void ScriptedTerminal::Type(const std::string& text) {
  for (char c : text) Add(CharKey(c));
}

void RecordingPrinter::Send(std::string_view bytes) {
  // `sends` counts over all jobs and is not reset: with failAfterSends 2, the third Send throws.
  // Clearing failWith first makes the failure happen once, so a retry goes through.
  if (failWith != 0 && sends >= failAfterSends) {
    int number = failWith;
    failWith = 0;
    throw ErrorRaised(number);
  }
  ++sends;
  jobOpen = true;
  pending.append(bytes);
}

void RecordingPrinter::EndJob() {
  // With no job open, a failure set in failEndWith stays set for a later job.
  if (!jobOpen) return;
  std::string job = std::move(pending);
  // The job is closed before the throw, so a failed one is dropped and the next Send starts
  // afresh.
  pending.clear();
  jobOpen = false;
  if (failEndWith != 0) {
    int number = failEndWith;
    failEndWith = 0;
    throw ErrorRaised(number);
  }
  jobs.push_back(std::move(job));
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lexivanta-test-XXXXXX").string();
  // mkdtemp writes the final name into the buffer it is given, hence the modifiable data().
  char* made = mkdtemp(pattern.data());
  path_ = made != nullptr ? std::filesystem::path(made) : std::filesystem::path(pattern);
}

ScratchFolder::~ScratchFolder() {
  // Error codes instead of exceptions, as a destructor must not throw.
  std::error_code ignored;
  // A test may have made the folder read-only; give the rights back first.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Put(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ScratchFolder::Get(const std::string& name) const {
  // A missing file reads as empty, so use Has to tell the two apart.
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ScratchFolder::Has(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

Rig::Rig()
    : files(std::make_unique<WorkingFolder>(folder.path().string())),
      program(std::make_unique<Program>(terminal, *files, printer, clock)) {
  // The state start-up prepares before the main menu.
  program->shell.AccentSet = {"\xA0", "\x82", "\xA1", "\xA2", "\xA3", "\xA4"};
  program->shell.ColourFlag = 1;
  program->shell.BlankLine = std::string(80, ' ');
  // A fixed seed keeps random draws the same from run to run.
  program->random.Seed(0);
}

Rig::~Rig() = default;

Rig& Rig::Keys(std::initializer_list<Key> keys) {
  for (const Key& k : keys) terminal.Add(k);
  return *this;
}

Rig& Rig::Type(const std::string& utf8Text) {
  terminal.Type(Utf8ToCp437(utf8Text));
  return *this;
}

Rig& Rig::Enter() {
  terminal.Add(kEnterKey);
  return *this;
}

Rig& Rig::Esc() {
  terminal.Add(kEscKey);
  return *this;
}

Rig& Rig::Fn(int n) {
  terminal.Add(FunctionKey(n));
  return *this;
}

Screen Rig::RunOne(Screen screen) {
  ended = false;
  try {
    return screen.run(*program);
  } catch (const SessionEnded&) {
    // Tells a screen that ran out of keys from one that itself returned kEndProgram. RunUntil and
    // RunAll leave this flag alone.
    ended = true;
    return kEndProgram;
  }
}

bool Rig::RunUntil(Screen first, Screen stopBefore) {
  bool reached = false;
  RunScreens(*program, first, [&](Screen s) {
    reached = s == stopBefore;
    return reached;
  });
  return reached;
}

int Rig::RunAll(Screen first) { return RunScreens(*program, first); }

std::string GridText(const Grid& grid, int row, int column, int length) {
  return Cp437ToUtf8(grid.TextAt(row, column, length));
}

std::string Rig::Text(int row, int column, int length) const {
  return GridText(program->screen, row, column, length);
}

std::string Rig::RowText(int row) const { return Text(row, 1, kColumns); }

std::string Rig::Row(int row) const {
  std::string text = RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

const Grid& Rig::LastFrame() const {
  // Static, so the reference returned stays valid when no frame was kept.
  static const Grid empty;
  return terminal.frames.empty() ? empty : terminal.frames.back();
}

}  // namespace lexi::testing
