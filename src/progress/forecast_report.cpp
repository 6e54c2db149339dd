/*
 * Reports what falls due in the coming days together with the answers of the last 30.
 * WriteForecast picks the writer: WriteText prints a table of due days, the pairs learned, the
 * streak and a calendar line, while WriteTsv lays past and coming days out as one run of rows.
 * Both take their figures from the study as it stands and count days from the same `today`, which
 * belongs to both the past and the forecast.
 */
#include "progress/forecast_report.h"

#include <algorithm>
#include <numeric>
#include <ostream>

#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "console/utf8.h"

namespace lexi::cli {

namespace {

// "today", "tomorrow" or nothing.
std::string DayName(history::LocalDay day, history::LocalDay today) {
  if (day == today) return Tr("today");
  if (day == today + 1) return Tr("tomorrow");
  return "";
}

void WriteDueTable(std::ostream& out, const std::vector<DueOnDay>& forecast,
                   history::LocalDay today) {
  // The widest day name is found first so that the dates after it line up. Characters are counted,
  // not bytes: \"mañana\" has six characters but seven bytes in UTF-8.
  std::size_t nameWidth = 0;
  for (const DueOnDay& due : forecast) {
    nameWidth = std::max(nameWidth, utf8::CharacterCount(DayName(due.day, today)));
  }
  // An empty first column indents the table by the day column's gap.
  TextTable table({{"", Align::Left, 0},
                   {Tr("day"), Align::Left},
                   {Tr("questions"), Align::Right},
                   {Tr("pairs"), Align::Right}});
  for (const DueOnDay& due : forecast) {
    // Days without a name get blanks of the same width, so their dates stand under the others.
    table.AddRow({"", PaddedText(DayName(due.day, today), nameWidth) + " " + history::DayText(due.day),
                  std::to_string(due.questions), std::to_string(due.pairs)});
  }
  out << Tr("Due:") << '\n' << table.Text();
}

// One character a day, oldest first: '#' a day with answers, '.' one without.
std::string CalendarLine(const std::vector<long>& answers) {
  std::string line;
  for (long count : answers) line += count > 0 ? '#' : '.';
  return line;
}

void WriteText(std::ostream& out, const Study& study, history::LocalDay today) {
  WriteDueTable(out, DueForecast(study, today), today);
  std::vector<std::size_t> every(study.pairs.size());
  std::iota(every.begin(), every.end(), 0);
  const ProgressFigures total = FiguresOf(study, every, today);
  // The plural follows the total, not the number learned: one of five is \"1 of 5 pairs\".
  out << Format(TrN("Learned: %ld of %ld pair.", "Learned: %ld of %ld pairs.",
                    static_cast<unsigned long>(total.pairs)),
                total.learned, total.pairs)
      << '\n';
  const long streak = AnswerStreak(study.book, today);
  out << Format(TrN("Streak: %ld day in a row with answers.",
                    "Streak: %ld days in a row with answers.", static_cast<unsigned long>(streak)),
                streak)
      << '\n';
  // Today is one of the 30 days, so the first lies 29 days back.
  const std::string first = history::DayText(today - (kRecentDays - 1));
  const std::string last = history::DayText(today);
  out << Format(Tr("The last 30 days, %s to %s (# a day with answers):"), first.c_str(),
                last.c_str())
      << '\n'
      << "  " << CalendarLine(AnswersOfLastDays(study.book, today, kRecentDays)) << '\n';
}

// One row a day, from 29 days ago to 7 days ahead: the answers given on the
// days up to today, what is due on the days from today.
void WriteTsv(std::ostream& out, const Study& study, history::LocalDay today) {
  const std::vector<long> answers = AnswersOfLastDays(study.book, today, kRecentDays);
  const std::vector<DueOnDay> forecast = DueForecast(study, today);
  out << "date\tanswers\tdue_questions\tdue_pairs\n";
  for (history::LocalDay day = today - (kRecentDays - 1); day < today + kForecastDays; ++day) {
    out << history::DayText(day) << '\t';
    // The first row, 29 days ago, reads place 0 and today reads place 29; later days leave the
    // cell empty.
    if (day <= today) out << answers[static_cast<std::size_t>(day - (today - (kRecentDays - 1)))];
    out << '\t';
    // Today's row fills both halves; forecast[0] is today and forecast[1] tomorrow.
    if (day >= today) {
      const DueOnDay& due = forecast[static_cast<std::size_t>(day - today)];
      out << due.questions << '\t' << due.pairs;
    } else {
      // Stands for the tab between the two due cells, so that past days also have four cells.
      out << '\t';
    }
    out << '\n';
  }
}

}  // namespace

void WriteForecast(CommandContext& context, const Study& study, ProgressFormat format,
                   history::LocalDay today) {
  if (format == ProgressFormat::Tsv) {
    WriteTsv(context.out, study, today);
  } else {
    WriteText(context.out, study, today);
  }
}

}  // namespace lexi::cli
