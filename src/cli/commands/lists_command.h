#pragma once
// `lexivanta lists`: every list of the folder, in number order, with its
// pairs and the problems the full-screen program would meet with it.

#include <string>
#include <vector>

#include "cli/app/command.h"
#include "cli/app/list_reading.h"

namespace lexi::cli {

// What the full-screen program would meet with a list, gathered pair by
// pair: more than 200 pairs, an unpaired last field, texts longer than 32
// characters, characters the entry editor cannot type.
class ProblemTally {
 public:
  void Add(long number, const WordPair& pair);
  // One text per kind of problem, in the order above.
  std::vector<std::string> Problems(const ListSummary& summary) const;

 private:
  PairNumbers longTexts_;
  PairNumbers untypable_;
  std::string untypableCharacters_;  // UTF-8, each once
};

struct CatalogueEntry {
  std::string numberText;  // as typed at a prompt: 7, 007
  double number = 0;       // its value
  std::string diskName;
  long pairs = 0;  // -1 when the list cannot be read
  std::vector<std::string> problems;
};

// The lists of the folder in number order, as the list directory shows
// them; none when the folder holds no list.
std::vector<CatalogueEntry> Catalogue(WorkingFolder& files);

// "  7  esl7.DAT       12 pairs" and, after two blanks, the problems
// joined by "; ".
std::string CatalogueLine(const CatalogueEntry& entry);

// Writes one line per list on standard output; exit status 0.
int ListsCommand(CommandContext& context);

// The `lists` subcommand of `app`.
CommandDefinition DefineListsCommand(CLI::App& app);

}  // namespace lexi::cli
