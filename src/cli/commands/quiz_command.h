#pragma once
// `lexivanta quiz FIRST [LAST]`: a worksheet to hand out, with its answer
// key, drawn from lists FIRST to LAST as the full-screen test draws its
// questions; as a PDF file or on a printer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/app/command.h"
#include "cli/documents/document_output.h"
#include "cli/documents/sheet_labels.h"
#include "cli/documents/sheet_parts.h"
#include "cli/documents/worksheet.h"

namespace lexi::cli {

struct QuizRequest {
  std::string first;         // list numbers as typed at the test's range screen
  std::string last;          // empty: FIRST alone
  std::optional<int> pairs;  // the questions; all the pairs of the range without it
  QuizDirection direction = QuizDirection::kEnglishToSpanish;
  SheetKind kind = SheetKind::kTyped;
  int points = 0;  // per question; 0: no score box
  documents::TypeSize size = documents::TypeSize::kRegular;
  std::optional<std::uint32_t> seed;  // drawn at random without it
  // Without it "Worksheet: lists 3 to 5"; given empty, a sheet without one.
  std::optional<std::string> title;
  // Without it a job of its own when printing, at the end of a file.
  std::optional<KeyPlacement> key;
  // The sheet's texts; without it the locale's language (see
  // DefaultSheetLanguage).
  std::optional<SheetLanguage> language;
  OutputChoice output;
  int copies = 1;                     // sheets of the range, each with its own seed
  std::vector<std::string> versions;  // version letters: the same questions in other orders
  std::string classFolder;            // one sheet per learner's history there (from where
                                      // the command was started, not -C's folder)
  std::int64_t now = 0;               // the time the learners' histories are judged at
};

// Loads the range as the test does (each list whole, in order) and refuses
// what the test refuses: a missing list, more than 200 pairs, fewer than 4.
// On a raw queue the sheet goes as printer text, its pages separated by form
// feeds, with the set-up and ending of the printer type and its accents.
// Several sheets (copies, versions, a class) go into one PDF file, or to
// the queue as one job each.
int QuizCommand(CommandContext& context, const QuizRequest& request);

// The `quiz FIRST [LAST] [--pairs=N] [--direction] [--type] [--points=N] [--seed]
// [--title] [--size] [--to | --printer] [--replace] [--paper]
// [--copies | --versions | --class]` subcommand of `app`.
CommandDefinition DefineQuizCommand(CLI::App& app);

}  // namespace lexi::cli
