/*
 * Plays scripted keys into the screen that asks for the first and last list of a test, then checks
 * what it loads and where it leads. Keys are queued on a `Rig`, `RunOne` runs one screen and gives
 * back the next, and the tests then read the screen cells and the program's record. If the keys
 * run out while a screen still waits, `rig.ended` is set, which is how a test stops at a prompt on
 * purpose. The loading tests first write numbered lists with `PutLists` and then answer both
 * prompts through `LoadRange`. The two panels that refuse a range by its size are run directly at
 * the end.
 */
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/exam_rig.h"
#include "exam/question_cycle.h"
#include "results/test_menu.h"
#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::NamedPairs;
using testing::Rig;
using testing::TextPair;

// How the first prompt may end: the screen gives itself back as the next one, goes on to the
// second prompt and waits there, or leaves for the test menu.
enum class After { Restart, LastPrompt, ToTestMenu };

// `name` becomes the last part of the test's name, so it must be unique in its table and hold
// letters and digits. `firstEntry` is read for `LastPrompt` alone, so the other cases leave it
// empty.
struct EntryCase {
  const char* name;
  std::vector<Key> keys;
  After after;
  const char* firstEntry;  // the entry kept when the last prompt follows
};

class FirstEntryCases : public ::testing::TestWithParam<EntryCase> {};

Key K(char c) { return CharKey(c); }

TEST_P(FirstEntryCases, AcceptOrRestart) {
  const EntryCase& c = GetParam();
  Rig rig;
  rig.folder.Put("esl1.DAT", "a,b,");  // for the directory of F1
  for (const Key& k : c.keys) rig.terminal.Add(k);
  // One call covers the whole sequence, because a restart is returned as the next screen and not
  // looped inside the screen.
  Screen next = rig.RunOne(ListRangeScreen);
  switch (c.after) {
    case After::Restart:
      EXPECT_FALSE(rig.ended);
      EXPECT_EQ(next, Screen(ListRangeScreen));
      // No key may be left over and none may be missing. For "1234" the restart thus has to come
      // on the 4, without an Enter.
      EXPECT_TRUE(rig.terminal.Exhausted()) << "restarts on the last key";
      break;
    case After::ToTestMenu: EXPECT_EQ(next, Screen(TestMenu)); break;
    case After::LastPrompt:
      EXPECT_TRUE(rig.ended) << "waiting at the last-number prompt";
      EXPECT_EQ(rig.Text(15, 21, 31), "Meta el último fichero numero: ");
      // The program holds the entry in code page 437 while the table is written in UTF-8, so the
      // expected text is converted first. "5é" is two bytes on the program's side and three in the
      // table.
      EXPECT_EQ(rig.program->results.FirstEntry, Utf8ToCp437(c.firstEntry));
      EXPECT_EQ(rig.program->screen.CursorRow(), 15);
      // The prompt fills columns 21 to 51 and one blank follows, so typing starts at 53, the same
      // column as for the first number.
      EXPECT_EQ(rig.program->screen.CursorColumn(), 53);
      EXPECT_TRUE(rig.program->screen.CursorVisible());
      // The width must come from the converted text, where one byte is one screen column.
      EXPECT_EQ(rig.Text(10, 53, static_cast<int>(Utf8ToCp437(c.firstEntry).size())), c.firstEntry)
          << "the first entry stays visible";
      break;
  }
}

