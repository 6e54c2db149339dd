/*
 * Runs the walk that changes a word list by feeding scripted keys to the program and checking the
 * last frame shown and the bytes left in esl9.DAT. Most tests put a list in a scratch folder,
 * queue the menu choice, the list number and the keys of the walk, and run until the file menu
 * comes round again. The keys must be queued before the run, since the screens read them as they
 * go. Three tables cover walks that finish, walks that are abandoned and pairs that are typed
 * again. The remaining tests cover the look of the review screen, the 200-pair limit, a failed
 * rewrite, and a second WorkingFolder on the same folder that competes for the list.
 */
#include "lists/change_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "console/cp437.h"
#include "support/fault_guard.h"
#include "lists/file_menu.h"
#include "support/list_rig.h"
#include "results/test_menu.h"
#include "support/files_rig.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::GridText;
using testing::NumberedPairs;
using testing::Rig;
using testing::RunBackToFileMenu;

// English and Spanish texts alternate and each ends in a comma, the last one too. The walk writes
// lists in this form, so a list kept whole comes back byte for byte.
const std::string kThreePairs = "one,uno,two,dos,three,tres,";

// Keys that type a replacement pair and confirm it.
std::vector<Key> Replacement(const std::string& english, const std::string& spanish) {
  // The English text, Enter, the Spanish text and Enter fill the two fields; the third Enter
  // answers the save question. Replacement("new", "nuevo") gives 3 + 1 + 5 + 1 + 1 = 11 keys. It
  // holds no "C", so the caller must already be on the English field.
  std::vector<Key> keys;
  for (char c : english) keys.push_back(CharKey(c));
  keys.push_back(kEnterKey);
  for (char c : spanish) keys.push_back(CharKey(c));
  keys.push_back(kEnterKey);
  keys.push_back(kEnterKey);
  return keys;
}

// Flattens the parts in order, so a table row can mix single keys with computed runs: {"G", "C"},
// the 11 keys of new/nuevo and {"a"} become one script of 14 keys.
std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Shared by the finished and the abandoned walks. Only the finished ones read the last field; an
// abandoned walk is compared with the text it started from.
struct WalkCase {
  const char* name;
  std::string before;
  std::vector<Key> keys;  // after the number; Enter on the last message is added
  std::string after;
};

class ChangeWalks : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ChangeWalks, WriteTheChangedList) {
  const WalkCase& c = GetParam();
  Rig rig;
  rig.folder.Put("esl9.DAT", c.before);
  // "2" chooses changing a list in the file menu, and "9" with Enter names esl9.DAT.
  rig.Type("2").Type("9").Enter();
  for (const Key& k : c.keys) rig.terminal.Add(k);
  // The closing message must pass over x and Esc and leave on Enter alone. If either of the first
  // two ended it, keys would be left over and the Exhausted check below would fail.
  rig.Keys({CharKey('x'), kEscKey, kEnterKey});
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_TRUE(rig.terminal.Exhausted());
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), c.after);
  const Grid& done = rig.LastFrame();
  EXPECT_EQ(GridText(done, 11, 15, 48), "An edited file called esl9.DAT is being created.");
  EXPECT_EQ(GridText(done, 14, 20, 41), "Press <Enter> to return to the main menu.");
  // 201 and 188 are the upper left and lower right corners of the double frame in CP437, so the
  // box runs from row 8, column 8 to row 17, column 72.
  EXPECT_EQ(done.At(8, 8).ch, 201);
  EXPECT_EQ(done.At(17, 72).ch, 188);
  EXPECT_EQ(done.At(1, 1).Background(), Colour::Cyan);
  // Only the list itself is left in the folder.
  EXPECT_EQ(testing::FolderNames(rig), std::vector<std::string>{"esl9.DAT"});
}

