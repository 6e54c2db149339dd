#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "terminal/terminal_signals.h"

#include "lists/file_menu.h"
#include "lists/new_list.h"
#include "support/list_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::GridText;
using testing::NumberedPairs;
using testing::Rig;
using testing::RunBackToFileMenu;

TEST(AddingToAList, TwoPairsGoAfterTheFiveThere) {
  Rig rig;
  rig.folder.Put("esl5.DAT", NumberedPairs(1, 5));
  rig.Type("3").Type("5").Enter();
  rig.Type("cat").Enter().Type("gato").Enter().Enter();
  rig.Type("owl").Enter().Type("b").Fn(5).Type("ho").Enter().Enter();
  rig.Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl5.DAT"), NumberedPairs(1, 5) + "cat,gato,owl,b\xA3ho,");
  const Grid& entry = rig.terminal.frames.at(3);
  EXPECT_EQ(GridText(entry, 2, 22, 29), "  Está acrecentando  esl5.DAT");
  EXPECT_EQ(entry.At(2, 24).Foreground(), Colour::Black);
  EXPECT_EQ(entry.At(2, 24).Background(), Colour::Cyan);
  EXPECT_EQ(GridText(entry, 10, 30, 21), std::string(21, ' ')) << "loading panel gone";
}

TEST(AddingToAList, LeavingBeforeConfirmingKeepsTheFileByteForByte) {
  const std::string before = "  house , casa ,dog,perro,";
  for (const std::vector<Key>& leave :
       {std::vector<Key>{kEscKey}, std::vector<Key>{"c", kEnterKey, "g", kEnterKey, kEscKey},
        std::vector<Key>{"c", kEnterKey, "g", kEnterKey, "N", kEscKey}}) {
    Rig rig;
    rig.folder.Put("esl2.DAT", before);
    rig.Type("3").Type("2").Enter();
    for (const Key& k : leave) rig.terminal.Add(k);
    EXPECT_TRUE(RunBackToFileMenu(rig));
    EXPECT_EQ(rig.folder.Get("esl2.DAT"), before);
  }
}

TEST(AddingToAList, AMissingListShowsTheNoSuchFilePanelAndCreatesNothing) {
  Rig rig;
  rig.Type("3").Type("3").Enter().Keys({CharKey('x'), kEscKey});
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(GridText(rig.LastFrame(), 9, 18, 46), "No hay ningún fichero con ese nombre o numero.");
  EXPECT_TRUE(testing::FolderNames(rig).empty());
}

TEST(AddingToAList, TheListIsFoundWhateverTheCaseOfItsName) {
  Rig rig;
  rig.folder.Put("ESL6.DAT", "a,b,");
  rig.Type("3").Type("6").Enter().Type("c").Enter().Type("d").Enter().Enter().Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("ESL6.DAT"), "a,b,c,d,");
  EXPECT_EQ(testing::FolderNames(rig), std::vector<std::string>{"ESL6.DAT"});
}

TEST(AddingToAList, NoLimitOfTwoHundredPairs) {
  Rig rig;
  rig.folder.Put("esl9.DAT", NumberedPairs(1, 200));
  rig.Type("3").Type("9").Enter().Type("cat").Enter().Type("gato").Enter().Enter().Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), NumberedPairs(1, 200) + "cat,gato,");
}

TEST(AddingToAList, AFullDiskShowsItsPanelAndLeavesToTheFileMenu) {
  Rig rig;
  std::filesystem::create_symlink("/dev/full", rig.folder.path() / "esl4.DAT");
  rig.Type("3").Type("4").Enter().Type("cat").Enter().Type("gato").Enter().Enter();
  rig.Keys({CharKey('x'), kEscKey});
  EXPECT_TRUE(RunBackToFileMenu(rig));
  const Grid& panel = rig.LastFrame();
  EXPECT_EQ(GridText(panel, 9, 31, 21), "Su disquete es lleno.");
  EXPECT_EQ(GridText(panel, 12, 19, 46), "Suprimer algunos ficheros o use otro disquete.");
  EXPECT_TRUE(std::filesystem::is_symlink(rig.folder.path() / "esl4.DAT"));
}

