/*
 * Makes one catalogue entry for each list file of a folder, with its pair count and the problems
 * found in it. Catalogue picks the names, EntryOf reads each file pair by pair into a
 * ProblemTally, and once the entries are sorted they are compared with each other for names that
 * clash. A file whose reading raises ErrorRaised still gets an entry that says so, and the rest go
 * on. A tally has to receive the pairs before Problems is asked, which also needs the summary that
 * the reading returns.
 */
#include "cli/app/list_catalogue.h"

#include <algorithm>
#include <string>

#include "cli/app/output_check.h"
#include "cli/app/translation.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "console/text_number.h"
#include "console/utf8.h"
#include "files/files.h"
#include "files/folder_listing.h"
#include "import/list_text.h"
#include "state/word_table.h"

namespace lexi::cli {

namespace {

// A folder without lists is reported by List as a file not found; here that becomes an empty
// result. Any other error goes on to the caller of Catalogue.
std::vector<std::string> ListNamesInFolder(WorkingFolder& files) {
  try {
    return files.List(kListNamePattern).names;
  } catch (const ErrorRaised& failure) {
    if (failure.number() == error::kFileNotFound) return {};  // no list at all
    throw;
  }
}

// A text of exactly kLongestText bytes is not yet long.
bool IsLongText(const WordPair& pair) {
  return pair.english.size() > kLongestText || pair.spanish.size() > kLongestText;
}

std::string UntypableOf(const WordPair& pair) {
  return UntypableCharacters(PairSide::English, pair.english) +
         UntypableCharacters(PairSide::Spanish, pair.spanish);
}

// The characters of `more` not yet in `seen`, appended.
void AddNewCharacters(std::string& seen, const std::string& more) {
  // Goes by whole UTF-8 characters, as a cut inside one would leave broken bytes. With "ñé" seen,
  // "éü" adds only "ü".
  for (std::size_t at = 0; at < more.size();) {
    const std::size_t end = utf8::CharacterEnd(more, at);
    const std::string character = more.substr(at, end - at);
    if (seen.find(character) == std::string::npos) seen += character;
    at = end;
  }
}

std::string Quoted(const std::string& cp437) { return "\"" + Printable(Cp437ToUtf8(cp437)) + "\""; }

// Names that differ only in letter case: the program finds one of them only.
void NoteCaseTwins(std::vector<CatalogueEntry>& entries) {
  for (CatalogueEntry& entry : entries) {
    // Each two entries meet in both orders, so esl7.DAT and ESL7.DAT each get a note naming the
    // other.
    for (const CatalogueEntry& other : entries) {
      if (&other != &entry && other.diskName != entry.diskName &&
          AsciiLowerCase(other.diskName) == AsciiLowerCase(entry.diskName)) {
        entry.problems.push_back(
            Format(Tr("name differs only in case from %s"), other.diskName.c_str()));
      }
    }
  }
}

// The tests name a list by its plain digits: they never read esl007.DAT or
// esl5a.DAT.
void NoteUntestedName(CatalogueEntry& entry) {
  if (std::optional<std::string> note = UntestedNameNote(entry.numberText)) {
    entry.problems.push_back(std::move(*note));
  }
}

CatalogueEntry EntryOf(WorkingFolder& files, const std::string& diskName, std::string numberText) {
  CatalogueEntry entry;
  // Must come before the move on the next line, which empties `numberText`.
  entry.number = TextToNumber(numberText);
  entry.numberText = std::move(numberText);
  entry.diskName = diskName;
  try {
    ProblemTally tally;
    const ListSummary summary = ReadEachPair(
        files, diskName, [&](long number, const WordPair& pair) { tally.Add(number, pair); });
    entry.pairs = summary.pairs;
    entry.problems = tally.Problems(summary);
  } catch (const ErrorRaised& failure) {
    // -1 is a count that is not known, as against 0 for an empty list. What the tally had gathered
    // before the failure is dropped with it.
    entry.pairs = -1;
    entry.problems.push_back(
        Format(Tr("cannot be read: %s"), LowerFirst(FileErrorText(failure)).c_str()));
  }
  // Placed after the reading because the assignment of the tally's problems would overwrite an
  // earlier note; here it also reaches a file that could not be read.
  NoteUntestedName(entry);
  return entry;
}

}  // namespace

// A pair can count in both tallies. The characters are gathered once for the whole list, while the
// numbers tell which pairs hold them.
void ProblemTally::Add(long number, const WordPair& pair) {
  if (IsLongText(pair)) longTexts_.Add(number);
  const std::string characters = UntypableOf(pair);
  if (characters.empty()) return;
  untypable_.Add(number);
  AddNewCharacters(untypableCharacters_, characters);
}

std::vector<std::string> ProblemTally::Problems(const ListSummary& summary) const {
  std::vector<std::string> problems;
  // Exactly kMaxPairs is still accepted. The 200 here and the 32 below are written out in the
  // messages and do not follow the constants.
  if (summary.pairs > kMaxPairs) {
    problems.push_back(Tr("more than 200 pairs: the program will not load it"));
  }
  if (summary.unpaired) {
    problems.push_back(Format(Tr("unpaired last field %s: the program drops it"),
                              Quoted(*summary.unpaired).c_str()));
  }
  if (!longTexts_.empty()) {
    problems.push_back(
        Format(Tr("text longer than 32 characters in %s"), longTexts_.Text().c_str()));
  }
  if (!untypable_.empty()) {
    problems.push_back(Format(Tr("characters the entry editor cannot type (%s) in %s"),
                              SeparatedCharacters(Printable(untypableCharacters_)).c_str(),
                              untypable_.Text().c_str()));
  }
  return problems;
}

std::vector<CatalogueEntry> Catalogue(WorkingFolder& files) {
  std::vector<CatalogueEntry> entries;
  for (const std::string& name : ListNamesInFolder(files)) {
    // A name that fits the pattern but yields no list number is left out.
    if (std::optional<std::string> numberText = ListNumberTextOfName(name)) {
      entries.push_back(EntryOf(files, name, std::move(*numberText)));
    }
  }
  // The order of the list directory (F1); names alike but for case by bytes.
  std::sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
    // The test only tells whether one name comes before another, so it is asked both ways; two
    // refusals mean a tie. std::sort does not keep the order of equals, and the byte comparison
    // settles it: ESL7.DAT before esl7.DAT.
    if (ComesBeforeInNumberOrder(a.diskName, b.diskName)) return true;
    if (ComesBeforeInNumberOrder(b.diskName, a.diskName)) return false;
    return a.diskName < b.diskName;
  });
  // Needs the complete set of entries; after the sort, the notes of several twins also follow the
  // catalogue's order.
  NoteCaseTwins(entries);
  return entries;
}

}  // namespace lexi::cli