// An entry is judged by the number it starts with: "12a" passes as 12, and a leading blank does no
// harm. ".5" rounds to 0 and is refused like "0", an empty entry or plain letters. A fourth
// character, a backspace with nothing to delete, a tab and the arrow and function keys other than
// F1 restart at once. F1 opens the directory from either prompt, and coming back from it also
// restarts. '\x82' is é in code page 437.
INSTANTIATE_TEST_SUITE_P(
    Entries, FirstEntryCases,
    ::testing::Values(
        EntryCase{
            "LetterAfterDigits", {K('1'), K('2'), K('a'), kEnterKey}, After::LastPrompt, "12a"},
        EntryCase{"BlankThenDigits", {K(' '), K('1'), K('2'), kEnterKey}, After::LastPrompt, " 12"},
        EntryCase{"Largest", {K('9'), K('9'), K('9'), kEnterKey}, After::LastPrompt, "999"},
        EntryCase{
            "BackspaceEdits", {K('1'), kBackspaceKey, K('7'), kEnterKey}, After::LastPrompt, "7"},
        EntryCase{"AccentedLetter", {K('5'), K('\x82'), kEnterKey}, After::LastPrompt, "5é"},
        EntryCase{"PointFive", {K('.'), K('5'), kEnterKey}, After::Restart, ""},
        EntryCase{"Zero", {K('0'), kEnterKey}, After::Restart, ""},
        EntryCase{"Empty", {kEnterKey}, After::Restart, ""},
        EntryCase{"Letters", {K('a'), K('b'), kEnterKey}, After::Restart, ""},
        EntryCase{"FourthCharacter", {K('1'), K('2'), K('3'), K('4')}, After::Restart, ""},
        EntryCase{"BackspaceOnEmpty", {kBackspaceKey}, After::Restart, ""},
        EntryCase{"Tab", {K('1'), CharKey(key::kTab)}, After::Restart, ""},
        EntryCase{"ArrowKey", {ExtendedKey(key::kUp)}, After::Restart, ""},
        EntryCase{"FunctionKey2", {FunctionKey(2)}, After::Restart, ""},
        EntryCase{"DirectoryThenEmpty", {K('3'), FunctionKey(1), kEscKey}, After::Restart, ""},
        EntryCase{"DirectoryOnTheLastEntry",
                  {K('2'), kEnterKey, K('4'), FunctionKey(1), kEscKey},
                  After::Restart,
                  ""},
        EntryCase{"Esc", {K('1'), kEscKey}, After::ToTestMenu, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListRangeScreen, LayoutAndBranchFlag) {
  Rig rig;
  // Both fields start with values the screen has to change, so the checks below cannot pass by
  // chance.
  rig.program->record.PairCount = 9;
  rig.program->shell.TestBranch = 0;
  // Without an Enter the screen keeps waiting at the first prompt, so the full picture below shows
  // the box before the second prompt is written.
  rig.Type("4");
  rig.RunOne(ListRangeScreen);
  EXPECT_EQ(rig.program->shell.TestBranch, 1);
  EXPECT_EQ(rig.program->record.PairCount, 0);
  EXPECT_EQ(rig.Text(3, 22, 35), "Escoja los ficheros para el examin.");
  EXPECT_EQ(rig.CellAt(3, 22).Foreground(), Colour::Black);
  EXPECT_EQ(rig.CellAt(3, 22).Background(), Colour::Cyan);
  EXPECT_EQ(rig.Text(10, 20, 32), "Meta el primero fichero numero: ");
  EXPECT_EQ(rig.CellAt(10, 20).Foreground(), Colour::White);
  EXPECT_EQ(rig.CellAt(10, 20).Background(), Colour::Blue);
  EXPECT_EQ(rig.Text(10, 53, 1), "4");
  // No last prompt yet.
  testing::ExpectScreen(rig, 1,
                        {
                            "",
                            "",
                            "                     Escoja los ficheros para el examin.",
                            "",
                            "",
                            "",
                            "           ╔════════════════════════════════════════════════════╗",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ║       Meta el primero fichero numero:  4           ║",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ║                                                    ║",
                            "           ╚════════════════════════════════════════════════════╝",
                            "",
                            "",
                            "",
                            "                       Empuje <F1> para ver los nombres",
                            "                        del ficheros en la computadora",
                            "",
                        });
}

TEST(ListRangeScreen, BackspaceOnEmptyLastEntryLosesTheFirstToo) {
  Rig rig;
  // The backspace falls on the empty second prompt. It does not step back to edit the "2" but
  // restarts the whole screen.
  rig.Type("2").Enter().Keys({kBackspaceKey});
  EXPECT_EQ(rig.RunOne(ListRangeScreen), Screen(ListRangeScreen));
  EXPECT_FALSE(rig.ended);
  // The restarted screen asks for the first number again, both empty.
  rig.Type("5");
  // This second run uses the same rig, so anything left of the first would show. The blanks after
  // the 5 and at the second prompt's place prove that both were cleared.
  rig.RunOne(ListRangeScreen);
  EXPECT_EQ(rig.Text(10, 53, 3), "5  ");
  EXPECT_EQ(rig.Text(15, 21, 4), "    ");
}

TEST(ListRangeScreen, DirectoryWithoutListsGoesToTheNoSuchFilePanelAndTestMenu) {
  Rig rig;
  // The folder holds no list, so F1 leads to the panel instead of a directory, and the single Esc
  // is what closes that panel.
  rig.Keys({FunctionKey(1), kEscKey});
  EXPECT_TRUE(rig.RunUntil(ListRangeScreen, TestMenu));
  EXPECT_EQ(testing::GridText(rig.LastFrame(), 9, 18, 46),
            "No hay ningún fichero con ese nombre o numero.");
}

// Writes lists numbered from 1 with these numbers of pairs, each pair
// distinct across all lists.
void PutLists(Rig& rig, const std::vector<int>& sizes, int firstNumber = 1) {
  // The sizes of one call may add up to 600 at most, since the slices below are cut from this
  // vector without a check. The largest sum used here is 201.
  std::vector<TextPair> all = NamedPairs(600);
  std::size_t next = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Successive slices keep the pairs distinct and in load order. Sizes {50, 70, 0, 80} put pairs
    // 1 to 50 in esl1, 51 to 120 in esl2, none in esl3 and 121 to 200 in esl4. A size of 0 still
    // writes a file, so that list exists and is empty.
    std::vector<TextPair> pairs(all.begin() + static_cast<long>(next),
                                all.begin() + static_cast<long>(next) + sizes[i]);
    next += static_cast<std::size_t>(sizes[i]);
    rig.folder.Put("esl" + std::to_string(firstNumber + static_cast<int>(i)) + ".DAT",
                   testing::ListBytes(pairs));
  }
}

// Answers both prompts and lets the loading run to its end. The screen that follows is returned
// but not run, so the record and the loading panel can still be examined.
Screen LoadRange(Rig& rig, const std::string& first, const std::string& last) {
  rig.Type(first).Enter().Type(last).Enter();
  return rig.RunOne(ListRangeScreen);
}

// `pairCount` is what the record holds afterwards, also when the range is refused. It can thus be
// less than the sum of `sizes`.
struct LoadCase {
  const char* name;
  std::vector<int> sizes;  // pairs in esl1, esl2 ...
  Screen next;
  int pairCount;
};

class LoadCases : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadCases, LimitsOverTheWholeRange) {
  const LoadCase& c = GetParam();
  Rig rig;
  PutLists(rig, c.sizes);
  // 999 is a marker that no load produces. It must survive a refusal, which shows that the two
  // counters of open questions are set only once the range is accepted.
  rig.program->record.EnglishToSpanishLeft = 999;
  rig.program->record.SpanishToEnglishLeft = 999;
  Screen next = LoadRange(rig, "1", std::to_string(c.sizes.size()));
  EXPECT_EQ(next, c.next);
  const TestRecord& r = rig.program->record;
  EXPECT_EQ(r.PairCount, c.pairCount);
  // Holds for refused ranges too: stopping in the middle of a list must still close its file.
  EXPECT_FALSE(rig.files->AnyOpen());
  const bool started = c.next == Screen(TestTypeMenu);
  EXPECT_EQ(r.EnglishToSpanishLeft, started ? c.pairCount : 999);
  EXPECT_EQ(r.SpanishToEnglishLeft, started ? c.pairCount : 999);
  // Load order, list after list: slot k holds the k-th pair written.
  for (int k = 1; k <= r.PairCount; ++k) {
    // For {50, 70, 0, 80} this finds the first pair of esl2 in slot 51 and the first of esl4 in
    // slot 121. An empty list therefore leaves no hole in the slots.
    ASSERT_EQ(r.TestEnglish.At(k), "e" + testing::LetterName(k));
    ASSERT_EQ(r.TestSpanish.At(k), "s" + testing::LetterName(k));
  }
}

