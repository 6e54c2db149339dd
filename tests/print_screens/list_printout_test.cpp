#include "print_screens/list_printout.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/cp437.h"
#include "lists/file_menu.h"
#include "print_screens/printer_bytes.h"
#include "support/harness.h"
#include "support/list_rig.h"
#include "support/step_screens.h"

namespace lexi {
namespace {

using testing::Dots;
using testing::kIbmSetUp;
using testing::kSixEmptyLines;
using testing::kThirtyTwo;
using testing::Rig;
using testing::RunBackToFileMenu;

// esl12.DAT: a plain pair, accented letters, a 32-character English text, a
// capital accented letter and the opening exclamation mark.
std::string SampleList() {
  return Utf8ToCp437("house,casa,where is the child,¿Dónde está el niño?,") + kThirtyTwo +
         Utf8ToCp437(",treinta y dos,he,ÉL,yes,¡Sí!,");
}

std::string HeadingLines(const std::string& fileName) {
  return std::string(20, ' ') + "Lista de vocabulario para  " + fileName + "\r\n" +
         std::string(19, ' ') + std::string(38, '=') + "\r\n";
}

std::string Heading(const std::string& fileName) { return HeadingLines(fileName) + "\r\n\r\n\r\n"; }

// The pair lines of SampleList as printed, with or without plain letters.
std::string SamplePairs(bool plain) {
  auto cp = [](const char* utf8) { return Utf8ToCp437(utf8); };
  return "house" + Dots(35) + "casa\r\n" +  //
         "where is the child" + Dots(22) +
         cp(plain ? "?Donde esta el nino?" : "¿Dónde está el niño?") + "\r\n" +  //
         kThirtyTwo + Dots(8) + "treinta y dos\r\n" +                            //
         "he" + Dots(38) + cp("ÉL") + "\r\n" +                                   //
         "yes" + Dots(37) + cp(plain ? "¡Si!" : "¡Sí!") + "\r\n";
}

// From the file menu under the file branch back to it, the trap included.
bool StepBackToFileMenu(Rig& rig) {
  rig.program->shell.FileBranch = 1;
  return testing::StepUntil(rig, FileMenu, FileMenu);
}

// Starts at the file menu: choice 4, the list number, Enter.
void PrintList(Rig& rig, const std::string& number) {
  rig.Keys({CharKey('4')}).Type(number).Enter();
}

class ListPrintouts : public ::testing::TestWithParam<testing::PrinterTypeBytes> {};

TEST_P(ListPrintouts, ExactBytesForThePrinterType) {
  const testing::PrinterTypeBytes& c = GetParam();
  Rig rig;
  if (c.settings != nullptr) rig.folder.Put("PRINTER.DTA", c.settings);
  rig.folder.Put("esl12.DAT", SampleList());
  PrintList(rig, "12");
  ASSERT_TRUE(RunBackToFileMenu(rig));
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0],
            c.opening + Heading("esl12.DAT") + SamplePairs(c.plain) + c.ending);
  EXPECT_FALSE(rig.printer.jobOpen);
  // The panel that showed while the printer worked.
  EXPECT_EQ(rig.Text(11, 25, 28), "Ahora imprimiendo  esl12.DAT");
  EXPECT_EQ(rig.CellAt(11, 25).Background(), Colour::Blue);
  EXPECT_EQ(rig.CellAt(9, 12).ch, 201);
  EXPECT_EQ(rig.CellAt(13, 67).ch, 188);
}

