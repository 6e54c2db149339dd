/*
 * Follows the making of a new list from the file menu to the saved file, and checks both the
 * screens and what is left in the folder. Confirming a name first makes an empty file called
 * dummy, which then becomes the list; if the name is taken or refused, dummy stays behind. Whole
 * runs use RunBackToFileMenu with keys for the menu choice, the number and the name's
 * confirmation. Tests that start at a later state must first set the fields which the earlier
 * screens would have filled.
 */
#include "lists/new_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fault_guard.h"
#include "lists/entry_editor.h"
#include "lists/file_menu.h"
#include "lists/list_number_prompt.h"
#include "support/list_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::GridText;
using testing::Rig;
using testing::RunBackToFileMenu;

// Keys that type one pair and confirm it.
void TypePair(Rig& rig, const std::string& english, const std::string& spanish) {
  // The first Enter ends the English word, the second ends the Spanish one and the third says yes
  // to saving the pair.
  rig.Type(english).Enter().Type(spanish).Enter().Enter();
}

// The keys are menu choice 1, the number 12, one Enter to end the number and one to accept the
// name. The last frame is still the entry screen, because the run stops before the file menu waits
// for a key.
TEST(CreatingAList, WritesEachConfirmedPairAsOneRecord) {
  Rig rig;
  rig.Type("1").Type("12").Enter().Enter();
  TypePair(rig, "house", "casa");
  TypePair(rig, "dog", "perro");
  rig.Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl12.DAT"), "house,casa,dog,perro,");
  EXPECT_FALSE(rig.folder.Has("dummy"));
  EXPECT_EQ(GridText(rig.LastFrame(), 2, 29, 22), "Está creando esl12.DAT");
}

// F7, F8 and F2 each type a single byte, which reaches the file unchanged, as do the blanks around
// a word. In the expected string a hex escape runs on over any hex digit, so a letter from a to f
// straight after one would need a split literal.
TEST(CreatingAList, AccentedLettersAndBlanksAreStoredAsTyped) {
  Rig rig;
  rig.Type("1").Type("7").Enter().Enter();
  rig.Type(" boy ").Enter().Type("ni").Fn(7).Type("o ").Enter().Enter();
  rig.Type("why").Enter().Fn(8).Type("por qu").Fn(2).Enter().Enter();
  rig.Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl7.DAT"), " boy ,ni\xA4o ,why,\xA8por qu\x82,");
}

TEST(CreatingAList, EscRightAfterCreatingLeavesAnEmptyList) {
  Rig rig;
  rig.Type("1").Type("3").Enter().Enter().Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  ASSERT_TRUE(rig.folder.Has("esl3.DAT"));
  EXPECT_EQ(rig.folder.Get("esl3.DAT"), "");
  // The same Rig now opens the new file through menu choice 2: an empty file is read as a list of
  // no pairs.
  rig.Type("2").Type("3").Enter().Enter();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.program->lists.ListCount, 0);
}

struct LeaveCase {
  const char* name;
  std::vector<Key> keys;  // after one confirmed pair
};

class LeavingTheEntry : public ::testing::TestWithParam<LeaveCase> {};

// The first pair must already be safe in the file whichever way the second is abandoned, and no
// part of the second may follow it.
TEST_P(LeavingTheEntry, KeepsThePairsConfirmedBefore) {
  Rig rig;
  rig.Type("1").Type("4").Enter().Enter();
  TypePair(rig, "cat", "gato");
  for (const Key& k : GetParam().keys) rig.terminal.Add(k);
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl4.DAT"), "cat,gato,");
}

