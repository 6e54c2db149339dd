// Row 25 shows nothing but background on every screen, except while the
// list directory scrolls: a 24-row terminal shows rows 1-24 and loses
// nothing. One session walks through every screen of the program and every
// frame the user would see is looked at.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "exam/feedback.h"
#include "exam/question_cycle.h"
#include "lists/change_list.h"
#include "lists/entry_editor.h"
#include "lists/file_menu.h"
#include "lists/list_number_prompt.h"
#include "lists/new_list.h"
#include "print_screens/list_printout.h"
#include "print_screens/printer_menu.h"
#include "results/missed_words_report.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "shell/run_loop.h"
#include "start/start_up.h"
#include "support/exam_rig.h"
#include "support/harness.h"
#include "terminal/terminal_rows.h"

namespace lexi {
namespace {

using testing::Rig;

bool IsListDirectory(const Grid& grid) {
  for (int row = 1; row <= kRows; ++row)
    if (grid.RowText(row).find("Bytes free") != std::string::npos ||
        testing::GridText(grid, row, 1, kColumns).find("Empuje <Esc> para continuar.") !=
            std::string::npos)
      return true;
  return false;
}

#define SCREEN(name) \
  { Screen(name), #name }
const std::map<Screen::Function, std::string>& ScreenNames() {
  static const std::map<Screen::Function, std::string> names = [] {
    std::map<Screen::Function, std::string> m;
    const std::pair<Screen, const char*> all[] = {
        SCREEN(StartUp),
        SCREEN(TitleScreen),
        SCREEN(MainMenu),
        SCREEN(FileMenu),
        SCREEN(NewListPrompt),
        SCREEN(NewListConfirm),
        SCREEN(CreateListFile),
        SCREEN(EntryScreen),
        SCREEN(EntryDispatch),
        SCREEN(TooLongPanel),
        SCREEN(SaveConfirm),
        SCREEN(ChangeListPrompt),
        SCREEN(ChangeChosenList),
        SCREEN(PairReview),
        SCREEN(ReplacementEntry),
        SCREEN(ReplacementStep),
        SCREEN(WriteEditedList),
        SCREEN(AddListPrompt),
        SCREEN(AddChosenList),
        SCREEN(PrintListScreen),
        SCREEN(PrintChosenList),
        SCREEN(ViewListScreen),
        SCREEN(ViewChosenList),
        SCREEN(PrinterMenu),
        SCREEN(TestMenu),
        SCREEN(ListRangeScreen),
        SCREEN(TooFewWordsPanel),
        SCREEN(TooManyWordsPanel),
        SCREEN(TestTypeMenu),
        SCREEN(DirectionMenu),
        SCREEN(NextQuestion),
        SCREEN(AnswerQuestion),
        SCREEN(NextQuestionPrompt),
        SCREEN(EnglishToSpanishDonePrompt),
        SCREEN(SpanishToEnglishDonePrompt),
        SCREEN(AllDonePrompt),
        SCREEN(ResultsMenu),
        SCREEN(MissedWordsPages),
        SCREEN(MissedWordsReport),
        SCREEN(ReviewSetup),
    };
    for (const auto& [screen, name] : all) m[screen.run] = name;
    return m;
  }();
  return names;
}
#undef SCREEN

TEST(LastRow, ShowsOnlyBackgroundOnEveryScreenButTheListDirectory) {
  Rig rig;
  rig.folder.Put("esl3.DAT", "dog,perro,cat,gato,house,casa,boy,ni\xA4o,");
  rig.folder.Put("esl4.DAT", "a,b,");
  std::string many;
  for (int i = 0; i < 201; ++i) many += "w" + std::to_string(i) + ",p" + std::to_string(i) + ",";
  rig.folder.Put("esl5.DAT", many);
  // Enough lists for the directory to scroll the screen.
  for (int n = 100; n < 220; ++n) rig.folder.Put("esl" + std::to_string(n) + ".DAT", "a,b,");
  std::vector<Key> keys;
  auto type = [&](const std::string& text) {
    for (char c : text) keys.push_back(CharKey(c));
  };
  auto enter = [&] { keys.push_back(kEnterKey); };
  auto esc = [&] { keys.push_back(kEscKey); };
  // Title, main menu, file menu; a new list with a pair, a text too long.
  enter();
  type("2");
  type("1");
  type("12");
  keys.push_back(FunctionKey(1));
  esc();
  type("12");
  enter();
  enter();
  type("dog");
  enter();
  type("perro");
  enter();
  enter();
  type(std::string(33, 'x'));
  enter();
  esc();
  // Change list 12: keep the pair, then end; add to it; view and print it.
  type("2");
  type("12");
  enter();
  type("c");
  type("cow");
  enter();
  type("vaca");
  enter();
  enter();
  enter();
  type("3");
  type("12");
  enter();
  type("hen");
  enter();
  type("gallina");
  enter();
  enter();
  esc();
  type("5");
  type("12");
  enter();
  enter();
  type("4");
  type("12");
  enter();
  enter();
  esc();
  // The printer menu, then a test: too few words, then lists 3 and 4.
  type("3");
  type("1");
  enter();
  type("1");
  type("1");
  type("4");
  enter();
  type("4");
  enter();
  enter();
  type("1");
  type("3");
  enter();
  type("4");
  enter();
  type("2");
  type("2");
  for (int i = 0; i < 10; ++i) {
    type("zz");
    enter();
    enter();
  }
  // Results, the missed pages and the report, the review of one direction.
  type("2");
  type("1");
  enter();
  type("2");
  type("3");
  type("1");
  for (int i = 0; i < 5; ++i) {
    type("zz");
    enter();
    enter();
  }
  esc();
  esc();
  // Too many pairs for a test; then a missing list's error panel.
  type("1");
  type("5");
  enter();
  type("5");
  enter();
  enter();
  esc();
  type("2");
  type("5");
  type("99");
  enter();
  esc();
  esc();
  esc();
  for (const Key& k : keys) rig.terminal.Add(k);

  std::set<std::string> visited;
  RunScreens(*rig.program, StartUp, [&](Screen s) {
    auto name = ScreenNames().find(s.run);
    visited.insert(name == ScreenNames().end() ? "?" : name->second);
    return false;
  });
  // The walk went where it was meant to: every screen, every key taken.
  for (const auto& [function, name] : ScreenNames()) EXPECT_TRUE(visited.count(name)) << name;
  EXPECT_FALSE(visited.count("?"));
  EXPECT_TRUE(rig.terminal.Exhausted());
  EXPECT_EQ(rig.terminal.waits, static_cast<int>(keys.size()));
  bool sawErrorPanel = false;
  for (const Grid& frame : rig.terminal.frames)
    for (int row = 1; row <= kRows; ++row)
      if (testing::GridText(frame, row, 1, kColumns).find("No hay ningún fichero") !=
          std::string::npos)
        sawErrorPanel = true;
  EXPECT_TRUE(sawErrorPanel);

  int looked = 0;
  for (const std::vector<Grid>* frames : {&rig.terminal.frames, &rig.terminal.presented})
    for (const Grid& frame : *frames) {
      ++looked;
      if (IsListDirectory(frame)) continue;
      EXPECT_TRUE(RowShowsOnlyBackground(frame, kRows))
          << "frame " << looked << ", row 25: \"" << testing::GridText(frame, kRows, 1, kColumns)
          << "\"";
    }
}

}  // namespace
}  // namespace lexi
