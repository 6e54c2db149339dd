// The print and quiz commands writing PDF files.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include <cstdlib>
#include <string>

#include "support/cli_rig.h"
#include "support/pdf_check.h"
#include "support/files_rig.h"

namespace lexi {
namespace {

using testing::CliRig;
using testing::PdfFile;

// Every test in this group gets its own rig and a fixed environment, since paper and date would
// otherwise depend on the machine. The documents are judged through the text, words and page data
// read back from them.
class PdfCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns only from this function; a derived SetUp that calls it goes on and has to
    // ask IsSkipped itself.
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils is not installed";
    unsetenv("PAPERSIZE");
    setenv("SOURCE_DATE_EPOCH", "1773446400", 1);  // 2026-03-14
  }
  // Environment variables belong to the whole process, so a date left set here would reach tests
  // that run later.
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
  CliRig rig;
};

// `count` pairs "wordN,palabraN," from `first` on.
std::string Pairs(int count, int first = 1) {
  // Numbering can go on from another list: Pairs(20, 21) gives word21 to word40, so two lists
  // together have no word twice. Each pair ends in a comma, which leaves no unpaired field.
  std::string list;
  for (int i = first; i < first + count; ++i) {
    list += "word" + std::to_string(i) + ",palabra" + std::to_string(i) + ",";
  }
  return list;
}

// Text taken from a page may have blanks between the parts of a page number, so 2 / 2 and 2/2 are
// made alike before searching. Only the space goes; line ends and page breaks stay.
std::string NoBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

