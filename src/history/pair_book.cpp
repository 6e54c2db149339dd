#include "history/pair_book.h"

namespace lexi::history {

const std::string& PairBook::KeyOf(std::string_view english, std::string_view spanish) {
  key_.assign(english);
  key_ += '\0';  // between the texts: "ab"+"c" and "a"+"bc" stay two pairs
  key_ += spanish;
  return key_;
}

std::size_t PairBook::Add(std::string_view english, std::string_view spanish) {
  const auto [place, added] = index_.try_emplace(KeyOf(english, spanish), progress_.size());
  if (added) progress_.emplace_back();
  return place->second;
}

void PairBook::Apply(const ReadAnswer& answer) {
  const bool future = answer.time > time_.now;
  if (!future && answer.time > latestPast_) latestPast_ = answer.time;
  // Given after the answers before it and by now: dated now, it would be
  // "just answered" at every replay until the clock caught up, and so never
  // due. The moment of the answer before it keeps the pair coming back.
  const UnixTime time = future ? (latestPast_ != 0 ? latestPast_ : time_.now) : answer.time;
  if (future) ++futureAnswers_;
  ++answersPerDay_[days_.Of(time)];
  const auto place = index_.find(KeyOf(answer.english, answer.spanish));
  if (place == index_.end()) return;
  PairProgress& pair = progress_[place->second];
  ApplyAnswer(pair.directions[answer.englishToSpanish ? kEnglishToSpanish : kSpanishToEnglish],
              answer.right, time, days_);
  if (time > pair.lastAnswer) pair.lastAnswer = time;
  if (!future && time >= time_.recentSince) {
    ++pair.recentAnswers;
    if (answer.right) ++pair.recentRight;
  }
}

}  // namespace lexi::history
