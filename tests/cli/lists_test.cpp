// `lists`: one line per list in number order, with the problems the
// full-screen program would meet.
#include <gtest/gtest.h>

#include "support/cli_rig.h"

namespace lexi::testing {
namespace {

// Sorting goes by the number, not the name: as text, esl10.DAT would come before esl2.DAT. Two
// fields make a pair, so a,b,c,d, counts 2, and an empty list is a plain line with 0 pairs, not a
// problem. The last three files put here must leave no trace in the output.
TEST(Lists, OneLinePerListInNumberOrder) {
  CliRig rig;
  rig.Put("esl10.DAT", "a,b,");
  rig.Put("esl2.DAT", "a,b,c,d,");
  rig.Put("esl1.DAT", "");
  rig.Put("notes.txt", "not a list");
  rig.Put("eslx.DAT", "no number");
  rig.Put("esl1000.DAT", "four digits");
  EXPECT_EQ(rig.RunHere({"lists"}).out,
            "  1  esl1.DAT        0 pairs\n"
            "  2  esl2.DAT        2 pairs\n"
            " 10  esl10.DAT       1 pair\n");
}

// Finding no lists is not a failure: the status stays 0 and the remark goes to standard error, so
// a script reading standard output gets nothing at all.
TEST(Lists, AFolderWithoutListsSaysSo) {
  CliRig rig;
  rig.Put("PRINTER.DTA", "1\r\n");
  rig.Put("notes.csv", "a,b\n");
  const CliResult result = rig.RunHere({"lists"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "lexivanta: no lists in " + rig.Dir() + " (files eslN.DAT)\n");
  const CliResult here = rig.Run({"lists"});
  EXPECT_EQ(here.err, "lexivanta: no lists in the current folder (files eslN.DAT)\n");
}

TEST(Lists, EachProblemTheProgramWouldMeet) {
  struct Problem {
    const char* name;
    std::string bytes;
    std::string line;  // for list 5, as esl5.DAT
  };
  std::string records201;
  // Each turn adds one pair, which ends one past the limit of 200.
  for (int i = 0; i < 201; ++i) records201 += "a,b,";
  // Characters are named once, in the order they are first met, while pairs are numbered from 1:
  // Room 101 gives 1 and 0 for pair 1, and Él gives É for pair 3, where é is accepted. A lone last
  // field is left out of the count, and several problems are joined by semicolons.
  const std::vector<Problem> problems = {
      {"well formed", Cp("tree,árbol,"), "  5  esl5.DAT        1 pair"},
      {"more than 200 pairs", records201,
       "  5  esl5.DAT      201 pairs  more than 200 pairs: the program will not load it"},
      {"unpaired last field", "a,b,lonely",
       "  5  esl5.DAT        1 pair  unpaired last field \"lonely\": the program drops it"},
      {"long texts", "a,b," + std::string(33, 'x') + ",y,z," + std::string(40, 'w') + ",",
       "  5  esl5.DAT        3 pairs  text longer than 32 characters in pairs 2, 3"},
      {"untypable characters", Cp("Room 101,sala,ok,¡sí!,Él,él,"),
       "  5  esl5.DAT        3 pairs  characters the entry editor cannot type (1, 0, ¡, !, É) in "
       "pairs 1, 2, 3"},
      {"several at once", Cp("Él," + std::string(33, 'x') + ",z"),
       "  5  esl5.DAT        1 pair  unpaired last field \"z\": the program drops it; text longer "
       "than 32 characters in pair 1; characters the entry editor cannot type (É) in pair 1"},
  };
  for (const Problem& p : problems) {
    SCOPED_TRACE(p.name);
    CliRig rig;
    rig.Put("esl5.DAT", p.bytes);
    EXPECT_EQ(rig.RunHere({"lists"}).out, p.line + "\n");
  }
}

// Both files can only exist side by side where file names are case sensitive. They share number 4,
// and the expected order puts capitals first.
TEST(Lists, NamesThatDifferOnlyInCaseAreBothReported) {
  CliRig rig;
  rig.Put("esl4.DAT", "a,b,");
  rig.Put("ESL4.dat", "c,d,e,f,");
  EXPECT_EQ(rig.RunHere({"lists"}).out,
            "  4  ESL4.dat        2 pairs  name differs only in case from esl4.DAT\n"
            "  4  esl4.DAT        1 pair  name differs only in case from ESL4.dat\n");
}

// The label keeps the digits and letters as the name has them, but order and advice use the number
// behind them: 007 counts as 7 and follows 5a.
TEST(Lists, ListsTheTestsNeverReadAreSaidSo) {
  CliRig rig;
  rig.Put("esl007.DAT", "a,b,");
  rig.Put("esl5a.DAT", "a,b,");
  EXPECT_EQ(rig.RunHere({"lists"}).out,
            " 5a  esl5a.DAT       1 pair  the tests never read this file (they read list 5 from "
            "esl5.DAT)\n"
            "007  esl007.DAT      1 pair  the tests never read this file (they read list 7 from "
            "esl7.DAT)\n");
}

// Five pair numbers are written out and the rest only counted: 8 - 5 = 3 more.
TEST(Lists, ManyPairNumbersAreCutShort) {
  CliRig rig;
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes += "1,a,";
  rig.Put("esl5.DAT", bytes);
  EXPECT_EQ(rig.RunHere({"lists"}).out,
            "  5  esl5.DAT        8 pairs  characters the entry editor cannot type (1) in pairs 1, "
            "2, 3, 4, 5 and 3 more\n");
}

}  // namespace
}  // namespace lexi::testing

namespace lexi::testing {
namespace {

TEST(Lists, AListTheReaderRefusesIsShownWithWhy) {
  CliRig rig;
  rig.Put("esl3.DAT", "a,b,");
  // Without a comma all 100000 bytes are one field, far beyond the 4096 allowed.
  rig.Put("esl9.DAT", std::string(100000, 'a'));
  const CliResult lists = rig.RunHere({"lists"});
  EXPECT_EQ(lists.status, 0);
  EXPECT_EQ(lists.out,
            "  3  esl3.DAT        1 pair\n"
            "  9  esl9.DAT        ? pairs  cannot be read: a field longer than 4096 bytes\n");
  // Listing goes on past the refused list with status 0, but a command that needs its pairs must
  // fail, giving the same reason.
  const CliResult exported = rig.RunHere({"export", "9"});
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.out, "");
  EXPECT_EQ(exported.err,
            "lexivanta: list 9 (esl9.DAT): cannot be read: a field longer than 4096 bytes\n");
}

}  // namespace
}  // namespace lexi::testing
