#include "import/deck_import.h"

#include "cli/app/translation.h"
#include "decks/deck.h"
#include "import/list_text.h"

namespace lexi::cli {

namespace {

std::string Quoted(const std::string& text) { return "\"" + Printable(text) + "\""; }

std::string NamesShown(const std::vector<decks::Deck>& decks) {
  std::string shown;
  for (const decks::Deck& deck : decks) shown += (shown.empty() ? "" : ", ") + Quoted(deck.name);
  return shown;
}

const decks::Deck* ChosenDeck(const std::vector<decks::Deck>& decks, const ReadingChoice& choice,
                              SourcePairs& result) {
  if (!choice.deck) {
    if (decks.size() == 1) return &decks[0];
    result.checked.refusals.push_back(
        {0, Format(Tr("%zu decks in the package: --deck=NAME picks one of %s"), decks.size(),
                   NamesShown(decks).c_str())});
    return nullptr;
  }
  for (const decks::Deck& deck : decks) {
    if (deck.name == *choice.deck) return &deck;
  }
  for (const decks::Deck& deck : decks) {
    if (AsciiLowerCase(deck.name) == AsciiLowerCase(*choice.deck)) return &deck;
  }
  result.checked.refusals.push_back(
      {0, Format(Tr("no deck %s in the package; its decks: %s"), Quoted(*choice.deck).c_str(),
                 NamesShown(decks).c_str())});
  return nullptr;
}

}  // namespace

void ReadDeckPairs(std::string_view bytes, const ReadingChoice& choice, SourcePairs& result) {
  decks::DeckPackage package;
  try {
    package = decks::ReadDeckPackage(bytes);
  } catch (const decks::DeckError& error) {
    result.checked.refusals.push_back(
        {0, Format(Tr("a flashcard deck that cannot be read: %s"), error.what())});
    return;
  }
  if (package.decks.empty()) {
    result.checked.refusals.push_back({0, Tr("a flashcard deck without cards")});
    return;
  }
  const decks::Deck* deck = ChosenDeck(package.decks, choice, result);
  if (deck == nullptr) return;
  result.deck = deck->name;
  std::vector<TableRow> rows;
  for (std::size_t i = 0; i < deck->notes.size(); ++i) {
    rows.push_back({static_cast<int>(i) + 1, deck->notes[i].fields});
  }
  PairChoice pairs = choice.pairs;
  pairs.html = true;
  if (!pairs.columns) pairs.columns = std::pair{1, 2};
  result.checked = CheckRows(rows, pairs);
  if (package.media) {
    result.checked.warnings.insert(
        result.checked.warnings.begin(),
        {0, Tr("the pictures and sounds of the deck are left out: only its texts are imported")});
  }
}

}  // namespace lexi::cli
