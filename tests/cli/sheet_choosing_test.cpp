// Which questions and options a sheet asks: a text asked once with every
// translation it has in the range, no second right option, versions of the
// same questions, and questions asked in a given order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "cli/documents/sheet_labels.h"
#include "cli/documents/worksheet.h"
#include "console/cp437.h"
#include "results/test_menu.h"
#include "support/exam_rig.h"
#include "support/harness.h"

namespace lexi::cli {
namespace {

using testing::Rig;
using testing::TextPair;

// A rig whose test tables hold `pairs` as list 3.
class RangeRig {
 public:
  // The list goes in as a file and is loaded as the program loads it, so it must be written before
  // LoadTestList. A constructor cannot use ASSERT_TRUE, which returns a value-less return; a
  // failed load is reported and the test goes on.
  explicit RangeRig(const std::vector<TextPair>& pairs) {
    rig.folder.Put("esl3.DAT", testing::ListBytes(pairs));
    EXPECT_TRUE(LoadTestList(*rig.program, 3));
  }
  TestRecord& record() { return rig.program->record; }
  Rig rig;
};

// Each question text's translations, from the pairs alone (CP437).
using Translations = std::map<std::string, std::set<std::string>>;
// The set keeps a repeated pair once: house,casa twice gives casa the one answer house. In range 1
// coche has {car, automobile} from Spanish, and car has {coche, carro} from English.
Translations TranslationsOf(const std::vector<TextPair>& pairs, bool englishToSpanish) {
  Translations rights;
  for (const TextPair& pair : pairs) {
    // The questions hold CP437 text, so the expected texts are converted before the two are
    // compared.
    const std::string english = Utf8ToCp437(pair.english), spanish = Utf8ToCp437(pair.spanish);
    rights[englishToSpanish ? english : spanish].insert(englishToSpanish ? spanish : english);
  }
  return rights;
}

// In turn: two English words sharing a translation; words with several translations both ways; one
// pair standing twice beside two more synonyms; and three synonyms among five pairs, where coche
// has only dog and cat left as wrong options.
const std::vector<std::vector<TextPair>> kRanges = {
    {{"car", "coche"},
     {"automobile", "coche"},
     {"dog", "perro"},
     {"cat", "gato"},
     {"tree", "árbol"},
     {"house", "casa"}},
    {{"car", "coche"},
     {"automobile", "coche"},
     {"car", "carro"},
     {"automobile", "auto"},
     {"dog", "perro"},
     {"cat", "gato"},
     {"bird", "pájaro"},
     {"fish", "pez"}},
    {{"house", "casa"},
     {"house", "casa"},
     {"home", "casa"},
     {"household", "casa"},
     {"dog", "perro"},
     {"cat", "gato"},
     {"cow", "vaca"},
     {"pig", "cerdo"},
     {"hen", "gallina"}},
    {{"car", "coche"},
     {"automobile", "coche"},
     {"auto", "coche"},
     {"dog", "perro"},
     {"cat", "gato"}},
};

// The answer key's text of the document, all its lines joined.
std::string KeyText(const documents::Document& document) {
  std::string text;
  // The key is taken from the last section. A line end after each cell keeps the texts of two
  // cells from running together into a false match.
  for (const auto& block : document.sections.back().blocks)
    for (const auto& line : block.lines)
      for (const auto& cell : line.cells) text += cell + "\n";
  return text;
}

void CheckSheet(const std::vector<Question>& questions, const std::vector<TextPair>& pairs,
                bool multipleChoice, const std::string& context) {
  // The direction is part of what must be unique: on a mixed sheet the same spelling may be asked
  // once each way.
  std::set<std::pair<bool, std::string>> asked;
  for (const Question& q : questions) {
    // at() throws for a question whose text is not in the range, which fails the test as well.
    const std::set<std::string> rights = TranslationsOf(pairs, q.englishToSpanish).at(q.asked);
    ASSERT_TRUE(asked.insert({q.englishToSpanish, q.asked}).second)
        << context << ": " << q.asked << " asked twice";
    ASSERT_EQ(std::set<std::string>(q.answers.begin(), q.answers.end()), rights) << context;
    // The sets above would hide an answer listed twice; equal sizes rule that out.
    ASSERT_EQ(q.answers.size(), rights.size()) << context;
    ASSERT_EQ(q.answers.front(), q.answer);
    if (!multipleChoice) continue;
    int right = 0;
    // Every right translation counts, not just q.answer: for coche with the answer car, automobile
    // among the options would make two.
    for (const std::string& choice : q.choices) right += rights.count(choice) != 0;
    ASSERT_EQ(right, 1) << context << ": " << q.asked;
    ASSERT_EQ(q.choices[static_cast<std::size_t>(q.rightChoice)], q.answer);
    ASSERT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), q.choices.size());
  }
}

