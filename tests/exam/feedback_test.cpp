/*
 * Checks what follows an answer: the screen that judges it, the prompt below and the way on to the
 * next question, up to whole tests in both directions. The screen tests fill in the question's
 * texts by hand, paint one feedback screen and compare its cells, colours and cursor. The prompt
 * tests queue keys and compare the screen handed back, because a screen names its successor by
 * returning it. The whole tests at the end join the two: answering yields a prompt, running that
 * prompt yields the next step, and the record has to agree with the answers given.
 */
#include "exam/feedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "support/exam_rig.h"
#include "exam/question_cycle.h"
#include "results/test_menu.h"
#include "shell/screen_kit.h"
#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ChooseMode;
using testing::ExpectScreen;
using testing::NamedPairs;
using testing::PutTestPairs;
using testing::Rig;

// Puts the three texts of a question in place without drawing a pair, so a feedback screen can be
// tested alone. They are converted to CP437, the form the screens work in, where a text's length
// is its width in columns.
void SetQuestion(Program& p, const std::string& question, const std::string& answer,
                 const std::string& given) {
  p.exam.ShownQuestion = Utf8ToCp437(question);
  p.exam.CorrectAnswer = Utf8ToCp437(answer);
  p.exam.GivenAnswer = Utf8ToCp437(given);
}

TEST(CorrectScreen, LayoutInColourAndMonochrome) {
  for (int colour : {1, 0}) {
    Rig rig;
    Program& p = *rig.program;
    p.shell.ColourFlag = colour;
    // CorrectScreen itself raises CorrectCount when TestMode is set; the check at the end expects
    // it to go from 0 to 1.
    p.record.TestMode = 1;
    // The cursor is switched on first, so finding it hidden afterwards proves that the screen did
    // it.
    p.screen.ShowCursor(true);
    SetQuestion(p, "perro", "dog", "dog");
    CorrectScreen(p);
    // The question's box edge stands in the label's blanks (a box at 20 for 5 letters), the
    // answer's box starts at column 39.
    ExpectScreen(rig, 4,
                 {
                     "",
                     "   ╔═══════════════════════════════════════════════════════════════════════╗",
                     "   ║                                                                       ║",
                     "   ║               ╔═══════════╗                                           ║",
                     "   ║ Para traducir:║   perro   ║                                           ║",
                     "   ║               ╚═══════════╝                                           ║",
                     "   ║                                                                       ║",
                     "   ║                       ┌──────────┐                                    ║",
                     "   ║                       │ correcto │                                    ║",
                     "   ║                       └──────────┘                                    ║",
                     "   ║                                  ╔═════════╗                          ║",
                     "   ║       La respuesta correcta es:  ║   dog   ║                          ║",
                     "   ║                                  ╚═════════╝                          ║",
                     "   ║                                                                       ║",
                     "   ║                                                                       ║",
                     "   ╚═══════════════════════════════════════════════════════════════════════╝",
                     "",
                 });
    EXPECT_EQ(rig.CellAt(8, 6).Foreground(), colour ? Colour::LightCyan : Colour::White);
    EXPECT_EQ(rig.CellAt(8, 24).Foreground(), colour ? Colour::White : Colour::Black)
        << "PanelTextColour";
    EXPECT_EQ(rig.CellAt(7, 20).Foreground(), colour ? Colour::LightGreen : Colour::Black);
    EXPECT_EQ(rig.CellAt(12, 30).Foreground(), colour ? Colour::LightGreen : Colour::Black);
    EXPECT_FALSE(p.screen.CursorVisible());
    EXPECT_EQ(p.record.CorrectCount, 1);
  }
}

// In a review the same verdict appears, but the count from the test, here 4, stays as it was.
TEST(CorrectScreen, ReviewLeavesTheCountAlone) {
  Rig rig;
  rig.program->record.ReviewMode = 1;
  rig.program->record.CorrectCount = 4;
  SetQuestion(*rig.program, "perro", "dog", "dog");
  CorrectScreen(*rig.program);
  EXPECT_EQ(rig.program->record.CorrectCount, 4);
  EXPECT_EQ(rig.Text(12, 30, 8), "correcto");
}

// One question and answer with the five rows in which their boxes meet; the width of each box
// follows from its text.
struct OutlineCase {
  const char* question;
  const char* answer;
  std::vector<std::string> outline;  // rows 10 to 14
};

class IncorrectOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(IncorrectOutline, OneClosedOutlineAroundQuestionAndAnswer) {
  const OutlineCase& c = GetParam();
  Rig rig;
  Program& p = *rig.program;
  SetQuestion(p, c.question, c.answer, "");
  IncorrectScreen(p);
  ExpectScreen(rig, 5,
               {
                   "   ╔═══════════════════════════════════════════════════════════════════════╗",
                   "   ║ ┌──────────┐                                                          ║",
                   "   ║ │incorrecto│                                                          ║",
                   "   ║ └──────────┘                                                          ║",
               });
  EXPECT_EQ(rig.CellAt(7, 7).Foreground(), Colour::LightRed);
  // The border the two boxes share is opened: one outline.
  ExpectScreen(rig, 10, c.outline);
  EXPECT_EQ(rig.Text(18, 15, 17), "Su respuesta fui:");
  EXPECT_EQ(rig.CellAt(18, 15).Foreground(), Colour::Red);
  EXPECT_EQ(rig.Text(18, 35, 5), "     ") << "an empty answer shows nothing";
  EXPECT_FALSE(p.screen.CursorVisible());
}

// Each box is six columns wider inside than its text, three blanks on each side. So "perros" takes
// 12 and "dog" 9, and the shared row steps in by three; "gato" takes 10 and "kitten" 12, and it
// steps out by two. With "casa" and "home" both are 10 wide, and the shared row has just the two
// sides.
INSTANTIATE_TEST_SUITE_P(
    Lengths, IncorrectOutline,
    ::testing::Values(
        OutlineCase{
            "perros",
            "dog",
            {
                "   ║                              ╔════════════╗                           ║",
                "   ║               Para traducir: ║   perros   ║                           ║",
                "   ║                              ║         ╔══╝                           ║",
                "   ║    La respuesta correcta es: ║   dog   ║                              ║",
                "   ║                              ╚═════════╝                              ║",
            }},
        OutlineCase{
            "gato",
            "kitten",
            {
                "   ║                              ╔══════════╗                             ║",
                "   ║               Para traducir: ║   gato   ║                             ║",
                "   ║                              ║          ╚═╗                           ║",
                "   ║    La respuesta correcta es: ║   kitten   ║                           ║",
                "   ║                              ╚════════════╝                           ║",
            }},
        OutlineCase{
            "casa",
            "home",
            {
                "   ║                              ╔══════════╗                             ║",
                "   ║               Para traducir: ║   casa   ║                             ║",
                "   ║                              ║          ║                             ║",
                "   ║    La respuesta correcta es: ║   home   ║                             ║",
                "   ║                              ╚══════════╝                             ║",
            }}));

TEST(IncorrectScreen, ShowsTheGivenAnswerAndLabelsInTheColoursOfTheDisplay) {
  for (int colour : {1, 0}) {
    Rig rig;
    rig.program->shell.ColourFlag = colour;
    SetQuestion(*rig.program, "perro", "dog", "cat's");
    IncorrectScreen(*rig.program);
    // The sixth character read is the blank after the five of "cat's", so nothing may trail the
    // answer.
    EXPECT_EQ(rig.Text(18, 35, 6), "cat's ");
    EXPECT_EQ(rig.CellAt(18, 35).Foreground(), Colour::Red);
    EXPECT_EQ(rig.CellAt(7, 7).Foreground(), Colour::LightRed) << "the same on both displays";
    for (const auto& [row, column] : {std::pair{11, 20}, std::pair{13, 9}}) {
      EXPECT_EQ(rig.CellAt(row, column).Foreground(), colour ? Colour::LightCyan : Colour::White)
          << row;
      EXPECT_EQ(rig.CellAt(row, column).Background(), Colour::Blue) << row;
    }
    EXPECT_EQ(rig.CellAt(11, 39).Foreground(), colour ? Colour::White : Colour::Black)
        << "the question in PanelTextColour";
    // Unlike the question's box on the correct screen, which is LightGreen in colour, this outline
    // takes the colour of the text inside it.
    EXPECT_EQ(rig.CellAt(10, 35).Foreground(), colour ? Colour::White : Colour::Black)
        << "its box too";
  }
}

TEST(NextQuestionPrompt, EnterGoesOnEscToTheDirectionMenu) {
  for (const auto& [key, next] :
       {std::pair{kEnterKey, Screen(NextQuestion)}, std::pair{kEscKey, Screen(DirectionMenu)}}) {
    Rig rig;
    // Three keys that mean nothing here come first. Four waits show that the prompt kept reading
    // until Enter or Esc.
    rig.Keys({CharKey('x'), FunctionKey(1), CharKey('1'), key});
    EXPECT_EQ(rig.RunOne(NextQuestionPrompt), next);
    EXPECT_EQ(rig.terminal.waits, 4);
    EXPECT_EQ(rig.Text(24, 12, 57), "Empuje <Enter> para más vocabulario o <Esc> para el menú.");
    EXPECT_EQ(rig.CellAt(24, 12).Foreground(), Colour::Black);
    EXPECT_EQ(rig.CellAt(24, 12).Background(), Colour::Cyan);
  }
}

