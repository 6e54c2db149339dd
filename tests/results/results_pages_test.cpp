/*
 * Checks what the user sees after a test: the results menu, the score line in row 2 and the pages
 * of missed words. `FinishedTest` fills the record as if a test had been taken, with chosen
 * entries missed. `ViewResults` then goes through the menu into the listing on the same rig and
 * returns the screen as it stood at each wait for a key. `Entry` builds the expected line for a
 * missed word, and `EntryAt` reads the same stretch from a captured frame. Some tests fill the
 * record by hand instead, where they need a test that was left unfinished or never begun.
 */
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/exam_rig.h"
#include "results/missed_words_report.h"
#include "results/results_screens.h"
#include "results/score.h"
#include "results/test_menu.h"
#include "shell/screen_kit.h"
#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::GridText;
using testing::NamedPairs;
using testing::PutTestPairs;
using testing::Rig;
using testing::TextPair;

// One wrong answer. Slots count from 1, and a pair can be missed once in each direction, which
// makes two entries.
struct Miss {
  int slot;
  bool englishToSpanish;
};

// A finished test over `pairs` with these entries missed and the rest
// answered right.
void FinishedTest(Program& p, const std::vector<TextPair>& pairs, const std::vector<Miss>& misses) {
  // The pairs must be in place first, because the loop below takes its length from `PairCount`.
  PutTestPairs(p, pairs);
  TestRecord& r = p.record;
  const int count = r.PairCount;
  for (int slot = 1; slot <= count; ++slot) {
    r.EnglishToSpanishResult.At(slot) = 1;
    r.SpanishToEnglishResult.At(slot) = 1;
  }
  // A result of 1 means right and -1 missed. The same entry must not be given twice: it would be
  // marked once here but taken off the correct count twice below.
  for (const Miss& m : misses)
    (m.englishToSpanish ? r.EnglishToSpanishResult : r.SpanishToEnglishResult).At(m.slot) = -1;
  r.EnglishToSpanishLeft = r.SpanishToEnglishLeft = 0;
  // Each pair is asked in both directions. Six pairs with three misses give 12 questions, 9 of
  // them right and a score of 75 percent.
  r.AnsweredCount = 2 * count;
  r.CorrectCount = r.AnsweredCount - static_cast<int>(misses.size());
  r.ScorePercent = ScorePercentOf(r.CorrectCount, r.AnsweredCount);
  r.TestMode = 0;
}

// Misses slots 1 to `count` in one direction, so the number of entries equals `count`. It must not
// exceed the number of pairs given to `FinishedTest`.
std::vector<Miss> EnglishToSpanishMisses(int count) {
  std::vector<Miss> misses;
  for (int slot = 1; slot <= count; ++slot) misses.push_back({slot, true});
  return misses;
}

