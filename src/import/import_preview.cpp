/*
 * Writes a short report of one read source to the context's output: a line saying how it was read,
 * a line naming the two columns taken, then the first pairs. The text comes from fields already
 * filled in SourcePairs, so nothing is read or checked again here. Refusals and warnings are not
 * shown.
 */
#include "import/import_preview.h"

#include <ostream>
#include <string>
#include <vector>

#include "import/list_text.h"
#include "cli/app/translation.h"
#include "console/cp437.h"

namespace lexi::cli {

namespace {

std::string Quoted(const std::string& utf8) { return "\"" + Printable(utf8) + "\""; }

std::string SeparatorShown(const std::string& separator) {
  return separator == "\t" ? std::string(Tr("tab")) : Quoted(separator);
}

std::string HowRead(const SourcePairs& source) {
  // Empty fields are skipped, so a workbook, which has no separator, gets no separator part; the
  // header part is present either way.
  std::vector<std::string> parts;
  if (!source.sheet.empty()) parts.push_back(Format(Tr("sheet %s"), Quoted(source.sheet).c_str()));
  if (!source.deck.empty()) parts.push_back(source.deck);
  if (!source.encoding.empty()) parts.push_back(source.encoding);
  if (!source.separator.empty()) {
    parts.push_back(Format(Tr("separator %s"), SeparatorShown(source.separator).c_str()));
  }
  const std::vector<std::string>& header = source.checked.header;
  if (header.empty()) {
    parts.push_back(Tr("no line of column names"));
  } else {
    std::string names;
    for (const std::string& name : header) names += (names.empty() ? "" : ", ") + Quoted(name);
    parts.push_back(Format(Tr("the first line left out as column names (%s)"), names.c_str()));
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

void ShowFirstLook(CommandContext& context, const SourcePairs& source) {
  const CheckedPairs& checked = source.checked;
  context.out << source.label << ": " << HowRead(source) << '\n';
  context.out << "  "
              << Format(Tr("English from column %d, Spanish from column %d"), checked.columns.first,
                        checked.columns.second)
              << '\n';
  for (std::size_t i = 0; i < checked.pairs.size() && i < kPairsShown; ++i) {
    // The pairs are already in CP437, so converting them back shows each text as the list would
    // hold it, with any folding of characters applied.
    context.out << "  " << Cp437ToUtf8(checked.pairs[i].english) << " → "
                << Cp437ToUtf8(checked.pairs[i].spanish) << '\n';
  }
  if (checked.pairs.size() <= kPairsShown) return;
  // The return above keeps this unsigned subtraction from wrapping: 7 pairs leave 2 more, and
  // exactly 5 print no such line.
  const unsigned long more = checked.pairs.size() - kPairsShown;
  context.out << "  " << Format(TrN("... and %lu more pair", "... and %lu more pairs", more), more)
              << '\n';
}

}  // namespace lexi::cli