// `englishToSpanishDone` names the direction just used up, which is also the one set before the
// prompt runs. The row texts include their trailing blanks, which are compared along with the
// words.
struct DonePromptCase {
  const char* name;
  Screen prompt;
  bool englishToSpanishDone;
  const char* row23;  // from column 15
  const char* row24;  // from column 13
};

class DonePrompts : public ::testing::TestWithParam<DonePromptCase> {};

TEST_P(DonePrompts, EnterSwitchesDirectionEscGoesToTheMenu) {
  const DonePromptCase& c = GetParam();
  for (bool enter : {true, false}) {
    Rig rig;
    Program& p = *rig.program;
    ChooseMode(p, true, c.englishToSpanishDone);
    rig.program->screen.SetColour(Colour::White, Colour::Cyan);
    rig.program->screen.Clear();
    // The row of x's shows exactly which columns the prompt overwrites: 2 to 79 are blanked or
    // written, while 1 and 80 must survive.
    WriteAt(p.screen, 23, 1, std::string(80, 'x'));
    rig.Keys({CharKey('1'), kBackspaceKey, enter ? kEnterKey : kEscKey});
    EXPECT_EQ(rig.RunOne(c.prompt), enter ? Screen(NextQuestion) : Screen(DirectionMenu));
    EXPECT_EQ(rig.terminal.waits, 3);
    const std::string row23 = Utf8ToCp437(c.row23);
    const std::string row24 = Utf8ToCp437(c.row24);
    // Columns 2 to 14 are blank, the text starts at 15 and blanks fill up to 79. A text of 55
    // characters leaves 79 - 14 - 55 = 10 blanks.
    EXPECT_EQ(p.screen.RowText(23),
              "x" + std::string(13, ' ') + row23 + std::string(79 - 14 - row23.size(), ' ') + "x");
    EXPECT_EQ(p.screen.TextAt(24, 13, static_cast<int>(row24.size())), row24);
    EXPECT_EQ(rig.CellAt(23, 15).Foreground(), Colour::Black);
    EXPECT_EQ(rig.CellAt(23, 15).Background(), Colour::Cyan);
    // Enter turns the direction round, ready for NextQuestion; Esc leaves it as it was, and
    // choosing another is left to the menu.
    const bool nowEnglishToSpanish = enter ? !c.englishToSpanishDone : c.englishToSpanishDone;
    EXPECT_EQ(p.exam.Asking,
              nowEnglishToSpanish ? Direction::EnglishToSpanish : Direction::SpanishToEnglish);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, DonePrompts,
    ::testing::Values(
        DonePromptCase{"EnglishToSpanishDone", EnglishToSpanishDonePrompt, true,
                       "Ha acabado todas las englés a español traducciónes.    ",
                       "Empuje <Enter> para hacer español a englés traducciónes.     "},
        DonePromptCase{"SpanishToEnglishDone", SpanishToEnglishDonePrompt, false,
                       "Ha acabado todas las español a englés traducciónes.    ",
                       "Empuje <Enter> para hacer englés a español traducciónes.    "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AllDonePrompt, EnterOrEscToTheTestMenu) {
  for (const Key& key : {kEnterKey, kEscKey}) {
    Rig rig;
    Program& p = *rig.program;
    WriteAt(p.screen, 23, 1, std::string(80, 'x'));
    p.screen.ShowCursor(true);
    rig.Keys({CharKey('2'), key});
    EXPECT_EQ(rig.RunOne(AllDonePrompt), Screen(TestMenu));
    // Here the blanks start at column 1 and reach 79, so a single x survives in column 80: 17
    // blanks, 44 characters, 18 blanks.
    EXPECT_EQ(p.screen.RowText(23), std::string(17, ' ') +
                                        "Ha hecho todos de combinaciónes disponibles."_cp +
                                        std::string(80 - 17 - 44 - 1, ' ') + "x");
    EXPECT_EQ(rig.Text(24, 22, 37), "Empuje <Enter> para regresar al menú.");
    EXPECT_FALSE(p.screen.CursorVisible());
  }
}

// Answers every question of a 4-pair test, starting in one direction and
// going on in the other from its done prompt.
TEST(WholeTest, BothDirectionsEndAtAllDoneFromEitherStart) {
  for (bool startEnglishToSpanish : {true, false}) {
    Rig rig;
    Program& p = *rig.program;
    PutTestPairs(p, NamedPairs(4));
    // The same flag sets type and direction, so one round is multiple choice starting from English
    // and the other typed answers starting from Spanish.
    ChooseMode(p, startEnglishToSpanish, startEnglishToSpanish);
    std::vector<Screen> prompts;
    for (int question = 1; question <= 8; ++question) {
      // Questions 3 and 6 are answered wrong, one in each direction. That leaves 6 right out of 8,
      // the 75 percent checked below.
      Screen prompt = testing::AnswerOne(rig, question % 3 != 0);
      prompts.push_back(prompt);
      rig.Enter();
      // Each prompt is run with an Enter of its own. At the fourth this switches the direction, so
      // the loop goes on without a visit to the menu, and at the eighth it leads to the test menu.
      Screen next = rig.RunOne(prompt);
      EXPECT_EQ(next, question == 8 ? Screen(TestMenu) : Screen(NextQuestion)) << question;
    }
    const Screen doneFirst = startEnglishToSpanish ? Screen(EnglishToSpanishDonePrompt)
                                                   : Screen(SpanishToEnglishDonePrompt);
    EXPECT_EQ(prompts,
              (std::vector<Screen>{NextQuestionPrompt, NextQuestionPrompt, NextQuestionPrompt,
                                   doneFirst, NextQuestionPrompt, NextQuestionPrompt,
                                   NextQuestionPrompt, AllDonePrompt}));
    const TestRecord& r = p.record;
    EXPECT_EQ(r.AnsweredCount, 8);
    EXPECT_EQ(r.CorrectCount, 6);
    EXPECT_EQ(r.ScorePercent, 75);
    EXPECT_EQ(r.EnglishToSpanishLeft, 0);
    EXPECT_EQ(r.SpanishToEnglishLeft, 0);
    int missed = 0;
    for (int slot = 1; slot <= 4; ++slot) {
      EXPECT_NE(r.EnglishToSpanishResult.At(slot), 0);
      EXPECT_NE(r.SpanishToEnglishResult.At(slot), 0);
      // Each comparison adds 0 or 1, so a slot can add up to 2. The sum has to match the two wrong
      // answers given.
      missed +=
          (r.EnglishToSpanishResult.At(slot) == -1) + (r.SpanishToEnglishResult.At(slot) == -1);
    }
    EXPECT_EQ(missed, 2);
    EXPECT_EQ(rig.Row(2), std::string(21, ' ') + "   No hay más palabras o expresiónes.");
  }
}

TEST(WholeTest, EscAtTheDonePromptThenTheUsedUpDirectionIsRefused) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, NamedPairs(4));
  ChooseMode(p, true, true);
  // Leaves slot 1 as the last English-to-Spanish question. The number left and the results per
  // slot are set together so that they agree.
  p.record.EnglishToSpanishLeft = 1;
  for (int slot = 2; slot <= 4; ++slot) p.record.EnglishToSpanishResult.At(slot) = 1;
  EXPECT_EQ(testing::AnswerOne(rig, true), Screen(EnglishToSpanishDonePrompt));
  // Esc leads to the direction menu. If a 2 had been let through to the used-up direction,
  // RunUntil would have stopped at NextQuestion with keys still queued; the checks on the queue
  // and the direction rule that out.
  rig.Esc().Keys({CharKey('2'), CharKey('2'), CharKey('1')});
  EXPECT_TRUE(rig.RunUntil(EnglishToSpanishDonePrompt, NextQuestion));
  EXPECT_TRUE(rig.terminal.Exhausted());
  EXPECT_EQ(p.exam.Asking, Direction::SpanishToEnglish);
}

TEST(WholeTest, ChangingTheTypeMidTestKeepsScoreAndCounters) {
  Rig rig;
  Program& p = *rig.program;
  PutTestPairs(p, NamedPairs(5));
  ChooseMode(p, true, false);
  testing::AnswerOne(rig, false);
  testing::AnswerOne(rig, true);
  // The three keys go to menus, not to a question: they change the type to typed answers and keep
  // Spanish to English.
  rig.Keys({CharKey('3'), CharKey('2'), CharKey('1')});
  EXPECT_TRUE(rig.RunUntil(DirectionMenu, NextQuestion));
  EXPECT_EQ(p.exam.Type, QuestionType::TypedAnswer);
  EXPECT_EQ(p.record.AnsweredCount, 2);
  EXPECT_EQ(p.record.CorrectCount, 1);
  EXPECT_EQ(p.record.ScorePercent, 50);
  EXPECT_EQ(p.record.SpanishToEnglishLeft, 3);
  EXPECT_EQ(testing::AnswerOne(rig, true), Screen(NextQuestionPrompt));
  // Two right out of three is 66.67 percent, so the score is rounded up here, not cut to 66.
  EXPECT_EQ(p.record.ScorePercent, 67);
  EXPECT_EQ(rig.Row(2), std::string(21, ' ') + "   Hay  2 más palabras o expresiónes.");
}

}  // namespace
}  // namespace lexi