// Esc in the Spanish word only goes back to the English one, so that row needs a second Esc to
// leave. The last row types 33 letters, which bring up the panel without an Enter.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheEntry,
    ::testing::Values(
        LeaveCase{"escInEnglish", {CharKey('d'), kEscKey}},
        LeaveCase{"escOnSaveConfirm", {CharKey('d'), kEnterKey, CharKey('p'), kEnterKey, kEscKey}},
        LeaveCase{"nThenEsc", {CharKey('d'), kEnterKey, CharKey('p'), kEnterKey, "n", kEscKey}},
        LeaveCase{"escInSpanishThenEnglish",
                  {CharKey('d'), kEnterKey, CharKey('p'), kEscKey, kEscKey}},
        LeaveCase{"escOnTooLongPanel",
                  {"a", "a", "a", "a", "a", "a", "a", "a", "a", "a",    "a", "a",
                   "a", "a", "a", "a", "a", "a", "a", "a", "a", "a",    "a", "a",
                   "a", "a", "a", "a", "a", "a", "a", "a", "a", kEscKey}}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter on the panel drops the English word as well, so "cat" has to be typed again; the 33
// letters leave no trace in the file.
TEST(CreatingAList, EnterOnTheTooLongPanelTypesThePairAgain) {
  Rig rig;
  rig.Type("1").Type("4").Enter().Enter();
  rig.Type("cat").Enter().Type(std::string(33, 'g')).Enter();
  TypePair(rig, "cat", "gato");
  rig.Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl4.DAT"), "cat,gato,");
}

TEST(NewListConfirm, ShowsTheNameAndAsks) {
  Rig rig;
  rig.program->lists.ListFileName = "esl12.DAT";
  // The x and F1 are ignored, which makes three waits up to the Esc.
  rig.Keys({CharKey('x'), FunctionKey(1), kEscKey});
  EXPECT_EQ(rig.RunOne(NewListConfirm), Screen(FileMenu));
  EXPECT_EQ(rig.terminal.waits, 3);
  const Grid& shown = rig.LastFrame();
  EXPECT_EQ(GridText(shown, 9, 25, 29), "El fichero llamará  esl12.DAT");
  EXPECT_EQ(GridText(shown, 12, 35, 12), "Es eso O.K.?");
  EXPECT_EQ(shown.At(12, 35).Foreground(), Colour::White);
  EXPECT_EQ(shown.At(12, 35).Background(), Colour::Blue);
  // The whole row is compared, 23 + 38 + 19 = 80 cells, so leftovers on either side of the hint
  // would show.
  EXPECT_EQ(GridText(shown, 24, 1, 80),
            std::string(23, ' ') + "Empuje <Enter> para si o <N> para no. " + std::string(19, ' '));
  EXPECT_EQ(shown.At(24, 24).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(6, 12).ch, 201);
  EXPECT_EQ(shown.At(15, 68).ch, 188);
  EXPECT_FALSE(shown.CursorVisible());
  // Asking alone must not touch the folder: neither the list nor dummy is there before an Enter.
  EXPECT_FALSE(rig.folder.Has("esl12.DAT"));
  EXPECT_FALSE(rig.folder.Has("dummy"));
}

TEST(NewListConfirm, NAsksForAnotherNumber) {
  for (const char* no : {"n", "N"}) {
    Rig rig;
    rig.program->lists.ListFileName = "esl12.DAT";
    rig.Keys({no});
    EXPECT_EQ(rig.RunOne(NewListConfirm), Screen(NewListPrompt));
    EXPECT_FALSE(rig.folder.Has("esl12.DAT"));
  }
}

TEST(NewListConfirm, AFileCalledDummyIsEmptiedAndBecomesTheList) {
  Rig rig;
  rig.folder.Put("dummy", "keep me?");
  rig.program->lists.ListFileName = "esl12.DAT";
  rig.program->shell.MenuChoice = "1";
  rig.Enter();
  // Enter only hands over: the file is made by the next state.
  EXPECT_EQ(rig.RunOne(NewListConfirm), Screen(CreateListFile));
  EXPECT_EQ(rig.folder.Get("dummy"), "keep me?");
  EXPECT_EQ(rig.RunOne(CreateListFile), Screen(EntryDispatch));
  // The list stays open for the entry that follows, so the test closes it before looking at the
  // files.
  EXPECT_TRUE(rig.files->AnyOpen());
  rig.files->CloseAll();
  EXPECT_FALSE(rig.folder.Has("dummy"));
  EXPECT_EQ(rig.folder.Get("esl12.DAT"), "");
  EXPECT_EQ(rig.Row(1), "") << "the screen is cleared";
}

// The name is looked up without regard to case, so ESL12.DAT also blocks esl12.DAT. Of the five
// waits the first confirms the name; the panel then ignores x, Enter and F2 and gives way to Esc.
// The empty dummy remains because it was made before the clash was found.
TEST(FileExistsPanel, EscAsksForAnotherNumberAndKeepsTheOldList) {
  for (const char* onDisk : {"esl12.DAT", "ESL12.DAT"}) {
    Rig rig;
    rig.folder.Put(onDisk, "old,viejo,");
    rig.program->shell.FileBranch = 1;
    rig.program->shell.ListOperation = ListTask::NewList;
    rig.program->lists.ListFileName = "esl12.DAT";
    rig.Enter().Keys({CharKey('x'), kEnterKey, FunctionKey(2), kEscKey});
    EXPECT_TRUE(rig.RunUntil(NewListConfirm, NewListPrompt));
    EXPECT_EQ(rig.terminal.waits, 5);
    EXPECT_EQ(GridText(rig.LastFrame(), 8, 28, 23), " Ese fichero existe ya.");
    EXPECT_EQ(rig.folder.Get(onDisk), "old,viejo,");
    EXPECT_TRUE(rig.folder.Has("dummy"));
    EXPECT_EQ(rig.folder.Get("dummy"), "");
    EXPECT_FALSE(rig.files->AnyOpen());
  }
}

// The old text is longer than the new pair, so a file that was overwritten without being emptied
// would show its tail.
TEST(FileExistsPanel, BEmptiesTheOldListAndLeavesAnEmptyDummy) {
  for (const char* b : {"B", "b"}) {
    Rig rig;
    rig.folder.Put("esl12.DAT", "old,viejo,older,antiguo,");
    rig.Type("1").Type("12").Enter().Enter().Keys({b});
    TypePair(rig, "new", "nuevo");
    rig.Esc();
    EXPECT_TRUE(RunBackToFileMenu(rig));
    EXPECT_EQ(rig.folder.Get("esl12.DAT"), "new,nuevo,");
    EXPECT_TRUE(rig.folder.Has("dummy"));
    EXPECT_EQ(rig.folder.Get("dummy"), "");
  }
}

// The entry "1/" passes as number 1 but gives the path esl1/.DAT, whose folder does not exist. The
// dummy made beforehand is all that remains.
TEST(CreatingAList, ANameTheFolderRefusesShowsTheNoSuchFilePanel) {
  Rig rig;
  rig.Type("1").Type("1/").Enter().Enter().Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(GridText(rig.LastFrame(), 9, 18, 46), "No hay ningún fichero con ese nombre o numero.");
  EXPECT_EQ(testing::FolderNames(rig), std::vector<std::string>{"dummy"});
}

TEST(CreatingAList, AFullDiskShowsItsPanelAndKeepsThePairsBefore) {
  Rig rig;
  rig.Type("1").Type("8").Enter().Enter();
  TypePair(rig, "cat", "gato");
  TypePair(rig, "dog", "perro");
  rig.Esc();
  {
    // Room for exactly the first record.
    testing::FileSizeLimit limit(9);
    EXPECT_TRUE(RunBackToFileMenu(rig));
  }
  EXPECT_EQ(GridText(rig.LastFrame(), 9, 31, 21), "Su disquete es lleno.");
  EXPECT_EQ(rig.folder.Get("esl8.DAT"), "cat,gato,");
}

}  // namespace
}  // namespace lexi

