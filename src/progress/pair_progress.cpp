#include "progress/pair_progress.h"

#include <algorithm>
#include <ostream>

#include "import/list_text.h"
#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "console/utf8.h"
#include "console/cp437.h"
#include "progress/pair_rows.h"

namespace lexi::cli {

namespace {

std::string DueText(const history::DirectionState& state) {
  const std::optional<history::LocalDay> due = history::DueDay(state);
  return due ? history::DayText(*due) : std::string();
}

std::string DirectionText(const history::DirectionState& state) {
  if (state.box == 0) return Tr("new");
  return Format(Tr("box %d, due %s"), state.box, DueText(state).c_str());
}

// After the wrong answers of a pair that keeps failing once well known.
std::string LeechMark(const history::PairProgress& progress) {
  return progress.Leech() ? std::string("  ") + Tr("leech") : std::string();
}

void WriteTsv(std::ostream& out, const std::vector<PairRow>& rows) {
  out << "lists\tenglish\tspanish\ten_es_box\ten_es_due\tes_en_box\tes_en_due\tright\twrong"
         "\twrong_30_days\tlapses\tleech\n";
  for (const PairRow& row : rows) {
    const auto& [toSpanish, toEnglish] = row.progress->directions;
    out << ListsText(row) << '\t' << ExportedText(row.pair->english, true) << '\t'
        << ExportedText(row.pair->spanish, true) << '\t' << toSpanish.box << '\t'
        << DueText(toSpanish) << '\t' << toEnglish.box << '\t' << DueText(toEnglish) << '\t'
        << toSpanish.right + toEnglish.right << '\t' << row.progress->Wrong() << '\t'
        << row.progress->RecentWrong() << '\t' << row.progress->Lapses() << '\t'
        << (row.progress->Leech() ? 1 : 0) << '\n';
  }
}

void WriteText(std::ostream& out, const std::vector<PairRow>& rows) {
  // The direction columns keep a steady width however short their texts.
  constexpr std::size_t kDirectionWidth = 22;
  TextTable table({{Tr("lists"), Align::Left, 0},
                   {Tr("English"), Align::Left},
                   {Tr("Spanish"), Align::Left},
                   {Tr("English to Spanish"), Align::Left, 2, kDirectionWidth},
                   {Tr("Spanish to English"), Align::Left, 2, kDirectionWidth},
                   {Tr("wrong"), Align::Left}});
  for (const PairRow& row : rows) {
    const auto& [toSpanish, toEnglish] = row.progress->directions;
    table.AddRow({ListsText(row), ReadableText(row.pair->english), ReadableText(row.pair->spanish),
                  DirectionText(toSpanish), DirectionText(toEnglish),
                  std::to_string(row.progress->Wrong()) + LeechMark(*row.progress)});
  }
  out << table.Text();
}

}  // namespace

void WritePairTable(CommandContext& context, const Study& study, ProgressFormat format) {
  std::vector<PairRow> rows = RowsOf(study);
  std::stable_sort(rows.begin(), rows.end(), [](const PairRow& a, const PairRow& b) {
    return TroublesMore(*a.progress, *b.progress);
  });
  if (format == ProgressFormat::Tsv) {
    WriteTsv(context.out, rows);
  } else {
    WriteText(context.out, rows);
  }
}

}  // namespace lexi::cli