struct HandWrittenCase {
  const char* name;
  std::string before;
  std::string after;  // after adding cat/gato
};

class AddingToAHandWrittenList : public ::testing::TestWithParam<HandWrittenCase> {};

// A list written by hand gets what it lacks before the new record (the
// missing comma, the closing quote, an empty text for an unpaired one), so
// the new pair is never glued to a text nor paired off by one.
TEST_P(AddingToAHandWrittenList, KeepsEveryPairApart) {
  Rig rig;
  rig.folder.Put("esl3.DAT", GetParam().before);
  rig.Type("3").Type("3").Enter().Type("cat").Enter().Type("gato").Enter().Enter().Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl3.DAT"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AddingToAHandWrittenList,
    ::testing::Values(
        HandWrittenCase{"noLastComma", "house,casa", "house,casa,cat,gato,"},
        HandWrittenCase{"blankAfterTheText", "house,casa ", "house,casa ,cat,gato,"},
        HandWrittenCase{"quotedLastText", "\"a, b\",c", "\"a, b\",c,cat,gato,"},
        HandWrittenCase{"blanksAfterTheComma", "house,casa,  ", "house,casa,  cat,gato,"},
        HandWrittenCase{"lineEnd", "house,casa\r\n", "house,casa\r\ncat,gato,"},
        HandWrittenCase{"emptyFile", "", "cat,gato,"},
        HandWrittenCase{"blanksOnly", " \n", " \ncat,gato,"},
        // An unpaired last text gets an empty Spanish text, so
        // the new English text does not become its Spanish.
        HandWrittenCase{"unpairedText", "house,casa,dog,", "house,casa,dog,,cat,gato,"},
        HandWrittenCase{"unpairedTextNoComma", "house,casa,dog", "house,casa,dog,,cat,gato,"},
        HandWrittenCase{"emptySpanishThenBlanks", "a, ", "a, ,cat,gato,"},
        HandWrittenCase{"emptySpanishThenLineEnd", ",\n", ",\n,cat,gato,"},
        HandWrittenCase{"unclosedQuote", "a,\"b c", "a,\"b c\",cat,gato,"},
        // An old editor's end-of-file byte would hide the new pair.
        HandWrittenCase{"endOfFileByte", "house,casa,\x1a", "house,casa,cat,gato,"},
        HandWrittenCase{"endOfFileBytes", "house,casa\x1a\x1a", "house,casa,cat,gato,"},
        // Larger than any list: judged from its last bytes, the
        // byte 26 cut away first.
        HandWrittenCase{"largeFileEndOfFileByte", std::string(1 << 20, ' ') + "house,casa,\x1a",
                        std::string(1 << 20, ' ') + "house,casa,cat,gato,"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a file-size limit the program gets EFBIG instead of being killed:
// the disk-full panel shows and the file keeps whole records only. Run in a
// child, with the terminal's own signal handling installed.
TEST(AddingToAList, AFileSizeLimitShowsTheDiskFullPanelAndKeepsWholeRecords) {
  testing::ScratchFolder keep;  // outlives the child's rig
  const pid_t child = fork();
  if (child == 0) {
    terminal_signals::Install();
    Rig rig;
    rig.folder.Put("esl4.DAT", "house,casa,");
    rlimit limit{25, 25};
    setrlimit(RLIMIT_FSIZE, &limit);
    rig.Type("3").Type("4").Enter();
    rig.Type("dog").Enter().Type("perro").Enter().Enter();
    rig.Type("bird").Enter().Type("pajaro").Enter().Enter();
    rig.Keys({CharKey('x'), kEscKey});
    const bool back = RunBackToFileMenu(rig);
    const bool panel = GridText(rig.LastFrame(), 9, 31, 21) == "Su disquete es lleno.";
    const bool whole = rig.folder.Get("esl4.DAT") == "house,casa,dog,perro,";
    _exit(back && panel && whole ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace lexi
