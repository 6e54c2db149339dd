// What every job carries to the server, and what each kind of queue gets:
// job names, the user's lpoptions, classes judged by their members, control
// bytes inside texts, text-only queues, pages of driven text jobs, and the
// command line's printouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "console/cp437.h"
#include "print_screens/cups_rig.h"
#include "support/cli_rig.h"
#include "support/harness.h"
#include "support/list_rig.h"
#include "support/pdf_check.h"
#include "support/private_cups_server.h"
#include "support/step_screens.h"

namespace lexi {
namespace {

using testing::CupsRig;
using testing::PrivateCupsServer;
using testing::Rig;

using PrintJobs = testing::PrivateCupsTest;

// libcups reads HOME and CUPS_SERVER once per thread, when a thread first
// uses it: work that depends on them runs in a thread of its own.
template <typename Work>
void InFreshThread(Work work) {
  // The join makes the call synchronous: the callers' lambdas capture locals by reference and
  // write results into them, so the work must be over before those locals are read or destroyed. A
  // fatal assertion inside the work ends only the lambda, and the caller goes on after the join.
  std::thread thread(work);
  thread.join();
}

// The key '4' opens the print prompt from the file menu, and the number picks the list, so "12"
// prints esl12.DAT. The keys are queued first and consumed by the run. A failed assertion here
// leaves this helper only, not the test that called it.
void PrintListFromTheFileMenu(Rig& rig, const std::string& number) {
  rig.Keys({CharKey('4')}).Type(number).Enter();
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
}

// Six line ends, the feed after a raw printout. The worksheet test also waits for these bytes and
// checks that each job ends with them.
const std::string kEnding = "\r\n\r\n\r\n\r\n\r\n\r\n";

// The whole raw printout of a list, from the set-up sequence to the feed. The ESC literal is split
// from the "6" because "\x1b6" would be read as one longer hex escape. The heading has 36
// characters after 20 spaces, and the rule of 38 signs after 19 spaces overhangs it by one column
// on both sides. The file name is fixed, so a test that compares with this must print esl12.DAT.
std::string ListPrintout(const std::string& pairLines) {
  return "\x1b"
         "6\r\n" +
         std::string(20, ' ') + "Lista de vocabulario para  esl12.DAT\r\n" + std::string(19, ' ') +
         std::string(38, '=') + "\r\n\r\n\r\n\r\n" + pairLines + kEnding;
}

// Sends three jobs one after the other to the default raw queue: a list, the results report and an
// abandoned prompt. The names are compared as a vector, so their order counts as well as their
// text.
TEST_F(PrintJobs, AreNamedAsTheUserLooksForThem) {
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", "house,casa,");
  PrintListFromTheFileMenu(rig, "12");
  testing::RecordOneMissedPair(*rig.program, "house", "casa");
  // The report needs a recorded miss to print, so the pair is recorded just before it.
  ASSERT_TRUE(testing::PrintResultsReport(rig));
  // A prompt left without printing: its set-up sequence is a job of no name.
  rig.Keys({CharKey('4'), kEscKey});
  ASSERT_TRUE(testing::RunBackToFileMenu(rig));
  // Esc takes the program out of the file menu, which is where the job still open from the
  // abandoned prompt is ended. Without this run the third name would not be there to read.
  rig.Keys({kEscKey});
  rig.RunOne(FileMenu);
  EXPECT_EQ(server().JobAttribute(PrivateCupsServer::kRawQueue, "job-name"),
            (std::vector<std::string>{"esl12.DAT", "Resultados", "Lexivanta"}));
}

TEST_F(PrintJobs, ControlBytesInsideTextsDoNotReachARawPrinter) {
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", "bell\x07,take\x1b%-12345X@PJL over,");
  PrintListFromTheFileMenu(rig, "12");
  // One control byte becomes one '?', so the columns hold: "bell?" is 5 characters and 35 dots
  // bring the second text to column 41, as for any other pair. The letters after the ESC stay as
  // harmless-looking text, while the only ESC left is the one of the set-up sequence.
  const std::string expected =
      ListPrintout("bell?" + std::string(35, '.') + "take?%-12345X@PJL over\r\n");
  EXPECT_EQ(server().AwaitPrinted(expected.size()), expected);
}

TEST_F(PrintJobs, ControlBytesInsideTextsAreSymbolsOnADrivenQueue) {
  if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
  // The program names no queue here, so the job follows the server's default destination, which
  // this moves from the raw queue to the driven one.
  ASSERT_TRUE(server().Run(std::string("lpadmin -d ") + PrivateCupsServer::kDrivenQueue));
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", "bell\x07,take\x1b%-12345X@PJL over,");
  PrintListFromTheFileMenu(rig, "12");
  const auto jobs = server().JobsOf(PrivateCupsServer::kDrivenQueue);
  ASSERT_EQ(jobs.size(), 1u);
  // On a driven queue the document is UTF-8, and the control bytes come out as the symbols code
  // page 437 draws for them: 0x07 is a bullet and 0x1B a left arrow.
  EXPECT_NE(jobs[0].document.find("bell•"), std::string::npos) << jobs[0].document;
  EXPECT_NE(jobs[0].document.find("take←%-12345X@PJL over"), std::string::npos);
  // Covers the set-up sequence too: a driven queue gets no ESC byte from the texts or from the
  // printout's own opening.
  EXPECT_EQ(jobs[0].document.find('\x1b'), std::string::npos);
}

TEST_F(PrintJobs, AClassOfRawPrintersGetsTheRawBytes) {
  // Adding a printer to a class that does not exist creates the class, so this comes first. A new
  // class starts stopped and refusing jobs, hence the two commands after it, and only then is it
  // made the default.
  ASSERT_TRUE(server().Run("lpadmin -p lexivanta -c rawclass"));
  ASSERT_TRUE(server().Run("cupsenable rawclass"));
  ASSERT_TRUE(server().Run("cupsaccept rawclass"));
  ASSERT_TRUE(server().Run("lpadmin -d rawclass"));
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", Utf8ToCp437("the child,el niño,"));
  PrintListFromTheFileMenu(rig, "12");
  // The dots fill up to column 40 whatever the first text's length: 9 characters and 31 dots here.
  // The byte A4 is the ñ of code page 437, sent untouched to a raw printer.
  const std::string expected = ListPrintout("the child" + std::string(31, '.') + "el ni\xA4o\r\n");
  EXPECT_EQ(server().AwaitPrinted(expected.size()), expected);
  const auto jobs = server().JobsOf("rawclass");
  ASSERT_EQ(jobs.size(), 1u);
  // This format tells CUPS to pass the document on without filtering, which keeps the escape
  // sequences and the code page bytes as they are.
  EXPECT_EQ(jobs[0].format, "application/vnd.cups-raw");
}

TEST_F(PrintJobs, AClassWithADriverAmongItsMembersGetsText) {
  if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
  // One member has a driver and the other is raw. CUPS itself chooses which member prints a job,
  // and a single driven member is enough for the class to be sent text.
  ASSERT_TRUE(server().Run("lpadmin -p lexipdf -c mixedclass"));
  ASSERT_TRUE(server().Run("lpadmin -p lexivanta -c mixedclass"));
  ASSERT_TRUE(server().Run("cupsenable mixedclass"));
  ASSERT_TRUE(server().Run("cupsaccept mixedclass"));
  ASSERT_TRUE(server().Run("lpadmin -d mixedclass"));
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", "house,casa,");
  PrintListFromTheFileMenu(rig, "12");
  const auto jobs = server().JobsOf("mixedclass");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].format, "text/plain");
  EXPECT_EQ(jobs[0].document.find('\x1b'), std::string::npos);
}

