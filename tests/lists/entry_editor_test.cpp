/*
 * Runs the word entry, save and replacement screens on scripted keys and checks what they draw,
 * store and return. A test sets the shell and list state by hand, queues keys, and RunOne then
 * runs a single screen and gives back the one that should follow. The terminal keeps a copy of the
 * grid at each key wait, so frames.at(n) is the screen before the key with index n is handled. A
 * typed pair goes through CurrentEnglish and CurrentSpanish to SaveConfirm, which appends it to
 * the open list file or, while a list is being changed, leaves the storing to ReplacementStep.
 */
#include "lists/entry_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "lists/change_list.h"
#include "lists/file_menu.h"
#include "lists/list_file.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::GridText;
using testing::Rig;

// A rig on the entry screen of a new list esl12.DAT.
struct EntryRig : Rig {
  // The two task settings have to agree: the entry screen picks its title by MenuChoice, while
  // EntryDispatch and SaveConfirm branch on ListOperation.
  EntryRig() {
    program->shell.MenuChoice = "1";
    program->shell.ListOperation = ListTask::NewList;
    program->lists.ListFileName = "esl12.DAT";
  }
};

// Counts screen cells, not UTF-8 bytes: CP437 has one byte per cell, so "Está" is 5 bytes in UTF-8
// but gives 4. Taking size() of the source text would read too many cells.
int Width(const std::string& utf8) { return static_cast<int>(Utf8ToCp437(utf8).size()); }

// Takes a string as the unit because a character such as "─" is several bytes in UTF-8 and does
// not fit the std::string(count, char) constructor.
std::string Repeated(const std::string& utf8, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += utf8;
  return text;
}

// The column is where the title's first cell stands, leading blanks included: the title for choice
// 2 is given as column 26, but its first letter is in column 28.
struct TitleCase {
  const char* choice;
  int column;
  const char* title;
};

class EntryTitles : public ::testing::TestWithParam<TitleCase> {};

// Esc in the still empty English field leaves for the file menu, so one key is enough and the
// first frame holds the freshly drawn screen.
TEST_P(EntryTitles, DrawTheTaskTitleAndTheEnglishField) {
  const TitleCase& c = GetParam();
  EntryRig rig;
  rig.program->shell.MenuChoice = c.choice;
  rig.Esc();
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(FileMenu));
  const Grid& shown = rig.terminal.frames.front();
  EXPECT_EQ(GridText(shown, 2, c.column, Width(c.title)), c.title);
  // The cells on both sides of the title must be blank, which catches a title that is shifted or
  // has the rest of a longer one beside it.
  EXPECT_EQ(GridText(shown, 2, 1, c.column - 1), std::string(c.column - 1, ' '));
  EXPECT_EQ(shown.At(2, c.column + Width(c.title)).ch, ' ');
  // Two cells in, the check lands on a letter for all three titles, past the two leading blanks of
  // the longer ones.
  EXPECT_EQ(shown.At(2, c.column + 2).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(2, c.column + 2).Background(), Colour::Cyan);
  EXPECT_EQ(GridText(shown, 24, 1, 62),
            std::string(18, ' ') + "  <Esc> = guardar fijero y ir al menú major" + " ");
  EXPECT_EQ(shown.At(24, 25).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(24, 25).Background(), Colour::Cyan);
  // Codes 201 and 188 are ╔ and ╝ in CP437, so these two cells fix the panel's extent: rows 3 to
  // 19, columns 3 to 76.
  EXPECT_EQ(shown.At(3, 3).ch, 201);
  EXPECT_EQ(shown.At(19, 76).ch, 188);
  // This cell is one row below and two columns right of the ╝ corner, and is black where the work
  // area around it is cyan.
  EXPECT_EQ(shown.At(20, 78).Background(), Colour::Black);
  EXPECT_EQ(GridText(shown, 6, 6, 39), "Escriba la palabra o expresión inglésa:");
  EXPECT_EQ(shown.At(6, 6).Foreground(), Colour::LightCyan);
  EXPECT_EQ(shown.At(6, 6).Background(), Colour::Blue);
  // The rule under the input row is 33 cells wide, columns 40 to 72: room for the 32 characters
  // allowed and the one that goes over the limit.
  EXPECT_EQ(GridText(shown, 9, 39, 35), " " + Repeated("─", 33) + " ");
  EXPECT_EQ(shown.At(9, 40).Foreground(), Colour::LightCyan);
  EXPECT_EQ(GridText(shown, 12, 6, 10), "          ") << "no Spanish field yet";
  EXPECT_EQ(shown.At(21, 40).Background(), Colour::Cyan) << "work area below the panel";
  EXPECT_TRUE(shown.CursorVisible());
  EXPECT_EQ(shown.CursorRow(), 8);
  EXPECT_EQ(shown.CursorColumn(), 40);
  // These two ask for the grid's current drawing colours, not those of a cell, since typed
  // characters are echoed in them.
  EXPECT_EQ(shown.Foreground(), Colour::White) << "panel text colour";
  EXPECT_EQ(shown.Background(), Colour::Blue);
}

