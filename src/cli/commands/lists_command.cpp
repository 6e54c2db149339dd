#include "cli/commands/lists_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "cli/app/output_check.h"
#include "cli/app/translation.h"

namespace lexi::cli {

std::string CatalogueLine(const CatalogueEntry& entry) {
  const std::string head = Format("%3s  %-12s ", entry.numberText.c_str(), entry.diskName.c_str());
  // The count right-aligned in four columns, as in "  12 pairs", so that
  // the counts line up; "   ? pairs" for a list that cannot be read.
  const unsigned long count = static_cast<unsigned long>(entry.pairs);
  std::string pairs;
  if (entry.pairs < 0) {
    // TRANSLATORS: the pairs column of `lists` for a list that cannot be
    // read; %4s is "?" in four columns.
    pairs = Format(Tr("%4s pairs"), "?");
  } else {
    // TRANSLATORS: the pairs column of `lists`; the count keeps its four
    // columns, so that the counts line up.
    pairs = Format(TrN("%4lu pair", "%4lu pairs", count), count);
  }
  std::string line = head + pairs;
  for (std::size_t i = 0; i < entry.problems.size(); ++i) {
    line += i == 0 ? "  " : "; ";
    line += entry.problems[i];
  }
  return line;
}

int ListsCommand(CommandContext& context) {
  const std::vector<CatalogueEntry> entries = Catalogue(context.files);
  if (entries.empty()) context.err << kProgramName << ": " << NoListsText(context) << '\n';
  for (const CatalogueEntry& entry : entries) {
    context.out << CatalogueLine(entry) << '\n';
  }
  CheckWrittenOut(context);
  return 0;
}

CommandDefinition DefineListsCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "lists", Tr("one line per list, in number order: number, file name, pairs, problems"));
  return {command, [](CommandContext& context) { return ListsCommand(context); }};
}

}  // namespace lexi::cli
