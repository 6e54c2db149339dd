// The terminal backend. The grid is mirrored to the terminal only when the
// program waits for a key and no further input is waiting (and now and then
// while it polls): the frame writer makes the bytes of the cells that
// changed, from the terminal's description (libtinfo), and they go out in
// one write(2). A burst of typed or pasted keys is thus drawn once, when it
// is over. The keyboard's bytes are read and decoded by the KeyboardReader.
// Waiting is one poll(2) on the keyboard and the signal pipe, with no
// timeout.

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

void WriteAll(const std::string& bytes) {
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, at, left);
    if (written > 0) {
      at += written;
      left -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EINTR) {
      return;  // a closed terminal: the keyboard says so next
    }
  }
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
    tcgetattr(STDIN_FILENO, &shellModes_);
    writer_.emplace(codes_, GlyphBytesTable{});
    ReadSize();
    openTerminal = this;
    terminal_signals::ArmCrashRestore(writer_->Finish(rows_), shellModes_);
    static const bool restoreAtExit = std::atexit(RestoreAtExit) == 0;
    (void)restoreAtExit;
    const termios raw = RawModes(shellModes_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
    taken_ = true;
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
  void Present(const Grid& grid) override {
    lastFrame_ = Clock::now();
    WriteAll(TooSmall() ? writer_->SizeNotice(rows_, columns_)
                        : writer_->Frame(grid, rows_, columns_));
    drawn_ = true;
  }

  void Restore() {
    if (!taken_) return;
    taken_ = false;
    if (drawn_) WriteAll(writer_->Finish(rows_));
    tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes_);
    openTerminal = nullptr;
    terminal_signals::DisarmCrashRestore();
  }

 private:
  static void RestoreAtExit() {
    if (openTerminal != nullptr) openTerminal->Restore();
  }

  // With no locale set at all, the terminal is asked whether it decodes
  // UTF-8 (inside the program's screen, which the first frame clears); if
  // so, the program draws and reads UTF-8. A locale the user set is obeyed,
  // and costs nothing. Returns the keys typed meanwhile.
  std::string AskForUtf8WhereNoLocaleSays() {
    if (!NoLocaleChosen()) return {};
    const std::string ask = WithoutPadding(tigetstr("u7"));
    if (ask.empty()) return {};
    WriteAll(writer_->TakeOver());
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

  // The next key ready now, or nothing. Acts on the signals first: a stop
  // signal throws SessionEnded, a resize redraws. Keys typed at the size
  // notice are dropped, except Esc, which ends the session there.
  std::optional<Key> NextKey(const Grid& grid) {
    for (;;) {
      if (int sig = terminal_signals::StopSignal()) throw SessionEnded{sig};
      if (terminal_signals::TakeResize()) ApplyResize(grid);
      std::optional<Key> k = keyboard_->ReadyKey();
      if (!k || !TooSmall()) return k;
      if (*k == kEscKey) throw SessionEnded{0};
    }
  }

  OutputCodes codes_;
  std::optional<FrameWriter> writer_;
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
