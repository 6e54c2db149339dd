// `lexivanta review` and `lexivanta progress` with the clock fixed
// (LEXIVANTA_TEST_NOW): cramming, answers dated ahead of the clock, the due
// count, the forecast and the hardest pairs, over histories written by hand.
#include <gtest/gtest.h>

#include "progress/study_lists.h"
#include "support/cli_rig.h"
#include "history/history_line.h"
#include "history/history_support.h"

namespace lexi {
namespace {

using testing::CliResult;
using testing::CliRig;
using testing::Cp;
using testing::Line;
using testing::ScopedVariable;

constexpr const char* kNow = "2026-03-20T10:00:00Z";

// List 1 of four pairs, days in UTC, the clock at kNow.
class LearningCommands : public ::testing::Test {
 protected:
  LearningCommands()
      : zone_("TZ", "UTC0"),
        history_("LEXIVANTA_HISTORY", (rig.folder.path() / "history.tsv").string()),
        clock_("LEXIVANTA_TEST_NOW", std::to_string(testing::At(kNow))) {
    rig.Put("esl1.DAT", Cp("dog,perro,cat,gato,house,casa,tree,árbol,"));
  }
  void History(const std::string& lines) {
    rig.Put("history.tsv", std::string(history::kHeaderLine) + lines);
  }
  // The run with the clock at `utc` instead.
  CliResult RunAt(const std::string& utc, std::vector<std::string> arguments) {
    ScopedVariable moved("LEXIVANTA_TEST_NOW", std::to_string(testing::At(utc)));
    return rig.RunHere(std::move(arguments));
  }
  // The total line of `progress --format=tsv`.
  std::string TotalAt(const std::string& utc) {
    const CliResult result = RunAt(utc, {"progress", "--format=tsv"});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out.substr(result.out.rfind("total\t"));
  }

  CliRig rig;

