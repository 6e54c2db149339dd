// The list-range screen of a new test and the loading of its lists.
#include "console/cp437.h"
#include "exam/question_cycle.h"
#include "files/files.h"
#include "lists/list_file.h"
#include "lists/list_number_prompt.h"
#include "results/results_screens.h"
#include "results/score.h"
#include "results/test_lists.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

// Only Accepted leaves a usable number in the entry; the other two tell where to go instead.
enum class EntryOutcome { Accepted, Restart, ToTestMenu };

constexpr int kEntryColumn = 53;

// Typing one list number; every refused entry restarts the whole screen.
EntryOutcome RunEntryLoop(Program& p, std::string& entry) {
  ResultsState& s = p.results;
  Grid& grid = p.screen;
  // Up to three characters can stand in the entry, so 999 still waits for Enter.
  while (entry.size() <= 3) {
    Key k = p.WaitKey();
    // The listing takes over the screen, so the range screen has to be drawn again and both
    // numbers asked anew.
    if (FunctionKeyNumber(k) == 1) {
      ListDirectory(p);
      return EntryOutcome::Restart;
    }
    if (k == kEscKey) return EntryOutcome::ToTestMenu;
    if (k == kBackspaceKey) {
      if (entry.empty()) return EntryOutcome::Restart;
      // The blank, the stored column and the text must step back together, or the next key would
      // land in the wrong place.
      WriteAt(grid, s.EntryRow, s.EntryColumn - 1, " ");
      s.EntryColumn -= 1;
      grid.Locate(s.EntryRow, s.EntryColumn);
      entry.pop_back();
    } else if (k == kEnterKey) {
      double value = TextToNumber(entry);
      // The range is tested before rounding, so 0.5 is refused, while 1.5 passes and ListNumberOf
      // makes it 2.
      if (value < 1.0 || value > 999.0) return EntryOutcome::Restart;
      return EntryOutcome::Accepted;
    } else if (std::string_view(k) >= " ") {
      grid.Locate(s.EntryRow, s.EntryColumn);
      grid.Write(k);
      entry += k;
      s.EntryRow = grid.CursorRow();
      s.EntryColumn = grid.CursorColumn();
    } else {
      return EntryOutcome::Restart;
    }
  }
  return EntryOutcome::Restart;  // a fourth character
}

EntryOutcome AskListNumber(Program& p, int row, int column, const char* question,
                           std::string& entry) {
  UsePanelTextColour(p);
  WriteAt(p.screen, row, column, Utf8ToCp437(question));
  // The entry lives in the shared state and may still hold the text of an earlier visit.
  entry.clear();
  p.results.EntryRow = row;
  p.results.EntryColumn = kEntryColumn;
  p.screen.Locate(row, kEntryColumn, true);
  return RunEntryLoop(p, entry);
}

void LoadingPanel(Program& p) {
  ClearScreen(p.screen, Colour::White, Colour::Cyan);
  DrawFrame(p.screen, 10, 14, 28, 52);
  UsePanelTextColour(p);
  p.screen.Locate(12, 34, false);
  p.screen.WriteLine("cargando... ");
  p.Present();  // seen before the first file is read
}

void ShowRunningCount(Program& p) {
  // The word with its dots fills columns 34 to 44, so the count starts just after it and
  // overwrites the previous one.
  p.screen.Locate(12, 45, false);
  p.screen.WriteNumber(p.record.PairCount);
  p.screen.LineEnd();
}

}  // namespace

bool LoadTestList(Program& p, int number) {
  return LoadTestList(p.files, p.record, number, [&p] {
    LoadInterruptCheck(p);
    ShowRunningCount(p);
  });
}

namespace {

Screen LoadTestLists(Program& p) {
  TestRecord& r = p.record;
  for (int number = p.results.FirstList; number <= p.results.LastList; ++number) {
    if (!LoadTestList(p, number)) {
      // Open files are closed before the panel takes over, since the load stops partway.
      p.files.CloseAll();
      return TooManyWordsPanel;
    }
  }
  // The total over all the lists counts, so two lists of two pairs are enough.
  if (r.PairCount < 4) return TooFewWordsPanel;
  // Every pair is still to be asked both ways; the results menu takes both counters equal to
  // PairCount as nothing answered.
  r.SpanishToEnglishLeft = r.PairCount;
  r.EnglishToSpanishLeft = r.PairCount;
  return TestTypeMenu;
}

Screen ScreenAfter(EntryOutcome refused) {
  return refused == EntryOutcome::ToTestMenu ? Screen(TestMenu) : Screen(ListRangeScreen);
}

int ListNumberOf(const std::string& entry) {
  return static_cast<int>(RoundHalfEven(TextToNumber(entry)));
}

}  // namespace

Screen ListRangeScreen(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::Black, Colour::Cyan);
  p.shell.TestBranch = true;
  // Emptied before anything is typed, so the last test's pairs are gone even if Esc is pressed.
  p.record.PairCount = 0;
  WriteAt(grid, 3, 22, "Escoja los ficheros para el examin.");
  DirectoryHint(p);
  DrawFrame(grid, 7, 19, 12, 65);
  ResultsState& s = p.results;
  EntryOutcome first = AskListNumber(p, 10, 20, "Meta el primero fichero numero: ", s.FirstEntry);
  if (first != EntryOutcome::Accepted) return ScreenAfter(first);
  EntryOutcome last = AskListNumber(p, 15, 21, "Meta el último fichero numero: ", s.LastEntry);
  if (last != EntryOutcome::Accepted) return ScreenAfter(last);
  LoadingPanel(p);
  s.FirstList = ListNumberOf(s.FirstEntry);
  s.LastList = ListNumberOf(s.LastEntry);
  // Equal numbers pass and load a single list; a reversed range asks for both again.
  if (s.FirstList > s.LastList) return ListRangeScreen;
  return LoadTestLists(p);
}

// The same panel as for a single list that holds too many pairs.
Screen TooManyWordsPanel(Program& p) {
  TooManyPairsPanel(p);
  return TestMenu;
}

Screen TooFewWordsPanel(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 10, 14, 11, 70);
  UsePanelTextColour(p);
  WriteAt(grid, 12, 16, "Tiene que tener al menos 4 palabras en su fichero.");
  ReturnPrompt(p);
  // Enter and Esc both lead to the test menu, as the key is not looked at.
  WaitEnterOrEsc(p);
  return TestMenu;
}

}  // namespace lexi
