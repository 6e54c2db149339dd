// The printouts through the real print service and a private CUPS server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "console/cp437.h"
#include "lists/file_menu.h"
#include "print_screens/cups_rig.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "support/harness.h"
#include "support/list_rig.h"
#include "support/private_cups_server.h"
#include "support/step_screens.h"

namespace lexi {
namespace {

using testing::Rig;

using testing::CupsRig;

using PrintThroughCups = testing::PrivateCupsTest;

// Written out in full here, with its own copy of the heading and the feed. The second text of both
// pairs starts at column 41: 5 letters and 35 dots, or 9 letters and 31 dots.
const std::string kListBytes =
    "\x1b"
    "6\r\n" +
    std::string(20, ' ') + "Lista de vocabulario para  esl12.DAT\r\n" + std::string(19, ' ') +
    std::string(38, '=') + "\r\n\r\n\r\n\r\n" + "house" + std::string(35, '.') + "casa\r\n" +
    "the child" + std::string(31, '.') + "el ni\xA4o\r\n" + "\r\n\r\n\r\n\r\n\r\n\r\n";

TEST_F(PrintThroughCups, ListPrintoutArrivesByteForByte) {
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", Utf8ToCp437("house,casa,the child,el niño,"));
  rig.Keys({CharKey('4')}).Type("12").Enter();
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  EXPECT_EQ(server().AwaitPrinted(kListBytes.size()), kListBytes);
  // The set-up, the list and the feed travel together: one job, not one for each write.
  EXPECT_EQ(server().Jobs(), 1);
}

TEST_F(PrintThroughCups, ResultsReportArrivesByteForByte) {
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  testing::RecordOneMissedPair(*rig.program, "the child", "el niño");
  ASSERT_TRUE(testing::PrintResultsReport(rig));
  // The report pads one column less than the list does: "the child" is 9 characters and takes 30
  // dots, so the second text starts at column 40. The ñ is given in UTF-8 when the miss is
  // recorded and has to arrive as the code page byte A4.
  const std::string expected =
      "\x1b"
      "6\r\n" +
      std::string(29, ' ') +
      "RESULTADOS DE EXAMIN:\r\n\r\nLas palabras abajo fueron perdido:\r\n\r\n" + "the child" +
      std::string(30, '.') + "el ni\xA4o\r\n" + "\r\n\r\n\r\n\r\n\r\n\r\n";
  EXPECT_EQ(server().AwaitPrinted(expected.size()), expected);
}

// The printouts on the queue with a driver: one UTF-8 text/plain job each,
// rendered by the queue's filters.
struct DrivenPrintout {
  const char* name;
  bool report;           // the results report, else the list printout
  const char* settings;  // PRINTER.DTA
  const char* child;     // how "el niño" comes out
  const char* ending;    // what the ending sequence becomes
};

class DrivenPrintouts : public PrintThroughCups,
                        public ::testing::WithParamInterface<DrivenPrintout> {
 protected:
  // A skip or a fatal failure in the base SetUp returns from that function only, so it is checked
  // here before the server is used. The driven queue then becomes the default, and the test body
  // needs to name no queue.
  void SetUp() override {
    PrintThroughCups::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
    ASSERT_TRUE(
        server().Run(std::string("lpadmin -d ") + testing::PrivateCupsServer::kDrivenQueue));
  }
};

// The same layout and dots as on the raw queue, but without the set-up sequence and with lines
// ending in LF alone. The child text is the only part that differs between printer types.
std::string ExpectedDrivenDocument(const DrivenPrintout& c) {
  if (c.report) {
    return std::string(29, ' ') +
           "RESULTADOS DE EXAMIN:\n\nLas palabras abajo fueron perdido:\n\n" + "the child" +
           std::string(30, '.') + c.child + "\n" + c.ending;
  }
  return std::string(20, ' ') + "Lista de vocabulario para  esl12.DAT\n" + std::string(19, ' ') +
         std::string(38, '=') + "\n\n\n\n" + "house" + std::string(35, '.') + "casa\n" +
         "the child" + std::string(31, '.') + c.child + "\n" + c.ending;
}

TEST_P(DrivenPrintouts, ArriveAsUtf8TextAndAreRendered) {
  const DrivenPrintout& c = GetParam();
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("PRINTER.DTA", c.settings);
  if (c.report) {
    // For the report the type is set directly from the first character of the settings, so "3\r\n"
    // gives 3. This needs settings that begin with a digit.
    rig.program->shell.PrinterType = c.settings[0] - '0';
    testing::RecordOneMissedPair(*rig.program, "the child", "el niño");
    ASSERT_TRUE(testing::PrintResultsReport(rig));
  } else {
    rig.folder.Put("esl12.DAT", Utf8ToCp437("house,casa,the child,el niño,"));
    rig.Keys({CharKey('4')}).Type("12").Enter();
    ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  }
  const auto jobs = server().JobsOf(testing::PrivateCupsServer::kDrivenQueue);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].format, "text/plain");
  // Compares the document as it was sent, before any filter has touched it; the rendered output is
  // looked at separately below.
  EXPECT_EQ(jobs[0].document, ExpectedDrivenDocument(c));
  EXPECT_EQ(jobs[0].document.find('\x1b'), std::string::npos);
  const std::string rendered = server().AwaitRendered();
  // A marker that is missing gives npos, the largest value, so the minimum picks the one that is
  // present. It is npos only when the output is neither PDF nor PostScript.
  const std::size_t start = std::min(rendered.find("%PDF"), rendered.find("%!"));
  ASSERT_NE(start, std::string::npos) << rendered.substr(0, 200);
  // The rendered page may begin at once or after a printer job header, but nothing else may come
  // before it.
  EXPECT_TRUE(start == 0 || rendered.rfind("\x1b%-12345X@PJL", 0) == 0)
      << rendered.substr(0, start);
  EXPECT_EQ(server().Jobs(), 0);  // nothing on the raw queue
}