// ListOperation stays NewList in all three cases, so the title is seen to follow MenuChoice alone.
INSTANTIATE_TEST_SUITE_P(MenuChoices, EntryTitles,
                         ::testing::Values(TitleCase{"1", 29, "Está creando esl12.DAT"},
                                           TitleCase{"2", 26, "  Está cambiando   esl12.DAT"},
                                           TitleCase{"3", 22, "  Está acrecentando  esl12.DAT"}));

TEST(EntryScreen, TheSpanishFieldOpensWithTheAccentLegend) {
  EntryRig rig;
  rig.Type("cat").Enter().Esc();
  rig.RunOne(EntryScreen);
  // The keys c, a, t and Enter have indexes 0 to 3, so frame 4 is the first one with the Spanish
  // field open.
  const Grid& shown = rig.terminal.frames.at(4);
  EXPECT_EQ(GridText(shown, 24, 1, 80),
            "    <F1>=á   <F2>=é   <F3>=í   <F4>=ó   <F5>=ú   <F6>=ü   <F7>=ñ   <F8>=¿" +
                std::string(7, ' '));
  EXPECT_EQ(shown.At(24, 5).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(24, 5).Background(), Colour::Cyan);
  EXPECT_EQ(GridText(shown, 12, 6, 39), "Escriba la palabra o expresión español:");
  EXPECT_EQ(shown.At(12, 6).Foreground(), Colour::LightCyan);
  EXPECT_EQ(GridText(shown, 15, 39, 35), " " + Repeated("─", 33) + " ");
  // The English text stays on its row while the Spanish one is typed.
  EXPECT_EQ(GridText(shown, 8, 40, 4), "cat ");
  EXPECT_EQ(shown.CursorRow(), 14);
  EXPECT_EQ(shown.CursorColumn(), 40);
  EXPECT_TRUE(shown.CursorVisible());
}

// Every single-character key but Enter, Esc and Backspace, in both fields.
class CharacterSets : public ::testing::TestWithParam<int> {};

// Works out the expected text from a range of codes, the end not included. Code 0 is dropped too:
// find() searches the string's own characters, and the terminating null is not one of them.
std::string Accepted(int from, int to, const std::string& set) {
  std::string kept;
  for (int c = from; c < to; ++c)
    if (set.find(static_cast<char>(c)) != std::string::npos) kept.push_back(static_cast<char>(c));
  return kept;
}

