// The report's figures out of small histories with a fixed clock: the weeks'
// answers and boxes, the due forecast, the heat map's cells and the class's
// hardest pairs.
#include "progress/report_data.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "history/history_support.h"
#include "support/cli_rig.h"
#include "support/harness.h"

namespace lexi::cli {
namespace {

using documents::WeekFigures;
using testing::At;
using testing::Line;

// Lists 1 (dog, cat, tree, sun, bread) and 2 (house), house in list 3 too.
class ReportData : public ::testing::Test {
 protected:
  ReportData() : zone_("TZ", "UTC0"), calendar_(CalendarOf(At("2026-12-23T12:00:00Z"))) {
    study_.book = history::PairBook(ReplayTimeAt(calendar_.now));
    Add(1, {{"dog", "perro"}, {"cat", "gato"}, {"tree", "árbol"}, {"sun", "sol"}, {"bread", "pan"}});
    Add(2, {{"house", "casa"}});
    Add(3, {{"house", "casa"}, {"lion", "león"}});
    AddToBook(study_.book, study_.pairs);
    unanswered_ = study_.book;
  }

  void Add(long number, const std::vector<std::pair<std::string, std::string>>& pairs) {
    StudiedList list{number, "esl" + std::to_string(number) + ".DAT", {}};
    for (const auto& [english, spanish] : pairs) {
      list.pairs.push_back(study_.pairs.size());
      // CP437, as the lists hold them.
      study_.pairs.push_back(
          {testing::Cp(english), testing::Cp(spanish), static_cast<int>(number), 0});
    }
    study_.lists.push_back(list);
  }

  // A learner's history applied to a fresh book, shown to `before`.
  void Apply(const std::string& lines, const history::AnswerVisitor& before = {}) {
    study_.book = unanswered_;
    folder_.Put("history.tsv", std::string(history::kHeaderLine) + lines);
    ASSERT_EQ(ApplyHistory(study_, (folder_.path() / "history.tsv").string(), before), 0);
  }