// A folder holding ~/.cups/lpoptions, removed at the end.
class HomeWithOptions {
 public:
  // Writes the options file before HOME points to it. The stream is a temporary, closed at the end
  // of its statement, so the file is complete when a later thread reads it. Build this object
  // before InFreshThread starts its thread, and keep it alive until the join.
  explicit HomeWithOptions(const std::string& folder, const std::string& lpoptions)
      : path_(folder + "/home") {
    std::filesystem::create_directories(path_ + "/.cups");
    std::ofstream(path_ + "/.cups/lpoptions") << lpoptions;
    const char* home = std::getenv("HOME");
    if (home != nullptr) saved_ = home;
    setenv("HOME", path_.c_str(), 1);
  }
  // Puts HOME back for the tests that follow in the same process. An empty saved value stands for
  // a HOME that was not set, so the variable is removed instead of being set to nothing.
  ~HomeWithOptions() {
    if (saved_.empty()) {
      unsetenv("HOME");
    } else {
      setenv("HOME", saved_.c_str(), 1);
    }
  }

 private:
  std::string path_;
  std::string saved_;
};

// The Default line of lpoptions picks the driven queue and the Dest line gives its options, so no
// lpadmin call is needed. The rig is built inside the thread as well, because libcups must first
// be used there to see the changed HOME.
TEST_F(PrintJobs, CarryTheUsersOptionsForTheDestination) {
  if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
  HomeWithOptions home(server().folder(), "Dest lexipdf media=A4\nDefault lexipdf\n");
  InFreshThread([&] {
    CupsRig cups(server().socket());
    Rig& rig = cups.rig;
    rig.folder.Put("esl12.DAT", "house,casa,");
    PrintListFromTheFileMenu(rig, "12");
  });
  // Looks at both ends of the option's way: the attribute the job was sent with, and the size of
  // the page the filters made from it.
  EXPECT_EQ(server().JobAttribute(PrivateCupsServer::kDrivenQueue, "media"),
            std::vector<std::string>{"A4"});
  testing::PdfFile rendered(server().AwaitRendered());
  // A4 is 595 points wide and Letter 612, so the first three digits are enough to tell them apart.
  EXPECT_EQ(rendered.Info("Page size").substr(0, 3), "595") << rendered.Info("Page size");
}

