#include "cli/documents/sheet_set.h"

#include <algorithm>
#include <memory>

#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

// The record as loaded, nothing asked yet: each sheet draws on its own.
std::unique_ptr<TestRecord> Fresh(const TestRecord& loaded) {
  return std::make_unique<TestRecord>(loaded);
}

WorksheetTexts WithSeed(WorksheetTexts texts, std::uint32_t seed) {
  texts.footerNote = Format(texts.labels.seed.c_str(), seed);
  return texts;
}

}  // namespace

std::vector<Sheet> CopiesOfSheet(const TestRecord& loaded, const SheetChoice& choice,
                                 const WorksheetTexts& texts, std::uint32_t seed, int copies) {
  std::vector<Sheet> sheets;
  for (int copy = 0; copy < copies; ++copy) {
    const std::uint32_t copySeed = seed + static_cast<std::uint32_t>(copy);
    RandomGenerator random;
    random.Seed(copySeed);
    auto record = Fresh(loaded);
    std::string label =
        copies == 1 ? texts.title
                    : Format(Tr("%s (copy %d of %d)"), texts.title.c_str(), copy + 1, copies);
    sheets.push_back(
        {DrawWorksheet(*record, random, choice.count, choice.direction, choice.multipleChoice),
         WithSeed(texts, copySeed), std::move(label)});
  }
  return sheets;
}

std::vector<Sheet> VersionsOfSheet(const TestRecord& loaded, const SheetChoice& choice,
                                   const WorksheetTexts& texts, std::uint32_t seed,
                                   const std::vector<std::string>& letters) {
  RandomGenerator random;
  random.Seed(seed);
  auto record = Fresh(loaded);
  const std::vector<Question> drawn =
      DrawWorksheet(*record, random, choice.count, choice.direction, choice.multipleChoice);
  std::vector<Sheet> sheets;
  for (const std::string& letter : letters) {
    WorksheetTexts versionTexts = texts;
    versionTexts.title = Format(Tr("%s (version %s)"), texts.title.c_str(), letter.c_str());
    std::vector<Question> questions =
        sheets.empty() ? drawn : ReorderedQuestions(*record, random, drawn);
    sheets.push_back({std::move(questions), versionTexts, versionTexts.title});
  }
  return sheets;
}

std::vector<Sheet> LearnerSheets(const TestRecord& loaded, const SheetChoice& choice,
                                 const WorksheetTexts& texts, RandomGenerator& random,
                                 const std::vector<LearnerOrder>& orders) {
  std::vector<Sheet> sheets;
  for (const LearnerOrder& order : orders) {
    auto record = Fresh(loaded);
    WorksheetTexts learnerTexts = texts;
    learnerTexts.title = Format(Tr("%s: %s"), order.learner.c_str(), texts.title.c_str());
    sheets.push_back({AskInOrder(*record, random, order.slots, choice.count, choice.direction,
                                 choice.multipleChoice),
                      learnerTexts, learnerTexts.title});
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
    if (item.size() != 1 || !letter) return {};
    const std::string capital(1, c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
    if (std::find(letters.begin(), letters.end(), capital) != letters.end()) return {};
    letters.push_back(capital);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (letters.size() < 2) return {};
  return letters;
}

}  // namespace lexi::cli