// Each case sends a window of 24 codes to both fields. With the closing "z" a field gets at most
// 25 characters, so the length limit cannot cut in. The two sets differ in the apostrophe, which
// is accepted in English but not in Spanish.
TEST_P(CharacterSets, OnlyTheFieldsOwnCharactersAreTyped) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string english = letters + " '.;?-()";
  const std::string spanish = letters + " .;?-()";
  const int from = GetParam();
  // The last window starts at 240 and would run to 264, so it is cut at 256, the end of the byte
  // range.
  const int to = std::min(from + 24, 256);
  EntryRig rig;
  for (int field = 0; field < 2; ++field) {
    // These three act on the field instead of typing into it: Enter or Esc could leave it early
    // and Backspace would remove an accepted character.
    for (int c = from; c < to; ++c)
      if (c != key::kEnter && c != key::kEsc && c != key::kBackspace)
        rig.terminal.Add(CharKey(static_cast<char>(c)));
    // The "z" keeps the field from being empty when its window has no accepted character, as from
    // 144 to 167; Enter on an empty field would be ignored and the run would not reach
    // SaveConfirm.
    rig.Type("z").Enter();
  }
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(SaveConfirm));
  EXPECT_EQ(rig.program->shell.CurrentEnglish, Accepted(from, to, english) + "z");
  EXPECT_EQ(rig.program->shell.CurrentSpanish, Accepted(from, to, spanish) + "z");
  EXPECT_EQ(rig.Text(14, 40, 33).substr(0, rig.program->shell.CurrentSpanish.size()),
            Cp437ToUtf8(rig.program->shell.CurrentSpanish));
}

INSTANTIATE_TEST_SUITE_P(Codes, CharacterSets, ::testing::Range(0, 256, 24));

// The same fifteen extended keys go to both fields. In English none leaves a character, so just
// the "n" is stored; in Spanish F1 to F8 give the eight characters of the legend, while F9, F10
// and the five others give nothing.
TEST(EntryScreen, FunctionKeysTypeAccentedLettersInTheSpanishFieldOnly) {
  EntryRig rig;
  std::vector<Key> extended;
  for (int n = 1; n <= 10; ++n) extended.push_back(FunctionKey(n));
  for (int scan : {key::kUp, key::kHome, key::kDelete, key::kF11, key::kPageDown})
    extended.push_back(ExtendedKey(scan));
  for (const Key& k : extended) rig.terminal.Add(k);
  rig.Type("n").Enter();
  for (const Key& k : extended) rig.terminal.Add(k);
  rig.Enter();
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(SaveConfirm));
  EXPECT_EQ(rig.program->shell.CurrentEnglish, "n");
  // The text is stored as CP437 bytes, one for each of F1 to F8 in order, from \xA0 for á to \xA8
  // for ¿.
  EXPECT_EQ(rig.program->shell.CurrentSpanish, "\xA0\x82\xA1\xA2\xA3\x81\xA4\xA8");
  EXPECT_EQ(rig.Text(14, 40, 9), "áéíóúüñ¿ ");
  // Eight characters typed from column 40 leave the cursor at 48.
  EXPECT_EQ(rig.program->shell.CursorColumn, 48);
}

// In each field Enter and Backspace come while it is empty and must be ignored. The blank then
// counts as text, so the second Enter is accepted.
TEST(EntryScreen, EnterOnAnEmptyFieldDoesNothingAndABlankIsAText) {
  EntryRig rig;
  rig.Enter().Keys({kBackspaceKey}).Type(" ").Enter();
  rig.Enter().Keys({kBackspaceKey}).Type(" ").Enter();
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(SaveConfirm));
  EXPECT_EQ(rig.program->shell.CurrentEnglish, " ");
  EXPECT_EQ(rig.program->shell.CurrentSpanish, " ");
  // Eight keys, eight waits: the ignored ones were taken too, and no field was left before its
  // second Enter.
  EXPECT_EQ(rig.terminal.waits, 8);
  // Backspace on the empty Spanish field changed nothing on the screen.
  EXPECT_EQ(rig.terminal.frames.at(5), rig.terminal.frames.at(6));
}

