/*
 * Replaces typographic characters, line breaks and four accented capitals by plain forms, and
 * words the messages about them and about characters a list cannot hold. FoldTypographic looks up
 * each decoded character in kFoldings and collects the kinds it met; FoldedKindText later turns
 * such a kind into a sentence. CharacterName works apart from the folding, from its own table of
 * names.
 */
#include "import/typographic.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "import/list_text.h"
#include "cli/app/translation.h"
#include "console/cp437.h"
#include "console/utf8.h"

namespace lexi::cli {

namespace {

// Several codes may share one kind, so a text with both ’ and ‘ leads to one Apostrophe entry. The
// plain form may be longer than one character, as for the ellipsis.
struct Folding {
  char32_t code;
  const char* plain;
  FoldedKind kind;
};

// The capitals are here because CP437 lacks Á, Í, Ó and Ú; it does have É, which therefore needs
// no folding. The codes are distinct, so the order of the rows does not matter.
constexpr std::array<Folding, 23> kFoldings = {{
    {U'\u2019', "'", FoldedKind::Apostrophe},   {U'\u2018', "'", FoldedKind::Apostrophe},
    {U'\u201A', "'", FoldedKind::Apostrophe},   {U'\u2032', "'", FoldedKind::Apostrophe},
    {U'\u201C', "\"", FoldedKind::DoubleQuote}, {U'\u201D', "\"", FoldedKind::DoubleQuote},
    {U'\u201E', "\"", FoldedKind::DoubleQuote}, {U'\u2033', "\"", FoldedKind::DoubleQuote},
    {U'\u2013', "-", FoldedKind::Dash},         {U'\u2014', "-", FoldedKind::Dash},
    {U'\u2012', "-", FoldedKind::Dash},         {U'\u2212', "-", FoldedKind::Dash},
    {U'\u2026', "...", FoldedKind::Ellipsis},   {U'\u00A0', " ", FoldedKind::NoBreakSpace},
    {U'\u202F', " ", FoldedKind::NoBreakSpace}, {U'\u2009', " ", FoldedKind::NoBreakSpace},
    {U'\u2007', " ", FoldedKind::NoBreakSpace}, {U'\n', " ", FoldedKind::LineBreak},
    {U'\r', " ", FoldedKind::LineBreak},        {U'\u00C1', "A", FoldedKind::CapitalA},
    {U'\u00CD', "I", FoldedKind::CapitalI},     {U'\u00D3', "O", FoldedKind::CapitalO},
    {U'\u00DA', "U", FoldedKind::CapitalU},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// character is kept.
const Folding* FoldingOf(char32_t code) {
  for (const Folding& folding : kFoldings) {
    if (folding.code == code) return &folding;
  }
  return nullptr;
}

// Marks a text for translation where it is defined; Tr translates it when shown.
#define N_(text) text

// A name holds at most one %s, the place of the character itself. CharacterName passes a single
// argument to such a name, so a second %s would read one that is not there.
struct Named {
  char32_t code;
  const char* name;  // translated when shown
};

// The characters a teacher's file most often holds that CP437 lacks.
constexpr std::array<Named, 32> kNames = {{
    {U'\u20AC', N_("the euro sign")},
    {U'\u00C1', N_("the letter %s (A with an acute accent)")},
    {U'\u00CD', N_("the letter %s (I with an acute accent)")},
    {U'\u00D3', N_("the letter %s (O with an acute accent)")},
    {U'\u00DA', N_("the letter %s (U with an acute accent)")},
    {U'\u00C0', N_("the letter %s (A with a grave accent)")},
    {U'\u00C8', N_("the letter %s (E with a grave accent)")},
    {U'\u00CC', N_("the letter %s (I with a grave accent)")},
    {U'\u00D2', N_("the letter %s (O with a grave accent)")},
    {U'\u00D9', N_("the letter %s (U with a grave accent)")},
    {U'\u00E3', N_("the letter %s (a with a tilde)")},
    {U'\u00F5', N_("the letter %s (o with a tilde)")},
    {U'\u00C3', N_("the letter %s (A with a tilde)")},
    {U'\u00D5', N_("the letter %s (O with a tilde)")},
    {U'\u00DC', N_("the letter %s (U with a diaeresis)")},
    {U'\u0153', N_("the ligature %s (o and e)")},
    {U'\u0152', N_("the ligature %s (O and E)")},
    {U'\u0161', N_("the letter %s (s with a caron)")},
    {U'\u017E', N_("the letter %s (z with a caron)")},
    {U'\u2022', N_("the bullet")},
    {U'\u2122', N_("the trade mark sign")},
    {U'\u00AE', N_("the registered sign")},
    {U'\u00A9', N_("the copyright sign")},
    {U'\u00B4', N_("the acute accent on its own")},
    {U'\u02DC', N_("the small tilde on its own")},
    {U'\u2030', N_("the per mille sign")},
    {U'\u2020', N_("the dagger")},
    {U'\u00BA', N_("the masculine ordinal indicator")},
    {U'\u00B3', N_("the superscript three")},
    {U'\u00B9', N_("the superscript one")},
    {U'\u00D7', N_("the multiplication sign")},
    {U'\u00A4', N_("the currency sign")},
}};

// Pads to four hex digits: 9 becomes U+0009. Even eight digits with the prefix and the closing
// zero take 11 of the 16 bytes.
std::string CodeText(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string CapitalText(const char* capital, const char* plain) {
  return Format(Tr("the capital %s, which a list cannot hold, was written as %s"), capital, plain);
}

}  // namespace

// kinds is added to and not cleared, so one vector can gather the kinds of many texts, in the
// order they are first met.
std::string FoldTypographic(std::string_view utf8, std::vector<FoldedKind>& kinds) {
  std::string folded;
  for (std::size_t at = 0; at < utf8.size();) {
    // Without a decoded character the step is one byte, which is copied unchanged, and decoding
    // starts again at the next byte. For CR LF the decoded character is the CR, but the step is 2,
    // so "a\r\nb" becomes "a b" with one blank.
    const std::optional<utf8::Decoded> decoded = utf8::DecodeAt(utf8, at);
    // CR LF is one line break.
    const std::size_t length = utf8.substr(at, 2) == "\r\n" ? 2 : decoded ? decoded->length : 1;
    const Folding* folding = decoded ? FoldingOf(decoded->code) : nullptr;
    if (folding == nullptr) {
      folded.append(utf8.substr(at, length));
    } else {
      folded += folding->plain;
      if (std::find(kinds.begin(), kinds.end(), folding->kind) == kinds.end()) {
        kinds.push_back(folding->kind);
      }
    }
    at += length;
  }
  return folded;
}

std::string FoldedKindText(FoldedKind kind) {
  switch (kind) {
    case FoldedKind::Apostrophe: return Tr("curly apostrophes (’ ‘) were written as '");
    case FoldedKind::DoubleQuote: return Tr("curly quotation marks (“ ”) were written as \"");
    case FoldedKind::Dash: return Tr("long dashes (– —) were written as -");
    case FoldedKind::Ellipsis: return Tr("the ellipsis (…) was written as ...");
    case FoldedKind::NoBreakSpace: return Tr("non-breaking spaces were written as blanks");
    case FoldedKind::LineBreak: return Tr("line breaks inside a text were written as blanks");
    case FoldedKind::CapitalA: return CapitalText("Á", "A");
    case FoldedKind::CapitalI: return CapitalText("Í", "I");
    case FoldedKind::CapitalO: return CapitalText("Ó", "O");
    case FoldedKind::CapitalU: return CapitalText("Ú", "U");
  }
  // Reached only by a value outside the enumerators; a kind added to kFoldings needs its sentence
  // above.
  return {};
}

std::string CharacterName(char32_t code) {
  std::string character;
  AppendUtf8(character, code);
  for (const Named& named : kNames) {
    // The table comes before the general wording, so a character named there is never shown by its
    // code.
    if (named.code != code) continue;
    const std::string name = Tr(named.name);
    // The test looks at the translated name. A name with %s takes the character inside it; one
    // without has it put after, as in "the euro sign €". A translation that drops its %s thus
    // still shows the character.
    if (name.find("%s") != std::string::npos) return Format(name.c_str(), character.c_str());
    return Format(Tr("%s %s"), name.c_str(), character.c_str());
  }
  // Control characters, from 0 to 31 and from 127 to 159, are shown by code alone, since printing
  // them would show nothing or disturb the terminal: 0x81 gives "the control character U+0081".
  if (code < 32 || code == 127 || (code >= 0x80 && code < 0xA0)) {
    return Format(Tr("the control character %s"), CodeText(code).c_str());
  }
  return Format(Tr("the character %s (%s)"), character.c_str(), CodeText(code).c_str());
}

}  // namespace lexi::cli
