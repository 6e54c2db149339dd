#pragma once
// The learner's last 30 days at a glance, under `progress`: one line of
// bars for the answers given each day and one for the share of them that
// was right, oldest day first, today last; a day without answers is a
// blank. Block characters (▁ to █) where the terminal's locale is UTF-8,
// ASCII marks (. to @) elsewhere.

#include <array>

#include "history/history_line.h"
#include <string>

#include "progress/study_lists.h"

namespace lexi::cli {

struct DailyActivity {
  std::array<long, kRecentDays> answers{};  // [0] is 29 days ago, [29] today
  std::array<long, kRecentDays> right{};
};

// Counts answers (of any list; drills left out) by the local day they were
// given, over the 30 days to `today`; the days' bounds are worked out once.
class DailyCounter {
 public:
  explicit DailyCounter(history::LocalDay today);
  void Count(const history::ReadAnswer& answer);
  const DailyActivity& activity() const { return activity_; }

 private:
  std::array<history::UnixTime, kRecentDays + 1> starts_{};  // of each day, and of tomorrow
  DailyActivity activity_;
};

// One bar per day, as tall as its value over its top (0 the lowest bar); a
// negative value a blank.
std::string BarsOf(const std::array<long, kRecentDays>& values,
                   const std::array<long, kRecentDays>& tops, bool blocks);

// The two lines, line ends included; nothing when no answer falls in the
// 30 days.
std::string ActivityLines(const DailyActivity& activity, bool blocks);

// Whether the locale's character set (LC_CTYPE) is UTF-8.
bool LocaleIsUtf8();

}  // namespace lexi::cli
