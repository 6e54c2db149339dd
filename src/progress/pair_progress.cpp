/*
 * Lists the pairs of a study with their progress in both directions, the most troublesome first,
 * as an aligned text table or as TSV. WritePairTable has RowsOf merge the entries that share a
 * place in the book, sorts the rows and hands them to a writer. The rows only point into the
 * study, so it must outlive them and its pairs and book must not be resized meanwhile.
 */
#include "progress/pair_progress.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "import/list_text.h"
#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "console/utf8.h"
#include "console/cp437.h"

namespace lexi::cli {

namespace {

struct PairRow {
  std::vector<int> lists;                    // every list that holds it
  const history::StudyPair* pair = nullptr;  // its first place
  const history::PairProgress* progress = nullptr;
};

// "7" or "7,12".
std::string ListsText(const PairRow& row) {
  std::string text;
  for (int list : row.lists) text += (text.empty() ? "" : ",") + std::to_string(list);
  return text;
}

std::string ReadableText(const std::string& cp437) { return Printable(Cp437ToUtf8(cp437)); }

// Each pair once, in the order of the lists, with every list it stands in.
std::vector<PairRow> RowsOf(const Study& study) {
  std::vector<PairRow> rows;
  // Maps a pair's place in the book to its row's index; an index stays good when `rows` grows and
  // moves its elements.
  std::map<std::size_t, std::size_t> rowOfPair;
  for (const history::StudyPair& pair : study.pairs) {
    // rows.size() is the index a new row is about to get; for a pair already seen try_emplace
    // changes nothing and returns the old entry.
    const auto [place, added] = rowOfPair.try_emplace(pair.book, rows.size());
    if (added) rows.push_back({{}, &pair, &study.book[pair.book]});
    // Taken only after the push_back, which may move the rows and would leave an earlier reference
    // dangling.
    PairRow& row = rows[place->second];
    // A pair entered twice in a row under list 7 gives \"7\", not \"7,7\"; only the last number is
    // compared, so this relies on a list's entries standing together.
    if (row.lists.empty() || row.lists.back() != pair.list) row.lists.push_back(pair.list);
  }
  return rows;
}

// Empty when the direction has no due day, which leaves an empty cell in the TSV.
std::string DueText(const history::DirectionState& state) {
  const std::optional<history::LocalDay> due = history::DueDay(state);
  return due ? history::DayText(*due) : std::string();
}

std::string DirectionText(const history::DirectionState& state) {
  // Box 0 marks a direction as new, so no due day is shown.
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
    // The first direction is English to Spanish, the second Spanish to English; the header's
    // column order depends on this.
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
  // Widths start from the translated headings and grow with the cells, so neither is wider than
  // its column.
  std::size_t listsWidth = utf8::CharacterCount(Tr("lists"));
  std::size_t englishWidth = utf8::CharacterCount(Tr("English"));
  std::size_t spanishWidth = utf8::CharacterCount(Tr("Spanish"));
  constexpr std::size_t kDirectionWidth = 22;
  for (const PairRow& row : rows) {
    listsWidth = std::max(listsWidth, utf8::CharacterCount(ListsText(row)));
    // Measured on the same readable text that is printed below, since conversion and escaping can
    // change its length.
    englishWidth = std::max(englishWidth, utf8::CharacterCount(ReadableText(row.pair->english)));
    spanishWidth = std::max(spanishWidth, utf8::CharacterCount(ReadableText(row.pair->spanish)));
  }
  out << PaddedText(Tr("lists"), listsWidth) << "  " << PaddedText(Tr("English"), englishWidth)
      << "  " << PaddedText(Tr("Spanish"), spanishWidth) << "  "
      << PaddedText(Tr("English to Spanish"), kDirectionWidth) << "  "
      << PaddedText(Tr("Spanish to English"), kDirectionWidth) << "  " << Tr("wrong") << '\n';
  for (const PairRow& row : rows) {
    const auto& [toSpanish, toEnglish] = row.progress->directions;
    out << PaddedText(ListsText(row), listsWidth) << "  "
        << PaddedText(ReadableText(row.pair->english), englishWidth) << "  "
        << PaddedText(ReadableText(row.pair->spanish), spanishWidth) << "  "
        << PaddedText(DirectionText(toSpanish), kDirectionWidth) << "  "
        << PaddedText(DirectionText(toEnglish), kDirectionWidth) << "  " << row.progress->Wrong()
        << LeechMark(*row.progress) << '\n';
  }
}

}  // namespace

void WritePairTable(CommandContext& context, const Study& study, ProgressFormat format) {
  std::vector<PairRow> rows = RowsOf(study);
  // Being stable, the sort leaves pairs of equal trouble in the order of the lists.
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