  testing::ScratchFolder folder_;
  testing::ScopedVariable zone_;
  ReportCalendar calendar_;
  Study study_;
  history::PairBook unanswered_;
};

TEST_F(ReportData, TwelveWeeksFromMondayTheCurrentOneLast) {
  ASSERT_EQ(calendar_.weekStarts.size(), 12u);
  EXPECT_EQ(history::DayText(calendar_.weekStarts.back()), "2026-12-21");
  EXPECT_EQ(history::DayText(calendar_.weekStarts.front()), "2026-10-05");
  EXPECT_EQ(calendar_.weekEnds.back(), At("2026-12-28T00:00:00Z"));
  EXPECT_EQ(calendar_.weekEnds.front(), At("2026-10-12T00:00:00Z"));
  EXPECT_EQ(calendar_.firstWeekStart, At("2026-10-05T00:00:00Z"));
  // A Monday and a Sunday are weeks of their own.
  EXPECT_EQ(history::DayText(CalendarOf(At("2026-12-21T00:00:00Z")).weekStarts.back()),
            "2026-12-21");
  EXPECT_EQ(history::DayText(CalendarOf(At("2026-12-20T23:59:59Z")).weekStarts.back()),
            "2026-12-14");
}

TEST_F(ReportData, EachWeekCountsItsAnswersAndKeepsTheBoxesOfItsEnd) {
  WeekRecorder weeks(study_, calendar_);
  Apply(Line("2026-09-01T10:00:00Z", true, true, "dog", "perro") +  // before the charts
            Line("2026-09-01T10:01:00Z", false, true, "dog", "perro") +
            Line("2026-10-06T10:00:00Z", true, false, "cat", "gato") +  // the first week
            Line("2026-10-06T11:00:00Z", false, true, "cat", "gato") +
            Line("2026-10-11T23:59:59Z", true, true, "lion", "león") +  // its last second
            Line("2026-12-22T09:00:00Z", true, true, "house", "casa") +  // this week
            Line("2026-12-22T09:01:00Z", false, true, "house", "casa") +
            Line("2026-12-22T09:02:00Z", true, true, "dog", "perro") +
            Line("2026-12-24T09:00:00Z", true, false, "dog", "perro") +  // later than now
            Line("2026-12-22T09:03:00Z", true, true, "unknown", "desconocido"),
        std::ref(weeks));
  const std::vector<WeekFigures> figures = weeks.Finish();
  ASSERT_EQ(figures.size(), 12u);
  // new, box 1 ... box 5: dog in box 2, cat in box 1 by its weaker direction.
  const std::array<long, 6> firstWeek{5, 1, 1, 0, 0, 0};
  EXPECT_EQ(figures[0], (WeekFigures{3, 2, firstWeek}));
  for (std::size_t week = 1; week < 11; ++week) {
    EXPECT_EQ(figures[week], (WeekFigures{0, 0, firstWeek})) << week;
  }
  // dog missed (the answer later than now still counts for its box), house
  // in box 2; the unknown pair counts as an answer but stands in no box.
  EXPECT_EQ(figures[11], (WeekFigures{4, 4, {4, 2, 1, 0, 0, 0}}));
}

TEST_F(ReportData, TheForecastCountsEachPairOnTheFirstDayItIsDue) {
  Apply(Line("2026-12-20T10:00:00Z", true, false, "dog", "perro") +  // box 1, overdue
        Line("2026-12-22T10:00:00Z", true, true, "cat", "gato") +    // box 2 both ways: 12-24
        Line("2026-12-22T10:00:00Z", false, true, "cat", "gato") +
        Line("2026-12-23T08:00:00Z", true, true, "house", "casa") +  // box 2: 12-25
        Line("2026-12-01T10:00:00Z", true, true, "tree", "árbol") +  // box 4: 12-15, overdue
        Line("2026-12-03T10:00:00Z", true, true, "tree", "árbol") +
        Line("2026-12-07T10:00:00Z", true, true, "tree", "árbol") +
        Line("2026-12-15T10:00:00Z", true, true, "sun", "sol") +  // box 4: 12-29
        Line("2026-12-17T10:00:00Z", true, true, "sun", "sol") +
        Line("2026-12-21T10:00:00Z", true, true, "sun", "sol"));
  EXPECT_EQ(DuePairs(study_, calendar_.today), (std::vector<long>{2, 1, 1, 0, 0, 0, 1, 0}));
  // Seven pairs, house in two lists counted once; by the weaker direction
  // only cat, answered both ways, is in a box.
  EXPECT_EQ(PairsPerBox(study_), (std::array<long, 6>{6, 0, 1, 0, 0, 0}));
}

TEST_F(ReportData, AHeatCellIsALearnersRightAnswersToOneListOverTheLast30Days) {
  Apply(Line("2026-11-01T10:00:00Z", true, true, "dog", "perro") +  // before the 30 days
        Line("2026-12-22T10:00:00Z", true, true, "dog", "perro") +
        Line("2026-12-22T10:00:00Z", true, true, "cat", "gato") +
        Line("2026-12-22T10:00:00Z", true, false, "sun", "sol") +
        Line("2026-12-22T10:00:00Z", false, false, "house", "casa"));
  const LearnerFigures figures = FiguresOfLearner(study_, "ana.tsv", 0, calendar_.today);
  EXPECT_EQ(HeatCellOf(figures.lists[0]), (documents::HeatCell{3, 2, "67%"}));
  EXPECT_EQ(HeatCellOf(figures.lists[1]), (documents::HeatCell{1, 0, "0%"}));
  study_.book = unanswered_;
  EXPECT_EQ(HeatCellOf(FiguresOfLearner(study_, "ana.tsv", 0, calendar_.today).lists[2]),
            (documents::HeatCell{0, 0, "-"}));
}

TEST_F(ReportData, TheHardestPairsAreThoseTheClassMissedMostOfLate) {
  std::vector<LearnerFigures> learners;
  Apply(Line("2026-12-20T10:00:00Z", true, false, "dog", "perro") +
        Line("2026-12-21T10:00:00Z", true, false, "dog", "perro") +
        Line("2026-12-22T10:00:00Z", false, false, "dog", "perro") +
        Line("2026-12-22T10:00:00Z", false, false, "cat", "gato") +
        Line("2026-12-22T11:00:00Z", false, true, "tree", "árbol"));
  learners.push_back(FiguresOfLearner(study_, "ana.tsv", 0, calendar_.today));
  Apply(Line("2026-11-01T10:00:00Z", true, false, "sun", "sol") +  // before the 30 days
        Line("2026-11-02T10:00:00Z", true, false, "sun", "sol") +
        Line("2026-12-20T10:00:00Z", true, false, "cat", "gato") +
        Line("2026-12-20T10:00:00Z", false, false, "cat", "gato") +
        Line("2026-12-20T10:00:00Z", true, false, "house", "casa") +
        Line("2026-12-21T10:00:00Z", true, false, "house", "casa") +
        Line("2026-12-22T10:00:00Z", true, false, "house", "casa"));
  learners.push_back(FiguresOfLearner(study_, "bea.tsv", 0, calendar_.today));
  learners.push_back(FiguresOfLearner(study_, "eva.tsv", ENOENT, calendar_.today));
  const std::vector<documents::HardPair> top = HardPairsOf(study_, learners, kHardestShown);
  ASSERT_EQ(top.size(), 3u);
  // Three wrong each: cat by two learners first, then dog and house in the
  // lists' order; sun's misses are too old, tree was never missed, and the
  // unreadable history counts for nothing.
  EXPECT_EQ(top[0], (documents::HardPair{"cat", "gato", "1", 3, 2}));
  EXPECT_EQ(top[1], (documents::HardPair{"dog", "perro", "1", 3, 1}));
  EXPECT_EQ(top[2], (documents::HardPair{"house", "casa", "2,3", 3, 1}));
  EXPECT_EQ(HardPairsOf(study_, learners, 1).size(), 1u);
  EXPECT_TRUE(HardPairsOf(study_, {}, kHardestShown).empty());
}

}  // namespace
}  // namespace lexi::cli
