/*
 * Counts answers per local day over a recent window and draws them as two rows of bars, one
 * character a day. The counter sorts each answer into its day; the drawing then scales the answers
 * against the busiest day and the right ones against their own day's answers, so the second row
 * shows a share, not an amount.
 */
#include "progress/activity_line.h"

#include <langinfo.h>

#include <algorithm>
#include <cstring>

#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "console/utf8.h"
#include "history/schedule.h"

namespace lexi::cli {

namespace {

constexpr int kLevels = 8;
constexpr std::string_view kAsciiBars = ".:-=+*#@";
constexpr char32_t kLowestBlock = U'\u2581';

// `level` runs from 0 (blank) to kLevels; level 3 is '-' in ASCII or U+2583 as a block.
std::string Bar(int level, bool blocks) {
  if (level == 0) return " ";
  if (blocks) return utf8::Encoded(kLowestBlock + static_cast<char32_t>(level - 1));
  return std::string(1, kAsciiBars[static_cast<std::size_t>(level - 1)]);
}

}  // namespace

DailyCounter::DailyCounter(history::LocalDay today) {
  for (std::size_t day = 0; day < starts_.size(); ++day) {
    // Oldest day first; the last entry only closes the window, since Count refuses times from it
    // on.
    starts_[day] = history::StartOfLocalDay(today - kRecentDays + 1 + static_cast<long>(day));
  }
}

void DailyCounter::Count(const history::ReadAnswer& answer) {
  if (answer.drill || answer.time < starts_.front() || answer.time >= starts_.back()) return;
  // The first start after the answer, less one, is its day; an answer exactly at a start belongs
  // to the day beginning there. The range check above keeps the index valid.
  const auto day = static_cast<std::size_t>(
      std::upper_bound(starts_.begin(), starts_.end(), answer.time) - starts_.begin() - 1);
  ++activity_.answers[day];
  if (answer.right) ++activity_.right[day];
}

std::string BarsOf(const std::array<long, kRecentDays>& values,
                   const std::array<long, kRecentDays>& tops, bool blocks) {
  std::string bars;
  for (std::size_t day = 0; day < values.size(); ++day) {
    const long top = tops[day];
    int level = 0;
    if (top > 0 && values[day] >= 0) {
      // Rounds up: 3 of 20 gives (24 + 19) / 20 = 2. A value of 0 gives 0, which the clamp lifts
      // to the lowest bar.
      level = static_cast<int>((values[day] * kLevels + top - 1) / top);
      level = std::clamp(level, 1, kLevels);
    }
    bars += Bar(level, blocks);
  }
  return bars;
}

std::string ActivityLines(const DailyActivity& activity, bool blocks) {
  const long most = *std::max_element(activity.answers.begin(), activity.answers.end());
  if (most == 0) return "";
  std::array<long, kRecentDays> mostEachDay;
  mostEachDay.fill(most);
  std::array<long, kRecentDays> answers = activity.answers;
  std::array<long, kRecentDays> rights = activity.right;
  for (std::size_t day = 0; day < rights.size(); ++day) {
    // A 0 would still draw the lowest bar, so -1 marks the blank days.
    if (activity.answers[day] == 0) answers[day] = rights[day] = -1;  // no bar: nothing asked
  }
  const std::string answersLabel = Tr("answers, last 30 days");
  const std::string rightLabel = Tr("right, last 30 days");
  // Measured in characters, not bytes, so that both rows of bars start in the same column under
  // translated labels.
  const std::size_t width =
      std::max(utf8::CharacterCount(answersLabel), utf8::CharacterCount(rightLabel));
  return PaddedText(answersLabel, width) + "  " + BarsOf(answers, mostEachDay, blocks) + "  " +
         Format(TrN("(at most %ld a day)", "(at most %ld a day)", static_cast<unsigned long>(most)),
                most) +
         "\n" + PaddedText(rightLabel, width) + "  " + BarsOf(rights, activity.answers, blocks) +
         "  " + Tr("(of each day's answers)") + "\n";
}

bool LocaleIsUtf8() {
  const char* set = nl_langinfo(CODESET);
  return set != nullptr && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

}  // namespace lexi::cli
