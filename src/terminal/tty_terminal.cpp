// The terminal backend. The grid is mirrored to the terminal only when the
// program waits for a key and no further input is waiting (and now and then
// while it polls): the frame writer makes the bytes of the cells that
// changed, from the terminal's description (libtinfo), and they go out in
// one write(2), through a descriptor that never blocks (TerminalOutput):
// while the terminal does not read, the writer waits in poll(2) and gives
// the frame up when a signal asks the program to end or stop. A burst of
// typed or pasted keys is thus drawn once, when it is over. The keyboard's
// bytes are read and decoded by the KeyboardReader. Waiting is one poll(2)
// on the keyboard and the signal pipe, with no timeout.
//
// A stop (SIGTSTP) gives the terminal back as at the end, stops the process
// as the shell expects, and takes the terminal over again when it goes on,
// the whole screen drawn anew; a continue after any other stop takes it
// over and redraws too.

#include "terminal/tty_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "console/errors.h"
#include "terminal/character_set_probe.h"
#include "terminal/frame_writer.h"
#include "terminal/key_decoder.h"
#include "terminal/keyboard_reader.h"
#include "terminal/listed_keys.h"
#include "terminal/terminal_glyphs.h"
#include "terminal/terminal_rows.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminfo_codes.h"

// Last: its capability macros (lines, columns ...) would clash with the
// names above.
#include <curses.h>
#include <term.h>

