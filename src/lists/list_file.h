#pragma once
// List files: naming, the record format, and loading one list.

#include <optional>
#include <string>
#include <string_view>

namespace lexi {

class Program;
class WorkingFolder;

// The file number every list task opens its list file as.
inline constexpr int kListFile = 1;

struct WordPair {
  std::string english;
  std::string spanish;
};

// Every list file is named "esl", a list number and ".DAT"; a folder's
// lists are found by the pattern, in any letter case.
inline constexpr std::string_view kListNamePrefix = "esl";
inline constexpr std::string_view kListNameExtension = ".DAT";
inline constexpr std::string_view kListNamePattern = "esl*.dat";

// "esl" + the text as typed at a list-number prompt + ".DAT" (7 -> esl7.DAT,
// 007 -> esl007.DAT, 5a -> esl5a.DAT).
std::string ListFileNameFromText(std::string_view listNumberText);
// "esl" + the plain decimal digits of the number + ".DAT" (the test loader).
std::string ListFileNameForNumber(long number);

// Reads the next pair of an open list file: nothing at the end of the file,
// and nothing for an unpaired last field (a file cut inside a record), which
// is stored in `unpaired` when one is given.
std::optional<WordPair> ReadPair(WorkingFolder& files, int fileNumber,
                                 std::string* unpaired = nullptr);
// Writes one record: English text, ",", Spanish text, ",". A text holding a
// comma or a line end is put in double quotes, so that it reads back as it
// was; a file that ended inside a field (written by hand without the last
// comma) first gets the comma that ends it.
void AppendRecord(WorkingFolder& files, int fileNumber, std::string_view english,
                  std::string_view spanish);
// A text as it is written in a list file (quoted when it must be).
std::string RecordText(std::string_view text);

enum class ListUse {
  Read,    // viewed or printed
  Change,  // written back later: locked against other programs from now
           // until it is replaced, or until the file menu (70 when another
           // program is writing it)
};

// Reads the list named by ListNumberText into ListEnglish/ListSpanish with the
// loading panel and its running count; sets ListFileName and ListCount and
// leaves all files closed. A list of more than 200 pairs is refused: the
// too-many-pairs panel, then the file menu (a ScreenJump).
void LoadList(Program& p, ListUse use = ListUse::Read);
// Polls once: Esc closes all files (and lets go of a list locked for
// changing) and goes to the test menu (a ScreenJump); any other key is
// discarded.
void LoadInterruptCheck(Program& p);

// "No puede meter más de 200 palabras a una vez." with the return line below;
// returns on Enter or Esc.
void TooManyPairsPanel(Program& p);

}  // namespace lexi