// Both fields are corrected in the middle: "cat" becomes "ca" and then "car", "go" becomes "g" and
// then "ga".
TEST(EntryScreen, BackspaceErasesTheLastCharacter) {
  EntryRig rig;
  rig.Type("cat").Keys({kBackspaceKey}).Type("r").Enter().Type("go").Keys({kBackspaceKey});
  rig.Type("a").Enter();
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(SaveConfirm));
  EXPECT_EQ(rig.program->shell.CurrentEnglish, "car");
  EXPECT_EQ(rig.program->shell.CurrentSpanish, "ga");
  // Frame 4 follows c, a, t and Backspace. The erased cell is blank again and the cursor is back
  // on it, at 40 + 2 = 42.
  const Grid& erased = rig.terminal.frames.at(4);
  EXPECT_EQ(GridText(erased, 8, 40, 4), "ca  ");
  EXPECT_EQ(erased.CursorRow(), 8);
  EXPECT_EQ(erased.CursorColumn(), 42);
  EXPECT_EQ(erased.At(8, 42).Background(), Colour::Blue) << "erased in the panel's colours";
  EXPECT_EQ(GridText(rig.LastFrame(), 14, 40, 3), "ga ");
}

struct TooLongCase {
  const char* name;
  bool inSpanish;
};

class TooLong : public ::testing::TestWithParam<TooLongCase> {};

// The limit acts on the 33rd character itself, with no Enter queued. That character is already
// stored and on the screen by then, which puts the cursor at 40 + 33 = 73.
TEST_P(TooLong, TheThirtyThirdCharacterIsEchoedThenThePanelShows) {
  EntryRig rig;
  if (GetParam().inSpanish) rig.Type("cat").Enter();
  rig.Type(std::string(33, 'a'));
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(TooLongPanel));
  const std::string& text =
      GetParam().inSpanish ? rig.program->shell.CurrentSpanish : rig.program->shell.CurrentEnglish;
  EXPECT_EQ(text, std::string(33, 'a'));
  EXPECT_EQ(rig.program->shell.CursorColumn, 73);
  EXPECT_EQ(rig.Text(GetParam().inSpanish ? 14 : 8, 40, 34), std::string(33, 'a') + " ");
}

