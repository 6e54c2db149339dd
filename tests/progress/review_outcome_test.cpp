// What `review` says once its full screen has ended, and `review --again`:
// a drill of the day's misses whose answers are recorded marked and move no
// pair.
#include <gtest/gtest.h>

#include <ctime>

#include "exam/question_cycle.h"
#include "files/files.h"
#include "history/history_line.h"
#include "history/history_support.h"
#include "progress/review_answers.h"
#include "shell/program.h"
#include "support/cli_rig.h"

namespace lexi {
namespace {

using testing::CliResult;
using testing::CliRig;
using testing::ScopedVariable;

history::UnixTime Now() { return static_cast<history::UnixTime>(std::time(nullptr)); }

// Builds one history line as the program itself would write it. The list file and its folder are
// fixed, so a test varies only the time, the direction, the outcome, the pair and the drill mark.
std::string LineAt(history::UnixTime time, bool englishToSpanish, bool right,
                   const std::string& english, const std::string& spanish, bool drill = false) {
  return history::FormatAnswerLine(
      {time, englishToSpanish, right, english, spanish, "esl1.DAT", "/lists", drill});
}

TEST(HistoryLine, ADrillsAnswerCarriesItsMarkInAnEighthColumn) {
  const std::string marked = LineAt(1000, true, true, "dog", "perro", true);
  // 1000 seconds after the epoch is 16 minutes 40 seconds past midnight. The mark goes after the
  // folder, so the seven earlier columns keep their places.
  EXPECT_EQ(marked, "1970-01-01T00:16:40Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/lists\tdrill\n");
  EXPECT_EQ(LineAt(1000, true, true, "dog", "perro"),
            "1970-01-01T00:16:40Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/lists\n")
      << "an ordinary answer keeps its seven columns";
  // Only a column that is exactly "drill" marks the answer: "drills" and an empty eighth column do
  // not. A ninth column is ignored, and a carriage return at the end does not spoil the mark. The
  // lines come without their newline, which is why the first case cuts off the last character.
  const struct {
    std::string line;
    bool drill;
  } cases[] = {
      {marked.substr(0, marked.size() - 1), true},
      {"1970-01-01T00:16:40Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/lists", false},
      {"1970-01-01T00:16:40Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/lists\tdrill\tlater", true},
      {"1970-01-01T00:16:40Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/lists\tdrills", false},
      {"1970-01-01T00:16:40Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/lists\t", false},
      {"1970-01-01T00:16:40Z\ten-es\tright\tdog\tperro\tesl1.DAT\t/lists\tdrill\r", true},
  };
  for (const auto& c : cases) {
    history::LineBuffers buffers;
    history::ReadAnswer answer;
    // An unknown eighth column must not cost the learner the answer: the line still parses, just
    // without the mark.
    ASSERT_EQ(history::ParseLine(c.line, buffers, answer), history::LineKind::Answer) << c.line;
    EXPECT_EQ(answer.drill, c.drill) << c.line;
  }
}

class ReviewOutcome : public ::testing::Test {
 protected:
  ReviewOutcome()
      : zone_("TZ", "UTC0"),
        history_("LEXIVANTA_HISTORY", (rig.folder.path() / "history.tsv").string()) {
    // The list holds á as the CP437 byte A0, while the history lines below spell árbol in UTF-8,
    // so matching the tree pair also tests the conversion between the two.
    rig.Put("esl1.DAT", "dog,perro,cat,gato,house,casa,tree,\xA0rbol,");
  }
  // Each call writes the whole history anew, header first, so a test can go through several
  // histories in turn.
  void History(const std::string& lines) {
    rig.Put("history.tsv", std::string(history::kHeaderLine) + lines);
  }
  // Must stay declared above history_: members are initialised in the order of declaration, and
  // history_ takes its path from this rig's folder.
  CliRig rig;