TEST_F(PdfCommands, PrintWritesTheListAsATable) {
  rig.Put("esl12.DAT", testing::Cp("house,casa,the child,el niño,"));
  const auto result = rig.RunHere({"print", "12", "--to=lista12.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  PdfFile pdf(rig.Get("lista12.pdf"));
  const std::string text = pdf.Text();
  for (const char* expected : {"esl12.DAT: 2 pairs", "2026-03-14", "English", "Spanish", "house",
                               "casa", "the child", "el niño"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // Rows must keep the order of the list, and finding each text alone would not show that.
  EXPECT_LT(text.find("house"), text.find("the child"));
  EXPECT_EQ(pdf.Pages(), 1);
  // Nothing else is left in the folder: no scratch file.
  EXPECT_EQ(rig.Contents().size(), 2u);
}

// SOURCE_DATE_EPOCH stands for now: the same command makes the same bytes,
// dated that day.
TEST_F(PdfCommands, SourceDateEpochMakesTheSameBytes) {
  rig.Put("esl12.DAT", Pairs(12));
  for (const char* type : {"--type=typed", "--type=choice"}) {
    // The seed has to be given: without one, each run draws its own and the sheets would differ.
    const auto first = rig.RunHere({"quiz", "12", type, "--seed=4", "--to=-"});
    const auto second = rig.RunHere({"quiz", "12", type, "--seed=4", "--to=-"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out) << type;
    // The creation date is shown in local time, so the zone is set to UTC for the check to read
    // midnight on March 14 wherever the test runs.
    setenv("TZ", "UTC", 1);
    EXPECT_NE(PdfFile(first.out).Info("CreationDate").find("Mar 14 00:00:00 2026"),
              std::string::npos);
    unsetenv("TZ");
  }
  const auto print = rig.RunHere({"print", "12", "--to=-"});
  EXPECT_EQ(print.out, rig.RunHere({"print", "12", "--to=-"}).out);
}

// The sheet kinds, the score box and the type size as the options give them.
TEST_F(PdfCommands, QuizKindsPointsAndSizes) {
  rig.Put("esl12.DAT", Pairs(12));
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> texts;
  };
  // The score box holds questions times points: 12 questions at 2 points give / 24, at 1 point /
  // 12, and the sentence turns to the singular. The letters show the number of answers on offer:
  // f) is the sixth in a matching group, d) the fourth choice.
  const Case cases[] = {
      {{"--type=matching", "--points=2"},
       {"Points:", "/ 24", "Each question: 2 points.", "letter of its Spanish translation", "f) "}},
      {{"--type=foldover"}, {"Your answer", "English", "Spanish", "palabra12"}},
      {{"--type=choice", "--points=1"}, {"/ 12", "Each question: 1 point.", "d) "}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"quiz", "12", "--seed=2", "--to=-", "--language=en"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto result = rig.RunHere(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string text = PdfFile(result.out).Text();
    for (const std::string& expected : c.texts) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
  }
  // Twelve to match go in two groups of six: letters a to f.
  const auto matching = rig.RunHere({"quiz", "12", "--type=matching", "--to=-"});
  EXPECT_EQ(PdfFile(matching.out).Text().find("g) "), std::string::npos);
  // Large type: the same words a third higher.
  const auto height = [&](const std::string& size) {
    // Measures the box of word1 as placed on the page. If the word is missing the result is 0, and
    // then the ratio below cannot come near its target, so the check fails instead of passing
    // unnoticed.
    const auto result = rig.RunHere({"print", "12", "--to=-", size});
    EXPECT_EQ(result.status, 0) << result.err;
    for (const auto& word : PdfFile(result.out).Words()) {
      if (word.text == "word1") return word.yMax - word.yMin;
    }
    return 0.0;
  };
  // 14 / 10.5 is about 1.333. Comparing the ratio rather than the heights keeps the check free of
  // the font's own measures.
  EXPECT_NEAR(height("--size=large") / height("--size=regular"), 14 / 10.5, 0.03);
  // Bad option values end with status 2, unlike work that was understood but could not be done,
  // which ends with 1.
  EXPECT_EQ(rig.RunHere({"quiz", "12", "--to=-", "--size=huge"}).status, 2);
  EXPECT_EQ(rig.RunHere({"quiz", "12", "--to=-", "--points=0"}).status, 2);
}

TEST_F(PdfCommands, PrintToStandardOutput) {
  rig.Put("esl12.DAT", "house,casa,");
  const auto result = rig.RunHere({"print", "12", "--to=-"});
  ASSERT_EQ(result.status, 0) << result.err;
  // rfind with position 0 can match only at the very start, so this is a prefix test: nothing may
  // be written to standard output ahead of the document.
  EXPECT_EQ(result.out.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(PdfFile(result.out).Pages(), 1);
}

// The same command is run twice over a file with known contents. Refused, it must leave those
// bytes alone; allowed, it must put a document in their place. The folder holds two files after
// each run, so neither way leaves a scratch file behind.
TEST_F(PdfCommands, AnExistingFileIsReplacedOnlyWhenAsked) {
  rig.Put("esl12.DAT", "house,casa,");
  rig.Put("out.pdf", "mine");
  auto result = rig.RunHere({"print", "12", "--to=out.pdf"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lexivanta: out.pdf exists; add --replace to replace it\n");
  EXPECT_EQ(rig.Get("out.pdf"), "mine");
  EXPECT_EQ(rig.Contents().size(), 2u);
  result = rig.RunHere({"print", "12", "--to=out.pdf", "--replace"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(rig.Get("out.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_EQ(rig.Contents().size(), 2u);
}

// Folders missing on the way are not created: the command fails with the system's reason, and the
// list is still the only file.
TEST_F(PdfCommands, AFileThatCannotBeWrittenLeavesNothing) {
  rig.Put("esl12.DAT", "house,casa,");
  const auto result = rig.RunHere({"print", "12", "--to=no/such/folder/out.pdf"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("out.pdf: cannot be written: No such file or directory"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(rig.Contents().size(), 1u);
}

// Every name in the rig's folder, hidden ones too (nothing opened: a FIFO
// would wait for a writer).
std::vector<std::string> NamesIn(const CliRig& rig) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.Dir())) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives names in no set order, so they are sorted to let callers compare
  // whole vectors.
  std::sort(names.begin(), names.end());
  return names;
}

// A socket bound to `path`, closed again (the name stays).
bool MakeSocket(const std::filesystem::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  // It is bind that creates the name in the folder. Had socket failed, fd would be -1 and bind
  // would fail too, so one result covers both steps.
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound;
}

// What stands under the document's name and is no regular file is never
// replaced, even with --replace: it is refused naming what it is (standard
// output has --to=- of its own), and stays as it was. Devices are made
// where this runs as root.
TEST_F(PdfCommands, OnlyARegularFileIsReplacedAndWhatIsNotIsNamed) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here
    const char* kind;
  };
  // Each maker creates its object at the path given and reports whether that worked. The link
  // holds only a file name, which is resolved from the link's own folder, so the FIFO stands
  // beside it as out.pdf.fifo. The expected kind is that of the FIFO, not of the link.
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, "a folder"},
      {"a FIFO", [](const fs::path& p) { return mkfifo(p.c_str(), 0644) == 0; }, "a FIFO"},
      {"a socket", MakeSocket, "a socket"},
      {"a link to a FIFO",
       [](const fs::path& p) {
         return mkfifo((p.string() + ".fifo").c_str(), 0644) == 0 &&
                symlink((p.filename().string() + ".fifo").c_str(), p.c_str()) == 0;
       },
       "a FIFO"},
      {"a null device",
       [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "a character device"},
      {"a full device",
       [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
       "a character device"},
      {"a block device",
       [](const fs::path& p) { return mknod(p.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0; },
       "a block device"},
  };
  rig.Put("esl1.DAT", Pairs(5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = fs::path(rig.Dir()) / "out.pdf";
    // Some kinds need rights the test may not have. Such a case is printed and passed over rather
    // than failed, with errno read before another call can change it.
    if (!c.make(target)) {
      std::printf("[ skipped ] %s cannot be made here: %s\n", c.name, std::strerror(errno));
      continue;
    }
    // Taken after the object is made, so the names include it, and for the link case its FIFO as
    // well.
    const std::vector<std::string> before = NamesIn(rig);
    struct stat made {};
    // stat follows links, so for the link case these are the data of the FIFO behind it.
    ASSERT_EQ(stat(target.c_str(), &made), 0);
    for (const char* command : {"print", "quiz"}) {
      // The refusal has to be the same both ways. Without --replace the kind is still named,
      // rather than the advice to add --replace, which would not help here.
      for (const bool replace : {true, false}) {
        SCOPED_TRACE(std::string(command) + (replace ? " --replace" : ""));
        std::vector<std::string> arguments{command, "1", "--to=out.pdf"};
        if (replace) arguments.push_back("--replace");
        const auto result = rig.RunHere(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "lexivanta: out.pdf: cannot be written: " + std::string(c.kind) +
                                  ", not a regular file (only a regular file is replaced; standard "
                                  "output is --to=-)\n");
        struct stat after {};
        EXPECT_EQ(stat(target.c_str(), &after), 0);
        // An unchanged inode number and mode show that the object itself is still there, not a new
        // one made under its name.
        EXPECT_EQ(after.st_ino, made.st_ino);
        EXPECT_EQ(after.st_mode, made.st_mode);
        EXPECT_EQ(NamesIn(rig), before) << "nothing left behind";
      }
    }
    // The next case needs the name free. remove_all takes away the link but not what it points to,
    // so the FIFO beside it is removed separately; for the other cases that name does not exist,
    // and remove then just returns false.
    fs::remove_all(target);
    fs::remove(target.string() + ".fifo");
  }
}

// A link's name is kept and the regular file it points to is replaced, as
// for lists; without --replace it is a file that exists.
TEST_F(PdfCommands, ALinkToARegularFileIsReplacedWhereItPoints) {
  namespace fs = std::filesystem;
  rig.Put("esl1.DAT", Pairs(5));
  fs::create_directory(fs::path(rig.Dir()) / "real");
  rig.Put("real/sheet.pdf", "old");
  // The target is written relative to the link's folder, so it leads to real/sheet.pdf wherever
  // the rig's folder lies.
  fs::create_symlink("real/sheet.pdf", fs::path(rig.Dir()) / "out.pdf");
  auto result = rig.RunHere({"print", "1", "--to=out.pdf"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("out.pdf exists; add --replace"), std::string::npos) << result.err;
  EXPECT_EQ(rig.Get("real/sheet.pdf"), "old");
  result = rig.RunHere({"print", "1", "--to=out.pdf", "--replace"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Renaming a new file over out.pdf would have destroyed the link and left the old sheet in real.
  // The link must survive and the new bytes must be found behind it.
  EXPECT_TRUE(fs::is_symlink(fs::path(rig.Dir()) / "out.pdf"));
  EXPECT_EQ(rig.Get("real/sheet.pdf").rfind("%PDF-", 0), 0u);
  // Only the top folder is listed here, so this shows that no scratch file stayed beside the link.
  EXPECT_EQ(NamesIn(rig), (std::vector<std::string>{"esl1.DAT", "out.pdf", "real"}));
}

// As written on a file system with neither unnamed files, nor an exclusive
// rename, nor hard links (vfat; sshfs with disable_hardlink is tested on a
// real mount with the shared folders).
TEST_F(PdfCommands, WithoutLinksOrAnExclusiveRenameADocumentIsWrittenTheSame) {
  // Both objects live until the end of the test, so all three commands below run under the same
  // limits.
  testing::NamedScratchFilesOnly namedOnly;
  testing::NoExclusiveRenameNorLinks noLinks;
  rig.Put("esl1.DAT", Pairs(5));
  auto result = rig.RunHere({"quiz", "1", "--to=sheet.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(rig.Get("sheet.pdf").rfind("%PDF-", 0), 0u);
  // Even without an exclusive rename, a second run must notice the sheet made by the first and
  // refuse to write over it.
  result = rig.RunHere({"quiz", "1", "--to=sheet.pdf"});
  EXPECT_EQ(result.status, 1);
  result = rig.RunHere({"print", "1", "--to=sheet.pdf", "--replace"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(NamesIn(rig), (std::vector<std::string>{"esl1.DAT", "sheet.pdf"}));
}

// A name ending in a slash names no file: refused, nothing left.
TEST_F(PdfCommands, ANameThatIsNoFileNameIsRefused) {
  rig.Put("esl1.DAT", Pairs(5));
  const auto result = rig.RunHere({"print", "1", "--to=sub/"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lexivanta: sub/: cannot be written: not a file name\n");
  // The folder sub is not created either.
  EXPECT_EQ(NamesIn(rig), std::vector<std::string>{"esl1.DAT"});
}

struct PaperCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* papersize;  // PAPERSIZE, nullptr for none
  // Compared as text with the first three characters of the page size. Widths are in points, 72 to
  // the inch: Letter is 8.5 inches, so 612, and A4 is 210 mm, so 595 and a fraction that the cut
  // drops.
  const char* width;      // what pdfinfo reports first
};

class PrintPapers : public PdfCommands, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintPapers, FollowTheOptionOrTheSettings) {
  const PaperCase& c = GetParam();
  // The fixture has already cleared the variable, so a case with nullptr runs with none set.
  if (c.papersize != nullptr) setenv("PAPERSIZE", c.papersize, 1);
  rig.Put("esl1.DAT", "house,casa,");
  std::vector<std::string> arguments{"print", "1", "--to=-"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const auto result = rig.RunHere(arguments);
  // Cleared before the first assertion, because a failing ASSERT leaves the function at once and
  // TearDown does not clear this variable.
  unsetenv("PAPERSIZE");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(PdfFile(result.out).Info("Page size").substr(0, 3), c.width);
}

// The second case sets the option and the variable against each other, a4 against letter, and the
// option must win. The last two give no option, so the variable decides.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintPapers,
    ::testing::Values(PaperCase{"optionLetter", {"--paper=letter"}, nullptr, "612"},
                      PaperCase{"optionA4", {"--paper=a4"}, "letter", "595"},
                      PaperCase{"variableLetter", {}, "letter", "612"},
                      PaperCase{"variableA4", {}, "A4", "595"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  // For status 1 this is the whole message; for status 2 only its beginning, so those cases do not
  // fix the wording.
  std::string error;  // "{dir}" for the folder
};

class Refusals : public PdfCommands, public ::testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    PdfCommands::SetUp();
    // Without this the lists would still be written after the base class had skipped the test.
    if (IsSkipped()) return;
    // The sizes stand around the limits of 4 and 200 pairs. List 1 is one short of the minimum and
    // list 5 one over the maximum. Lists 2 and 3 are each allowed alone but make 150 + 60 = 210
    // together, and lists 6 and 7 make 1 + 0. List 4 is left out on purpose: the cases for a
    // missing list depend on it, so do not add one.
    rig.Put("esl1.DAT", Pairs(3));
    rig.Put("esl2.DAT", Pairs(150));
    rig.Put("esl3.DAT", Pairs(60));
    rig.Put("esl5.DAT", Pairs(201));
    rig.Put("esl6.DAT", Pairs(1));
    rig.Put("esl7.DAT", "");
  }
};

TEST_P(Refusals, WriteNothing) {
  const Refusal& c = GetParam();
  std::vector<std::string> arguments = c.arguments;
  // Every case gets the same target, so the last check can look for one name. It also makes the
  // printer case a conflict, as that one then names both a file and a printer.
  arguments.push_back("--to=out.pdf");
  const auto result = rig.RunHere(arguments);
  EXPECT_EQ(result.status, c.status);
  if (c.status == 1) {
    // The folder differs in every run, so {dir} in the expected text is filled in before
    // comparing.
    EXPECT_EQ(result.err, testing::WithFolder(c.error, rig.Dir()));
  } else {
    EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << result.err;
  }
  EXPECT_FALSE(rig.folder.Has("out.pdf"));
}

// A range from 1 to 1 is worded as a single list, while 6 to 7 is worded as a range even though
// one of the two is empty. Lists 3 to 4 fail for the missing file, although list 3 alone has pairs
// enough for a test.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        Refusal{"printMissingList",
                {"print", "4"},
                1,
                "lexivanta: list 4 (esl4.DAT): no such list in {dir}\n"},
        Refusal{"printTooLong",
                {"print", "5"},
                1,
                "lexivanta: list 5 (esl5.DAT) holds 201 pairs; the program loads at most 200\n"},
        Refusal{"quizTooFew",
                {"quiz", "1"},
                1,
                "lexivanta: list 1 holds 3 pairs; a test needs at least 4\n"},
        Refusal{"quizRangeTooFew",
                {"quiz", "1", "1"},
                1,
                "lexivanta: list 1 holds 3 pairs; a test needs at least 4\n"},
        Refusal{"quizOnePair",
                {"quiz", "6"},
                1,
                "lexivanta: list 6 holds 1 pair; a test needs at least 4\n"},
        Refusal{"quizRangeOfOnePair",
                {"quiz", "6", "7"},
                1,
                "lexivanta: lists 6 to 7 hold 1 pair; a test needs at least 4\n"},
        Refusal{"quizOneListTooLong",
                {"quiz", "5"},
                1,
                "lexivanta: list 5 holds more than 200 pairs; a test takes at most 200\n"},
        Refusal{"quizMissingList",
                {"quiz", "3", "4"},
                1,
                "lexivanta: list 4 (esl4.DAT): no such list in {dir}\n"},
        Refusal{"quizTooMany",
                {"quiz", "2", "3"},
                1,
                "lexivanta: lists 2 to 3 hold more than 200 pairs; a test takes at most 200\n"},
        Refusal{"quizBackwards",
                {"quiz", "3", "2"},
                1,
                "lexivanta: the first list (3) comes after the last (2)\n"},
        Refusal{"printToAndPrinter", {"print", "1", "--printer=office"}, 2, "lexivanta: "},
        Refusal{"badPaper", {"print", "1", "--paper=a3"}, 2, "lexivanta: "},
        Refusal{"badDirection", {"quiz", "2", "--direction=up"}, 2, "lexivanta: "},
        Refusal{"badType", {"quiz", "2", "--type=oral"}, 2, "lexivanta: "},
        Refusal{"noQuestions", {"quiz", "2", "--pairs=0"}, 2, "lexivanta: "},
        Refusal{"tooManyQuestions", {"quiz", "2", "--pairs=201"}, 2, "lexivanta: "}),
    [](const auto& info) { return std::string(info.param.name); });

// The two lists bring 20 pairs each, numbered without overlap, and 40 questions use them all up.
// The language is fixed because the checks look for English headings.
TEST_F(PdfCommands, QuizMakesQuestionsAndAKeyOnItsOwnPage) {
  rig.Put("esl3.DAT", Pairs(20));
  rig.Put("esl4.DAT", Pairs(20, 21));
  const auto result =
      rig.RunHere({"quiz", "3", "4", "--pairs=40", "--type=choice", "--seed=42", "--to=sheet.pdf",
                   "--language=en"});
  ASSERT_EQ(result.status, 0) << result.err;
  PdfFile pdf(rig.Get("sheet.pdf"));
  const std::string text = pdf.Text();
  const std::size_t key = text.find("Answer key");
  ASSERT_NE(key, std::string::npos) << text;
  // The key's page has nothing but the key: a page break comes just before it.
  const std::size_t lastBreak = text.rfind('\f', key);
  // A form feed separates the pages in the extracted text. The last one before the heading is
  // therefore where the key's page begins, and it divides the student's part from the key in the
  // checks below.
  ASSERT_NE(lastBreak, std::string::npos);
  EXPECT_EQ(text.find("Choose", lastBreak), std::string::npos);
  EXPECT_NE(text.find("Worksheet: lists 3 to 4"), std::string::npos);
  EXPECT_NE(text.find("Name:"), std::string::npos);
  EXPECT_NE(text.find("seed 42"), std::string::npos);
  // First, middle and last number stand for all. The question is looked for with its word, while
  // the answer is searched only from the key's heading on, so that a question cannot pass for it.
  for (int n : {1, 20, 40}) {
    EXPECT_NE(text.find(" " + std::to_string(n) + ". word"), std::string::npos) << n << text;
    EXPECT_NE(text.find(std::to_string(n) + ". ", key), std::string::npos) << n;
  }
  EXPECT_EQ(text.find("41."), std::string::npos);
  // The student's pages count only themselves; the key's page its own.
  const int pages = pdf.Pages();
  // At least two pages of questions and one for the key.
  EXPECT_GE(pages, 3);
  // With 3 pages in all, the student's last page must read 2/2 and the key 1/1; a count over the
  // whole document would give 3/3.
  const std::string sheets = std::to_string(pages - 1);
  EXPECT_NE(NoBlanks(text.substr(0, lastBreak)).find(sheets + "/" + sheets), std::string::npos);
  EXPECT_NE(NoBlanks(text.substr(lastBreak)).find("1/1"), std::string::npos);
}

// Ten of 30 pairs with mixed directions leave much to chance, so a seed that was ignored would
// show. Sheets 0 and 1 share seed 9 and must match; sheet 2 has seed 10 and must differ.
TEST_F(PdfCommands, QuizOfOneSeedIsTheSameSheet) {
  rig.Put("esl3.DAT", Pairs(30));
  std::vector<std::string> sheets;
  for (const char* seed : {"--seed=9", "--seed=9", "--seed=10"}) {
    const auto result =
        rig.RunHere({"quiz", "3", "--pairs=10", "--direction=mixed", seed, "--to=-"});
    ASSERT_EQ(result.status, 0) << result.err;
    sheets.push_back(PdfFile(result.out).Text());
  }
  EXPECT_EQ(sheets[0], sheets[1]);
  EXPECT_NE(sheets[0], sheets[2]);
}

TEST_F(PdfCommands, QuizWithoutASeedPrintsTheOneDrawn) {
  rig.Put("esl3.DAT", Pairs(8));
  const auto first = rig.RunHere({"quiz", "3", "--title=Prueba", "--to=-", "--language=en"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string text = PdfFile(first.out).Text();
  const std::size_t at = text.find("seed ");
  ASSERT_NE(at, std::string::npos) << text;
  // The number starts 5 characters after the match, the length of the word seed and its blank, and
  // runs to the first character that is no digit. For seed 42 that cuts out 42.
  const std::string seed =
      text.substr(at + 5, text.find_first_not_of("0123456789", at + 5) - at - 5);
  ASSERT_FALSE(seed.empty());
  EXPECT_NE(text.find("Prueba"), std::string::npos);
  // The seed printed makes the same sheet again.
  const auto again =
      rig.RunHere({"quiz", "3", "--title=Prueba", "--seed=" + seed, "--to=-", "--language=en"});
  EXPECT_EQ(PdfFile(again.out).Text(), text);
}

// Asking for too many questions is not an error: the status is 0, the sheet has the 5 questions
// that 5 pairs allow, and the 9 asked for are cut down. The warning goes to standard error because
// standard output carries the document.
TEST_F(PdfCommands, QuizOfMoreQuestionsThanPairsAsksEveryPairWithAWarning) {
  rig.Put("esl3.DAT", Pairs(5));
  const auto result = rig.RunHere({"quiz", "3", "--pairs=9", "--to=-"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "lexivanta: warning: list 3 holds 5 pairs: the sheet asks 5 questions\n");
  const std::string text = PdfFile(result.out).Text();
  EXPECT_NE(text.find(" 5. word"), std::string::npos) << text;
  // With question 5 found and no 6 anywhere, no pair is left out and none is asked twice to fill
  // up the number.
  EXPECT_EQ(text.find(" 6. "), std::string::npos);
}

}  // namespace
}  // namespace lexi