// G keeps a pair, S drops it, C replaces it, and A keeps the shown pair and all after it; small
// letters work too. In deleteFirstThenFinish S drops one/uno and A keeps two and three. Without an
// A the walk ends after the last pair. Deleting every pair leaves an empty file, not a missing
// one. In tooLongThenEnter the 33rd w brings up the panel, Enter returns to typing, new/nuevo
// replaces one/uno, S drops two/dos and G keeps three/tres.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ChangeWalks,
    ::testing::Values(
        WalkCase{"finishedAtOnce", kThreePairs, {"A"}, kThreePairs},
        WalkCase{"allKept", kThreePairs, {"G", "g", "G"}, kThreePairs},
        WalkCase{"allDeleted", kThreePairs, {"S", "s", "S"}, ""}, WalkCase{"emptyList", "", {}, ""},
        WalkCase{"replaceSecondThenFinish", kThreePairs,
                 Join({{"G", "C"}, Replacement("new", "nuevo"), {"a"}}),
                 "one,uno,new,nuevo,three,tres,"},
        WalkCase{"deleteFirstThenFinish", kThreePairs, {"S", "A"}, "two,dos,three,tres,"},
        WalkCase{"deleteMiddle", kThreePairs, {"g", "s", "g"}, "one,uno,three,tres,"},
        WalkCase{"replaceLast", kThreePairs, Join({{"G", "G", "c"}, Replacement("end", "fin")}),
                 "one,uno,two,dos,end,fin,"},
        WalkCase{"otherKeysIgnored",
                 kThreePairs,
                 {"x", "1", FunctionKey(1), kEnterKey, "A"},
                 kThreePairs},
        WalkCase{
            "noOnSaveConfirmTypesAgain", kThreePairs,
            Join({{"C", "a", kEnterKey, "b", kEnterKey, "N"}, Replacement("new", "nuevo"), {"A"}}),
            "new,nuevo,two,dos,three,tres,"},
        WalkCase{"escInSpanishTypesAgain", kThreePairs,
                 Join({{"C", "a", kEnterKey, "b", kEscKey}, Replacement("new", "nuevo"), {"A"}}),
                 "new,nuevo,two,dos,three,tres,"},
        WalkCase{"tooLongThenEnter", kThreePairs,
                 Join({{"C"},
                       std::vector<Key>(33, "w"),
                       {kEnterKey},
                       Replacement("new", "nuevo"),
                       {"S", "G"}}),
                 "new,nuevo,three,tres,"},
        WalkCase{"blanksTrimmed", " a , b ,c,d,", {"G", "G"}, "a,b,c,d,"},
        WalkCase{"accentsKept", "boy,ni\xA4o,", {"G"}, "boy,ni\xA4o,"},
        // Texts the reader took from double quotes keep them, so they read
        // back the same and the pairs after them stay paired.
        WalkCase{
            "quotedCommaKept", "\"quoted, text\",x,a,b,", {"G", "G"}, "\"quoted, text\",x,a,b,"},
        WalkCase{"quotedCommaFinishedAtOnce", "a,\"b,c\",d,e,", {"A"}, "a,\"b,c\",d,e,"},
        WalkCase{"quotedLineEndKept", "\"two\r\nlines\",y,z,w,", {"G", "S"}, "\"two\r\nlines\",y,"},
        WalkCase{"quotesWithoutACommaDropped", "\"plain\",x,", {"G"}, "plain,x,"}),
    [](const auto& info) { return std::string(info.param.name); });

class ChangeAbandoned : public ::testing::TestWithParam<WalkCase> {};

// No closing Enter is added here, because the Esc that ends each script must lead back to the file
// menu without the closing message.
TEST_P(ChangeAbandoned, LeavesTheFileAsItWas) {
  Rig rig;
  rig.folder.Put("esl9.DAT", GetParam().before);
  rig.Type("2").Type("9").Enter();
  for (const Key& k : GetParam().keys) rig.terminal.Add(k);
  EXPECT_TRUE(RunBackToFileMenu(rig));
  // Compared byte for byte, so a rewrite that changed nothing but the spacing would show too: " a
  // , b ,c,d," would come back as "a,b,c,d,".
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), GetParam().before);
}