INSTANTIATE_TEST_SUITE_P(Fields, TooLong,
                         ::testing::Values(TooLongCase{"english", false},
                                           TooLongCase{"spanish", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first two keys are ignored, and each of them costs a wait. Enter leads to EntryDispatch,
// which picks the entry screen for the task, and Esc to the file menu.
TEST(TooLongPanel, ShowsItsTextAndWaitsForEnterOrEsc) {
  EntryRig rig;
  rig.Keys({CharKey('x'), FunctionKey(1), kEnterKey});
  EXPECT_EQ(rig.RunOne(TooLongPanel), Screen(EntryDispatch));
  EXPECT_EQ(rig.terminal.waits, 3);
  const Grid& shown = rig.LastFrame();
  EXPECT_EQ(GridText(shown, 11, 17, 46), "Una expresión no puede ser más de 32 carácter.");
  EXPECT_EQ(shown.At(11, 17).Foreground(), Colour::White);
  EXPECT_EQ(shown.At(11, 17).Background(), Colour::Blue);
  EXPECT_EQ(GridText(shown, 24, 26, 30), "Empuje <Enter> para continuar.");
  EXPECT_EQ(shown.At(24, 26).Foreground(), Colour::Black);
  EXPECT_EQ(shown.At(24, 26).Background(), Colour::Cyan);
  EXPECT_EQ(shown.At(9, 9).ch, 201);
  EXPECT_EQ(shown.At(13, 70).ch, 188);
  // Row() reads the screen as it is after the run, whereas LastFrame() still has the panel as it
  // stood before Enter.
  EXPECT_EQ(rig.Row(11), "") << "Enter clears the screen";

  // With the flag at 0 the file menu draws its panel text in black; this panel must keep to white.
  rig.program->shell.ColourFlag = 0;
  rig.Esc();
  EXPECT_EQ(rig.RunOne(TooLongPanel), Screen(FileMenu));
  EXPECT_EQ(rig.LastFrame().At(11, 17).Foreground(), Colour::White) << "whatever the colour flag";
}

// The dispatch takes no key and draws nothing here; its answer depends on ListOperation, with
// Change as the one special case.
TEST(EntryDispatch, ReplacementWhileChangingOtherwiseTheEntryScreen) {
  Rig rig;
  for (ListTask operation : {ListTask::NewList, ListTask::Change, ListTask::Add}) {
    rig.program->shell.ListOperation = operation;
    EXPECT_EQ(EntryDispatch(*rig.program),
              operation == ListTask::Change ? Screen(ReplacementEntry) : Screen(EntryScreen));
  }
}

// Esc means something different in each field: in the Spanish one it restarts the entry with both
// fields empty, in the English one it leaves for the file menu and the text typed so far stays in
// CurrentEnglish.
TEST(EntryScreen, EscInTheEnglishFieldLeavesInTheSpanishFieldStartsAgain) {
  EntryRig rig;
  rig.Type("cat").Enter().Type("ga").Esc();
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(EntryScreen));
  rig.Type("do").Esc();
  EXPECT_EQ(rig.RunOne(EntryScreen), Screen(FileMenu));
  EXPECT_EQ(rig.program->shell.CurrentEnglish, "do");
  // The first run used seven keys, frames 0 to 6, so frame 7 is the first of the second run.
  EXPECT_EQ(GridText(rig.terminal.frames.at(7), 8, 40, 4), "    ") << "English field empty again";
}

// The last field is the whole content expected in the file, not just the added part. The names
// become test names, so they are plain letters.
struct ConfirmCase {
  const char* name;
  Key key;
  ListTask listOperation;
  Screen next;
  const char* written;
};

class SaveConfirmKeys : public ::testing::TestWithParam<ConfirmCase> {};

// The list is opened for appending before the screen runs, and the test does not close it, so a
// saved pair has to reach the disk while the file is still open. The keys y, O and F1 are ignored,
// which makes the fourth wait the one that decides.
TEST_P(SaveConfirmKeys, WriteDropOrLeave) {
  const ConfirmCase& c = GetParam();
  EntryRig rig;
  rig.folder.Put("esl12.DAT", "cat,gato,");
  rig.files->Open(kListFile, "esl12.DAT", FileMode::Append);
  rig.program->shell.ListOperation = c.listOperation;
  rig.program->shell.CurrentEnglish = "dog";
  rig.program->shell.CurrentSpanish = "perro";
  rig.Keys({CharKey('y'), CharKey('O'), FunctionKey(1), c.key});
  EXPECT_EQ(rig.RunOne(SaveConfirm), c.next);
  EXPECT_EQ(rig.terminal.waits, 4);
  EXPECT_EQ(rig.folder.Get("esl12.DAT"), c.written) << "on disk before the file is closed";
}

// Enter appends the pair, N in either case drops it, and both go on to the entry screen; Esc drops
// it and leaves. Enter while changing is not in this table because it writes no file and has its
// own test below.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveConfirmKeys,
    ::testing::Values(
        ConfirmCase{"enterCreating", kEnterKey, ListTask::NewList, EntryScreen,
                    "cat,gato,dog,perro,"},
        ConfirmCase{"enterAdding", kEnterKey, ListTask::Add, EntryScreen, "cat,gato,dog,perro,"},
        ConfirmCase{"upperN", "N", ListTask::NewList, EntryScreen, "cat,gato,"},
        ConfirmCase{"lowerN", "n", ListTask::Add, EntryScreen, "cat,gato,"},
        ConfirmCase{"lowerNChanging", "n", ListTask::Change, EntryScreen, "cat,gato,"},
        ConfirmCase{"esc", kEscKey, ListTask::NewList, FileMenu, "cat,gato,"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveConfirm, ShowsThePairAndTheQuestion) {
  EntryRig rig;
  rig.program->shell.CurrentEnglish = "house";
  rig.program->shell.CurrentSpanish = "casita";
  // Esc is there to end the run; the last frame shows the screen as it was while waiting for that
  // key.
  rig.Esc();
  rig.RunOne(SaveConfirm);
  const Grid& shown = rig.LastFrame();
  // PairHalfWidth 3: boxes from column 32, texts at column 36.
  EXPECT_EQ(GridText(shown, 8, 36, 5), "house");
  EXPECT_EQ(GridText(shown, 10, 36, 6), "casita");
  // The label box's right edge stands on the second of the three blanks.
  EXPECT_EQ(GridText(shown, 14, 30, 24), "│ ¿O.K. para guardar? │ ");
  EXPECT_EQ(shown.At(14, 32).Foreground(), Colour::LightCyan);
  // The label has a single-line box: 218, 217 and 179 are ┌, ┘ and │ in CP437.
  EXPECT_EQ(shown.At(13, 30).ch, 218);
  EXPECT_EQ(shown.At(15, 52).ch, 217);
  EXPECT_EQ(shown.At(14, 52).ch, 179);
  EXPECT_EQ(GridText(shown, 24, 1, 80),
            std::string(21, ' ') + "Empuje <Enter> para si o <N> para no." + std::string(22, ' '));
  EXPECT_EQ(shown.At(24, 1).Background(), Colour::Cyan);
  EXPECT_EQ(shown.At(24, 22).Foreground(), Colour::Black);
  EXPECT_FALSE(shown.CursorVisible());
}

// Starts with one pair kept and pair 2 of 3 under change. SaveConfirm just hands over;
// ReplacementStep then puts the new pair in slot 2, raises KeptCount to 2 and moves ChangeIndex to
// 3, and since pair 3 is still to come it goes to PairReview.
TEST(SaveConfirm, EnterWhileChangingStoresTheReplacement) {
  EntryRig rig;
  ListsState& lists = rig.program->lists;
  lists.ListCount = 3;
  lists.ChangeIndex = 2;
  lists.KeptCount = 1;
  rig.program->shell.ListOperation = ListTask::Change;
  rig.program->shell.CurrentEnglish = "dog";
  rig.program->shell.CurrentSpanish = "perro";
  rig.Enter();
  EXPECT_EQ(rig.RunOne(SaveConfirm), Screen(ReplacementStep));
  EXPECT_EQ(lists.KeptCount, 1) << "stored by the replacement step, not by SaveConfirm";
  EXPECT_EQ(rig.RunOne(ReplacementStep), Screen(PairReview));
  EXPECT_EQ(lists.KeptCount, 2);
  EXPECT_EQ(lists.EditedEnglish.At(2), "dog");
  EXPECT_EQ(lists.EditedSpanish.At(2), "perro");
  EXPECT_EQ(lists.ChangeIndex, 3);
  // The edited tables hold the change so far; no list file has been created.
  EXPECT_FALSE(rig.folder.Has("esl12.DAT"));
}

// MenuChoice is still "1" here, so this screen draws the changing title by itself instead of
// following the menu choice. Its English field is laid out as on the entry screen, but row 24
// carries the replacement line.
TEST(ReplacementEntry, DrawsTheChangingTitleAndTheReplacementLine) {
  EntryRig rig;
  rig.Type("x").Esc();
  EXPECT_EQ(rig.RunOne(ReplacementEntry), Screen(FileMenu));
  const Grid& shown = rig.terminal.frames.front();
  EXPECT_EQ(GridText(shown, 2, 26, 28), "  Está cambiando   esl12.DAT");
  EXPECT_EQ(
      GridText(shown, 24, 1, 80),
      std::string(19, ' ') + "Type in the replacement word or phrase." + std::string(22, ' '));
  EXPECT_EQ(shown.At(24, 20).Foreground(), Colour::Black);
  EXPECT_EQ(GridText(shown, 6, 6, 39), "Escriba la palabra o expresión inglésa:");
  EXPECT_EQ(shown.CursorColumn(), 40);
}

}  // namespace
}  // namespace lexi