namespace lexi {
namespace {

// A "dummy" that is a link (symbolic or hard) to a file elsewhere is never
// written through: the write-protected panel, and the other file untouched.
TEST(CreatingAList, ADummyThatIsALinkIsRefusedAndNothingOutsideIsTouched) {
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    Rig rig;
    testing::ScratchFolder outside;
    outside.Put("f", "precious,bytes,");
    if (symbolic) {
      std::filesystem::create_symlink(outside.path() / "f", rig.folder.path() / "dummy");
    } else {
      // A hard link cannot cross file systems, so its target is put in the same folder as the
      // link.
      rig.folder.Put("own", "precious,bytes,");
      std::filesystem::create_hard_link(rig.folder.path() / "own", rig.folder.path() / "dummy");
    }
    rig.Type("1").Type("12").Enter().Enter().Esc();
    EXPECT_TRUE(RunBackToFileMenu(rig));
    EXPECT_EQ(GridText(rig.LastFrame(), 10, 21, 40), "Su disquete es protegido de escribiendo.");
    EXPECT_EQ(outside.Get("f"), "precious,bytes,");
    if (!symbolic) {
      EXPECT_EQ(rig.folder.Get("own"), "precious,bytes,");
    }
    EXPECT_FALSE(rig.folder.Has("esl12.DAT"));
  }
}

// The counterpart of the link test: an ordinary file is accepted, its old text is discarded and it
// ends up as the list, here followed through a complete entry.
TEST(CreatingAList, APlainDummyFileOfTheUsersIsStillUsed) {
  Rig rig;
  rig.folder.Put("dummy", "kept by the user,");
  rig.Type("1").Type("12").Enter().Enter();
  TypePair(rig, "house", "casa");
  rig.Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(rig.folder.Get("esl12.DAT"), "house,casa,");
  EXPECT_FALSE(rig.folder.Has("dummy"));
}

}  // namespace
}  // namespace lexi
