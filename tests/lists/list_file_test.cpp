/*
 * Checks how list files are named, written and loaded into the tables of English and Spanish
 * texts. LoadList builds the name from ListNumberText, reads comma-ended fields in pairs into
 * slots counted from 1, and polls the keyboard once per pair through LoadInterruptCheck. ListCount
 * is set when loading is complete, so a load that is broken off leaves the earlier count. Ways out
 * other than a normal return are exceptions: ErrorRaised for a file that cannot be loaded and
 * ScreenJump for Esc.
 */
#include "lists/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <vector>

#include "lists/file_menu.h"
#include "support/list_rig.h"
#include "results/test_menu.h"
#include "support/files_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::NumberedPairs;
using testing::Rig;

struct NameCase {
  const char* typed;
  const char* name;
};

class ListFileNames : public ::testing::TestWithParam<NameCase> {};

// The typed text is used as it stands, cut to three characters: "007" keeps its zeros, "5a" its
// letter, and "1234" becomes esl123.DAT.
TEST_P(ListFileNames, BuiltFromTheTypedText) {
  EXPECT_EQ(ListFileNameFromText(GetParam().typed), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Typed, ListFileNames,
                         ::testing::Values(NameCase{"7", "esl7.DAT"}, NameCase{"007", "esl007.DAT"},
                                           NameCase{"5a", "esl5a.DAT"},
                                           NameCase{"005", "esl005.DAT"},
                                           NameCase{"1234", "esl123.DAT"}));

// Numbers are not padded, so 7 gives esl7.DAT, a different file from the esl007.DAT that typing
// "007" names.
TEST(ListFileNames, ByNumberUsesThePlainDigits) {
  EXPECT_EQ(ListFileNameForNumber(7), "esl7.DAT");
  EXPECT_EQ(ListFileNameForNumber(120), "esl120.DAT");
  EXPECT_EQ(ListFileNameForNumber(999), "esl999.DAT");
}

// Records have no quotes and no line ends, and each text is followed by a comma, the last one too.
// Blanks around a text are written as given, though LoadList trims them on reading, and ñ is
// stored as its CP437 byte \xA4.
TEST(ListRecords, AppendedRecordsAreTheTextsAndCommasOnly) {
  Rig rig;
  rig.files->Open(kListFile, "esl1.DAT", FileMode::Output);
  AppendRecord(*rig.files, kListFile, "house", "casa");
  AppendRecord(*rig.files, kListFile, " dog ", "ni\xA4o");
  rig.files->CloseAll();
  EXPECT_EQ(rig.folder.Get("esl1.DAT"), "house,casa, dog ,ni\xA4o,");
}

// A screen that loads the list named by ListNumberText and stops.
Screen LoadOnly(Program& p) {
  LoadList(p);
  // Ends the run right after loading, so the tables and the panel can be checked as the loader
  // left them.
  return kEndProgram;
}

struct LoadCase {
  const char* name;
  std::string bytes;
  std::vector<WordPair> pairs;
  const char* panelRow;  // row 11 from column 35, as shown when loading ends
};

class LoadListCases : public ::testing::TestWithParam<LoadCase> {};

// The count is asserted before the loop, so a wrong one stops the test instead of comparing slots
// that were not filled. Vector index i belongs to table slot i + 1.
TEST_P(LoadListCases, FillsTheTablesAndShowsTheCount) {
  const LoadCase& c = GetParam();
  Rig rig;
  rig.folder.Put("esl4.DAT", c.bytes);
  rig.program->lists.ListNumberText = "4";
  rig.RunAll(LoadOnly);
  const ListsState& lists = rig.program->lists;
  EXPECT_EQ(lists.ListFileName, "esl4.DAT");
  ASSERT_EQ(lists.ListCount, static_cast<int>(c.pairs.size()));
  for (std::size_t i = 0; i < c.pairs.size(); ++i) {
    EXPECT_EQ(lists.ListEnglish.At(i + 1), c.pairs[i].english) << i;
    EXPECT_EQ(lists.ListSpanish.At(i + 1), c.pairs[i].spanish) << i;
  }
  EXPECT_EQ(rig.Text(11, 35, static_cast<int>(std::string(c.panelRow).size())), c.panelRow);
  EXPECT_EQ(rig.CellAt(10, 30).ch, 201);
  EXPECT_EQ(rig.CellAt(12, 53).ch, 188);
  EXPECT_FALSE(rig.program->screen.CursorVisible());
  // The loader closes the list file itself when it has finished.
  EXPECT_FALSE(rig.files->AnyOpen());
}

// A blank field still counts as a text, so "  ,x," is a pair with an empty English side. A field
// without a partner is dropped, whether complete as in "dog," or cut off as in "do". Byte \x1A
// ends the list even though more follows; its literal is split because the d of "dog" would
// otherwise be read as another hex digit. Two hundred pairs are the most that fit.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadListCases,
    ::testing::Values(
        LoadCase{"empty", "", {}, "cargando...   "},
        LoadCase{"two",
                 "house,casa,dog,perro,",
                 {{"house", "casa"}, {"dog", "perro"}},
                 "cargando... 2 "},
        LoadCase{"blanksTrimmed",
                 "  house  ,  casa ,  ,x,",
                 {{"house", "casa"}, {"", "x"}},
                 "cargando... 2 "},
        LoadCase{"oddFieldDropped", "house,casa,dog,", {{"house", "casa"}}, "cargando... 1 "},
        LoadCase{"cutInsideRecord", "house,casa,do", {{"house", "casa"}}, "cargando... 1 "},
        LoadCase{"endMarker",
                 "house,casa,\x1A"
                 "dog,perro,",
                 {{"house", "casa"}},
                 "cargando... 1 "},
        LoadCase{"longAndOddTextsAsTheyAre",
                 std::string(40, 'w') + ",a1\xE1\t!,",
                 {{std::string(40, 'w'), "a1\xE1\t!"}},
                 "cargando... 1 "},
        LoadCase{
            "twoHundred", NumberedPairs(1, 200),
            [] {
              // Builds the same numbered texts that NumberedPairs puts in the file, so pair 200 is
              // expected in slot 200.
              std::vector<WordPair> pairs;
              for (int i = 1; i <= 200; ++i)
                pairs.push_back({"english" + std::to_string(i), "spanish" + std::to_string(i)});
              return pairs;
            }(),
            "cargando... 200 "}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the loading panel's row as it stood at every poll of the loader.
class PollWatcher : public testing::ScriptedTerminal {
 public:
  // Copies the row before passing the poll on, so it records what was on the screen at the moment
  // the loader asked for a key.
  std::optional<Key> PollKey(const Grid& grid) override {
    rows.push_back(testing::GridText(grid, 11, 35, 14));
    return ScriptedTerminal::PollKey(grid);
  }
  std::vector<std::string> rows;
};

// A pair is read, then the keyboard is polled, then the count is drawn. The first poll therefore
// still sees no number and the second sees 1, while the 2 is visible after loading.
TEST(LoadList, TheCountAfterCargandoGrowsPairByPair) {
  Rig rig;
  rig.folder.Put("esl4.DAT", "house,casa,dog,perro,");
  PollWatcher watcher;
  // The watcher has to be the program's terminal, so the test builds a second Program around it
  // and borrows the rig's files, printer and clock.
  Program p(watcher, *rig.files, rig.printer, rig.clock);
  p.lists.ListNumberText = "4";
  LoadList(p);
  EXPECT_EQ(watcher.rows, (std::vector<std::string>{"cargando...   ", "cargando... 1 "}));
  EXPECT_EQ(testing::GridText(p.screen, 11, 35, 14), "cargando... 2 ");
}

// Loading does not clear the tables. After ten pairs and then three, slots 4 to 10 still have the
// older texts, so code that reads the tables must stop at ListCount.
TEST(LoadList, SlotsAboveTheCountKeepAnEarlierList) {
  Rig rig;
  rig.folder.Put("esl10.DAT", NumberedPairs(1, 10));
  rig.folder.Put("esl3.DAT", "a,b,c,d,e,f,");
  rig.program->lists.ListNumberText = "10";
  rig.RunAll(LoadOnly);
  rig.program->lists.ListNumberText = "3";
  rig.RunAll(LoadOnly);
  const ListsState& lists = rig.program->lists;
  EXPECT_EQ(lists.ListCount, 3);
  EXPECT_EQ(lists.ListEnglish.At(3), "e");
  EXPECT_EQ(lists.ListSpanish.At(3), "f");
  for (int i = 4; i <= 10; ++i) {
    EXPECT_EQ(lists.ListEnglish.At(i), "english" + std::to_string(i));
    EXPECT_EQ(lists.ListSpanish.At(i), "spanish" + std::to_string(i));
  }
  EXPECT_EQ(lists.ListEnglish.At(11), "");
}

// The name is built as esl12.DAT, yet files spelled in other cases are found, also where the file
// system itself tells upper and lower case apart.
TEST(LoadList, FindsTheFileWhateverTheCaseOfItsName) {
  for (const char* onDisk : {"ESL12.DAT", "esl12.dat", "Esl12.Dat"}) {
    Rig rig;
    rig.folder.Put(onDisk, "cat,gato,");
    rig.program->lists.ListNumberText = "12";
    rig.RunAll(LoadOnly);
    EXPECT_EQ(rig.program->lists.ListCount, 1) << onDisk;
    EXPECT_EQ(rig.program->lists.ListSpanish.At(1), "gato") << onDisk;
  }
}

// LoadList is called directly so that the error reaches the test. The old count of 5 must survive,
// because the file is missed before anything is changed.
TEST(LoadList, MissingFileRaisesFileNotFoundBeforeLoadingAnything) {
  Rig rig;
  rig.program->lists.ListCount = 5;
  rig.program->lists.ListNumberText = "3";
  try {
    LoadList(*rig.program);
    FAIL() << "no error raised";
  } catch (const ErrorRaised& failure) {
    EXPECT_EQ(failure.number(), error::kFileNotFound);
  }
  EXPECT_EQ(rig.program->lists.ListCount, 5);
}

// One pair over the limit brings up the panel instead of a shortened list. Enter and Esc both lead
// back to the file menu, and the two keys before them are ignored.
TEST(LoadList, MoreThanTwoHundredPairsAreRefusedWithAPanel) {
  for (const Key& leave : {kEnterKey, kEscKey}) {
    Rig rig;
    rig.folder.Put("esl9.DAT", NumberedPairs(1, 201));
    rig.program->lists.ListNumberText = "9";
    rig.Keys({CharKey('x'), FunctionKey(1), leave});
    EXPECT_TRUE(testing::RunBackToFileMenu(rig, LoadOnly));
    EXPECT_EQ(rig.terminal.waits, 3);
    const Grid& panel = rig.LastFrame();
    EXPECT_EQ(testing::GridText(panel, 12, 17, 45),
              "No puede meter más de 200 palabras a una vez.");
    EXPECT_EQ(panel.At(12, 17).Foreground(), Colour::White);
    EXPECT_EQ(panel.At(12, 17).Background(), Colour::Blue);
    EXPECT_EQ(testing::GridText(panel, 24, 22, 37), "Empuje <Enter> para regresar al menú.");
    EXPECT_EQ(panel.At(24, 22).Foreground(), Colour::Black);
    EXPECT_EQ(panel.At(24, 22).Background(), Colour::Cyan);
    EXPECT_EQ(panel.At(10, 10).ch, 201);
    EXPECT_EQ(panel.At(14, 67).ch, 188);
    // Slot 200 holds the last pair that fits and slot 0, below the first one used, is still empty.
    EXPECT_FALSE(panel.CursorVisible());
    // Nothing was stored past the tables' last slot, and the file is as it was.
    EXPECT_EQ(rig.program->lists.ListEnglish.At(200), "english200");
    EXPECT_EQ(rig.program->lists.ListEnglish.At(0), "");
    EXPECT_EQ(rig.folder.Get("esl9.DAT"), NumberedPairs(1, 201));
  }
}

// The keys are marked true so that the loader's polls find them, as if typed ahead. There are five
// polls for five pairs: the first two take a key each and the rest find none.
TEST(LoadList, KeysTypedWhileLoadingAreDiscardedExceptEsc) {
  Rig rig;
  rig.folder.Put("esl2.DAT", NumberedPairs(1, 5));
  rig.program->lists.ListNumberText = "2";
  rig.terminal.Add(CharKey('x'), true);
  rig.terminal.Add(kEnterKey, true);
  rig.RunAll(LoadOnly);
  EXPECT_EQ(rig.program->lists.ListCount, 5);
  EXPECT_TRUE(rig.terminal.Exhausted());
  EXPECT_EQ(rig.terminal.polls, 5);
}

// The first poll takes x and the second takes Esc, so loading stops after pair 2. The pairs
// already read stay in the tables, but ListCount keeps its earlier 9.
TEST(LoadList, EscWhileLoadingGoesToTheTestMenu) {
  Rig rig;
  rig.folder.Put("esl2.DAT", NumberedPairs(1, 5));
  rig.program->lists.ListNumberText = "2";
  rig.program->lists.ListCount = 9;
  rig.terminal.Add(CharKey('x'), true);
  rig.terminal.Add(kEscKey, true);
  rig.program->shell.FileBranch = 1;
  EXPECT_TRUE(rig.RunUntil(LoadOnly, TestMenu));
  // Two pairs were read when Esc was seen; the count is not set.
  EXPECT_EQ(rig.program->lists.ListEnglish.At(2), "english2");
  EXPECT_EQ(rig.program->lists.ListEnglish.At(3), "");
  EXPECT_EQ(rig.program->lists.ListCount, 9);
}

// The check does not return on Esc. It closes the files and throws a ScreenJump that carries the
// next screen, which takes control out of the loader from wherever it stands.
TEST(LoadInterruptCheck, EscClosesAllFilesAndJumpsToTheTestMenu) {
  Rig rig;
  rig.folder.Put("esl1.DAT", "a,b,");
  rig.files->Open(kListFile, "esl1.DAT", FileMode::Input);
  rig.terminal.Add(kEscKey, true);
  try {
    LoadInterruptCheck(*rig.program);
    FAIL() << "returned to the loader";
  } catch (const ScreenJump& jump) {
    EXPECT_EQ(jump.next, Screen(TestMenu));
  }
  EXPECT_FALSE(rig.files->AnyOpen());
}

// A second WorkingFolder on the same directory plays another user of the list. While the rig holds
// the lock the other cannot open the file for appending; Esc during a further load lets the lock
// go, and RaisedNumber then gives 0 because nothing is raised.
TEST(LoadList, ForChangingTheListIsLockedUntilEscWhileLoading) {
  Rig rig;
  rig.folder.Put("esl2.DAT", NumberedPairs(1, 5));
  rig.program->lists.ListNumberText = "2";
  WorkingFolder other(rig.folder.path().string());
  LoadList(*rig.program, ListUse::Change);
  EXPECT_EQ(rig.program->lists.ListCount, 5);
  EXPECT_EQ(testing::RaisedNumber([&] { other.Open(1, "esl2.DAT", FileMode::Append); }),
            error::kWriteProtected);
  rig.terminal.Add(kEscKey, true);
  EXPECT_THROW(LoadList(*rig.program, ListUse::Change), ScreenJump);
  // This open succeeds and leaves the file open in the other folder, so it has to be closed before
  // the next load is tried.
  EXPECT_EQ(testing::RaisedNumber([&] { other.Open(1, "esl2.DAT", FileMode::Append); }), 0);
  // Viewing and printing take no lock.
  other.CloseAll();
  LoadList(*rig.program);
  // The load before this used the default ListUse, and the other side can still take the lock.
  EXPECT_EQ(testing::RaisedNumber([&] { other.Lock("esl2.DAT"); }), 0);
}

// Two files that cannot be lists: an endless run of zero bytes, and one whose second field is 8000
// characters long, far beyond the 40 that load without trouble above. Both raise number 64 rather
// than the file-not-found error of a missing list.
TEST(LoadList, AFileThatIsNoListShowsTheNoSuchFilePanel) {
  Rig rig;
  std::filesystem::create_symlink("/dev/zero", rig.folder.path() / "esl1.DAT");
  rig.folder.Put("esl2.DAT", "x," + std::string(8000, 'y'));
  for (const char* number : {"1", "2"}) {
    rig.program->lists.ListNumberText = number;
    EXPECT_EQ(testing::RaisedNumber([&] { LoadList(*rig.program); }), 64) << number;
  }
}

// With no key waiting the check returns at once. With two waiting it takes one and leaves the
// other for the next call, so keys typed ahead are used up one pair at a time.
TEST(LoadInterruptCheck, ReturnsWhenNoKeyOrAnotherKeyIsWaiting) {
  Rig rig;
  rig.folder.Put("esl1.DAT", "a,b,");
  rig.files->Open(kListFile, "esl1.DAT", FileMode::Input);
  LoadInterruptCheck(*rig.program);
  rig.terminal.Add(FunctionKey(2), true);
  rig.terminal.Add(CharKey('q'), true);
  LoadInterruptCheck(*rig.program);
  EXPECT_EQ(rig.terminal.next, 1u) << "one key taken per check";
  LoadInterruptCheck(*rig.program);
  EXPECT_TRUE(rig.terminal.Exhausted());
  EXPECT_TRUE(rig.files->AnyOpen());
  // The check polls and never waits for a key; a wait would halt loading until something was
  // typed.
  EXPECT_EQ(rig.terminal.waits, 0);
}

}  // namespace
}  // namespace lexi