 private:
  ScopedVariable zone_;
  ScopedVariable history_;
  ScopedVariable clock_;
};

// Both directions of every pair, all right, at `utc`.
std::string EveryPairRight(const std::string& utc) {
  std::string lines;
  for (bool toSpanish : {true, false}) {
    lines += Line(utc, toSpanish, true, "dog", "perro") + Line(utc, toSpanish, true, "cat", "gato") +
             Line(utc, toSpanish, true, "house", "casa") +
             Line(utc, toSpanish, true, "tree", "árbol");
  }
  return lines;
}

TEST_F(LearningCommands, ThreeTestsInOneEveningTeachTheScheduleNothing) {
  History(EveryPairRight("2026-03-19T18:00:00Z") + EveryPairRight("2026-03-19T19:00:00Z") +
          EveryPairRight("2026-03-19T20:00:00Z"));
  // Learned none, due none today or tomorrow: each pair in box 2, due on the 21st.
  EXPECT_EQ(TotalAt(kNow), "total\t\t4\t4\t0\t0\t2026-03-19 20:00\t100%\n");
  const CliResult review = rig.RunHere({"review"});
  EXPECT_EQ(review.out, "Nothing is due; the next pair is due tomorrow, 2026-03-21.\n");
  EXPECT_EQ(TotalAt("2026-03-21T08:00:00Z"), "total\t\t4\t4\t0\t8\t2026-03-19 20:00\t100%\n");
  // On their due day, once right: box 3, still not learned.
  History(EveryPairRight("2026-03-19T18:00:00Z") + EveryPairRight("2026-03-21T09:00:00Z") +
          EveryPairRight("2026-03-21T09:30:00Z"));
  EXPECT_EQ(TotalAt("2026-03-21T10:00:00Z"), "total\t\t4\t4\t0\t0\t2026-03-21 09:30\t100%\n");
  const CliResult pairs = RunAt("2026-03-21T10:00:00Z", {"progress", "--pairs", "--format=tsv"});
  EXPECT_NE(pairs.out.find("1\tdog\tperro\t3\t2026-03-25\t3\t2026-03-25\t6\t0\t0\t0\t0\n"),
            std::string::npos)
      << pairs.out;
}

TEST_F(LearningCommands, AMissedPairAnsweredRightASecondLaterComesBackTomorrow) {
  History(Line("2026-03-19T18:00:00Z", true, false, "dog", "perro") +
          Line("2026-03-19T18:00:01Z", true, true, "dog", "perro"));
  const CliResult result = RunAt("2026-03-19T18:05:00Z", {"progress", "--pairs"});
  EXPECT_NE(result.out.find("dog      perro    box 1, due 2026-03-20"), std::string::npos)
      << result.out;
  EXPECT_TRUE(rig.RunHere({"review"}).fullScreenStarted);
}

TEST_F(LearningCommands, AnswersDatedAheadOfTheClockStayInTheReviewAndAreNamedOnce) {
  History(Line("2026-03-17T10:00:00Z", true, false, "dog", "perro") +   // box 1, due the 18th
          Line("2027-03-17T10:00:00Z", true, true, "dog", "perro") +    // a year ahead
          Line("2026-03-20T10:00:05Z", false, true, "cat", "gato") +    // five seconds ahead
          Line("2027-01-01T00:00:00Z", false, true, "moon", "luna"));   // of no list
  // Both count as given with the answer before them, on the 17th: dog is
  // still due, cat (box 2) too; the 30 days hold the wrong answer alone.
  // Two days on, cat's answer is in the past and counts as it stands; dog's
  // still counts as given with the answer before it in the file.
  const struct {
    const char* now;
    const char* total;
    const char* warning;
  } cases[] = {
      {kNow, "total\t\t4\t2\t0\t2\t2026-03-17 10:00\t0%\n",
       "lexivanta: warning: 3 answers of the answer history are dated in the future (the clock "
       "was ahead): they count as given with the answer before them\n"},
      {"2026-03-22T07:00:00Z", "total\t\t4\t2\t0\t2\t2026-03-20 10:00\t50%\n",
       "lexivanta: warning: 2 answers of the answer history are dated in the future (the clock "
       "was ahead): they count as given with the answer before them\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    const CliResult progress = RunAt(c.now, {"progress", "--format=tsv"});
    EXPECT_EQ(progress.status, 0);
    EXPECT_EQ(progress.out.substr(progress.out.rfind("total\t")), c.total);
    EXPECT_EQ(progress.err, c.warning);
  }
  const CliResult pairs = RunAt("2026-03-22T07:00:00Z", {"progress", "--pairs", "--format=tsv"});
  EXPECT_NE(pairs.out.find("\tdog\tperro\t1\t2026-03-18\t"), std::string::npos) << pairs.out;
  const CliResult review = rig.RunHere({"review"});
  ASSERT_TRUE(review.fullScreenStarted) << review.out;
  EXPECT_EQ(review.err, "");
  testing::Rig screen;
  review.fullScreenEntry(*screen.program);
  EXPECT_EQ(screen.program->record.ReviewEnglishToSpanishQuestions.At(1), "dog");
  EXPECT_EQ(screen.program->record.ReviewSpanishToEnglishQuestions.At(1), "gato");
  // Once the clock reaches them they are answers like any other.
  EXPECT_EQ(RunAt("2027-06-01T00:00:00Z", {"progress"}).err, "");
  History(Line("2026-03-21T10:00:00Z", true, true, "dog", "perro"));
  EXPECT_EQ(rig.RunHere({"progress"}).err,
            "lexivanta: warning: 1 answer of the answer history is dated in the future (the "
            "clock was ahead): it counts as given with the answer before it\n");
}

TEST_F(LearningCommands, ProgressCountsTheQuestionsTheReviewAsks) {
  History(Line("2026-03-19T10:00:00Z", true, false, "house", "casa") +
          Line("2026-03-19T10:00:00Z", false, false, "house", "casa") +
          Line("2026-03-19T10:00:00Z", true, false, "dog", "perro"));
  const CliResult text = rig.RunHere({"progress"});
  EXPECT_EQ(text.out,
            " list  file         pairs  seen learned   due  last answered     right\n"
            "    1  esl1.DAT         4     2       0     3  2026-03-19 10:00     0%\n"
            "total                   4     2       0     3  2026-03-19 10:00     0%\n"
            "\n"
            "answers, last 30 days                              @   (at most 3 a day)\n"
            "right, last 30 days                                .   (of each day's answers)\n");
  const CliResult review = rig.RunHere({"review"});
  ASSERT_TRUE(review.fullScreenStarted);
  testing::Rig screen;
  review.fullScreenEntry(*screen.program);
  const TestRecord& r = screen.program->record;
  EXPECT_EQ(r.ReviewEnglishToSpanishCount + r.ReviewSpanishToEnglishCount, 3);
}

TEST_F(LearningCommands, TheForecastCountsOnePairAndOneDayInTheSingular) {
  rig.Put("esl1.DAT", "dog,perro,");
  History(Line("2026-03-20T08:00:00Z", true, true, "dog", "perro"));
  const CliResult text = rig.RunHere({"progress", "--forecast"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nLearned: 0 of 1 pair.\nStreak: 1 day in a row with answers.\n"),
            std::string::npos)
      << text.out;
}

TEST_F(LearningCommands, ForecastDaysAheadLearnedStreakAndTheLast30Days) {
  History(Line("2026-03-10T09:00:00Z", true, false, "house", "casa") +   // overdue both ways
          Line("2026-03-10T09:00:00Z", false, false, "house", "casa") +
          Line("2026-03-18T09:00:00Z", true, true, "cat", "gato") +      // box 2
          Line("2026-03-19T09:00:00Z", true, false, "dog", "perro") +    // due today
          Line("2026-03-19T09:00:00Z", false, true, "dog", "perro") +    // due tomorrow
          Line("2026-03-20T08:00:00Z", true, true, "cat", "gato"));      // box 3: the 24th
  const CliResult text = rig.RunHere({"progress", "--forecast"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "Due:\n"
            "  day                  questions  pairs\n"
            "  today    2026-03-20          3      2\n"
            "  tomorrow 2026-03-21          1      1\n"
            "           2026-03-22          0      0\n"
            "           2026-03-23          0      0\n"
            "           2026-03-24          1      1\n"
            "           2026-03-25          0      0\n"
            "           2026-03-26          0      0\n"
            "           2026-03-27          0      0\n"
            "Learned: 0 of 4 pairs.\n"
            "Streak: 3 days in a row with answers.\n"
            "The last 30 days, 2026-02-19 to 2026-03-20 (# a day with answers):\n"
            "  ...................#.......###\n");
  const CliResult tsv = rig.RunHere({"progress", "--forecast", "--format=tsv"});
  const std::string& out = tsv.out;
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "date\tanswers\tdue_questions\tdue_pairs\n");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 30 + 7);
  for (const char* row : {"\n2026-02-19\t0\t\t\n", "\n2026-03-10\t2\t\t\n",
                          "\n2026-03-20\t1\t3\t2\n", "\n2026-03-21\t\t1\t1\n",
                          "\n2026-03-27\t\t0\t0\n"}) {
    EXPECT_NE(out.find(row), std::string::npos) << row << out;
  }
  // No answer yet today: yesterday's streak still stands; a day missed ends it.
  EXPECT_NE(RunAt("2026-03-21T10:00:00Z", {"progress", "--forecast"})
                .out.find("Streak: 3 days in a row with answers.\n"),
            std::string::npos);
  EXPECT_NE(RunAt("2026-03-22T10:00:00Z", {"progress", "--forecast"})
                .out.find("Streak: 0 days in a row with answers.\n"),
            std::string::npos);
  EXPECT_EQ(rig.RunHere({"progress", "--forecast", "--pairs"}).status, 2);
  EXPECT_EQ(rig.RunHere({"progress", "--forecast", "--class", "."}).status, 2);
}

TEST_F(LearningCommands, HardestFirstByRecentTroubleThenLapsesLeechesMarked) {
  History(
      // dog: box 3 in January, then missed four times: a leech, but long ago.
      Line("2026-01-01T10:00:00Z", true, true, "dog", "perro") +
      Line("2026-01-03T10:00:00Z", true, true, "dog", "perro") +
      Line("2026-01-10T10:00:00Z", true, false, "dog", "perro") +
      Line("2026-01-11T10:00:00Z", true, false, "dog", "perro") +
      Line("2026-01-12T10:00:00Z", true, false, "dog", "perro") +
      Line("2026-01-13T10:00:00Z", true, false, "dog", "perro") +
      // cat: missed once this week.
      Line("2026-03-18T10:00:00Z", true, false, "cat", "gato") +
      // house: missed once this month, from box 3.
      Line("2026-03-01T10:00:00Z", true, true, "house", "casa") +
      Line("2026-03-03T10:00:00Z", true, true, "house", "casa") +
      Line("2026-03-08T10:00:00Z", true, false, "house", "casa"));
  const CliResult tsv = rig.RunHere({"progress", "--pairs", "--format=tsv"});
  EXPECT_EQ(tsv.out,
            "lists\tenglish\tspanish\ten_es_box\ten_es_due\tes_en_box\tes_en_due\tright\twrong"
            "\twrong_30_days\tlapses\tleech\n"
            "1\thouse\tcasa\t1\t2026-03-09\t0\t\t2\t1\t1\t1\t0\n"
            "1\tcat\tgato\t1\t2026-03-19\t0\t\t0\t1\t1\t0\t0\n"
            "1\tdog\tperro\t1\t2026-01-14\t0\t\t2\t4\t0\t1\t1\n"
            "1\ttree\tárbol\t0\t\t0\t\t0\t0\t0\t0\t0\n");
  const CliResult text = rig.RunHere({"progress", "--pairs"});
  EXPECT_NE(text.out.find("box 1, due 2026-01-14   new                     4  leech\n"),
            std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("leech"), text.out.rfind("leech"));
}

TEST(HardestFirst, EachPairOnceAtItsFirstPlaceRankedByRecentTroubleThenLapsesThenBox) {
  ScopedVariable zone("TZ", "UTC0");
  const history::UnixTime now = testing::At(kNow);
  cli::Study study{{}, {}, history::PairBook({now, now - 30 * 86400}), {}};
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"dog", "perro"}, {"cat", "gato"}, {"house", "casa"}, {"tree", "árbol"},
      {"boy", "niño"},  {"cat", "gato"},  // cat again, in a second list
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    study.pairs.push_back({texts[i].first, texts[i].second, i < 5 ? 1 : 2, 0});
  }
  cli::AddToBook(study.book, study.pairs);
  auto apply = [&](const char* utc, bool right, const char* english, const char* spanish) {
    study.book.Apply({testing::At(utc), true, right, english, spanish});
  };
  apply("2026-01-01T10:00:00Z", false, "dog", "perro");  // wrong long ago: box 1
  apply("2026-03-01T10:00:00Z", true, "cat", "gato");    // box 2, then missed
  apply("2026-03-18T10:00:00Z", false, "cat", "gato");
  apply("2026-03-01T10:00:00Z", true, "house", "casa");  // box 3, then missed: a lapse
  apply("2026-03-03T10:00:00Z", true, "house", "casa");
  apply("2026-03-08T10:00:00Z", false, "house", "casa");
  apply("2026-03-19T10:00:00Z", true, "tree", "árbol");  // box 2, no trouble
  const std::vector<std::size_t> order = cli::HardestFirst(study);
  // house and cat missed once of late (house, from box 3, first); dog and
  // tree alike (no trouble of late, no lapse, a direction never answered)
  // in list order; boy, never answered, last; cat once, at its first place.
  EXPECT_EQ(order, (std::vector<std::size_t>{2, 1, 0, 3, 4}));
  EXPECT_TRUE(cli::TroublesMore(study.book[study.pairs[2].book], study.book[study.pairs[1].book]));
  EXPECT_FALSE(cli::TroublesMore(study.book[study.pairs[1].book], study.book[study.pairs[2].book]));
  EXPECT_FALSE(cli::TroublesMore(study.book[study.pairs[4].book], study.book[study.pairs[4].book]));
}

}  // namespace
}  // namespace lexi
