#include "exam/answer_log.h"

#include "console/cp437.h"
#include "exam/exam_tables.h"
#include "lists/list_file.h"
#include "shell/program.h"

namespace lexi::history {

namespace {

// The list a pair of the test came from. A review entry is found among the
// test pairs by its texts (the review tables keep no list).
int ListOfPair(const TestRecord& r, const std::string& english, const std::string& spanish) {
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    if (r.TestEnglish.At(slot) == english && r.TestSpanish.At(slot) == spanish)
      return r.TestList.At(slot);
  }
  return 0;
}

}  // namespace

void RecordAnswerInHistory(Program& p, bool right) {
  if (p.history == nullptr) return;
  const int slot = p.exam.CurrentPair;
  const bool englishToSpanish = AskingEnglishToSpanish(p);
  const std::string& question = QuestionTable(p).At(slot);
  const std::string& answer = AnswerTable(p).At(slot);
  const std::string& english = englishToSpanish ? question : answer;
  const std::string& spanish = englishToSpanish ? answer : question;
  const int list =
      InReview(p) ? ListOfPair(p.record, english, spanish) : p.record.TestList.At(slot);
  const std::string englishText = Cp437ToUtf8(english);
  const std::string spanishText = Cp437ToUtf8(spanish);
  const std::string listFile = list > 0 ? ListFileNameForNumber(list) : std::string();
  p.history->Record({p.clock.UnixTime(), englishToSpanish, right, englishText, spanishText,
                     listFile, p.files.path()});
}

}  // namespace lexi::history