// Lists of pairs "wN,pN," with a heading of five lines: 55 pairs fill the
// 60 lines of a Letter page.
std::string Pairs(int count) {
  // Pairs(2) gives "w1,p1,w2,p2,". The numbers keep the texts distinct, and each pair prints as
  // one line.
  std::string list;
  for (int i = 1; i <= count; ++i) list += "w" + std::to_string(i) + ",p" + std::to_string(i) + ",";
  return list;
}

// The expected page count is the five heading lines plus the pairs, divided by 60 and rounded up.
struct DrivenPages {
  const char* name;
  int pairs;
  int pages;
};

class DrivenTextPages : public PrintJobs, public ::testing::WithParamInterface<DrivenPages> {};

// The exact page count catches a blank page at the end, which the feed after a raw printout would
// cause when the last page is full. Letter is set through lpoptions so that the 60 lines do not
// depend on the machine's default paper.
TEST_P(DrivenTextPages, EndWithoutABlankPage) {
  if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
  HomeWithOptions home(server().folder(), "Dest lexipdf media=Letter\nDefault lexipdf\n");
  InFreshThread([&] {
    CupsRig cups(server().socket());
    Rig& rig = cups.rig;
    rig.folder.Put("esl12.DAT", Pairs(GetParam().pairs));
    PrintListFromTheFileMenu(rig, "12");
  });
  testing::PdfFile rendered(server().AwaitRendered());
  ASSERT_EQ(rendered.Pages(), GetParam().pages);
  // The filter's fonts give no text back: the last page is judged by its ink.
  EXPECT_GT(rendered.InkOnPage(GetParam().pages), 0.0005);
}