// The row as the user reads it, trailing blanks cut.
std::string RowOf(const Grid& grid, int row) {
  std::string text = GridText(grid, row, 1, 80);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The text of one entry from column 6: the first text, dots up to column 38
// (none after a long first text), the second text, then a blank.
std::string Entry(const std::string& first, const std::string& second) {
  // The second text starts at column 6 + 33 = 39 when the first has up to 33 characters. One of 32
  // gets a single dot, and from 33 on there are none. Lengths are in bytes, so this holds for
  // plain ASCII words. The blank at the end makes a comparison fail if more text follows on the
  // screen.
  return first + LeaderDots(33 - static_cast<int>(first.size())) + second + " ";
}

std::string EntryAt(const Grid& grid, int row, const std::string& first,
                    const std::string& second) {
  // Reads exactly as many columns as the expected entry has, its closing blank included.
  return GridText(grid, row, 6, static_cast<int>(Entry(first, second).size()));
}

// The two texts of pair `slot` as `NamedPairs` makes them. A miss from English prints `E` first, a
// miss from Spanish `S` first.
std::string E(int slot) { return "e" + testing::LetterName(slot); }
std::string S(int slot) { return "s" + testing::LetterName(slot); }

// Runs the results menu with choice 1 and the listing; `keys` answer the
// page breaks and the last prompt. Returns the frames seen at each wait of
// the listing.
std::vector<Grid> ViewResults(Rig& rig, std::initializer_list<Key> keys, Screen* after = nullptr) {
  rig.Keys({CharKey('1')});
  EXPECT_EQ(rig.RunOne(ResultsMenu), Screen(MissedWordsPages));
  // Remembers how many frames the menu has left behind, so that frame 0 of the result is the first
  // page of the listing.
  std::size_t first = rig.terminal.frames.size();
  rig.Keys(keys);
  Screen next = rig.RunOne(MissedWordsPages);
  if (after != nullptr) *after = next;
  // A key that is refused still yields a frame, since the screen waits again after it. Tests that
  // send such a key have to count it.
  return {rig.terminal.frames.begin() + static_cast<long>(first), rig.terminal.frames.end()};
}

TEST(ResultsMenu, LayoutAndRefusedKeys) {
  Rig rig;
  // Text is sent to the printer without ending the job, so the menu finds one still open. The
  // single job counted below shows that it was closed.
  rig.program->printer.Print("abandoned");
  // Five keys the menu refuses and then Esc, which gives the six waits.
  rig.Keys({CharKey('3'), CharKey('0'), kEnterKey, FunctionKey(1), CharKey('a'), kEscKey});
  EXPECT_EQ(rig.RunOne(ResultsMenu), Screen(TestMenu));
  EXPECT_EQ(rig.terminal.waits, 6);
  EXPECT_EQ(rig.printer.jobs.size(), 1u) << "an abandoned print job is ended";
  testing::ExpectScreen(rig, 5,
                        {
                            "",
                            "           ╔═══════════════════════════════════════════════════════╗",
                            "           ║                                                       ║",
                            "           ║         Quiere                                        ║",
                            "           ║                                                       ║",
                            "           ║               <1> ver su resultados?                  ║",
                            "           ║                                                       ║",
                            "           ║               <2> imprimir su resultados?             ║",
                            "           ║                                                       ║",
                            "           ║               <Esc> regresado al menú major?          ║",
                            "           ║                                                       ║",
                            "           ║                                                       ║",
                            "           ╚═══════════════════════════════════════════════════════╝",
                            "",
                        });
  EXPECT_EQ(rig.CellAt(1, 1).Foreground(), Colour::Black);
  EXPECT_EQ(rig.CellAt(1, 1).Background(), Colour::Cyan);
}

struct NoMistakesCase {
  const char* name;
  int pairs;     // 0: no test at all
  int answered;  // questions answered (all right but `missed`)
  int missed;
  const char* key;
};

class NoMistakesCases : public ::testing::TestWithParam<NoMistakesCase> {};

TEST_P(NoMistakesCases, ShowTheScreenThenBackToTheResultsMenu) {
  const NoMistakesCase& c = GetParam();
  Rig rig;
  Program& p = *rig.program;
  if (c.pairs > 0) {
    PutTestPairs(p, NamedPairs(c.pairs));
    TestRecord& r = p.record;
    // Answers are filled in the order of the slots, first from English and then from Spanish. With
    // 4 pairs, answers 1 to 4 fall on the English slots and answer 5 on Spanish slot 1. The first
    // `missed` answers are the wrong ones.
    for (int i = 1; i <= c.answered; ++i) {
      const bool english = i <= c.pairs;
      const int slot = english ? i : i - c.pairs;
      (english ? r.EnglishToSpanishResult : r.SpanishToEnglishResult).At(slot) =
          i <= c.missed ? -1 : 1;
      (english ? r.EnglishToSpanishLeft : r.SpanishToEnglishLeft) -= 1;
    }
    r.AnsweredCount = c.answered;
    r.CorrectCount = c.answered - c.missed;
    if (c.answered > 0) r.ScorePercent = ScorePercentOf(r.CorrectCount, c.answered);
    r.TestMode = 0;
  }
  // The menu takes the first key. The message then ignores 'x' and ends on Enter, which makes
  // three waits within a single run of the menu.
  rig.Keys({CharKey(*c.key), CharKey('x'), kEnterKey});
  EXPECT_EQ(rig.RunOne(ResultsMenu), Screen(ResultsMenu));
  EXPECT_EQ(rig.terminal.waits, 3);
  EXPECT_EQ(rig.Text(10, 25, 29), "Tiene hecho ningúnos errores.");
  EXPECT_EQ(rig.Text(15, 35, 10), "todavía...");
  EXPECT_EQ(rig.Text(24, 22, 37), "Empuje <Enter> para regresar al menú.");
  EXPECT_EQ(rig.CellAt(10, 25).Foreground(), Colour::Black);
  EXPECT_EQ(rig.CellAt(10, 25).Background(), Colour::Cyan);
  EXPECT_FALSE(rig.program->screen.CursorVisible());
  // Also checked for choice 2: with nothing to list, no print job may even be opened.
  EXPECT_TRUE(rig.printer.jobs.empty() && !rig.printer.jobOpen) << "nothing printed";
}

// The message covers a missing test, a test without answers and a test without errors. In the last
// case one slot is marked -1 and the message still appears: 199 of 200 is 99.5 percent, which
// rounds to 100.
INSTANTIATE_TEST_SUITE_P(Cases, NoMistakesCases,
                         ::testing::Values(NoMistakesCase{"BeforeAnyTest", 0, 0, 0, "1"},
                                           NoMistakesCase{"BeforeAnyTestPrint", 0, 0, 0, "2"},
                                           NoMistakesCase{"NothingAnswered", 6, 0, 0, "1"},
                                           NoMistakesCase{"AllRight", 4, 8, 0, "1"},
                                           NoMistakesCase{"OneRightOfOne", 4, 1, 0, "2"},
                                           NoMistakesCase{"OneMissOf200", 100, 200, 1, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsMenu, NewTestAbandonedBeforeLoadingShowsNoMistakes) {
  Rig rig;
  Program& p = *rig.program;
  // An old test left half done, then test menu "1" reset the record and the
  // list range was left with Esc: PairCount 0, the old counters remain.
  p.record.EnglishToSpanishLeft = 3;
  p.record.SpanishToEnglishLeft = 5;
  // The left counters of 3 and 5 look like a test in progress, yet with no pairs loaded the menu
  // must show the message and not a listing.
  p.record.PairCount = 0;
  p.record.AnsweredCount = 0;
  rig.Keys({CharKey('1'), kEnterKey});
  EXPECT_EQ(rig.RunOne(ResultsMenu), Screen(ResultsMenu));
  EXPECT_EQ(testing::GridText(rig.terminal.frames.back(), 10, 25, 29),
            "Tiene hecho ningúnos errores.");
}

TEST(ResultsMenu, PrintChoiceWithMissesGoesToTheReport) {
  Rig rig;
  // Four pairs make 8 questions and one miss leaves 7 right. That is 87.5 percent, shown as 88.
  FinishedTest(*rig.program, NamedPairs(4), {{2, false}});
  rig.Keys({CharKey('2')});
  EXPECT_EQ(rig.RunOne(ResultsMenu), Screen(MissedWordsReport));
  // The choice is kept in the program's state and the report is returned as the next screen, not
  // run here.
  EXPECT_EQ(rig.program->results.PrintChosen, 1);
  EXPECT_EQ(rig.Row(2),
            "     Ha contestado 8 preguntas. Ha conseguido 7 correcto.  Ha ganado  88 %.");
}

struct SummaryCase {
  int answered, correct, percent;
  const char* row2;
};

class ScoreSummaryLines : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ScoreSummaryLines, NumbersWithTheirBlanks) {
  const SummaryCase& c = GetParam();
  // The colour flag changes the text from white to black, while the background stays cyan.
  for (int colour : {1, 0}) {
    Rig rig;
    Program& p = *rig.program;
    p.shell.ColourFlag = colour;
    p.record.PairCount = 200;
    p.record.AnsweredCount = c.answered;
    p.record.CorrectCount = c.correct;
    p.record.ScorePercent = c.percent;
    ScoreSummary(p);
    EXPECT_EQ(rig.Row(2), std::string(5, ' ') + c.row2);
    EXPECT_EQ(rig.CellAt(2, 6).Foreground(), colour ? Colour::White : Colour::Black);
    EXPECT_EQ(rig.CellAt(2, 6).Background(), Colour::Cyan);
    // The longest line, with 100 percent, fills the row up to column 80. The cursor must then
    // still stand in row 3 and not one row further.
    EXPECT_EQ(p.screen.CursorRow(), 3) << "a line end";
  }
}

// One question changes two things: "pregunta" loses its s, and a single blank instead of two
// stands before the last sentence. Zero questions take the plural form.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScoreSummaryLines,
    ::testing::Values(
        SummaryCase{12, 9, 75,
                    "Ha contestado 12 preguntas. Ha conseguido 9 correcto.  Ha ganado  75 %."},
        SummaryCase{1, 0, 0, "Ha contestado 1 pregunta. Ha conseguido 0 correcto. Ha ganado  0 %."},
        SummaryCase{0, 0, 0,
                    "Ha contestado 0 preguntas. Ha conseguido 0 correcto.  Ha ganado  0 %."},
        SummaryCase{400, 100, 25,
                    "Ha contestado 400 preguntas. Ha conseguido 100 correcto.  Ha ganado  25 %."},
        SummaryCase{
            200, 199, 100,
            "Ha contestado 200 preguntas. Ha conseguido 199 correcto.  Ha ganado  100 %."}));

TEST(ScoreSummary, ThreeDigitNumbersEndAtColumn80AndNoPairsWriteNothing) {
  Rig rig;
  Program& p = *rig.program;
  p.record.PairCount = 200;
  p.record.AnsweredCount = 200;
  p.record.CorrectCount = 199;
  p.record.ScorePercent = 100;
  ScoreSummary(p);
  // Five blanks and 75 characters make exactly 80, so the full stop falls on the last column.
  EXPECT_EQ(rig.Text(2, 79, 2), "%.");
  p.record.PairCount = 0;
  // Text already in row 2 shows whether the call writes anything. With no pairs it must leave the
  // row as it is, without even blanking it.
  WriteAt(p.screen, 2, 1, "kept");
  ScoreSummary(p);
  EXPECT_EQ(rig.Text(2, 1, 4), "kept");
}

TEST(MissedWordsPages, ListsEntriesInSlotOrderUnderTheScoreLine) {
  Rig rig;
  // The misses are given out of order on purpose. The listing goes by slot, and within a slot the
  // miss from English comes before the one from Spanish: 2, then 5, then 5 the other way.
  FinishedTest(*rig.program, NamedPairs(6), {{5, false}, {2, true}, {5, true}});
  Screen after;
  std::vector<Grid> frames = ViewResults(rig, {CharKey('x'), kEscKey}, &after);
  EXPECT_EQ(after, Screen(ResultsMenu));
  // One frame for the wait that 'x' answers without effect, and one for the wait that Esc ends.
  ASSERT_EQ(frames.size(), 2u);
  const Grid& page = frames[0];
  EXPECT_EQ(RowOf(page, 2),
            "     Ha contestado 12 preguntas. Ha conseguido 9 correcto.  Ha ganado  75 %.");
  EXPECT_EQ(GridText(page, 5, 22, 34), "Las palabras abajo fueron perdido:");
  EXPECT_EQ(EntryAt(page, 7, E(2), S(2)), Entry(E(2), S(2)));
  EXPECT_EQ(GridText(page, 7, 39, 2), S(2)) << "the second text at column 39";
  EXPECT_EQ(GridText(page, 7, 4, 2), "\xE2\x95\x91 ");
  EXPECT_EQ(EntryAt(page, 8, E(5), S(5)), Entry(E(5), S(5)));
  EXPECT_EQ(EntryAt(page, 9, S(5), E(5)), Entry(S(5), E(5)));
  // Three entries take rows 7 to 9, so the next row must be empty.
  EXPECT_EQ(GridText(page, 10, 6, 3), "   ");
  EXPECT_EQ(GridText(page, 24, 22, 37), "Empuje <Enter> para regresar al menú.");
  EXPECT_EQ(page.At(4, 4).ch, 201);
  EXPECT_EQ(page.At(22, 76).ch, 188);
}

TEST(MissedWordsPages, OneAnswerWrongGivesTheSingularSummary) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, NamedPairs(4));
  p.record.SpanishToEnglishResult.At(3) = -1;
  // One question of eight has been answered, so the listing must also work from a test that is not
  // finished. The miss is from Spanish, so the Spanish word comes first in its entry.
  p.record.SpanishToEnglishLeft = 3;
  p.record.AnsweredCount = 1;
  p.record.TestMode = 0;
  std::vector<Grid> frames = ViewResults(rig, {kEnterKey});
  EXPECT_EQ(RowOf(frames[0], 2),
            "     Ha contestado 1 pregunta. Ha conseguido 0 correcto. Ha ganado  0 %.");
  EXPECT_EQ(EntryAt(frames[0], 7, S(3), E(3)), Entry(S(3), E(3)));
}

