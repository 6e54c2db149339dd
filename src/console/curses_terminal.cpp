// The terminal backend. The grid is mirrored to the terminal only when the
// program waits for a key (and now and then while it polls), cell by cell
// where it changed since the last frame; ncurses then sends the fewest bytes.
// Waiting is one poll(2) on the keyboard and the signal pipe, with no timeout.

#include "console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "console/cp437.h"
#include "console/curses_colours.h"
#include "console/curses_glyphs.h"
#include "console/curses_keys.h"
#include "console/curses_signals.h"
#include "console/errors.h"

namespace lexi {
namespace {

using Clock = std::chrono::steady_clock;
// While the program works, the grid is shown at most this often.
constexpr auto kWorkFrameInterval = std::chrono::milliseconds(50);
// How long a lone Esc waits for the rest of an escape sequence.
constexpr int kEscDelayMs = 25;

// A terminfo string without its padding marks ("$<5>").
std::string WithoutPadding(const char* capability) {
  std::string out;
  if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return out;
  for (const char* s = capability; *s != '\0'; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      while (*s != '\0' && *s != '>') ++s;
      if (*s == '\0') break;
      continue;
    }
    out.push_back(*s);
  }
  return out;
}

// What puts the terminal back as ncurses found it, for the crash handler.
std::string ResetBytes() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"})
    bytes += WithoutPadding(tigetstr(const_cast<char*>(name)));
  return bytes;
}

ColourDepth DetectColourDepth() {
  if (!has_colors() || start_color() == ERR) return ColourDepth::kNone;
  if (COLORS >= 16 && COLOR_PAIRS >= ColourPairsNeeded(ColourDepth::kSixteen))
    return ColourDepth::kSixteen;
  if (COLORS >= 8 && COLOR_PAIRS >= ColourPairsNeeded(ColourDepth::kEight))
    return ColourDepth::kEight;
  return ColourDepth::kNone;
}

// The colour pair number used for a style's pair. The terminal's default
// pair 0 has unknown colours (use_default_colors), so it is used only when
// the terminal has no pair to spare: then it stands for black on black.
int PairOffset(ColourDepth depth) {
  return COLOR_PAIRS > ColourPairsNeeded(depth) ? 1 : 0;
}

void SetUpColourPairs(ColourDepth depth) {
  if (depth == ColourDepth::kNone) return;
  // Without this, ncurses takes the terminal's own colours for grey on black
  // and leaves them out after an attribute reset, whatever they really are.
  use_default_colors();
  const int offset = PairOffset(depth);
  for (int pair = 1 - offset; pair < ColourPairsNeeded(depth); ++pair) {
    PairColours colours = ColoursOfPair(pair, depth);
    init_pair(static_cast<short>(pair + offset), static_cast<short>(colours.foreground),
              static_cast<short>(colours.background));
  }
}

class CursesTerminal;
CursesTerminal* openTerminal = nullptr;