// In escOnPairReview one/uno is already deleted and two/dos already replaced and confirmed when
// Esc comes at the third pair. Neither change may reach the file, since the list is written only
// when the walk is finished.
INSTANTIATE_TEST_SUITE_P(
    Ways, ChangeAbandoned,
    ::testing::Values(
        WalkCase{"escOnPairReview",
                 kThreePairs,
                 {"S", "C", "x", kEnterKey, "y", kEnterKey, kEnterKey, kEscKey},
                 ""},
        WalkCase{"escInReplacementEnglish", kThreePairs, {"G", "C", "n", kEscKey}, ""},
        WalkCase{
            "escOnSaveConfirm", kThreePairs, {"C", "n", kEnterKey, "m", kEnterKey, kEscKey}, ""},
        WalkCase{"escOnTooLongPanel", " a , b ,c,d,",
                 Join({{"C"}, std::vector<Key>(33, "w"), {kEscKey}}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RetypeCase {
  const char* name;
  std::vector<Key> keys;  // after the number, up to the screen the pair is typed on again
  // Counted from 1, like the other screen columns: the column of row 24 where the first character
  // of the line stands, its leading blanks included.
  int bottomColumn;
  const char* bottomLine;
};

class ChangeRetyped : public ::testing::TestWithParam<RetypeCase> {};

// The pair is typed again under the changing title; only Enter on the too-long
// panel brings back the replacement line.
TEST_P(ChangeRetyped, OnTheScreenOfItsWay) {
  const RetypeCase& c = GetParam();
  Rig rig;
  rig.folder.Put("esl9.DAT", kThreePairs);
  rig.Type("2").Type("9").Enter();
  for (const Key& k : c.keys) rig.terminal.Add(k);
  // Esc in the empty English field gives up the walk, so the last frame is the screen the pair is
  // typed on again. In the Spanish field Esc only goes back to the English one, so escInSpanish
  // needs this second Esc to leave.
  rig.Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  const Grid& shown = rig.LastFrame();
  EXPECT_EQ(GridText(shown, 2, 26, 27), "  Está cambiando   esl9.DAT");
  // Counts screen cells, not UTF-8 bytes: the ú of "menú" takes two bytes but one cell. The Esc
  // line is 43 cells wide, so from column 19 it has 18 blanks before it and 81 - 19 - 43 = 19
  // after, 80 in all. Comparing the full row also catches remains of another bottom line.
  const int width = static_cast<int>(Utf8ToCp437(c.bottomLine).size());
  EXPECT_EQ(GridText(shown, 24, 1, 80), std::string(c.bottomColumn - 1, ' ') + c.bottomLine +
                                            std::string(81 - c.bottomColumn - width, ' '));
  EXPECT_EQ(GridText(shown, 6, 6, 39), "Escriba la palabra o expresión inglésa:");
  EXPECT_EQ(GridText(shown, 8, 40, 4), "    ") << "the English field is empty";
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), kThreePairs);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChangeRetyped,
    ::testing::Values(RetypeCase{"noOnSaveConfirm",
                                 {"C", "a", kEnterKey, "b", kEnterKey, "N"},
                                 19,
                                 "  <Esc> = guardar fijero y ir al menú major"},
                      RetypeCase{"escInSpanish",
                                 {"C", "a", kEnterKey, "b", kEscKey},
                                 19,
                                 "  <Esc> = guardar fijero y ir al menú major"},
                      RetypeCase{"enterOnTooLongPanel",
                                 Join({{"C"}, std::vector<Key>(33, "w"), {kEnterKey}}), 20,
                                 "Type in the replacement word or phrase."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PairReview, ShowsThePairAndTheCommands) {
  Rig rig;
  rig.folder.Put("esl9.DAT", kThreePairs);
  // G keeps the first pair, so the last frame shows the second one, two/dos.
  rig.Type("2").Type("9").Enter().Keys({"G", kEscKey});
  EXPECT_TRUE(RunBackToFileMenu(rig));
  const Grid& shown = rig.LastFrame();
  EXPECT_EQ(GridText(shown, 2, 1, 80),
            std::string(25, ' ') + "  Está cambiando   esl9.DAT" + std::string(28, ' '));
  EXPECT_EQ(shown.At(2, 30).Foreground(), Colour::Black);
  EXPECT_EQ(GridText(shown, 8, 15, 13), "englés:   two");
  EXPECT_EQ(shown.At(8, 15).Foreground(), Colour::LightCyan);
  // The label "englés:" and three blanks fill columns 15 to 24, so the text starts at 25.
  // "español:" is one letter longer, which puts the Spanish text at 26.
  EXPECT_EQ(shown.At(8, 25).Foreground(), Colour::White);
  EXPECT_EQ(shown.At(8, 25).Background(), Colour::Blue);
  EXPECT_EQ(GridText(shown, 12, 15, 14), "español:   dos");
  EXPECT_EQ(shown.At(12, 15).Foreground(), Colour::LightCyan);
  EXPECT_EQ(shown.At(12, 26).Foreground(), Colour::White);
  EXPECT_EQ(GridText(shown, 23, 20, 44), "<G> = guardar  <S> = suprimer  <C> = cambiar");
  EXPECT_EQ(GridText(shown, 24, 25, 34), "<A> = acabado   <Esc> = menú major");
  EXPECT_EQ(shown.At(24, 25).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(24, 25).Background(), Colour::Cyan);
  EXPECT_EQ(shown.At(4, 5).ch, 201);
  EXPECT_EQ(shown.At(19, 73).ch, 188);
}

TEST(PairReview, ALongTextFromTheFileStopsAtTheScreensEdge) {
  Rig rig;
  const std::string english(70, 'e');
  const std::string spanish(90, 's');
  rig.folder.Put("esl9.DAT", english + "," + spanish + ",");
  rig.Type("2").Type("9").Enter().Esc();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  const Grid& shown = rig.LastFrame();
  // From column 25 to the edge at 80 there are 56 cells, and from column 26 there are 55, so 70
  // and 90 letters are both cut. Text running on would land at the start of the next row, over the
  // frame's left side (186) and the blanks within it, which the checks below look at.
  EXPECT_EQ(GridText(shown, 8, 25, 56), std::string(56, 'e'));
  EXPECT_EQ(GridText(shown, 12, 26, 55), std::string(55, 's'));
  EXPECT_EQ(shown.At(9, 5).ch, 186) << "the frame below is intact";
  EXPECT_EQ(GridText(shown, 9, 6, 20), std::string(20, ' '));
  EXPECT_EQ(shown.At(13, 5).ch, 186);
  EXPECT_EQ(GridText(shown, 13, 6, 20), std::string(20, ' '));
}

TEST(ChangingAList, AListOfMoreThanTwoHundredPairsIsRefused) {
  Rig rig;
  rig.folder.Put("esl9.DAT", NumberedPairs(1, 201));
  // The second Enter answers the panel that refuses the list. One pair over the limit, 201, is
  // enough to bring it up.
  rig.Type("2").Type("9").Enter().Enter();
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(GridText(rig.LastFrame(), 12, 17, 45), "No puede meter más de 200 palabras a una vez.");
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), NumberedPairs(1, 201));
}

TEST(ChangingAList, EscWhileLoadingGoesToTheTestMenu) {
  Rig rig;
  rig.folder.Put("esl9.DAT", kThreePairs);
  rig.Type("2").Type("9").Enter();
  rig.terminal.Add(kEscKey, true);
  rig.program->shell.FileBranch = 1;
  EXPECT_TRUE(rig.RunUntil(FileMenu, TestMenu));
  // The lists count from 1. The first pair is already in memory when Esc cuts the loading short,
  // and it stays there for the test menu.
  EXPECT_EQ(rig.program->lists.ListEnglish.At(1), "one");
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), kThreePairs);
}