TEST(MissedWordsPages, FirstTextOf33CharactersGetsNoDotsOf34RunsOn) {
  Rig rig;
  const std::string longer(34, 'L');
  const std::string exact(33, 'X');
  const std::string shorter(32, 'S');
  FinishedTest(*rig.program, {{exact, "uno"}, {longer, "dos"}, {shorter, "tres"}, {"d", "cuatro"}},
               {{1, true}, {2, true}, {3, true}});
  std::vector<Grid> frames = ViewResults(rig, {kEnterKey});
  // 33 characters fill the space up to column 38, and "uno" follows directly at 39. With 34 the
  // second text moves on to column 40 instead of cutting the first, and with 32 one dot is left
  // between them.
  EXPECT_EQ(GridText(frames[0], 7, 6, 37), exact + "uno ");
  EXPECT_EQ(GridText(frames[0], 8, 6, 38), longer + "dos ");
  EXPECT_EQ(GridText(frames[0], 9, 6, 38), shorter + "." + "tres ");
}

TEST(MissedWordsPages, EntryLongerThanTheRowIsCutAtTheScreensEdge) {
  Rig rig;
  const std::string english(60, 'E');
  const std::string spanish(40, 'S');
  FinishedTest(*rig.program, {{english, spanish}, {"b", "dos"}, {"c", "tres"}, {"d", "cuatro"}},
               {{1, true}, {2, true}});
  std::vector<Grid> frames = ViewResults(rig, {kEnterKey});
  // From column 6 there are 75 columns to the edge: 60 for the first text and 15 of the second's
  // 40. The rest is dropped and does not wrap, so the next entry stands at its normal place in row
  // 8.
  EXPECT_EQ(GridText(frames[0], 7, 6, 75), english + std::string(15, 'S'));
  EXPECT_EQ(GridText(frames[0], 8, 6, 4), "b" + std::string(3, '.'));
}