// Only type 3 turns the ñ into a plain n. The laser type, which has a different set-up sequence on
// a raw queue, gives the same text here as type 1.
INSTANTIATE_TEST_SUITE_P(
    Printouts, DrivenPrintouts,
    // The endings (six empty lines, a form feed) are left out: they would
    // only feed paper, or a blank page after a full one.
    ::testing::Values(DrivenPrintout{"listIbm", false, "1\r\n", "el niño", ""},
                      DrivenPrintout{"listPlain", false, "3\r\n", "el nino", ""},
                      DrivenPrintout{"listLaser", false, "4\r\n", "el niño", ""},
                      DrivenPrintout{"reportIbm", true, "1\r\n", "el niño", ""},
                      DrivenPrintout{"reportPlain", true, "3\r\n", "el nino", ""},
                      DrivenPrintout{"reportLaser", true, "4\r\n", "el niño", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A print prompt left without printing: the raw queue still gets the set-up
// of each start of the prompt, the queue with a driver gets no job at all.
struct AbandonedPrompt {
  const char* name;
  std::vector<Key> keys;
  int starts;  // how often the prompt started
  bool driven;
};

class AbandonedPrompts : public PrintThroughCups,
                         public ::testing::WithParamInterface<AbandonedPrompt> {};

TEST_P(AbandonedPrompts, SendTheSetUpOnlyToARawQueue) {
  const AbandonedPrompt& c = GetParam();
  // The skip sits inside this branch so that the raw cases still run on a machine without the
  // filters.
  if (c.driven) {
    if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
    ASSERT_TRUE(
        server().Run(std::string("lpadmin -d ") + testing::PrivateCupsServer::kDrivenQueue));
  }
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", "house,casa,");  // for the directory to show
  rig.Keys({CharKey('4')});
  for (const Key& k : c.keys) rig.Keys({k});
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  // The Esc is queued for the file menu, so that running it once leaves the hub and closes the
  // open job. The checks below must come after this.
  rig.Keys({kEscKey});
  rig.RunOne(FileMenu);  // the hub ends the job
  if (c.driven) {
    EXPECT_EQ(server().Jobs(testing::PrivateCupsServer::kDrivenQueue), 0);
  } else {
    // One set-up sequence of four bytes for each start of the prompt, so two starts give eight
    // bytes. They are still one job, because the job stays open until the hub is left.
    std::string setUps;
    for (int i = 0; i < c.starts; ++i)
      setUps +=
          "\x1b"
          "6\r\n";
    EXPECT_EQ(server().AwaitPrinted(setUps.size()), setUps);
    EXPECT_EQ(server().Jobs(), 1);
  }
}

// F1 opens the directory, the first Esc leaves it and starts the prompt again, and the second Esc
// leaves the prompt: two starts. The driven cases repeat the same keys and must give no job.
INSTANTIATE_TEST_SUITE_P(
    Prompts, AbandonedPrompts,
    ::testing::Values(
        AbandonedPrompt{"escRaw", {kEscKey}, 1, false},
        AbandonedPrompt{"directoryThenEscRaw", {FunctionKey(1), kEscKey, kEscKey}, 2, false},
        AbandonedPrompt{"escDriven", {kEscKey}, 1, true},
        AbandonedPrompt{"directoryThenEscDriven", {FunctionKey(1), kEscKey, kEscKey}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadyPrinter {
  const char* name;
  const char* command;  // nullptr: no server at all
};

class UnreadyPrinters : public PrintThroughCups,
                        public ::testing::WithParamInterface<UnreadyPrinter> {};

// The key '4' meets a printer that is not ready, and the Esc after it leads back to the file menu.
TEST_P(UnreadyPrinters, PrinterPanelAndNothingPrinted) {
  std::string socket = server().socket();
  if (GetParam().command != nullptr) {
    ASSERT_TRUE(server().Run(GetParam().command));
  } else {
    // A path in the server's own folder on which nothing listens. The private server itself keeps
    // running, so it can still be asked below whether anything reached it.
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

// A disabled queue is stopped but accepts jobs, and a rejecting one refuses them although it is
// running. The user sees the same panel for both, and for a server that does not answer.
INSTANTIATE_TEST_SUITE_P(States, UnreadyPrinters,
                         ::testing::Values(UnreadyPrinter{"disabled", "cupsdisable lexivanta"},
                                           UnreadyPrinter{"rejecting", "cupsreject lexivanta"},
                                           UnreadyPrinter{"noServer", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lexi