TEST(ChangingAList, AFailedRewriteKeepsTheOldList) {
  Rig rig;
  const std::string before = NumberedPairs(1, 30);
  rig.folder.Put("esl9.DAT", before);
  rig.Type("2").Type("9").Enter().Keys({"C"});
  // 32 letters is the longest text these tests type without meeting the too-long panel. Two such
  // texts make the first pair, and with it the whole list, longer than before.
  for (const Key& k : Replacement(std::string(32, 'x'), std::string(32, 'y'))) rig.terminal.Add(k);
  rig.Keys({"A", kEscKey});
  {
    // The new list is longer than the old one; the limit falls in between.
    testing::FileSizeLimit limit(before.size() + 10);
    // The braces keep the limit to the run itself, so it begins after the old list has been put in
    // the folder.
    EXPECT_TRUE(RunBackToFileMenu(rig));
  }
  EXPECT_EQ(GridText(rig.LastFrame(), 9, 31, 21), "Su disquete es lleno.");
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), before);
  EXPECT_EQ(testing::FolderNames(rig), std::vector<std::string>{"esl9.DAT"})
      << "no scratch file left behind";
}

// --- Another program on the same list ------------------------------------------

TEST(ChangingAList, AListAnotherProgramIsAddingToIsInUse) {
  Rig rig;
  rig.folder.Put("esl9.DAT", kThreePairs);
  // A second WorkingFolder on the same path plays the other program. Its open for appending must
  // come before the walk starts, so that loading finds the list already in use.
  WorkingFolder other(rig.folder.path().string());
  other.Open(1, "esl9.DAT", FileMode::Append);
  rig.Type("2").Type("9").Enter().Keys({CharKey('x'), kEscKey});
  EXPECT_TRUE(RunBackToFileMenu(rig));
  EXPECT_EQ(GridText(rig.LastFrame(), 10, 21, 40), "Su disquete es protegido de escribiendo.");
  // The refused change must leave the other program's open file usable, so its write still lands
  // after the three pairs.
  other.Write(1, "cat,gato,");
  other.CloseAll();
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), kThreePairs + "cat,gato,");
}

