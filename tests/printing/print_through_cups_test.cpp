// The printouts through the real print service and a private CUPS server.
#include <gtest/gtest.h>

#include <memory>

#include "console/cp437.h"
#include "console/cups_print_service.h"
#include "lists/file_menu.h"
#include "lists/list_rig.h"
#include "printing/private_cups_server.h"
#include "printing/step_screens.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

// A Rig whose program prints through CUPS instead of the recorder.
class CupsRig {
 public:
  // The rig comes with a program of its own, so the constructor body swaps in one that prints to
  // `service_`. Both members are initialised by then, in their declared order, so the body can use
  // either.
  explicit CupsRig(const std::string& server)
      : service_(OpenCupsPrintService(testing::ServerSettings(server, 5.0))) {
    // Copied by value before the swap, because assigning the new program below destroys the old
    // one and its shell state with it.
    const ShellState shell = rig.program->shell;
    rig.program = std::make_unique<Program>(rig.terminal, *rig.files, *service_, rig.clock);
    rig.program->shell = shell;
    // The new program has its own random generator, so it is seeded here; a fixed seed keeps runs
    // repeatable.
    rig.program->random.Seed(0);
  }
  Rig rig;

 private:
  std::unique_ptr<PrintService> service_;
};

using PrintThroughCups = testing::PrivateCupsTest;

// The whole job, set-up line to closing empty lines. Dots pad the English word to 40 columns (5 +
// 35 for "house", 9 + 31 for "the child"), so the Spanish words line up. The escape byte is a
// literal of its own because "\x1b6" would read the 6 as another hex digit.
const std::string kListBytes = "\x1b" "6\r\n" + std::string(20, ' ') +
                               "Lista de vocabulario para  esl12.DAT\r\n" + std::string(19, ' ') +
                               std::string(38, '=') + "\r\n\r\n\r\n\r\n" + "house" +
                               std::string(35, '.') + "casa\r\n" + "the child" +
                               std::string(31, '.') + "el ni\xA4o\r\n" + "\r\n\r\n\r\n\r\n\r\n\r\n";

TEST_F(PrintThroughCups, ListPrintoutArrivesByteForByte) {
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  // The list file holds CP437, so its ñ is already the single byte A4 that the printout must
  // carry.
  rig.folder.Put("esl12.DAT", Utf8ToCp437("house,casa,the child,el niño,"));
  rig.Keys({CharKey('4')}).Type("12").Enter();
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  // The queue's device writes on its own time after the program is done, so the test waits for the
  // expected length before comparing.
  EXPECT_EQ(server().AwaitPrinted(kListBytes.size()), kListBytes);
  EXPECT_EQ(server().Jobs(), 1);
}

// The record is filled by hand instead of by running a test: one pair, wrong from English and
// right from Spanish, hence 2 answers, 1 correct and 50 percent. The pair must be listed as
// missed. Here the dots end at column 39 (9 + 30), one short of the list printout's 40.
TEST_F(PrintThroughCups, ResultsReportArrivesByteForByte) {
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  TestRecord& r = rig.program->record;
  r.PairCount = 1;
  r.TestEnglish[1] = "the child";
  r.TestSpanish[1] = Utf8ToCp437("el niño");
  r.EnglishToSpanishResult[1] = -1;
  r.SpanishToEnglishResult[1] = 1;
  r.AnsweredCount = 2;
  r.CorrectCount = 1;
  r.ScorePercent = 50;
  rig.Keys({CharKey('2')});
  ASSERT_TRUE(rig.RunUntil(ResultsMenu, TestMenu));
  const std::string expected = "\x1b" "6\r\n" + std::string(29, ' ') +
                               "RESULTADOS DE EXAMIN:\r\n\r\nLas palabras abajo fueron perdido:\r\n\r\n" +
                               "the child" + std::string(30, '.') + "el ni\xA4o\r\n" +
                               "\r\n\r\n\r\n\r\n\r\n\r\n";
  EXPECT_EQ(server().AwaitPrinted(expected.size()), expected);
}

struct UnreadyPrinter {
  const char* name;
  const char* command;  // nullptr: no server at all
};

class UnreadyPrinters : public PrintThroughCups,
                        public ::testing::WithParamInterface<UnreadyPrinter> {};

// Three ways for a printer to be unavailable must look the same to the user and leave no job
// behind.
TEST_P(UnreadyPrinters, PrinterPanelAndNothingPrinted) {
  std::string socket = server().socket();
  if (GetParam().command != nullptr) {
    ASSERT_TRUE(server().Run(GetParam().command));
  } else {
    // A path in the server's own folder that is not its socket. The private server keeps running,
    // so the job count below can still be asked of it.
    socket = server().folder() + "/no-server.sock";
  }
  CupsRig cups(socket);
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", "house,casa,");
  rig.Keys({CharKey('4'), kEscKey});
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  testing::ExpectPrinterPanel(rig);
  EXPECT_EQ(server().Jobs(), 0);
  EXPECT_EQ(server().Printed(), "");
}

INSTANTIATE_TEST_SUITE_P(States, UnreadyPrinters,
                         ::testing::Values(UnreadyPrinter{"disabled", "cupsdisable lexivanta"},
                                           UnreadyPrinter{"rejecting", "cupsreject lexivanta"},
                                           UnreadyPrinter{"noServer", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lexi