class CursesTerminal final : public Terminal {
 public:
  CursesTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
      throw std::runtime_error("standard input and output must be a terminal");
    std::setlocale(LC_ALL, "");
    // Number texts keep the decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    wakeFd_ = terminal_signals::Install();
    tcgetattr(STDIN_FILENO, &shellModes_);
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
      const char* term = std::getenv("TERM");
      throw std::runtime_error(std::string("cannot use the terminal type \"") +
                               (term ? term : "") + "\"");
    }
    openTerminal = this;
    terminal_signals::ArmCrashRestore(ResetBytes(), shellModes_);
    static const bool restoreAtExit = std::atexit(RestoreAtExit) == 0;
    (void)restoreAtExit;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(kEscDelayMs);
    depth_ = DetectColourDepth();
    SetUpColourPairs(depth_);
    PrepareCells();
    tooSmall_ = LINES < kRows || COLS < kColumns;
  }

  ~CursesTerminal() override { Restore(); }

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  Key WaitKey(const Grid& grid) override {
    Present(grid);
    for (;;) {
      std::optional<Key> k = NextKey(grid, true);
      if (k && !tooSmall_) return *k;  // keys typed at the size notice are dropped
    }
  }

  std::optional<Key> PollKey(const Grid& grid) override {
    if (Clock::now() - lastFrame_ >= kWorkFrameInterval) Present(grid);
    std::optional<Key> k = NextKey(grid, false);
    if (tooSmall_) return std::nullopt;
    return k;
  }

  bool HasColours() override { return depth_ != ColourDepth::kNone; }

  // Shows the grid: the cells that differ from the last frame, the cursor,
  // then one refresh.
  void Present(const Grid& grid) override {
    lastFrame_ = Clock::now();
    if (tooSmall_) return ShowSizeNotice();
    const bool whole = !shownValid_;
    for (int row = 1; row <= kRows; ++row)
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = grid.At(row, column);
        if (whole || !(cell == shown_.At(row, column))) DrawCell(row, column, cell);
      }
    shown_ = grid;
    shownValid_ = true;
    if (grid.CursorVisible()) {
      move(grid.CursorRow() - 1, grid.CursorColumn() - 1);
      curs_set(1);
    } else {
      curs_set(0);
    }
    refresh();
  }

  void Restore() {
    if (screen_ == nullptr) return;
    curs_set(1);  // endwin leaves the cursor as the program last set it
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    openTerminal = nullptr;
    terminal_signals::DisarmCrashRestore();
  }

 private:
  static void RestoreAtExit() {
    if (openTerminal != nullptr) openTerminal->Restore();
  }

  // The glyph and attributes of every byte and colour pair, worked out once.
  void PrepareCells() {
    glyphs_ = TerminalGlyphs();
    const int offset = depth_ == ColourDepth::kNone ? 0 : PairOffset(depth_);
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        CellStyle& style = styles_[fg * 8 + bg];
        style = StyleOf(fg, bg, depth_);
        style.pair += offset;
      }
  }

  void DrawCell(int row, int column, const Cell& cell) {
    const CellStyle& style = styles_[(cell.fg & 15) * 8 + (cell.bg & 7)];
    const ShownGlyph glyph = style.hidden ? ShownGlyph{} : glyphs_[cell.ch];
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.reverse) attributes |= A_REVERSE;
    if (glyph.lineDrawing) attributes |= A_ALTCHARSET;
    const wchar_t text[2] = {glyph.character, L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attributes, static_cast<short>(style.pair), nullptr);
    // The bottom-right cell reports an error (the cursor cannot advance past
    // it) but is drawn all the same.
    mvadd_wch(row - 1, column - 1, &shown);
  }

  void ShowSizeNotice() {
    erase();
    char notice[96];
    std::snprintf(notice, sizeof notice, "Agrande la pantalla a %d x %d (ahora %d x %d)",
                  kColumns, kRows, COLS, LINES);
    mvaddnstr(0, 0, notice, COLS);
    curs_set(0);
    refresh();
    shownValid_ = false;
  }

  void ApplyResize(const Grid& grid) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    tooSmall_ = LINES < kRows || COLS < kColumns;
    erase();
    clearok(curscr, TRUE);  // the terminal may have moved its contents
    shownValid_ = false;
    Present(grid);
  }

  // The next key, or nothing when `block` is false and none is waiting.
  // Keys that mean nothing to the program are skipped. Throws SessionEnded
  // for a stop signal or a closed terminal.
  std::optional<Key> NextKey(const Grid& grid, bool block) {
    for (;;) {
      if (int sig = terminal_signals::StopSignal()) throw SessionEnded{sig};
      if (terminal_signals::TakeResize()) ApplyResize(grid);
      // Keys curses has already read (the rest of an escape sequence that
      // turned out to be two keys) are not seen by poll.
      nodelay(stdscr, TRUE);
      wint_t code = 0;
      int got = get_wch(&code);
      if (got == ERR) {
        const Input input = WaitForInput(block);
        if (input == Input::kNothing) return std::nullopt;
        if (input == Input::kSignal) continue;
        got = ReadReadyKey(&code);
        if (got == ERR) continue;
      }
      if (std::optional<Key> k = TranslateCursesKey(static_cast<int>(code), got == KEY_CODE_YES))
        return k;
    }
  }

  enum class Input { kKeyboard, kSignal, kNothing };

  // Blocks (or, when `block` is false, only looks) until the keyboard has
  // something to read or a signal arrived. SessionEnded when the terminal
  // is closed (hang-up, end of input): nothing more can come from it.
  Input WaitForInput(bool block) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = poll(fds, 2, block ? -1 : 0);
    if (ready < 0) {
      if (errno == EINTR) return Input::kSignal;
      throw SessionEnded{0};
    }
    if (fds[1].revents != 0) {
      terminal_signals::DrainWake();
      return Input::kSignal;
    }
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw SessionEnded{0};
    return fds[0].revents != 0 ? Input::kKeyboard : Input::kNothing;
  }

  // Reads the key the keyboard has ready. The rest of an escape sequence or
  // of a UTF-8 character is waited for a moment, never for good, so that a
  // stray byte cannot keep the program from the signals it must act on:
  // ERR when the character stayed incomplete or was no character (dropped),
  // or after an interruption. SessionEnded when reading fails.
  int ReadReadyKey(wint_t* code) {
    timeout(kEscDelayMs);
    errno = 0;
    const int got = get_wch(code);
    // EILSEQ: curses met bytes that are no character in the locale.
    if (got == ERR && errno != 0 && errno != EINTR && errno != EILSEQ) throw SessionEnded{0};
    return got;
  }

  SCREEN* screen_ = nullptr;
  termios shellModes_{};
  int wakeFd_ = -1;
  ColourDepth depth_ = ColourDepth::kNone;
  GlyphTable glyphs_{};
  std::array<CellStyle, 16 * 8> styles_{};
  Grid shown_;  // the grid as the terminal shows it
  bool shownValid_ = false;
  bool tooSmall_ = false;
  Clock::time_point lastFrame_{};
};

}  // namespace

std::unique_ptr<Terminal> OpenCursesTerminal() { return std::make_unique<CursesTerminal>(); }

}  // namespace lexi