 private:
  ScopedVariable zone_;
  ScopedVariable history_;
};

TEST_F(ReviewOutcome, WhatTheReviewAskedAndHowItWent) {
  // Ten minutes back, so that the answers placed up to seven seconds after the start still lie in
  // the past.
  const history::UnixTime start = Now() - 600;
  History(LineAt(start - 60, true, false, "cat", "gato") +  // before the review
          LineAt(start + 1, true, false, "dog", "perro") +  // the review's answers
          LineAt(start + 2, false, true, "tree", "árbol") +
          LineAt(start + 3, true, true, "house", "casa") +
          LineAt(start + 4, false, false, "tree", "árbol") +
          LineAt(start + 5, true, false, "dog", "perro") +
          LineAt(start + 6, true, true, "moon", "luna") +          // of no list
          LineAt(start + 7, true, false, "house", "casa", true));  // a drill's
  WorkingFolder files(rig.Dir());
  std::ostringstream out, err;
  cli::CommandContext context{files, rig.Dir(), std::cin, out, err, {}};
  const cli::Study study = cli::GatherLists(context, {}, {});
  cli::ReviewOutcome outcome;
  // The fourth argument chooses which answers are read: false takes the ordinary ones, true the
  // drill's. Both calls read the same file from the same start.
  ASSERT_EQ(cli::ReadReviewOutcome(rig.Dir() + "/history.tsv", study, start, false, outcome), 0);
  // Of the eight lines, cat is too early, moon is in no list and the last house is a drill's,
  // which leaves five. Dog was missed twice but is listed once below, and tree is listed although
  // it was also answered right.
  EXPECT_EQ(outcome.Answers(), 5);
  EXPECT_EQ(cli::OutcomeText(outcome, false),
            "The review is over.\n"
            "English to Spanish: 1 right, 2 wrong\n"
            "Spanish to English: 1 right, 1 wrong\n"
            "Missed:\n"
            "list  English  Spanish\n"
            "   1  dog      perro\n"
            "   1  tree     árbol\n"
            "To drill today's misses once more: lexivanta review --again (they stay due tomorrow "
            "whatever the drill shows).\n");
  // Only the marked house line is left here, so the text has no line for Spanish to English, a
  // direction without answers.
  cli::ReviewOutcome drill;
  ASSERT_EQ(cli::ReadReviewOutcome(rig.Dir() + "/history.tsv", study, start, true, drill), 0);
  EXPECT_EQ(cli::OutcomeText(drill, true),
            "The drill is over.\n"
            "English to Spanish: 0 right, 1 wrong\n"
            "Missed:\n"
            "list  English  Spanish\n"
            "   1  house    casa\n"
            "The drill leaves the schedule as it was: today's misses are due tomorrow.\n");
  EXPECT_EQ(cli::OutcomeText(cli::ReviewOutcome{}, false), "No question was answered.\n");
  cli::ReviewOutcome clean;
  // The counts are held by direction, English to Spanish first.
  clean.right = {2, 0};
  EXPECT_EQ(cli::OutcomeText(clean, false),
            "The review is over.\nEnglish to Spanish: 2 right, 0 wrong\nNothing was missed.\n");
}

// The drill asks what was missed today, in the directions missed; its
// answers go to the history marked, and a right one there moves nothing.
TEST_F(ReviewOutcome, AgainDrillsTodaysMissesAndMovesNoPair) {
  const history::UnixTime now = Now();
  History(LineAt(now - 3 * 86400, true, false, "cat", "gato") +  // missed days ago: not today
          LineAt(now - 60, true, false, "dog", "perro") +
          LineAt(now - 50, false, false, "house", "casa") +
          LineAt(now - 40, false, true, "tree", "árbol") +
          LineAt(now - 30, false, false, "tree", "árbol", true));  // a drill's miss
  const CliResult again = rig.RunHere({"review", "--again"});
  ASSERT_EQ(again.status, 0) << again.err;
  ASSERT_TRUE(again.fullScreenStarted);
  // The rig hands back the screen's entry function instead of running it, so no answer follows the
  // start of the drill. Today's earlier misses are not reported as its outcome.
  EXPECT_EQ(again.out, "No question was answered.\n");
  testing::Rig screen;
  Program& p = *screen.program;
  testing::RecordingHistory kept;
  p.history = &kept;
  ASSERT_EQ(again.fullScreenEntry(p), Screen(TestTypeMenu));
  // Each direction has its own questions, counted from 1: dog was missed from English and is asked
  // in English, house was missed from Spanish and is asked as casa. Tree adds nothing, since its
  // ordinary answer was right and its miss was a drill's.
  EXPECT_EQ(p.record.ReviewEnglishToSpanishCount, 1);
  EXPECT_EQ(p.record.ReviewEnglishToSpanishQuestions.At(1), "dog");
  EXPECT_EQ(p.record.ReviewSpanishToEnglishCount, 1);
  EXPECT_EQ(p.record.ReviewSpanishToEnglishQuestions.At(1), "casa");
  EXPECT_EQ(p.record.PairCount, 4) << "topped up for the choices";
  // The entry function puts a history of its own in place of the program's, which is how the
  // answers get their mark.
  ASSERT_NE(p.history, &kept);
  // What the drill records reaches the history marked.
  struct Marks : history::AnswerHistory {
    void Record(const history::AnswerLine& a) override { drills.push_back(a.drill); }
    std::vector<bool> drills;
  } marks;
  // A second program is needed because marks must already be in place when the entry function
  // wraps the history. The answer is then recorded with drill false and has to arrive as true.
  testing::Rig other;
  other.program->history = &marks;
  again.fullScreenEntry(*other.program);
  other.program->history->Record({now, true, true, "dog", "perro", "esl1.DAT", "/l", false});
  EXPECT_EQ(marks.drills, std::vector<bool>{true});

  // A right answer in a drill leaves dog due tomorrow, as the miss set it.
  History(LineAt(now - 60, true, false, "dog", "perro") +
          LineAt(now - 10, true, true, "dog", "perro", true));
  const CliResult pairs = rig.RunHere({"progress", "--pairs", "--format=tsv"});
  // The newline in front ties the match to the start of a row. The due day is the day of the miss
  // plus one, which the later right answer must not shift.
  EXPECT_NE(pairs.out.find("\n1\tdog\tperro\t1\t" + history::DayText(history::LocalDayOf(now) + 1) +
                           "\t0\t\t0\t1\t1\t0\t0\n"),
            std::string::npos)
      << pairs.out;

  // With no miss today the command succeeds and says so, without starting the full screen.
  History(LineAt(now - 60, true, true, "dog", "perro"));
  const CliResult nothing = rig.RunHere({"review", "--again"});
  EXPECT_EQ(nothing.status, 0);
  EXPECT_FALSE(nothing.fullScreenStarted);
  EXPECT_EQ(nothing.out, "Nothing to drill: no pair of these lists was missed today.\n");
  EXPECT_EQ(rig.RunHere({"review", "--again", "--new=2"}).status, 2);
}

}  // namespace
}  // namespace lexi