INSTANTIATE_TEST_SUITE_P(Types, ListPrintouts, ::testing::ValuesIn(testing::EveryPrinterType()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The panel shown while the printer works is in the panel text colours.
TEST(ListPrintout, PrintingPanelInPanelTextColours) {
  for (int colourFlag : {1, 0}) {
    SCOPED_TRACE("ColourFlag " + std::to_string(colourFlag));
    Rig rig;
    rig.folder.Put("esl12.DAT", "dog,perro,");
    rig.program->shell.ColourFlag = colourFlag;
    rig.program->lists.ListNumberText = "12";
    EXPECT_EQ(rig.RunOne(PrintChosenList), Screen(FileMenu));
    EXPECT_FALSE(rig.ended);  // nothing waits for a key
    EXPECT_EQ(rig.Text(11, 25, 28), "Ahora imprimiendo  esl12.DAT");
    EXPECT_EQ(rig.CellAt(11, 25).Foreground(), colourFlag == 1 ? Colour::White : Colour::Black);
    EXPECT_EQ(rig.CellAt(11, 25).Background(), Colour::Blue);
    EXPECT_EQ(rig.CellAt(11, 24).ch, ' ');
    EXPECT_EQ(rig.CellAt(14, 69).Background(), Colour::Black);  // the frame's shadow
    EXPECT_EQ(rig.CellAt(1, 1).Background(), Colour::Cyan);
  }
}

// An empty list prints the heading and the ending alone; the heading names
// the file as the number was typed.
struct SmallList {
  const char* number;
  const char* fileName;
  const char* bytes;
  std::string pairLines;
};

class SmallLists : public ::testing::TestWithParam<SmallList> {};

TEST_P(SmallLists, HeadingPairsAndEnding) {
  const SmallList& c = GetParam();
  Rig rig;
  rig.folder.Put(c.fileName, c.bytes);
  PrintList(rig, c.number);
  ASSERT_TRUE(RunBackToFileMenu(rig));
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], kIbmSetUp + Heading(c.fileName) + c.pairLines + kSixEmptyLines);
}

INSTANTIATE_TEST_SUITE_P(Lists, SmallLists,
                         ::testing::Values(SmallList{"5", "esl5.DAT", "", ""},
                                           SmallList{"007", "esl007.DAT", "dog,perro,",
                                                     "dog" + Dots(37) + "perro\r\n"}),
                         [](const auto& info) { return std::string("esl") + info.param.number; });

// Every start of the print prompt sends the set-up again, before it draws.
struct RestartCase {
  std::vector<Key> keys;  // at the print prompt, before the valid number
  int setUps;
};

class PromptRestarts : public ::testing::TestWithParam<RestartCase> {};