// The cases sit on the edges of a page: 55 pairs make 60 lines and one page, 56 make 61 and two,
// 115 make 120 and still two. 200 pairs make 205 lines, which need a fourth page.
INSTANTIATE_TEST_SUITE_P(Table, DrivenTextPages,
                         ::testing::Values(DrivenPages{"fifty", 50, 1},
                                           DrivenPages{"fullPage", 55, 1},
                                           DrivenPages{"oneOver", 56, 2},
                                           DrivenPages{"twoFullPages", 115, 2},
                                           DrivenPages{"twoHundred", 200, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintJobs, ATextOnlyQueueGetsPlainLetters) {
  if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
  const std::string device = server().folder() + "/text.bin";
  // The -E has to follow the -p: there it enables the new queue and makes it accept jobs, while
  // before it the same letter asks for encryption.
  ASSERT_TRUE(server().Run("lpadmin -p lexitext -v capture:" + device +
                           " -m drv:///cupsfilters.drv/textonly.ppd -E"));
  ASSERT_TRUE(server().Run("lpadmin -d lexitext"));
  CupsRig cups(server().socket());
  Rig& rig = cups.rig;
  rig.folder.Put("esl12.DAT", Utf8ToCp437("the child,el niño,where,¿dónde?,"));
  PrintListFromTheFileMenu(rig, "12");
  const auto jobs = server().JobsOf("lexitext");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].format, "application/vnd.cups-raw");
  // Unlike ListPrintout this has no set-up sequence and no feed at the end. Accented letters lose
  // their accents, and the opening question mark, which has no plain letter, becomes '?'.
  const std::string expected = std::string(20, ' ') + "Lista de vocabulario para  esl12.DAT\r\n" +
                               std::string(19, ' ') + std::string(38, '=') + "\r\n\r\n\r\n\r\n" +
                               "the child" + std::string(31, '.') + "el nino\r\n" + "where" +
                               std::string(35, '.') + "?donde?\r\n";
  EXPECT_EQ(jobs[0].document, expected);
  // The device gets printable bytes, not an empty job.
  std::string printed;
  // The filters and the device work after the job is sent, so the file is polled for up to 30
  // seconds (1500 rounds of 20 ms). It is opened afresh each round, and a file not there yet reads
  // as empty.
  for (int i = 0; i < 1500 && printed.size() < expected.size() / 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(device, std::ios::binary);
    printed.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(printed.find("el nino"), std::string::npos) << printed;
}

// The command line, run with the private server as libcups's own choice.
class CommandLinePrinting : public PrintJobs {
 protected:
  // CUPS_SERVER must be set before the thread starts and stay set until it is joined. It is
  // removed afterwards so that later tests do not inherit the path of this server. The result is
  // filled through the reference capture and is ready once the thread is joined.
  testing::CliResult Run(const std::vector<std::string>& arguments) {
    testing::CliResult result;
    setenv("CUPS_SERVER", server().socket().c_str(), 1);
    InFreshThread([&] { result = rig.RunHere(arguments); });
    unsetenv("CUPS_SERVER");
    return result;
  }
  testing::CliRig rig;
};

TEST_F(CommandLinePrinting, APrintedListOnARawQueueIsTheProgramsPrintout) {
  rig.Put("esl12.DAT", testing::Cp("house,casa,the child,el niño,"));
  rig.Put("PRINTER.DTA", "1\r\n");
  const auto result = Run({"print", "12"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The expected text comes from the same helper as the printouts from the menus, so both ways of
  // printing a list must give the same bytes.
  const std::string expected = ListPrintout("house" + std::string(35, '.') + "casa\r\n" +
                                            "the child" + std::string(31, '.') + "el ni\xA4o\r\n");
  EXPECT_EQ(server().AwaitPrinted(expected.size()), expected);
  EXPECT_EQ(server().JobAttribute(PrivateCupsServer::kRawQueue, "job-name"),
            std::vector<std::string>{"esl12.DAT"});
}

TEST_F(CommandLinePrinting, APrintedListOnADrivenQueueIsAPdf) {
  if (!server().HasDrivenQueue()) GTEST_SKIP() << "cups-filters is not installed";
  rig.Put("esl12.DAT", "house,casa,");
  // The raw queue is still the server's default; the option alone sends the job to the driven one.
  const auto result = Run({"print", "12", "--printer=lexipdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto jobs = server().JobsOf(PrivateCupsServer::kDrivenQueue);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].format, "application/pdf");
  // With a start position of 0, rfind can match only at the beginning, so this is a "starts with"
  // check.
  EXPECT_EQ(jobs[0].document.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(server().JobAttribute(PrivateCupsServer::kDrivenQueue, "job-name"),
            std::vector<std::string>{"esl12.DAT"});
  // Called without a queue, this counts the jobs on the raw queue: the default destination must
  // not get a copy.
  EXPECT_EQ(server().Jobs(), 0);
}

// The sheet and its key are two jobs: the learner's pages never hold the key
// (a duplex printer would print it on their back).
TEST_F(CommandLinePrinting, AWorksheetOnARawQueueIsPrinterTextAndItsKeyAJobOfItsOwn) {
  // The answers hold the ñ of code page 437, so that the plain letters of type 3 have something to
  // change.
  std::string list;
  for (int i = 1; i <= 30; ++i)
    list += "w" + std::to_string(i) + ",ni\xA4o" + std::to_string(i) + ",";
  rig.Put("esl3.DAT", list);
  rig.Put("PRINTER.DTA", "3\r\n");  // plain letters
  const auto result = Run({"quiz", "3", "--seed=4", "--title=Examen 3", "--language=en"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Waits for printed output that ends with the feed before the jobs are read and compared.
  server().AwaitPrintedEnding(kEnding);
  const auto jobs = server().JobsOf(PrivateCupsServer::kRawQueue);
  ASSERT_EQ(jobs.size(), 2u);
  // The sheet is sent first and its key second; the job names at the end of the test are in the
  // same order.
  const std::string& sheet = jobs[0].document;
  const std::string& key = jobs[1].document;
  for (const std::string* job : {&sheet, &key}) {
    EXPECT_EQ(job->rfind("\x1b"
                         "6\r\nExamen 3",
                         0),
              0u)
        << job->substr(0, 40);
    EXPECT_EQ(job->find('\xA4'), std::string::npos);
    // The first LF must be the one in the first CR LF, so no bare LF comes before it. A job
    // without line ends fails as well, because npos + 1 wraps round to 0.
    EXPECT_EQ(job->find("\n"), job->find("\r\n") + 1);  // lines end in CR LF
    EXPECT_TRUE(job->ends_with(kEnding));
  }
  EXPECT_EQ(sheet.find("Answer key"), std::string::npos);
  EXPECT_NE(sheet.find("w1"), std::string::npos);
  EXPECT_NE(key.find("Answer key"), std::string::npos);
  EXPECT_NE(key.find("nino"), std::string::npos);
  EXPECT_EQ(key.find("Name:"), std::string::npos);
  EXPECT_EQ(server().JobAttribute(PrivateCupsServer::kRawQueue, "job-name"),
            (std::vector<std::string>{"Examen 3", "Examen 3: answer key"}));
}

// --key=none prints the learner's pages alone, --key=end one job with the
// key after them, --key=only the key alone.
TEST_F(CommandLinePrinting, TheKeyIsPrintedAsTheOptionSays) {
  rig.Put("esl3.DAT", "one,uno,two,dos,three,tres,four,cuatro,");
  // What one job must hold: the learner's pages, known by "Name:", the key, known by "Answer key",
  // or both.
  struct Job {
    bool questions, key;
  };
  struct Case {
    const char* key;
    std::vector<Job> jobs;
  };
  // The queue keeps the jobs of earlier cases, so each case looks only at those past this index.
  // It goes 0, 1, 2, 3 through the four cases, and the last one adds two jobs for a total of 5.
  std::size_t before = 0;
  for (const Case& c : std::vector<Case>{{"--key=none", {{true, false}}},
                                         {"--key=end", {{true, true}}},
                                         {"--key=only", {{false, true}}},
                                         {"--key=separate", {{true, false}, {false, true}}}}) {
    SCOPED_TRACE(c.key);
    const auto result = Run({"quiz", "3", "--seed=4", c.key, "--language=en"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto jobs = server().JobsOf(PrivateCupsServer::kRawQueue);
    ASSERT_EQ(jobs.size(), before + c.jobs.size());
    for (std::size_t i = 0; i < c.jobs.size(); ++i) {
      const std::string& job = jobs[before + i].document;
      EXPECT_EQ(job.find("Answer key") != std::string::npos, c.jobs[i].key) << job;
      EXPECT_EQ(job.find("Name:") != std::string::npos, c.jobs[i].questions) << job;
    }
    before = jobs.size();
  }
}

TEST_F(CommandLinePrinting, NoPrinterIsOneLineAndStatusOne) {
  rig.Put("esl12.DAT", "house,casa,");
  // CUPS still accepts jobs for a disabled queue and holds them, so the refusal has to come from
  // the program. The job count below shows that nothing was left waiting.
  ASSERT_TRUE(server().Run("cupsdisable lexivanta"));
  const auto result = Run({"print", "12"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.err.rfind("lexivanta: cannot print: the printer is stopped or reports an error", 0),
      0u)
      << result.err;
  // One line end in the whole error text: the message is a single line, whatever follows the
  // prefix checked above.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_EQ(server().Jobs(), 0);
}

// A set of sheets goes out as one job per sheet, each named for its sheet,
// each with its own key.
TEST_F(CommandLinePrinting, CopiesOfAWorksheetAreAJobEach) {
  std::string list;
  for (int i = 1; i <= 8; ++i) list += "w" + std::to_string(i) + ",s" + std::to_string(i) + ",";
  rig.Put("esl3.DAT", list);
  rig.Put("PRINTER.DTA", "3\r\n");
  const auto result =
      Run({"quiz", "3", "--copies=3", "--seed=4", "--title=Examen", "--key=end", "--language=en"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto jobs = server().JobsOf(PrivateCupsServer::kRawQueue);
  ASSERT_EQ(jobs.size(), 3u);
  for (const auto& job : jobs) {
    // The key begins on an odd page: the questions, a blank back, the key.
    EXPECT_EQ(std::count(job.document.begin(), job.document.end(), '\f'), 2)
        << "questions, blank back, key";
    EXPECT_NE(job.document.find("Answer key"), std::string::npos);
  }
  // The copies share one seed on the command line and must still differ from each other.
  EXPECT_NE(jobs[0].document, jobs[1].document);
  EXPECT_EQ(server().JobAttribute(PrivateCupsServer::kRawQueue, "job-name"),
            (std::vector<std::string>{"Examen (copy 1 of 3)", "Examen (copy 2 of 3)",
                                      "Examen (copy 3 of 3)"}));
  // The job names follow the sheet's language too.
  const auto spanish =
      Run({"quiz", "3", "--copies=2", "--seed=4", "--title=Examen", "--key=none", "--language=es"});
  ASSERT_EQ(spanish.status, 0) << spanish.err;
  const std::vector<std::string> names =
      server().JobAttribute(PrivateCupsServer::kRawQueue, "job-name");
  ASSERT_EQ(names.size(), 5u);
  // The first three names belong to the English run on the same queue, so the Spanish ones start
  // at index 3.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 3, names.end()),
            (std::vector<std::string>{"Examen (copia 1 de 2)", "Examen (copia 2 de 2)"}));
}

}  // namespace
}  // namespace lexi