namespace lexi {
namespace {

using Clock = std::chrono::steady_clock;
// While the program works, the grid is shown at most this often.
constexpr auto kWorkFrameInterval = std::chrono::milliseconds(50);
// How long the bytes that give the terminal back may wait for a terminal
// that does not read, before the output it never read is dropped.
constexpr auto kGiveBackBound = std::chrono::seconds(1);
// How long a terminal asked whether it decodes UTF-8 is given to answer:
// a local one answers at once, one over a slow remote link within a round
// trip; one that never answers costs this once, at start-up.
constexpr auto kProbeBound = std::chrono::milliseconds(500);

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

// Sets up the terminal's description, refusing before the tty is touched a
// terminal type that is unknown or cannot place the cursor (such as
// "dumb"): the program would work blind on it.
void SetUpDescription() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    throw std::runtime_error("cannot use the terminal type \"" + TermName() + "\"");
  if (WithoutPadding(tigetstr("cup")).empty()) {
    del_curterm(cur_term);
    throw std::runtime_error("cannot use the terminal type \"" + TermName() +
                             "\": it cannot place the cursor");
  }
}

// The decoder for the locale's character set: UTF-8, or a single-byte set
// whose characters are looked up once.
KeyDecoder DecoderForLocale() {
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return KeyDecoder();
  std::array<char32_t, 256> characters{};
  for (int byte = 0; byte < 256; ++byte) {
    const wint_t wide = btowc(byte);
    characters[byte] = wide == WEOF ? 0 : static_cast<char32_t>(wide);
  }
  return KeyDecoder(characters);
}

// The shell's tty modes with the keys read one by one as they come: no
// echo, no line editing, no signals from keys (Ctrl-C is a key), no flow
// control, CR kept as CR.
termios RawModes(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Empties the signal pipe when it woke a write: a frame is given up only
// for a signal that asks the program to end or stop.
bool WokenWhileWriting() {
  terminal_signals::DrainWake();
  return terminal_signals::LeaveAsked();
}

// While the terminal is given back, no signal cuts the bytes short: their
// bound does.
bool WokenWhileGivingBack() {
  terminal_signals::DrainWake();
  return false;
}

class TtyTerminal;
TtyTerminal* openTerminal = nullptr;

class TtyTerminal final : public Terminal {
 public:
  TtyTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
      throw std::runtime_error("standard input and output must be a terminal");
    // The user's character set (what the terminal can show and what its
    // keys send) and the language of system messages; everything else keeps
    // the C locale (number texts keep the decimal point), which also spares
    // loading the other categories at start-up.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    SetUpDescription();
    codes_ = LoadOutputCodes();
    wakeFd_ = terminal_signals::Install();
    output_.emplace(STDOUT_FILENO, wakeFd_);
    tcgetattr(STDIN_FILENO, &shellModes_);
    writer_.emplace(codes_, GlyphBytesTable{});
    ReadSize();
    openTerminal = this;
    static const bool restoreAtExit = std::atexit(RestoreAtExit) == 0;
    (void)restoreAtExit;
    TakeModes();
    const std::string typed = AskForUtf8WhereNoLocaleSays();
    writer_->UseGlyphs(GlyphBytesOf(TerminalGlyphs()));
    KeyDecoder decoder = DecoderForLocale();
    AddListedKeys(decoder);
    decoder.Feed(typed);
    keyboard_.emplace(STDIN_FILENO, wakeFd_, std::move(decoder));
  }

  ~TtyTerminal() override { Restore(); }

  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  // The frame is drawn only once no key is left waiting, so that a burst
  // of keys costs one frame; a single key is answered at once all the same.
  Key WaitKey(const Grid& grid) override {
    for (;;) {
      if (std::optional<Key> k = NextKey(grid)) return *k;
      Present(grid);
      // A signal that came while the frame was written may have left the
      // wake-up pipe empty: it is acted on before waiting.
      if (terminal_signals::Pending()) continue;
      if (keyboard_->WaitForInput() == KeyboardReader::Woken::kBySignal)
        terminal_signals::DrainWake();
    }
  }

  std::optional<Key> PollKey(const Grid& grid) override {
    if (Clock::now() - lastFrame_ >= kWorkFrameInterval) Present(grid);
    return NextKey(grid);
  }

  bool HasColours() override { return codes_.depth != ColourDepth::kNone; }

  // Shows the grid: one write of what changed since the last frame.
  // A frame the terminal does not take while a signal asks the program to
  // end or stop is given up; the writer then knows nothing of what the
  // terminal shows.
  void Present(const Grid& grid) override {
    if (!taken_) return;
    lastFrame_ = Clock::now();
    const std::string frame =
        TooSmall() ? writer_->SizeNotice(rows_, columns_) : writer_->Frame(grid, rows_, columns_);
    drawn_ = true;
    if (output_->Write(frame, WokenWhileWriting) == TerminalOutput::Outcome::kGivenUp)
      writer_->Reset();
  }

  void Restore() {
    GiveBack();
    openTerminal = nullptr;
  }

 private:
  static void RestoreAtExit() {
    if (openTerminal != nullptr) openTerminal->Restore();
  }

  // The keys read one by one, and a crash restores the terminal. The modes
  // are set at once, never after the output drained: a terminal that does
  // not read must not hold the program. From the background this stops the
  // process (SIGTTOU) until the shell gives it the terminal.
  void TakeModes() {
    terminal_signals::ArmCrashRestore(output_->Descriptor(), writer_->Finish(rows_), shellModes_);
    const termios raw = RawModes(shellModes_);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    taken_ = true;
  }

  // The terminal as it was before the program: attributes off, the cursor
  // shown, the alternate screen left (given a bounded time), the shell's
  // tty modes.
  void GiveBack() {
    if (!taken_) return;
    taken_ = false;
    if (drawn_) output_->WriteWithin(writer_->Finish(rows_), kGiveBackBound, WokenWhileGivingBack);
    tcsetattr(STDIN_FILENO, TCSANOW, &shellModes_);
    terminal_signals::DisarmCrashRestore();
  }

  // Asked to stop: the terminal goes back to the shell, the process stops
  // and, once continued, takes it over again (unless told to end meanwhile:
  // the session then ends, the terminal already the shell's). The tty modes
  // found then are the shell's, which it may have changed meanwhile.
  void Suspend(const Grid& grid) {
    GiveBack();
    terminal_signals::StopProcess();
    terminal_signals::TakeContinue();
    if (terminal_signals::StopSignal() != 0) return;
    tcgetattr(STDIN_FILENO, &shellModes_);
    TakeOver(grid);
  }

  // After a stop: the modes set again (in the background the process stops
  // there until it is in the foreground), the terminal's size read again,
  // and the screen (when one was drawn) taken over and drawn whole.
  void TakeOver(const Grid& grid) {
    ReadSize();  // for the reset bytes a crash would write
    TakeModes();
    terminal_signals::TakeContinue();  // the one that ended a stop for SIGTTOU just now
    terminal_signals::TakeResize();
    ReadSize();
    writer_->Reset();
    if (drawn_) Present(grid);
  }

  // With no locale set at all, the terminal is asked whether it decodes
  // UTF-8 (inside the program's screen, which the first frame clears); if
  // so, the program draws and reads UTF-8. A locale the user set is obeyed,
  // and costs nothing. Returns the keys typed meanwhile.
  std::string AskForUtf8WhereNoLocaleSays() {
    if (!NoLocaleChosen()) return {};
    const std::string ask = WithoutPadding(tigetstr("u7"));
    if (ask.empty()) return {};
    output_->Write(writer_->TakeOver(), WokenWhileWriting);
    drawn_ = true;
    const ProbeAnswer answer = ProbeUtf8(STDIN_FILENO, STDOUT_FILENO, ask, kProbeBound);
    if (answer.utf8.value_or(false)) std::setlocale(LC_CTYPE, "C.UTF-8");
    return answer.typed;
  }

  // The terminal's size: the tty's, else its description's.
  void ReadSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows_ = size.ws_row;
      columns_ = size.ws_col;
      return;
    }
    rows_ = std::max(tigetnum("lines"), 1);
    columns_ = std::max(tigetnum("cols"), 1);
  }

  // Too small to run: fewer than 24 rows or 80 columns.
  bool TooSmall() const { return rows_ < kFewestRows || columns_ < kColumns; }

  void ApplyResize(const Grid& grid) {
    ReadSize();
    writer_->Forget();  // the terminal may have moved its contents
    Present(grid);
  }

  // The next key ready now, or nothing. Acts on the signals first: one
  // that ends the program throws SessionEnded, a stop gives the terminal
  // back until the process goes on, a continue or a resize redraws. Keys
  // typed at the size notice are dropped, except Esc, which ends the
  // session there.
  std::optional<Key> NextKey(const Grid& grid) {
    for (;;) {
      if (int sig = terminal_signals::StopSignal()) throw SessionEnded{sig};
      if (terminal_signals::TakeSuspend()) Suspend(grid);
      if (terminal_signals::StopSignal() != 0) continue;
      if (terminal_signals::TakeContinue()) TakeOver(grid);
      if (terminal_signals::TakeResize()) ApplyResize(grid);
      std::optional<Key> k = keyboard_->ReadyKey();
      if (!k || !TooSmall()) return k;
      if (*k == kEscKey) throw SessionEnded{0};
    }
  }

  OutputCodes codes_;
  std::optional<FrameWriter> writer_;
  std::optional<TerminalOutput> output_;
  termios shellModes_{};
  bool taken_ = false;  // the tty is in the program's modes
  bool drawn_ = false;  // a frame (and so the screen's take-over) went out
  int wakeFd_ = -1;
  int rows_ = kRows;
  int columns_ = kColumns;
  std::optional<KeyboardReader> keyboard_;
  Clock::time_point lastFrame_{};
};

}  // namespace

std::unique_ptr<Terminal> OpenTtyTerminal() { return std::make_unique<TtyTerminal>(); }

}  // namespace lexi