TEST(ChangingAList, IsLockedFromLoadingUntilTheNewListIsInPlace) {
  Rig rig;
  rig.folder.Put("esl9.DAT", kThreePairs);
  WorkingFolder other(rig.folder.path().string());
  rig.program->shell.FileBranch = 1;
  rig.Type("2").Type("9").Enter().Keys({"S", "G", "A", kEnterKey});
  // Stops once the list is loaded and the walk has reached PairReview. The lock must already hold
  // here, not just while the new list is written.
  ASSERT_TRUE(rig.RunUntil(FileMenu, PairReview));
  EXPECT_EQ(testing::RaisedNumber([&] { other.Open(1, "esl9.DAT", FileMode::Append); }),
            error::kWriteProtected);
  ASSERT_TRUE(rig.RunUntil(PairReview, FileMenu));
  // Opening must now succeed, and the appended pair must land in the new list rather than the one
  // it replaced: S dropped one/uno, G and A kept the other two, and cat/gato follows them.
  other.Open(1, "esl9.DAT", FileMode::Append);
  other.Write(1, "cat,gato,");
  other.CloseAll();
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), "two,dos,three,tres,cat,gato,");
}

TEST(ChangingAList, LeavingTheWalkFreesTheList) {
  // Leaves once from the pair review and once from the English field of a replacement, each time
  // with a fresh rig and so a fresh folder.
  for (const std::vector<Key>& leave :
       {std::vector<Key>{kEscKey}, std::vector<Key>{"C", kEscKey}}) {
    Rig rig;
    rig.folder.Put("esl9.DAT", kThreePairs);
    rig.Type("2").Type("9").Enter();
    for (const Key& k : leave) rig.terminal.Add(k);
    EXPECT_TRUE(RunBackToFileMenu(rig));
    WorkingFolder other(rig.folder.path().string());
    // The run stops when the file menu is due but has not yet run, so the list is still locked at
    // this point. After RunOne the same call raises nothing, which RaisedNumber reports as 0.
    EXPECT_EQ(testing::RaisedNumber([&] { other.Lock("esl9.DAT"); }), error::kWriteProtected);
    rig.RunOne(FileMenu);  // the file menu lets go of it
    EXPECT_EQ(testing::RaisedNumber([&] { other.Lock("esl9.DAT"); }), 0);
  }
}

}  // namespace
}  // namespace lexi

namespace lexi {
namespace {

// Another machine, whose lock never reaches this one, replaces the list
// while it is being changed here: the change is refused with the
// write-protected panel and the other machine's list stays.
TEST(ChangingAList, AListReplacedMeanwhileIsNotOverwritten) {
  Rig rig;
  rig.folder.Put("esl9.DAT", kThreePairs);
  rig.program->shell.FileBranch = 1;
  rig.Type("2").Type("9").Enter().Keys({"S", "G", "A", kEscKey});
  ASSERT_TRUE(rig.RunUntil(FileMenu, PairReview));
  rig.folder.Put("theirs.tmp", kThreePairs + "cat,gato,");
  // The rename puts a different file under the list's name without asking for a lock, so the lock
  // held here cannot prevent it. It has to come after loading and before A writes the list, hence
  // the stop at PairReview.
  std::filesystem::rename(rig.folder.path() / "theirs.tmp", rig.folder.path() / "esl9.DAT");
  EXPECT_TRUE(RunBackToFileMenu(rig, PairReview));
  EXPECT_EQ(GridText(rig.LastFrame(), 10, 21, 40), "Su disquete es protegido de escribiendo.");
  // The cat/gato pair exists only in the other machine's list, so finding it shows that the walk's
  // own result, two/dos and three/tres, was not put in its place.
  EXPECT_EQ(rig.folder.Get("esl9.DAT"), kThreePairs + "cat,gato,");
  EXPECT_EQ(testing::FolderNames(rig), std::vector<std::string>{"esl9.DAT"});
}

}  // namespace
}  // namespace lexi
