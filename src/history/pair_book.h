#pragma once
// The pairs of some lists and what the history says of each. A pair is known
// by its two texts alone: the same pair in two lists is one entry, and a
// changed text is another pair. Only answers to pairs in the book are kept,
// so memory follows the lists, not the history.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "history/history_line.h"
#include "history/schedule.h"

namespace lexi::history {

enum Direction : std::size_t { kEnglishToSpanish = 0, kSpanishToEnglish = 1 };

struct PairProgress {
  std::array<DirectionState, 2> directions{};  // indexed by Direction
  long recentAnswers = 0;                      // answers since the start of the recent period
  long recentRight = 0;
  UnixTime lastAnswer = 0;  // 0: never answered

  bool Seen() const { return lastAnswer != 0; }
  long Wrong() const { return directions[0].wrong + directions[1].wrong; }
  bool Learned() const { return directions[0].box >= 4 && directions[1].box >= 4; }
  bool DueBy(LocalDay today) const {
    return IsDue(directions[0], today) || IsDue(directions[1], today);
  }
};

class PairBook {
 public:
  // Answers at or after `recentSince` also count as recent.
  explicit PairBook(UnixTime recentSince = 0) : recentSince_(recentSince) {}

  // The index of the pair of these UTF-8 texts, added when new.
  std::size_t Add(std::string_view english, std::string_view spanish);
  // Applies an answer to its pair when the pair is in the book.
  void Apply(const ReadAnswer& answer);

  std::size_t size() const { return progress_.size(); }
  const PairProgress& operator[](std::size_t index) const { return progress_[index]; }

 private:
  const std::string& KeyOf(std::string_view english, std::string_view spanish);

  UnixTime recentSince_;
  std::vector<PairProgress> progress_;
  std::unordered_map<std::string, std::size_t> index_;
  std::string key_;  // reused for every lookup
};

}  // namespace lexi::history