TEST(MissedWordsPages, FifteenEntriesFillAPageThenNothingMore) {
  Rig rig;
  FinishedTest(*rig.program, NamedPairs(20), EnglishToSpanishMisses(15));
  Screen after;
  // 'x' does not turn the page, so frames 0 and 1 show the same page and frame 2 is the closing
  // panel.
  std::vector<Grid> frames = ViewResults(rig, {CharKey('x'), kEnterKey, kEnterKey}, &after);
  EXPECT_EQ(after, Screen(ResultsMenu));
  ASSERT_EQ(frames.size(), 3u);
  const Grid& first = frames[0];
  // Entry i stands in row 6 + i, so fifteen entries fill rows 7 to 21 of the box.
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(GridText(first, 6 + i, 6, 3), E(i) + ".") << i;
  EXPECT_EQ(GridText(first, 24, 15, 56),
            "Empuje <Enter> para ver si haya perdido más vocabulario.");
  EXPECT_EQ(first.At(24, 15).Foreground(), Colour::Black);
  EXPECT_EQ(first.At(24, 15).Background(), Colour::Cyan);
  const Grid& last = frames[2];
  // The page prompt comes with the fifteenth entry, whether or not another follows. If none does,
  // this panel takes the place of a second page.
  EXPECT_EQ(GridText(last, 12, 25, 31), "No hay más vocabulario perdido.");
  EXPECT_EQ(last.At(10, 18).ch, 201);
  EXPECT_EQ(last.At(14, 62).ch, 188);
  EXPECT_EQ(GridText(last, 5, 19, 10), "          ") << "no continuation header";
  EXPECT_EQ(GridText(last, 24, 22, 37), "Empuje <Enter> para regresar al menú.");
}

