/*
 * Fills a program's test record straight from text pairs, with no file read, and scripts keys that
 * answer the question drawn. Texts come in as UTF-8 and are stored as CP437 bytes. PutTestPairs
 * and ChooseMode come before AnswerOne, which draws, queues keys from the exam state and runs the
 * answer screen.
 */
#include "support/exam_rig.h"

#include <algorithm>

#include "console/cp437.h"
#include "exam/question_cycle.h"
#include "exam/question_draw.h"

namespace lexi::testing {

// Base 26 with 'a' as zero, lowest letter found first and put in front: 27 gives 'b', then 27 / 26
// = 1 gives 'b', so "bb". The index must not be negative.
std::string LetterName(int index) {
  std::string name;
  do {
    name.insert(name.begin(), static_cast<char>('a' + index % 26));
    index /= 26;
  } while (index > 0);
  return name;
}

std::vector<TextPair> NamedPairs(int count) {
  std::vector<TextPair> pairs;
  for (int i = 1; i <= count; ++i) pairs.push_back({"e" + LetterName(i), "s" + LetterName(i)});
  return pairs;
}

std::string ListBytes(const std::vector<TextPair>& pairs) {
  std::string bytes;
  for (const TextPair& pair : pairs)
    bytes += Utf8ToCp437(pair.english) + "," + Utf8ToCp437(pair.spanish) + ",";
  return bytes;
}

void PutTestPairs(Program& p, const std::vector<TextPair>& pairs) {
  TestRecord& r = p.record;
  // Clears what an earlier test left before the slots, which count from 1, are filled.
  r = TestRecord{};
  r.PairCount = static_cast<int>(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    r.TestEnglish.At(i + 1) = Utf8ToCp437(pairs[i].english);
    r.TestSpanish.At(i + 1) = Utf8ToCp437(pairs[i].spanish);
  }
  r.EnglishToSpanishLeft = r.PairCount;
  r.SpanishToEnglishLeft = r.PairCount;
  r.TestMode = 1;
}

void ChooseMode(Program& p, bool multipleChoice, bool englishToSpanish) {
  p.exam.Type = multipleChoice ? QuestionType::MultipleChoice : QuestionType::TypedAnswer;
  p.exam.Asking = englishToSpanish ? Direction::EnglishToSpanish : Direction::SpanishToEnglish;
}

static Key KeyForAnswerByte(unsigned char byte) {
  // The position sets the key: \xA0 at 0 is F1, \xA8 at 7 is F8.
  static const std::string accents = "\xA0\x82\xA1\xA2\xA3\x81\xA4\xA8";
  std::size_t at = accents.find(static_cast<char>(byte));
  if (at != std::string::npos) return FunctionKey(static_cast<int>(at) + 1);
  return CharKey(static_cast<char>(byte));
}

void QueueAnswer(Rig& rig, bool right) {
  const ExamState& e = rig.program->exam;
  if (e.Type == QuestionType::MultipleChoice) {
    int digit = e.RightChoice;
    // The wrong digit is 1, or 2 when 1 is right, so two choices must exist.
    if (!right) digit = e.RightChoice == 1 ? 2 : 1;
    rig.Keys({CharKey(static_cast<char>('0' + digit))});
    return;
  }
  if (right)
    for (unsigned char byte : e.CorrectAnswer) rig.Keys({KeyForAnswerByte(byte)});
  // A right text of 33 bytes or more gets no Enter.
  if (!right || e.CorrectAnswer.size() <= 32) rig.Enter();
}

Screen AnswerOne(Rig& rig, bool right) {
  // Drawing comes first, since the keys depend on the question drawn.
  DrawQuestion(*rig.program);
  QueueAnswer(rig, right);
  return rig.RunOne(AnswerQuestion);
}

}  // namespace lexi::testing
