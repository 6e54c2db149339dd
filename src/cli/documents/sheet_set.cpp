/*
 * Turns a loaded record into a list of sheets, as copies, versions or learners' sheets, and parses
 * the version letters. Each of the three makers draws its questions through worksheet.cpp, sets
 * the title or note, and lets SheetOf add the row order of a matching sheet. Drawing marks pairs
 * in the record, so the makers work on copies and leave the loaded one as it was. The order of
 * draws from a generator decides the result: moving one changes what a given seed produces.
 */
#include "cli/documents/sheet_set.h"

#include <algorithm>
#include <memory>

#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

// The record as loaded, nothing asked yet: each sheet draws on its own.
std::unique_ptr<TestRecord> Fresh(const TestRecord& loaded) {
  // MarkAsked writes into the record it is given; with a shared one, the second copy would find
  // pairs already used up.
  return std::make_unique<TestRecord>(loaded);
}

// The sheet of `questions`, its answers' rows drawn after them on a
// matching sheet.
Sheet SheetOf(std::vector<Question> questions, WorksheetTexts texts, std::string label,
              const SheetChoice& choice, RandomGenerator& random) {
  Sheet sheet{std::move(questions), std::move(texts), std::move(label), {}};
  if (choice.kind == SheetKind::kMatching) {
    // Drawn only for this kind, so the other kinds take no extra numbers from the generator.
    sheet.matchOrder = MatchingOrder(static_cast<int>(sheet.questions.size()), random);
  }
  return sheet;
}

bool AsksChoices(const SheetChoice& choice) { return choice.kind == SheetKind::kChoice; }

const SheetWording& Wording(const SheetChoice& choice) { return WordingFor(choice.language); }

WorksheetTexts WithSeed(WorksheetTexts texts, const SheetChoice& choice, std::uint32_t seed) {
  texts.footerNote = Format(Wording(choice).seed.c_str(), seed);
  return texts;
}

}  // namespace

std::vector<Sheet> CopiesOfSheet(const TestRecord& loaded, const SheetChoice& choice,
                                 const WorksheetTexts& texts, std::uint32_t seed, int copies) {
  std::vector<Sheet> sheets;
  for (int copy = 0; copy < copies; ++copy) {
    // With seed 10 and three copies, the seeds are 10, 11 and 12; the unsigned sum wraps round at
    // the top of its range.
    const std::uint32_t copySeed = seed + static_cast<std::uint32_t>(copy);
    RandomGenerator random;
    random.Seed(copySeed);
    auto record = Fresh(loaded);
    std::string label =
        copies == 1 ? texts.title
                    : Format(Wording(choice).copyOf.c_str(), texts.title.c_str(), copy + 1, copies);
    std::vector<Question> questions =
        DrawWorksheet(*record, random, choice.count, choice.direction, AsksChoices(choice));
    sheets.push_back(SheetOf(std::move(questions), WithSeed(texts, choice, copySeed), std::move(label),
                             choice, random));
  }
  return sheets;
}

std::vector<Sheet> VersionsOfSheet(const TestRecord& loaded, const SheetChoice& choice,
                                   const WorksheetTexts& texts, std::uint32_t seed,
                                   const std::vector<std::string>& letters) {
  // One generator serves all versions in turn, so adding a letter at the end leaves the earlier
  // versions unchanged.
  RandomGenerator random;
  random.Seed(seed);
  auto record = Fresh(loaded);
  const std::vector<Question> drawn =
      DrawWorksheet(*record, random, choice.count, choice.direction, AsksChoices(choice));
  std::vector<Sheet> sheets;
  for (const std::string& letter : letters) {
    WorksheetTexts versionTexts = texts;
    versionTexts.title = Format(Wording(choice).version.c_str(), texts.title.c_str(), letter.c_str());
    // An empty list means this is the first version. Later ones start from `drawn` too, not from
    // the version before.
    std::vector<Question> questions =
        sheets.empty() ? drawn : ReorderedQuestions(*record, random, drawn);
    sheets.push_back(SheetOf(std::move(questions), versionTexts, versionTexts.title, choice, random));
  }
  return sheets;
}

std::vector<Sheet> LearnerSheets(const TestRecord& loaded, const SheetChoice& choice,
                                 const WorksheetTexts& texts, RandomGenerator& random,
                                 const std::vector<LearnerOrder>& orders) {
  std::vector<Sheet> sheets;
  for (const LearnerOrder& order : orders) {
    // The copy is fresh for each learner, but `random` runs on, so a learner's options depend on
    // the sheets made before.
    auto record = Fresh(loaded);
    WorksheetTexts learnerTexts = texts;
    learnerTexts.title = Format(Wording(choice).learner.c_str(), order.learner.c_str(),
                               texts.title.c_str());
    std::vector<Question> questions = AskInOrder(*record, random, order.slots, choice.count,
                                                 choice.direction, AsksChoices(choice));
    sheets.push_back(
        SheetOf(std::move(questions), learnerTexts, learnerTexts.title, choice, random));
  }
  return sheets;
}

std::vector<std::string> VersionLetters(const std::string& text) {
  std::vector<std::string> letters;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    const char c = item.empty() ? '\0' : item[0];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // An empty item fails here too, so "A,,B" and "A," give an empty list.
    if (item.size() != 1 || !letter) return {};
    const std::string capital(1, c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
    // Compared after capitalising, so "A,a" counts as a repeat.
    if (std::find(letters.begin(), letters.end(), capital) != letters.end()) return {};
    letters.push_back(capital);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (letters.size() < 2) return {};
  return letters;
}

}  // namespace lexi::cli
