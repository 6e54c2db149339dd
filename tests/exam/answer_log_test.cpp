// Every judged answer of a test or a review reaches the history, and the
// screens stay exactly as they are without one.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/exam_rig.h"
#include "exam/question_cycle.h"
#include "history/answer_history.h"
#include "history/history_support.h"
#include "results/test_menu.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ChooseMode;
using testing::KeptAnswer;
using testing::ListBytes;
using testing::RecordingHistory;
using testing::Rig;

// Lists 3 and 4 loaded as a new test through the list-range screen.
void LoadListsThreeAndFour(Rig& rig) {
  // The two lists share no English word, which lets ListOf name a pair's file from the word alone.
  rig.folder.Put("esl3.DAT", ListBytes({{"dog", "perro"}, {"cat", "gato"}}));
  rig.folder.Put("esl4.DAT", ListBytes({{"house", "casa"}, {"tree", "árbol"}}));
  StartNewTest(*rig.program);
  rig.Type("3").Enter().Type("4").Enter();
  ASSERT_EQ(rig.RunOne(ListRangeScreen), Screen(TestTypeMenu));
}

// Any word other than dog or cat counts as list 4, so a word added to list 3 above has to be added
// here too.
std::string ListOf(const std::string& english) {
  return english == "dog" || english == "cat" ? "esl3.DAT" : "esl4.DAT";
}

std::string SpanishOf(const std::string& english) {
  static const std::map<std::string, std::string> kSpanish = {
      {"dog", "perro"}, {"cat", "gato"}, {"house", "casa"}, {"tree", "árbol"}};
  // at() throws for a word outside the map, so a wrong English text fails the test instead of
  // being compared with an empty string.
  return kSpanish.at(english);
}

// Answers the whole direction, right except where `wrongEvery` says.
void AnswerDirection(Rig& rig, bool multipleChoice, bool englishToSpanish, int count,
                     int wrongEvery) {
  ChooseMode(*rig.program, multipleChoice, englishToSpanish);
  // With a count of 4, a wrongEvery of 2 makes answers 2 and 4 wrong, 1 makes all four wrong and 5
  // makes none wrong. It must not be 0, as it is the divisor.
  for (int i = 1; i <= count; ++i) testing::AnswerOne(rig, i % wrongEvery != 0);
}

// Reads kept[from] up to kept[from + count - 1] without looking at the vector's size, so the
// caller asserts the size first.
void ExpectAnswers(const std::vector<KeptAnswer>& kept, std::size_t from, std::size_t count,
                   bool englishToSpanish, int wrongEvery, const Rig& rig, history::UnixTime time) {
  for (std::size_t i = from; i < from + count; ++i) {
    SCOPED_TRACE(i);
    const KeptAnswer& a = kept[i];
    EXPECT_EQ(a.englishToSpanish, englishToSpanish);
    // Positions are counted anew from `from`, as AnswerDirection counts them: with from 4 and
    // wrongEvery 3, index 6 is the third answer and has to be wrong.
    EXPECT_EQ(a.right, (i - from + 1) % static_cast<std::size_t>(wrongEvery) != 0);
    EXPECT_EQ(a.spanish, SpanishOf(a.english));  // UTF-8: árbol, not CP437
    EXPECT_EQ(a.list, ListOf(a.english));
    EXPECT_EQ(a.folder, rig.folder.path().string());
    EXPECT_EQ(a.time, time);
  }
}

TEST(AnswerLog, EveryAnswerOfATestInBothTypesAndDirections) {
  Rig rig;
  RecordingHistory history;
  rig.program->history = &history;
  LoadListsThreeAndFour(rig);
  AnswerDirection(rig, true, true, 4, 2);
  // The second direction is answered a minute later, so a time taken just once per test would show
  // in the last four entries.
  rig.clock.unixTime += 60;
  AnswerDirection(rig, false, false, 4, 3);
  ASSERT_EQ(history.answers.size(), 8u);
  // rig.clock has already moved on, so the starting time comes from a fresh FixedClock.
  const history::UnixTime start = testing::FixedClock().unixTime;
  ExpectAnswers(history.answers, 0, 4, true, 2, rig, start);
  ExpectAnswers(history.answers, 4, 4, false, 3, rig, start + 60);
  std::set<std::string> asked;
  // The direction mark keeps dog> and dog< apart. Four words in two directions give eight keys,
  // and a repeated question would leave fewer.
  for (const KeptAnswer& a : history.answers)
    asked.insert(a.english + (a.englishToSpanish ? ">" : "<"));
  EXPECT_EQ(asked.size(), 8u) << "each pair once in each direction";
}

TEST(AnswerLog, ReviewAnswersAreKeptWithTheListTheirPairCameFrom) {
  Rig rig;
  RecordingHistory history;
  rig.program->history = &history;
  LoadListsThreeAndFour(rig);
  AnswerDirection(rig, false, true, 4, 1);  // every answer wrong
  history.answers.clear();
  rig.program->record.TestMode = 0;
  rig.program->record.ReviewMode = 1;
  ASSERT_EQ(rig.RunOne(ReviewSetup), Screen(DirectionMenu));
  ChooseMode(*rig.program, true, true);
  for (int i = 0; i < 4; ++i) testing::AnswerOne(rig, true);
  ASSERT_EQ(history.answers.size(), 4u);
  // A wrongEvery of 5 is beyond the four answers, so all of them are expected to be right.
  ExpectAnswers(history.answers, 0, 4, true, 5, rig, rig.clock.unixTime);
}

TEST(AnswerLog, NothingIsKeptWithoutAHistoryOrOutsideATest) {
  Rig rig;
  LoadListsThreeAndFour(rig);
  AnswerDirection(rig, true, true, 2, 2);  // no history: nothing to do, nothing fails
  RecordingHistory history;
  rig.program->history = &history;
  rig.program->record.TestMode = 0;  // neither a test nor a review
  testing::AnswerOne(rig, true);
  EXPECT_TRUE(history.answers.empty());
}

// The same session with and without a history: every frame the same.
TEST(AnswerLog, TheScreensAreTheSameWithAHistory) {
  std::vector<std::vector<Grid>> frames;
  for (bool keep : {false, true}) {
    Rig rig;
    RecordingHistory history;
    if (keep) rig.program->history = &history;
    rig.folder.Put("esl3.DAT", ListBytes({{"dog", "perro"}, {"cat", "gato"}}));
    rig.folder.Put("esl4.DAT", ListBytes({{"house", "casa"}, {"tree", "árbol"}}));
    rig.Type("1").Type("3").Enter().Type("4").Enter().Type("1").Type("2");
    for (int i = 0; i < 4; ++i) rig.Type("1").Enter();  // choice 1, whatever it is
    rig.Esc().Esc();
    rig.RunAll(TestMenu);
    frames.push_back(rig.terminal.frames);
    EXPECT_EQ(history.answers.size(), keep ? 4u : 0u);
  }
  // Two empty recordings would compare equal, so a minimum number of frames is asserted first.
  ASSERT_GT(frames[0].size(), 8u);
  EXPECT_TRUE(frames[0] == frames[1]);
}

}  // namespace
}  // namespace lexi
