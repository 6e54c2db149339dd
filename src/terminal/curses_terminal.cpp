// The terminal backend. The grid is mirrored to the terminal only when the
// program waits for a key and no further input is waiting (and now and then
// while it polls), cell by cell where it changed since the last frame;
// ncurses then sends the fewest bytes. A burst of typed or pasted keys is
// thus drawn once, when it is over. Curses does the output only: the
// keyboard's bytes are read and decoded by the KeyboardReader. Waiting is
// one poll(2) on the keyboard and the signal pipe, with no timeout.

#include "terminal/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <langinfo.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "terminal/curses_colours.h"
#include "terminal/curses_glyphs.h"
#include "terminal/curses_keys.h"
#include "terminal/curses_signals.h"
#include "console/errors.h"
#include "terminal/key_decoder.h"
#include "terminal/keyboard_reader.h"
#include "terminal/terminal_rows.h"

namespace lexi {
namespace {

using Clock = std::chrono::steady_clock;
// While the program works, the grid is shown at most this often.
constexpr auto kWorkFrameInterval = std::chrono::milliseconds(50);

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

// Refuses, before curses touches the tty, a terminal type that is unknown
// or cannot place the cursor (such as "dumb"): the program would work
// blind on it.
void RequireCursorAddressing() {
  const char* term = std::getenv("TERM");
  const std::string name = term ? term : "";
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    throw std::runtime_error("cannot use the terminal type \"" + name + "\"");
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup;
  del_curterm(cur_term);
  if (!addressable)
    throw std::runtime_error("cannot use the terminal type \"" + name +
                             "\": it cannot place the cursor");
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

class CursesTerminal;
CursesTerminal* openTerminal = nullptr;

class CursesTerminal final : public Terminal {
 public:
  CursesTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
      throw std::runtime_error("standard input and output must be a terminal");
    // The user's character set (what the terminal can show and what its
    // keys send) and the language of system messages; everything else keeps
    // the C locale (number texts keep the decimal point), which also spares
    // loading the other categories at start-up.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    RequireCursorAddressing();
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
    // The terminal's keypad in its application mode, as its key strings
    // are listed; the keys themselves are read by the KeyboardReader.
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    // Frames are drawn only when no input waits; ncurses need not look.
    typeahead(-1);
    KeyDecoder decoder = DecoderForLocale();
    AddListedKeys(decoder);
    keyboard_.emplace(STDIN_FILENO, wakeFd_, std::move(decoder));
    depth_ = DetectColourDepth();
    SetUpColourPairs(depth_);
    PrepareCells();
    tooSmall_ = TooSmall();
  }

  ~CursesTerminal() override { Restore(); }

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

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

  bool HasColours() override { return depth_ != ColourDepth::kNone; }

  // Shows the grid: the cells that differ from the last frame, the cursor,
  // then one refresh.
  void Present(const Grid& grid) override {
    lastFrame_ = Clock::now();
    if (tooSmall_) return ShowSizeNotice();
    const int hidden = HiddenTopRows(grid, LINES);
    if (hidden != hiddenRows_) {
      hiddenRows_ = hidden;
      erase();  // every row moves: the frame is drawn whole
      shownValid_ = false;
    }
    const bool whole = !shownValid_;
    for (int row = 1 + hidden; row <= std::min(kRows, LINES + hidden); ++row)
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = grid.At(row, column);
        if (whole || !(cell == shown_.At(row, column))) DrawCell(row - hidden, column, cell);
      }
    shown_ = grid;
    shownValid_ = true;
    const int cursorRow = grid.CursorRow() - hidden;
    if (grid.CursorVisible() && cursorRow >= 1) {
      move(cursorRow - 1, grid.CursorColumn() - 1);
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

  // Too small to run: fewer than 24 rows or 80 columns.
  static bool TooSmall() { return LINES < kFewestRows || COLS < kColumns; }

  void ApplyResize(const Grid& grid) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    tooSmall_ = TooSmall();
    erase();
    clearok(curscr, TRUE);  // the terminal may have moved its contents
    shownValid_ = false;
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
      if (!k || !tooSmall_) return k;
      if (*k == kEscKey) throw SessionEnded{0};
    }
  }

  SCREEN* screen_ = nullptr;
  termios shellModes_{};
  int wakeFd_ = -1;
  std::optional<KeyboardReader> keyboard_;
  ColourDepth depth_ = ColourDepth::kNone;
  GlyphTable glyphs_{};
  std::array<CellStyle, 16 * 8> styles_{};
  Grid shown_;  // the grid as the terminal shows it
  bool shownValid_ = false;
  bool tooSmall_ = false;
  int hiddenRows_ = 0;  // the grid's top rows the terminal does not show
  Clock::time_point lastFrame_{};
};

}  // namespace

std::unique_ptr<Terminal> OpenCursesTerminal() { return std::make_unique<CursesTerminal>(); }

}  // namespace lexi
