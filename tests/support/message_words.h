#pragma once
// The command line's words as the tests check them: po/GLOSSARY (one
// Spanish word per notion, the placeholders of the help), po/es.po, and
// whole words found in a text.

#include <string>
#include <string_view>
#include <vector>

namespace lexi::testing {

// A file of the source tree (LEXI_SOURCE_DIR), whole.
std::string SourceFile(const std::string& relative);

// The lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text);

struct GlossaryTerm {
  std::vector<std::string> english;  // "left out, skipped": both
  std::string spanish;
  std::vector<std::string> rejected;
  int line = 0;
};

struct Placeholder {
  std::string english;
  std::string spanish;
};

struct Glossary {
  std::vector<GlossaryTerm> terms;
  std::vector<Placeholder> placeholders;
};

// The two tables of po/GLOSSARY: the rows under the heading that starts
// with "English" after a paragraph starting "Terms:", and after one starting
// "Placeholders:". Columns are two blanks or more apart.
Glossary ReadGlossary(const std::string& text);

// One entry of a catalogue: its English text(s) and their translations.
struct PoEntry {
  std::string msgid;
  std::string msgidPlural;
  std::vector<std::string> msgstrs;
  int line = 0;  // of its msgid
};

// The entries of a .po file (not its header, nor obsolete ones), texts with
// their C escapes resolved.
std::vector<PoEntry> ReadCatalogue(const std::string& text);

// Whether `text` holds `word` as a whole word: no letter (ASCII, or any
// byte of a multibyte UTF-8 letter) right before or after it. With
// `anyCase`, ASCII letters match in either case; with `plural`, an "s" or
// "es" may follow it.
bool HoldsWord(std::string_view text, std::string_view word, bool anyCase, bool plural);

// `text` with every whole-word occurrence of `word` (case-sensitive) made
// blanks, so that a shorter word is not found inside it afterwards.
std::string WithoutWord(std::string text, std::string_view word);

}  // namespace lexi::testing