TEST_P(PromptRestarts, SetUpSentAtEveryStart) {
  Rig rig;
  rig.folder.Put("esl12.DAT", "dog,perro,");
  rig.Keys({CharKey('4')});
  for (const Key& k : GetParam().keys) rig.terminal.Add(k);
  rig.Type("12").Enter();
  ASSERT_TRUE(RunBackToFileMenu(rig));
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  std::string setUps;
  for (int i = 0; i < GetParam().setUps; ++i) setUps += kIbmSetUp;
  EXPECT_EQ(rig.printer.jobs[0],
            setUps + Heading("esl12.DAT") + "dog" + Dots(37) + "perro\r\n" + kSixEmptyLines);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PromptRestarts,
    ::testing::Values(RestartCase{{}, 1}, RestartCase{{kEnterKey}, 2},
                      RestartCase{{CharKey('0'), kEnterKey}, 2},
                      RestartCase{{CharKey('a'), CharKey('b'), kEnterKey}, 2},
                      RestartCase{{CharKey('1'), CharKey('0'), CharKey('0'), CharKey('0')}, 2},
                      RestartCase{{FunctionKey(1), kEscKey}, 2},
                      RestartCase{{kEnterKey, CharKey('9'), CharKey('9'), CharKey('9'),
                                   CharKey('9'), FunctionKey(1), kEscKey},
                                  4},
                      // A control key is typed like any other on the print prompt.
                      RestartCase{{CharKey(key::kTab), kBackspaceKey}, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ListPrintout, PromptSendsTheSetUpBeforeItDraws) {
  Rig rig;
  rig.printer.failWith = 68;
  rig.program->shell.FileBranch = 1;
  rig.Esc();
  // The prompt fails at once: nothing of it is drawn.
  EXPECT_THROW(rig.RunOne(PrintListScreen), ErrorRaised);
  EXPECT_EQ(rig.terminal.waits, 0);
  EXPECT_EQ(rig.Row(11), "");
  EXPECT_EQ(rig.Row(23), "");
  EXPECT_EQ(rig.CellAt(11, 23).Background(), Colour::Cyan);
}

// What was sent before a way out of the printout is submitted as it stands
// when the file menu starts.
struct AbandonCase {
  std::vector<Key> keys;  // after choice 4 at the file menu
  const char* panelText;  // UTF-8, on screen at the last wait; nullptr: none
};

class AbandonedPrintouts : public ::testing::TestWithParam<AbandonCase> {};

TEST_P(AbandonedPrintouts, SetUpAloneIsSubmittedAtTheFileMenu) {
  Rig rig;
  rig.Keys({CharKey('4')});
  for (const Key& k : GetParam().keys) rig.terminal.Add(k);
  ASSERT_TRUE(StepBackToFileMenu(rig));
  if (GetParam().panelText != nullptr) {
    std::string text = GetParam().panelText;
    EXPECT_EQ(testing::GridText(rig.LastFrame(), 9, 18, static_cast<int>(Utf8ToCp437(text).size())),
              text);
  }
  EXPECT_TRUE(rig.printer.jobs.empty());
  rig.RunOne(FileMenu);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], kIbmSetUp);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AbandonedPrintouts,
    ::testing::Values(AbandonCase{{kEscKey}, nullptr}, AbandonCase{{kBackspaceKey}, nullptr},
                      AbandonCase{{CharKey('1'), CharKey('3'), kEnterKey, kEscKey},
                                  "No hay ningún fichero con ese nombre o numero."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ListPrintout, AbandonedJobFailingAtTheFileMenuIsReportedOnce) {
  Rig rig;
  rig.program->shell.FileBranch = 1;
  rig.printer.failEndWith = 57;
  rig.Keys({CharKey('4'), kEscKey, kEscKey});
  rig.RunAll(FileMenu);
  // File menu, print prompt, printer panel, file menu again (where the keys
  // ran out): the failed job is gone and does not fail a second time.
  ASSERT_EQ(rig.terminal.waits, 4);
  EXPECT_EQ(testing::GridText(rig.terminal.frames[2], 9, 14, 53),
            "Asegure que su impresora sea conectado correctamente,");
  EXPECT_EQ(testing::GridText(rig.LastFrame(), 15, 23, 34), "<4> imprimir una list de palabras?");
  EXPECT_TRUE(rig.printer.jobs.empty());
}

using testing::PrinterFailure;

class PrinterFailures : public ::testing::TestWithParam<PrinterFailure> {};

TEST_P(PrinterFailures, PrinterPanelThenFileMenu) {
  const PrinterFailure& c = GetParam();
  Rig rig;
  rig.folder.Put("esl12.DAT", "dog,perro,cat,gato,");
  testing::ArmPrinterFailure(rig.printer, c);
  PrintList(rig, "12");
  rig.Keys({CharKey('x'), kEnterKey, FunctionKey(1), kEscKey});
  ASSERT_TRUE(StepBackToFileMenu(rig));
  testing::ExpectPrinterPanel(rig);
  testing::ExpectHubSubmits(rig, FileMenu, c);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PrinterFailures,
    ::testing::Values(PrinterFailure{25, 0, ""}, PrinterFailure{57, 0, ""},
                      PrinterFailure{68, 0, ""},
                      // In the middle of the printout: the set-up and the two heading lines
                      // went out and stay printed.
                      PrinterFailure{57, 3, kIbmSetUp + HeadingLines("esl12.DAT")},
                      PrinterFailure{25, 5, kIbmSetUp + HeadingLines("esl12.DAT") + "\r\n\r\n"},
                      PrinterFailure{57, -1, ""}, PrinterFailure{68, -1, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace lexi
