// `lexivanta review` and `lexivanta progress` over a scratch folder of lists
// and a history written by hand, with times relative to now.
#include <gtest/gtest.h>

#include <ctime>
#include <unistd.h>

#include "support/cli_rig.h"
#include "exam/question_cycle.h"
#include "history/history_line.h"
#include "history/schedule.h"
#include "history/history_support.h"

namespace lexi {
namespace {

using testing::CliResult;
using testing::CliRig;
using testing::Cp;
using testing::ScopedVariable;

// The clock is the one source of time here: the history's entries are set back from it and the
// expected due days are counted forward from it, so no expectation holds a fixed date.
history::UnixTime Now() { return static_cast<history::UnixTime>(std::time(nullptr)); }

// The time `days` days and `hours` hours ago, as the history writes it.
std::string Ago(int days, int hours = 0) {
  // A day is a flat 86400 seconds, so Ago(2) has the same time of day in UTC as now, two dates
  // earlier. No daylight saving shift can move an answer to a neighbouring day.
  return history::UtcTimeText(Now() - days * 86400 - hours * 3600);
}

// The two flags are the direction asked and then whether the answer was right: AnswerAgo(3, true,
// false, "dog", "perro") is dog, asked from English to Spanish three days ago and answered wrong.
std::string AnswerAgo(int days, bool englishToSpanish, bool right, const std::string& english,
                      const std::string& spanish) {
  return testing::Line(Ago(days), englishToSpanish, right, english, spanish);
}

// Lists 1 and 2 (house/casa in both), the history in the scratch folder,
// days counted in UTC.
class HistoryCommands : public ::testing::Test {
 protected:
  // `rig` is declared before the two variables and so is built first, which the path given to
  // `history_` needs. Keep that order if members are added. The fixed zone makes the local days
  // used for due dates turn at the same moment as the UTC days written by Ago; elsewhere an
  // evening answer could fall on another day and shift each expected date by one.
  HistoryCommands()
      : zone_("TZ", "UTC0"),
        history_("LEXIVANTA_HISTORY", (rig.folder.path() / "history.tsv").string()) {
    rig.Put("esl1.DAT", "dog,perro,cat,gato,house,casa,");
    rig.Put("esl2.DAT", Cp("house,casa,tree,árbol,"));
  }
  // Puts the header in front of the answers, since a file that starts with anything else is not
  // taken for an answer history. With empty `lines` the result is a history in which nothing has
  // been answered yet.
  void History(const std::string& lines) {
    rig.Put("history.tsv", std::string(history::kHeaderLine) + lines);
  }
  // Counts from today's day in the fixture's zone: Day(0) is today and Day(1) tomorrow. The offset
  // is added to the day and not to the text, so month ends need no care.
  static std::string Day(int fromToday) {
    return history::DayText(history::LocalDayOf(Now()) + fromToday);
  }

  CliRig rig;

