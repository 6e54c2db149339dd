#pragma once
// What the history tests share: environment variables and the time zone set
// for one test, a recording history, and history lines written by hand.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "history/answer_history.h"
#include "history/history_line.h"

namespace lexi::testing {

// Sets (or, with nothing, removes) one environment variable until the end of
// the scope; the time zone is read again when it is TZ.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
    tzset();
  }
  const char* name_;
  std::optional<std::string> old_;
};

// One answer as a test writes it down.
struct KeptAnswer {
  history::UnixTime time = 0;
  bool englishToSpanish = true;
  bool right = false;
  std::string english;
  std::string spanish;
  std::string list;
  std::string folder;
};

// Keeps every answer in memory.
class RecordingHistory : public history::AnswerHistory {
 public:
  void Record(const history::AnswerLine& a) override {
    answers.push_back({a.time, a.englishToSpanish, a.right, std::string(a.english),
                       std::string(a.spanish), std::string(a.list), std::string(a.folder)});
  }
  std::vector<KeptAnswer> answers;
};

// The UTC time of "2026-12-21T10:00:00Z" and the like.
inline history::UnixTime At(const std::string& utc) { return *history::ParseUtcTime(utc); }

// A history line of an answer (list and folder made up).
inline std::string Line(const std::string& utc, bool englishToSpanish, bool right,
                        const std::string& english, const std::string& spanish) {
  return history::FormatAnswerLine(
      {At(utc), englishToSpanish, right, english, spanish, "esl1.DAT", "/lists"});
}

}  // namespace lexi::testing
