#pragma once
// The learner's last 30 days at a glance, under `progress`: one line of
// bars for the answers given each day and one for the share of them that
// was right, oldest day first, today last; a day without answers is a
// blank. Block characters (▁ to █) where the terminal's locale is UTF-8,
// ASCII marks (. to @) elsewhere.

#include <array>
#include <string>

#include "progress/study_lists.h"

namespace lexi::cli {

struct DailyActivity {
  std::array<long, kRecentDays> answers{};  // [0] is 29 days ago, [29] today
  std::array<long, kRecentDays> right{};
};

// Counts a history's answers (of any list; drills left out) by local day.
// Returns 0 or the errno of a history that cannot be read.
int ReadDailyActivity(const std::string& path, history::LocalDay today, DailyActivity& activity);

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