// The cases sit on both sides of the limits. 200 pairs are accepted, while the 201st is refused
// and the count stays at 200, whether it comes inside a list or opens a new one. Three pairs are
// too few and four are enough, counted over the range and not per list, so {1, 2, 1} passes.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LoadCases,
    ::testing::Values(LoadCase{"Exactly200", {50, 70, 0, 80}, TestTypeMenu, 200},
                      LoadCase{"OneTooMany", {100, 0, 101}, TooManyWordsPanel, 200},
                      LoadCase{"OneMoreListAfter200", {200, 1}, TooManyWordsPanel, 200},
                      LoadCase{"Three", {1, 2}, TooFewWordsPanel, 3},
                      LoadCase{"Four", {1, 2, 1}, TestTypeMenu, 4},
                      LoadCase{"AllEmpty", {0, 0, 0}, TooFewWordsPanel, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadTestLists, RunningCountGoesOnAcrossLists) {
  Rig rig;
  // The 40 on the panel is 30 + 10. A count that began again with the second list would end at 10.
  PutLists(rig, {30, 10});
  EXPECT_EQ(LoadRange(rig, "1", "2"), Screen(TestTypeMenu));
  testing::ExpectScreen(rig, 9,
                        {
                            "",
                            "                           ╔═══════════════════════╗",
                            "                           ║                       ║",
                            "                           ║     cargando... 40    ║",
                            "                           ║                       ║",
                            "                           ╚═══════════════════════╝",
                            "",
                        });
  EXPECT_FALSE(rig.program->screen.CursorVisible());
}

// The two entries as typed, and the list numbers they must turn into.
struct RoundingCase {
  const char* first;
  const char* last;
  int firstList, lastList;
};

class EntryRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(EntryRounding, ListNumbersRoundHalfToEven) {
  const RoundingCase& c = GetParam();
  Rig rig;
  // Five lists of four pairs make the range readable from the count, and a range of a single list
  // still reaches the minimum of four.
  PutLists(rig, {4, 4, 4, 4, 4});
  LoadRange(rig, c.first, c.last);
  EXPECT_EQ(rig.program->results.FirstList, c.firstList);
  EXPECT_EQ(rig.program->results.LastList, c.lastList);
  // Both ends belong to the range: lists 2 to 4 give 4 * 3 = 12 pairs.
  EXPECT_EQ(rig.program->record.PairCount, 4 * (c.lastList - c.firstList + 1));
  // List n begins with pair 4n - 3, so for a first list of 3 slot 1 must hold pair 9. This shows
  // which files were read, where the count shows just how many.
  EXPECT_EQ(rig.program->record.TestEnglish.At(1), "e" + testing::LetterName(4 * c.firstList - 3));
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryRounding,
                         ::testing::Values(RoundingCase{"1.5", "2.5", 2, 2},
                                           RoundingCase{"2.5", "3.5", 2, 4},
                                           RoundingCase{"1.4", "1.6", 1, 2},
                                           RoundingCase{"003", "5a", 3, 5},
                                           RoundingCase{" 1", "1", 1, 1}));

TEST(LoadTestLists, FirstAboveLastRestartsEmpty) {
  Rig rig;
  // Lists 1 to 5 exist, so the restart comes from the order of the two numbers and not from a
  // missing file.
  PutLists(rig, {4, 4, 4, 4, 4});
  EXPECT_EQ(LoadRange(rig, "5", "3"), Screen(ListRangeScreen));
  EXPECT_EQ(rig.program->record.PairCount, 0);
  EXPECT_EQ(rig.Text(12, 34, 12), "cargando... ") << "the loading panel flashed";
}

TEST(LoadTestLists, MissingListInTheRangeShowsTheNoSuchFilePanelThenTestMenu) {
  Rig rig;
  PutLists(rig, {5});
  // esl1 and esl3 exist and esl2 does not. The load has to stop at the gap: going on to esl3 would
  // bring the count to 10 instead of 5.
  rig.folder.Put("esl3.DAT", testing::ListBytes(NamedPairs(5)));
  rig.Type("1").Enter().Type("3").Enter().Esc();
  EXPECT_TRUE(rig.RunUntil(ListRangeScreen, TestMenu));
  EXPECT_EQ(testing::GridText(rig.LastFrame(), 9, 18, 46),
            "No hay ningún fichero con ese nombre o numero.");
  EXPECT_EQ(rig.program->record.PairCount, 5) << "the words read before stay";
  EXPECT_FALSE(rig.files->AnyOpen());
}

TEST(LoadTestLists, EscWhileLoadingGoesToTheTestMenuOtherKeysAreSwallowed) {
  Rig rig;
  PutLists(rig, {10});
  rig.Type("1").Enter().Type("1").Enter();
  // The loading takes one of these waiting keys per pair read. 'x' goes with the first pair, '1'
  // with the second and Esc with the third, so the count below is 3 out of 10.
  rig.terminal.Add(CharKey('x'), true);
  rig.terminal.Add(CharKey('1'), true);
  rig.terminal.Add(kEscKey, true);
  EXPECT_TRUE(rig.RunUntil(ListRangeScreen, TestMenu));
  EXPECT_EQ(rig.program->record.PairCount, 3);
  EXPECT_FALSE(rig.files->AnyOpen());
}

TEST(LoadTestLists, ListsAreFoundByTheirPlainNumber) {
  Rig rig;
  // The file name is built from the number and not from the typed text, so "007" means list 7. The
  // two files differ in size to tell them apart: 4 pairs show that ESL7.DAT was read, 9 would show
  // esl007.DAT. The match also ignores upper and lower case.
  rig.folder.Put("ESL7.DAT", testing::ListBytes(NamedPairs(4)));
  rig.folder.Put("esl007.DAT", testing::ListBytes(NamedPairs(9)));
  EXPECT_EQ(LoadRange(rig, "007", "7"), Screen(TestTypeMenu));
  EXPECT_EQ(rig.program->record.PairCount, 4);
}

TEST(LoadTestLists, UnpairedLastFieldIsDropped) {
  Rig rig;
  // Nine fields make four pairs and leave "cut" without a partner. The four pairs still reach the
  // minimum, so the test can start.
  rig.folder.Put("esl1.DAT", "a,b,c,d,e,f,g,h,cut");
  EXPECT_EQ(LoadRange(rig, "1", "1"), Screen(TestTypeMenu));
  EXPECT_EQ(rig.program->record.PairCount, 4);
  EXPECT_EQ(rig.program->record.TestSpanish.At(4), "h");
}

// `row` and `column` tell where the message starts. `left` and `right` are the columns of the
// box's edges.
struct PanelCase {
  Screen panel;
  int row, column;
  const char* message;
  int left, right;
};

class RefusalPanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(RefusalPanels, MessageThenEnterOrEscToTheTestMenu) {
  const PanelCase& c = GetParam();
  // Both ways out get a fresh rig, so the number of waits starts from zero for each.
  for (const Key& ending : {kEnterKey, kEscKey}) {
    Rig rig;
    rig.program->shell.ColourFlag = 0;
    // The first three keys must be ignored and the fourth ends the panel, which gives the four
    // waits checked below.
    rig.Keys({CharKey('x'), FunctionKey(1), kBackspaceKey, ending});
    EXPECT_EQ(rig.RunOne(c.panel), Screen(TestMenu));
    EXPECT_EQ(rig.terminal.waits, 4);
    EXPECT_EQ(rig.Text(c.row, c.column, static_cast<int>(Utf8ToCp437(c.message).size())),
              c.message);
    EXPECT_EQ(rig.Text(24, 22, 37), "Empuje <Enter> para regresar al menú.");
    EXPECT_EQ(rig.CellAt(24, 22).Foreground(), Colour::Black);
    EXPECT_EQ(rig.CellAt(24, 22).Background(), Colour::Cyan);
    // 201 and 188 are the upper left and lower right corners of a double-lined box in code page
    // 437. The box thus spans rows 10 to 14.
    EXPECT_EQ(rig.CellAt(10, c.left).ch, 201);
    EXPECT_EQ(rig.CellAt(14, c.right).ch, 188);
    EXPECT_FALSE(rig.program->screen.CursorVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, RefusalPanels,
    ::testing::Values(PanelCase{TooManyWordsPanel, 12, 17,
                                "No puede meter más de 200 palabras a una vez.", 10, 67},
                      PanelCase{TooFewWordsPanel, 12, 16,
                                "Tiene que tener al menos 4 palabras en su fichero.", 11, 70}));

TEST(RefusalPanels, MessageColoursOnAMonochromeDisplay) {
  Rig rig;
  // With the colour flag at 0 the two panels differ: the first keeps white text, while the second
  // turns black. Each panel takes one Enter, so a new one is queued before the second run.
  rig.program->shell.ColourFlag = 0;
  rig.Enter();
  rig.RunOne(TooManyWordsPanel);
  EXPECT_EQ(rig.CellAt(12, 17).Foreground(), Colour::White) << "always 15 on 1";
  rig.Enter();
  rig.RunOne(TooFewWordsPanel);
  EXPECT_EQ(rig.CellAt(12, 16).Foreground(), Colour::Black) << "PanelTextColour";
  EXPECT_EQ(rig.CellAt(12, 16).Background(), Colour::Blue);
}

}  // namespace
}  // namespace lexi
