#pragma once
// The sheets one `quiz` makes of a loaded range: one sheet, copies each
// drawn with its own seed, versions of the same questions in other orders
// with other options, or one sheet per learner asking the learner's weak
// pairs first. Each sheet is its questions, its texts (the seed in the
// corner) and the name of its print job.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/documents/sheet_labels.h"
#include "cli/documents/worksheet.h"
#include "progress/sheet_order.h"
#include "state/test_record.h"

namespace lexi::cli {

// What every sheet of a set asks.
struct SheetChoice {
  int count = 0;  // questions, at most the loaded pairs
  QuizDirection direction = QuizDirection::kEnglishToSpanish;
  SheetKind kind = SheetKind::kTyped;
  // The language of every text the sets add: the seed, a copy's job, a
  // version's or a learner's title.
  SheetLanguage language = SheetLanguage::kSpanish;
};

struct Sheet {
  std::vector<Question> questions;
  WorksheetTexts texts;
  std::string label;            // its print job's name
  std::vector<int> matchOrder;  // matching: the answers' rows (MatchingOrder)
};

// `texts` hold the title, the date and the note of the seed ("seed 10").
//
// `copies` sheets; copy i (from 0) is drawn with `seed` + i and says so in
// its corner, so `--seed` of one copy makes that copy again alone.
std::vector<Sheet> CopiesOfSheet(const TestRecord& loaded, const SheetChoice& choice,
                                 const WorksheetTexts& texts, std::uint32_t seed, int copies);

// The questions drawn once with `seed`, then asked in each version: the
// first as drawn, each other in an order and with options of its own (drawn
// from the same seed, after the first). Each titled with its letter.
std::vector<Sheet> VersionsOfSheet(const TestRecord& loaded, const SheetChoice& choice,
                                   const WorksheetTexts& texts, std::uint32_t seed,
                                   const std::vector<std::string>& letters);

// One sheet for each learner, headed with the learner's name, asking the
// pairs in the learner's order; the options follow `random`.
std::vector<Sheet> LearnerSheets(const TestRecord& loaded, const SheetChoice& choice,
                                 const WorksheetTexts& texts, RandomGenerator& random,
                                 const std::vector<LearnerOrder>& orders);

// The letters of --versions=A,B: each one letter A to Z (small letters taken
// as capitals), none twice, at least two; an empty list for anything else.
std::vector<std::string> VersionLetters(const std::string& text);

}  // namespace lexi::cli