TEST(MissedWordsPages, SixteenthEntryOpensAContinuationPage) {
  Rig rig;
  FinishedTest(*rig.program, NamedPairs(20), EnglishToSpanishMisses(16));
  std::vector<Grid> frames = ViewResults(rig, {kEnterKey, kEnterKey});
  ASSERT_EQ(frames.size(), 2u);
  const Grid& second = frames[1];
  // The score line is written again on the new page. Twenty pairs make 40 questions, and 16 misses
  // leave 24, or 60 percent.
  EXPECT_EQ(RowOf(second, 2),
            "     Ha contestado 40 preguntas. Ha conseguido 24 correcto.  Ha ganado  60 %.");
  EXPECT_EQ(GridText(second, 5, 19, 42), "Las palabras abajo fueron perdido tambien:");
  EXPECT_EQ(EntryAt(second, 7, E(16), S(16)), Entry(E(16), S(16)));
  EXPECT_EQ(GridText(second, 8, 6, 3), "   ");
  EXPECT_EQ(second.At(4, 4).ch, 201);
}

TEST(MissedWordsPages, PairMissedBothWaysSplitsAcrossThePageBreak) {
  Rig rig;
  std::vector<Miss> misses = EnglishToSpanishMisses(15);
  // Slot 15 missed the other way is the sixteenth entry. The page break thus falls between the two
  // directions of one pair, and the listing has to go on with the second direction without losing
  // or repeating it.
  misses.push_back({15, false});
  misses.push_back({17, false});
  FinishedTest(*rig.program, NamedPairs(20), misses);
  std::vector<Grid> frames = ViewResults(rig, {kEnterKey, kEnterKey});
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(EntryAt(frames[0], 21, E(15), S(15)), Entry(E(15), S(15)));
  EXPECT_EQ(EntryAt(frames[1], 7, S(15), E(15)), Entry(S(15), E(15)));
  EXPECT_EQ(EntryAt(frames[1], 8, S(17), E(17)), Entry(S(17), E(17)));
}