// Over ranges with synonyms and repeated texts, every direction and type,
// many seeds: no text is asked twice, no question has two right options,
// and the key of a typed sheet lists every answer of each text.
TEST(SheetChoosing, EveryTextOnceWithEveryAnswerAndOneRightOption) {
  for (std::size_t range = 0; range < kRanges.size(); ++range) {
    const std::vector<TextPair>& pairs = kRanges[range];
    for (QuizDirection direction : {QuizDirection::kEnglishToSpanish,
                                    QuizDirection::kSpanishToEnglish, QuizDirection::kMixed}) {
      for (bool multipleChoice : {false, true}) {
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
          // A new rig and a newly seeded generator for each sheet: nothing drawn before can change
          // the result.
          RangeRig loaded(pairs);
          RandomGenerator random;
          random.Seed(seed);
          // The longest range has 9 pairs, so 200 asks for everything there is.
          const auto questions =
              DrawWorksheet(loaded.record(), random, 200, direction, multipleChoice);
          const std::string context = "range " + std::to_string(range) + " seed " +
                                      std::to_string(seed) + (multipleChoice ? " choice" : "");
          CheckSheet(questions, pairs, multipleChoice, context);
          // One direction gives one question for each distinct text: range 3 has 5 from English
          // but 3 from Spanish. A mixed sheet has no such fixed number, as car and automobile make
          // one question when both are asked from coche.
          if (direction != QuizDirection::kMixed) {
            EXPECT_EQ(questions.size(),
                      TranslationsOf(pairs, direction == QuizDirection::kEnglishToSpanish).size())
                << context << ": every text of the range is asked";
          }
          if (multipleChoice) continue;
          const std::string key =
              KeyText(KeyDocument(questions, {"t", "", ""}, WordingFor(SheetLanguage::kEnglish).labels,
                                  {SheetKind::kTyped, direction, 0, {}, {}}));
          // The document is in UTF-8 and the answers in CP437, hence the conversion before
          // searching.
          for (const Question& q : questions)
            for (const std::string& answer : q.answers)
              EXPECT_NE(key.find(Cp437ToUtf8(answer)), std::string::npos) << context << answer;
        }
      }
    }
  }
}

TEST(SheetChoosing, TheKeyOfATypedTextWithTwoTranslationsNamesBoth) {
  RangeRig loaded({{"car", "coche"}, {"automobile", "coche"}, {"dog", "perro"}, {"cat", "gato"}});
  RandomGenerator random;
  random.Seed(3);
  const auto questions =
      DrawWorksheet(loaded.record(), random, 10, QuizDirection::kSpanishToEnglish, false);
  // Four pairs, but three Spanish texts: coche stands twice.
  ASSERT_EQ(questions.size(), 3u);
  std::set<std::string> lines;
  // The seed decides the order, so the expected lines take their number from where the question
  // fell: coche asked second gives "2. car / automobile".
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::string number = std::to_string(i + 1) + ". ";
    if (questions[i].asked == "coche") lines.insert(number + "car / automobile");
    if (questions[i].asked == "perro") lines.insert(number + "dog");
  }
  const std::string key =
      KeyText(KeyDocument(questions, {"t", "", ""}, WordingFor(SheetLanguage::kEnglish).labels,
                          {SheetKind::kTyped, QuizDirection::kSpanishToEnglish, 0, {}, {}}));
  for (const std::string& line : lines) EXPECT_NE(key.find(line), std::string::npos) << key;
  // Had neither text been asked, the loop above would pass with nothing to look for.
  EXPECT_EQ(lines.size(), 2u);
}

// Order is ignored, while the direction and the number of times a text is asked still count.
std::multiset<std::string> QuestionSet(const std::vector<Question>& questions) {
  std::multiset<std::string> set;
  for (const Question& q : questions) set.insert((q.englishToSpanish ? ">" : "<") + q.asked);
  return set;
}

// A version asks the same questions, in another order, with the options
// drawn anew; over many seeds the order and the options do change.
TEST(SheetVersions, SameQuestionsOtherOrderOtherOptions) {
  const std::vector<TextPair> pairs = kRanges[1];
  int reordered = 0, otherOptions = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    RangeRig loaded(pairs);
    RandomGenerator random;
    random.Seed(seed);
    const auto first = DrawWorksheet(loaded.record(), random, 6, QuizDirection::kMixed, true);
    // The same generator goes on from where the first draw left it, so the version depends on the
    // seed too.
    const auto second = ReorderedQuestions(loaded.record(), random, first);
    ASSERT_EQ(QuestionSet(first), QuestionSet(second));
    CheckSheet(second, pairs, true, "version of seed " + std::to_string(seed));
    bool sameOrder = true;
    for (std::size_t i = 0; i < first.size(); ++i) {
      sameOrder = sameOrder && first[i].asked == second[i].asked;
      for (const Question& q : second) {
        // Questions are paired by slot, since their places differ. The options are compared in
        // order, so the same ones shuffled also count as changed.
        if (q.slot == first[i].slot && q.choices != first[i].choices) ++otherOptions;
      }
    }
    reordered += !sameOrder;
  }
  // A shuffle may by chance give the same order again, so most of the 40 seeds must differ, not
  // all.
  EXPECT_GT(reordered, 30);
  EXPECT_GT(otherOptions, 150);
}

// Slot 4 gives gato, slot 3 coche, slot 1 is skipped as coche again, and slot 2 gives perro. That
// makes the three questions wanted, so slot 5 is never reached.
TEST(SheetOrder, AsksTheSlotsInOrderSkippingATextAskedAlready) {
  RangeRig loaded({{"car", "coche"},
                   {"dog", "perro"},
                   {"automobile", "coche"},
                   {"cat", "gato"},
                   {"tree", "árbol"}});
  RandomGenerator random;
  random.Seed(9);
  const auto questions = AskInOrder(loaded.record(), random, {4, 3, 1, 2, 5}, 3,
                                    QuizDirection::kSpanishToEnglish, true);
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[0].asked, "gato");
  EXPECT_EQ(questions[1].asked, "coche");
  EXPECT_EQ(questions[1].answer, "automobile");
  // The answer of the slot asked comes first, although car stands before automobile in the list.
  EXPECT_EQ(questions[1].answers, (std::vector<std::string>{"automobile", "car"}));
  EXPECT_EQ(questions[2].asked, "perro") << "slot 1 asks coche again: skipped";
  CheckSheet(questions,
             {{"car", "coche"},
              {"dog", "perro"},
              {"automobile", "coche"},
              {"cat", "gato"},
              {"tree", "árbol"}},
             true, "in order");
}

}  // namespace
}  // namespace lexi::cli