 private:
  ScopedVariable zone_;
  ScopedVariable history_;
};

// When nothing is due the command ends with exit status 0, one line on the standard output and no
// full screen.
TEST_F(HistoryCommands, ReviewWithNothingDueSaysWhenTheNextPairIs) {
  struct Case {
    const char* name;
    std::string history;
    std::string said;
  };
  // The cases trace the waiting times. A wrong answer leaves the pair in box 1, due 1 day later; a
  // first right answer moves it to box 2, due 2 days later; a second right one, given two days
  // after the first, moves it to box 3, due 4 days later. The last case has an answer for a pair
  // that is on neither list, which counts as if nothing had been answered.
  const std::vector<Case> cases = {
      {"nothing_answered", "",
       "Nothing is due: no pair of these lists has been answered yet (--new=N brings in N new "
       "pairs).\n"},
      {"missed_today", AnswerAgo(0, true, false, "dog", "perro"),
       "Nothing is due; the next pair is due tomorrow, " + Day(1) + ".\n"},
      {"right_today", AnswerAgo(0, false, true, "tree", "árbol"),
       "Nothing is due; the next pair is due in 2 days, " + Day(2) + ".\n"},
      {"box_three",
       AnswerAgo(2, true, true, "cat", "gato") + AnswerAgo(0, true, true, "cat", "gato"),
       "Nothing is due; the next pair is due in 4 days, " + Day(4) + ".\n"},
      {"pair_of_no_list", AnswerAgo(9, true, false, "moon", "luna"),
       "Nothing is due: no pair of these lists has been answered yet (--new=N brings in N new "
       "pairs).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the history of the case before. If lines piled up, the missed dog would still be
    // due tomorrow and hide the 2 days expected for tree.
    History(c.history);
    const CliResult result = rig.RunHere({"review"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.said);
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(result.fullScreenStarted);
  }
}

TEST_F(HistoryCommands, ReviewWithTheHistoryOff) {
  // Overrides the fixture's setting for this test only. Being a local, it is gone before the
  // fixture's own variable is, so the two unwind in the right order.
  ScopedVariable off("LEXIVANTA_HISTORY", "");
  const CliResult result = rig.RunHere({"review"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Nothing is due: the answer history is off (LEXIVANTA_HISTORY is set and empty).\n");
}

// With a one day wait after a miss, dog is due since two days, house since one, and tree from
// today, and the pairs are expected in that order, the longest overdue first. Cat waits until
// tomorrow, so it follows the due ones and appears in neither list of questions.
TEST_F(HistoryCommands, ReviewStartsTheFullScreenReviewOfTheDuePairs) {
  History(AnswerAgo(3, true, false, "dog", "perro") +    // two days overdue
          AnswerAgo(1, false, false, "tree", "árbol") +  // due today, from list 2
          AnswerAgo(1, true, true, "cat", "gato") +      // box 2: tomorrow
          AnswerAgo(2, false, false, "house", "casa"));  // one day overdue, in both lists
  const CliResult result = rig.RunHere({"review"});
  ASSERT_EQ(result.status, 0) << result.err;
  ASSERT_TRUE(result.fullScreenStarted);
  EXPECT_EQ(result.fullScreenFolder, rig.Dir());
  EXPECT_EQ(result.out, "");
  // The command only hands back the function that would open the screen. The test applies it to a
  // program of its own and looks at the record it filled in.
  testing::Rig screen;
  Program& p = *screen.program;
  ASSERT_EQ(result.fullScreenEntry(p), Screen(TestTypeMenu));
  const TestRecord& r = p.record;
  ASSERT_EQ(r.PairCount, 4);  // three due, and cat for the choices
  EXPECT_EQ(r.TestEnglish.At(1), "dog");
  EXPECT_EQ(r.TestEnglish.At(2), "house");
  EXPECT_EQ(r.TestEnglish.At(3), "tree");
  EXPECT_EQ(r.TestSpanish.At(3), Cp("árbol"));
  EXPECT_EQ(r.TestList.At(3), 2);
  EXPECT_EQ(r.TestEnglish.At(4), "cat");
  // Questions are kept apart by the direction that is due: dog was missed from English to Spanish,
  // house and tree the other way. In the second group the Spanish word is the question, and the
  // answer at the same index is its English word.
  EXPECT_EQ(r.ReviewEnglishToSpanishCount, 1);
  EXPECT_EQ(r.ReviewEnglishToSpanishQuestions.At(1), "dog");
  EXPECT_EQ(r.ReviewSpanishToEnglishCount, 2);
  EXPECT_EQ(r.ReviewSpanishToEnglishQuestions.At(1), "casa");
  EXPECT_EQ(r.ReviewSpanishToEnglishQuestions.At(2), Cp("árbol"));
  EXPECT_EQ(r.ReviewSpanishToEnglishAnswers.At(2), "tree");
}

TEST_F(HistoryCommands, ReviewOfOneListOrARangeAndNewPairs) {
  History(AnswerAgo(3, true, false, "dog", "perro"));
  // The missed dog is on list 1 only, so a review limited to list 2 finds nothing due.
  const CliResult second = rig.RunHere({"review", "2"});
  EXPECT_EQ(second.status, 0);
  EXPECT_FALSE(second.fullScreenStarted);
  const CliResult withNew = rig.RunHere({"review", "2", "--new=1"});
  ASSERT_TRUE(withNew.fullScreenStarted) << withNew.out << withNew.err;
  testing::Rig screen;
  withNew.fullScreenEntry(*screen.program);
  EXPECT_EQ(screen.program->record.PairCount, 2);  // list 2 holds no more
  // A single new pair brings two questions, one in each direction, as neither has been answered
  // before.
  EXPECT_EQ(screen.program->record.ReviewEnglishToSpanishCount, 1);
  EXPECT_EQ(screen.program->record.ReviewSpanishToEnglishCount, 1);
  // Gaps in a range are passed over as long as one list exists; the range 7 to 9 below, where none
  // does, is an error.
  EXPECT_TRUE(rig.RunHere({"review", "1", "5"}).fullScreenStarted) << "3 to 5 are missing";
  const CliResult backwards = rig.RunHere({"review", "2", "1"});
  EXPECT_EQ(backwards.status, 1);
  EXPECT_EQ(backwards.err, "lexivanta: the first list 2 comes after the last list 1\n");
  const CliResult none = rig.RunHere({"review", "7", "9"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "lexivanta: no list of that range in " + rig.Dir() + "\n");
  // An option value that cannot be read is a usage error with status 2, unlike the well-formed but
  // impossible ranges above, which end with 1.
  EXPECT_EQ(rig.RunHere({"review", "--new=x"}).status, 2);
}

TEST_F(HistoryCommands, DamagedLinesAreSkippedAndCounted) {
  // Three lines are damaged in different ways: one has no fields, one is 5000 characters long, and
  // one has its fields but names 30 February. The good answer stands between them, so reading has
  // to go on after a damaged line to arrive at "due tomorrow".
  History("junk\n" + std::string(5000, 'x') + "\n" + AnswerAgo(0, true, false, "dog", "perro") +
          "2026-02-30T10:00:00Z\ten-es\twrong\tcat\tgato\tesl1.DAT\t/l\n");
  const CliResult result = rig.RunHere({"review"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Nothing is due; the next pair is due tomorrow, " + Day(1) + ".\n");
  // The count goes to the error output, so the answer on the standard output stays the same as
  // with an undamaged history.
  EXPECT_EQ(result.err, "lexivanta: warning: 3 damaged lines of the answer history " + rig.Dir() +
                            "/history.tsv were skipped\n");
}

TEST_F(HistoryCommands, AHistoryThatCannotBeReadFailsTheCommand) {
  // A directory cannot be read as a file even by root, so the failure does not depend on who runs
  // the test, as one made with permission bits would.
  ScopedVariable folder("LEXIVANTA_HISTORY", rig.Dir());
  const CliResult result = rig.RunHere({"review"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "lexivanta: the answer history " + rig.Dir() + " cannot be read: Is a directory\n");
}

TEST_F(HistoryCommands, ProgressOneLinePerListAndATotal) {
  // Taken once and used for both the history line and the expected text, so the two cannot differ
  // if the clock moves on to the next minute during the test.
  const history::UnixTime last = Now() - 3600;
  History(AnswerAgo(40, true, false, "dog", "perro") +   // outside the 30 days
          AnswerAgo(3, true, true, "dog", "perro") +     // box 2: due yesterday
          AnswerAgo(2, false, false, "house", "casa") +  // box 1: due yesterday

          testing::Line(history::UtcTimeText(last), true, true, "house", "casa"));
  const CliResult result = rig.RunHere({"progress"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string when = history::LocalTimeText(last);
  // List 1 has three answers within 30 days, dog right and house wrong and right, so 2 of 3 gives
  // 67%; the miss of 40 days ago would have made it 50%. List 2 sees only the two house answers, 1
  // of 2. The total counts house once although both lists hold it: 4 pairs and not 5, 2 seen, 2
  // due.
  EXPECT_EQ(result.out,
            " list  file         pairs  seen learned   due  last answered     right\n"
            "    1  esl1.DAT         3     2       0     2  " +
                when +
                "    67%\n"
                "    2  esl2.DAT         2     1       0     1  " +
                when +
                "    50%\n"
                "total                   4     2       0     2  " +
                when + "    67%\n");
  EXPECT_EQ(result.err, "");
  const CliResult tsv = rig.RunHere({"progress", "2", "--format=tsv"});
  EXPECT_EQ(tsv.out,
            "list\tfile\tpairs\tseen\tlearned\tdue\tlast_answered\tright_percent_30_days\n"
            "2\tesl2.DAT\t2\t1\t0\t1\t" +
                when +
                "\t50%\n"
                "total\t\t2\t1\t0\t1\t" +
                when + "\t50%\n");
}

TEST_F(HistoryCommands, ProgressOfPairsHardestFirst) {
  // Cat was missed twice, house once, dog and tree never, which gives the order of the rows. Each
  // direction has its own box, so house is in box 1 from Spanish to English and still new the
  // other way.
  History(AnswerAgo(2, true, false, "cat", "gato") + AnswerAgo(1, true, false, "cat", "gato") +
          AnswerAgo(1, false, false, "house", "casa") + AnswerAgo(1, false, true, "dog", "perro"));
  const CliResult result = rig.RunHere({"progress", "--pairs"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "lists  English  Spanish  English to Spanish      Spanish to English      wrong\n"
            "1      cat      gato     box 1, due " +
                Day(0) +
                "   new                     2\n"
                "1,2    house    casa     new                     box 1, due " +
                Day(0) +
                "   1\n"
                "1      dog      perro    new                     box 2, due " +
                Day(1) +
                "   0\n"
                "2      tree     árbol    new                     new                     0\n");
  const CliResult tsv = rig.RunHere({"progress", "--pairs", "--format=tsv", "2"});
  // In the table for other programs a direction never answered is box 0 with an empty due field,
  // where the text output says "new".
  EXPECT_EQ(tsv.out,
            "lists\tenglish\tspanish\ten_es_box\ten_es_due\tes_en_box\tes_en_due\tright\twrong"
            "\twrong_30_days\tlapses\tleech\n"
            "2\thouse\tcasa\t0\t\t1\t" +
                Day(0) +
                "\t0\t1\t1\t0\t0\n"
                "2\ttree\tárbol\t0\t\t0\t\t0\t0\t0\t0\t0\n");
}

TEST_F(HistoryCommands, ProgressSaysSinceWhenAnswersAreNotRecorded) {
  History(testing::Line(history::UtcTimeText(Now() - 7200), true, true, "dog", "perro"));
  rig.Put("blocker", "a file where the history's folder should be");
  {
    // The path leads through a regular file as if it were a folder, which the system refuses with
    // "Not a directory". The block ends the override, so the run after it uses the fixture's
    // history again and has nothing to warn about.
    ScopedVariable blocked("LEXIVANTA_HISTORY", rig.Dir() + "/blocker/history.tsv");
    const CliResult result = rig.RunHere({"progress"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "lexivanta: warning: no answer has been recorded yet: the answer "
              "history " +
                  rig.Dir() +
                  "/blocker/history.tsv cannot be written "
                  "(Not a directory)\n");
  }
  const CliResult fine = rig.RunHere({"progress"});
  EXPECT_EQ(fine.err, "");
  ScopedVariable off("LEXIVANTA_HISTORY", "");
  EXPECT_EQ(rig.RunHere({"progress"}).err,
            "lexivanta: warning: answers are not recorded: the answer history is off "
            "(LEXIVANTA_HISTORY is set and empty)\n");
}

// A history that is not one (a file of something else under its name, or a
// classmate's link planted in a shared folder) is never appended to, and
// `progress` says so once.
TEST_F(HistoryCommands, ProgressSaysWhenTheHistoryIsNoHistoryOrAForeignLink) {
  rig.Put("notes.txt", "my own notes\n");
  // The link's target is a proper history with its header, so the link's owner is the only thing
  // left to object to.
  rig.Put("real.tsv", std::string(history::kHeaderLine));
  const std::string foreign = rig.Dir() + "/foreign.tsv";
  ASSERT_EQ(symlink((rig.Dir() + "/real.tsv").c_str(), foreign.c_str()), 0);
  // lchown changes the link itself, where chown would follow it and change the target. Giving a
  // file to another user takes root's rights, hence the assertion.
  ASSERT_EQ(lchown(foreign.c_str(), geteuid() + 1, getegid()), 0) << "needs root";
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {rig.Dir() + "/notes.txt",
       "it is not an answer history: its first line is not the history's header"},
      {foreign, "it is a symbolic link owned by another user, which is not followed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ScopedVariable chosen("LEXIVANTA_HISTORY", c.path);
    const CliResult result = rig.RunHere({"progress"});
    EXPECT_EQ(result.status, 0);
    const std::string notice =
        "lexivanta: warning: no answer has been recorded yet: the answer "
        "history " +
        c.path + " cannot be written (" + c.why + ")\n";
    EXPECT_NE(result.err.find(notice), std::string::npos) << result.err;
    // The first and the last occurrence are at the same place only if there is just one. Two
    // misses would compare equal as well, so the check relies on the one before it having found
    // the notice.
    EXPECT_EQ(result.err.find("cannot be written"), result.err.rfind("cannot be written"))
        << "said once";
  }
  EXPECT_EQ(rig.Get("notes.txt"), "my own notes\n");
}

// A learner's file name holding control characters (C1 ones such as U+009B,
// which opens a terminal's control sequences, as well as C0 ones) is shown
// escaped, and the columns stay where they belong.
TEST_F(HistoryCommands, ProgressOfAClassShowsControlCharactersInNamesEscaped) {
  std::filesystem::create_directory(rig.folder.path() / "class");
  const std::string answers = std::string(history::kHeaderLine) +
                              AnswerAgo(2, true, true, "dog", "perro") +
                              AnswerAgo(1, true, false, "tree", "árbol");
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, \x9B
  // would swallow the 3 and the 1 as well.
  rig.Put(
      "class/ana\xC2\x9B"
      "31m.tsv",
      answers);
  // The name holds a tab as well, which would start a new field in the TSV output if it were
  // written as it is.
  rig.Put("class/nel\xC2\x85x\ty.tsv", answers);
  const CliResult result = rig.RunHere({"progress", "--class", "class"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Widths are counted on the escaped names. The longest, with U+0085 and the tab written out,
  // takes 13 characters, so "learner" is filled up with 6 spaces and the 12 characters of the
  // other name with one.
  EXPECT_EQ(result.out,
            "Each list: right answers over the last 30 days, and pairs due today.\n"
            "learner" +
                std::string(6, ' ') +
                "     list 1     list 2\n"
                "ana\\u009B31m  100%     1   0%     1\n"
                "nel\\u0085x\\ty 100%     1   0%     1\n");
  const CliResult tsv = rig.RunHere({"progress", "--class", "class", "--format=tsv"});
  EXPECT_EQ(tsv.out,
            "learner\t1_right_percent\t1_due\t2_right_percent\t2_due\tproblem\n"
            "ana\\u009B31m\t100%\t1\t0%\t1\t\n"
            "nel\\u0085x\\ty\t100%\t1\t0%\t1\t\n");
}

TEST_F(HistoryCommands, ProgressOfAClassOneRowPerLearnerUnreadableOnesNamed) {
  std::filesystem::create_directory(rig.folder.path() / "class");
  rig.Put("class/ana.tsv", std::string(history::kHeaderLine) +
                               AnswerAgo(2, true, true, "dog", "perro") +
                               AnswerAgo(1, true, false, "tree", "árbol"));
  rig.Put("class/luis.tsv", std::string(history::kHeaderLine) + "junk\n" +
                                AnswerAgo(5, true, false, "house", "casa"));
  // A directory with a learner's file name stands for a history that cannot be read. It still gets
  // a row, and the command goes on to luis and ends with 0.
  std::filesystem::create_directory(rig.folder.path() / "class/bob.tsv");
  // Not a .tsv file, so it is no learner and gives neither a row nor a warning.
  rig.Put("class/notes.txt", "not a history");
  const CliResult result = rig.RunHere({"progress", "--class", "class"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Ana's right answer of two days ago put dog in box 2, due today, and tree, missed yesterday, is
  // due today too. Luis has one answer, but house is on both lists, so it counts under each.
  EXPECT_EQ(result.out,
            "Each list: right answers over the last 30 days, and pairs due today.\n"
            "learner     list 1     list 2\n"
            "ana     100%     1   0%     1\n"
            "bob     cannot be read: Is a directory\n"
            "luis      0%     1   0%     1\n");
  EXPECT_EQ(result.err,
            "lexivanta: warning: the history of bob (bob.tsv) cannot be read: Is a directory\n"
            "lexivanta: warning: 1 damaged line of the history of luis was skipped\n");
  const CliResult tsv = rig.RunHere({"progress", "--class", rig.Dir() + "/class", "--format=tsv"});
  // An unreadable history keeps its four number fields, left empty, so that the reason lands in
  // the problem column and every row has six fields.
  EXPECT_EQ(tsv.out,
            "learner\t1_right_percent\t1_due\t2_right_percent\t2_due\tproblem\n"
            "ana\t100%\t1\t0%\t1\t\n"
            "bob\t\t\t\t\tcannot be read: Is a directory\n"
            "luis\t0%\t1\t0%\t1\t\n");
  // A folder that does not exist fails with 1, while asking for --class and --pairs together is a
  // usage error with 2.
  EXPECT_EQ(rig.RunHere({"progress", "--class", "nowhere"}).status, 1);
  EXPECT_EQ(rig.RunHere({"progress", "--class", "class", "--pairs"}).status, 2);
}

}  // namespace
}  // namespace lexi