TEST(MissedWordsPages, EveryPageHoldsFifteen) {
  Rig rig;
  std::vector<Miss> misses;
  // Slot s yields entries 2s - 1 and 2s, 32 altogether. Entry 15 is therefore slot 8 from English
  // and entry 16 the same slot from Spanish, which opens the second page.
  for (int slot = 1; slot <= 16; ++slot) {
    misses.push_back({slot, true});
    misses.push_back({slot, false});
  }
  FinishedTest(*rig.program, NamedPairs(16), misses);
  std::vector<Grid> frames = ViewResults(rig, {kEnterKey, kEnterKey, kEnterKey});
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(GridText(frames[0], 21, 6, 3), E(8) + ".") << "entry 15";
  EXPECT_EQ(GridText(frames[1], 7, 6, 3), S(8) + ".") << "entry 16";
  EXPECT_EQ(GridText(frames[1], 21, 6, 3), S(15) + ".") << "entry 30";
  // The second page must break after fifteen entries as well, so the count has to start anew on
  // each page.
  EXPECT_EQ(GridText(frames[1], 24, 15, 6), "Empuje");
  EXPECT_EQ(GridText(frames[2], 7, 6, 3), E(16) + ".") << "entry 31";
  EXPECT_EQ(GridText(frames[2], 8, 6, 3), S(16) + ".") << "entry 32";
  EXPECT_EQ(GridText(frames[2], 9, 6, 3), "   ");
}

TEST(MissedWordsPages, EscAtAPageBreakGoesBackToTheResultsMenu) {
  Rig rig;
  FinishedTest(*rig.program, NamedPairs(20), EnglishToSpanishMisses(18));
  Screen after;
  std::vector<Grid> frames = ViewResults(rig, {kEscKey}, &after);
  EXPECT_EQ(after, Screen(ResultsMenu));
  // Three entries are still unseen, but Esc shows neither them nor the closing panel: there is no
  // second wait.
  EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
}  // namespace lexi
