#include "lists/list_file.h"

#include "console/cp437.h"
#include "files/files.h"
#include "lists/file_menu.h"
#include "results/score.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/screen_kit.h"
#include "state/word_table.h"

namespace lexi {

std::string ListFileNameFromText(std::string_view listNumberText) {
  return std::string(kListNamePrefix) + std::string(listNumberText.substr(0, 3)) +
         std::string(kListNameExtension);
}

std::string ListFileNameForNumber(long number) {
  return std::string(kListNamePrefix) + std::to_string(number < 0 ? -number : number) +
         std::string(kListNameExtension);
}

std::optional<WordPair> ReadPair(WorkingFolder& files, int fileNumber, std::string* unpaired) {
  if (files.AtEnd(fileNumber)) return std::nullopt;
  WordPair pair;
  pair.english = files.ReadField(fileNumber);
  if (files.AtEnd(fileNumber)) {
    if (unpaired != nullptr) *unpaired = std::move(pair.english);
    return std::nullopt;
  }
  pair.spanish = files.ReadField(fileNumber);
  return pair;
}

std::string RecordText(std::string_view text) {
  // The reader ends a bare field at a comma or a line end, and reads a field
  // opening with a double quote up to the next one.
  if (text.find_first_of(",\r\n") == std::string_view::npos) return std::string(text);
  return "\"" + std::string(text) + "\"";
}

void AppendRecord(WorkingFolder& files, int fileNumber, std::string_view english,
                  std::string_view spanish) {
  std::string record = files.AppendSeparator(fileNumber);
  record.append(RecordText(english)).append(",").append(RecordText(spanish)).append(",");
  files.Write(fileNumber, record);
}

void TooManyPairsPanel(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 10, 14, 10, 67);
  grid.SetColour(Colour::White, Colour::Blue);
  WriteAt(grid, 12, 17, "No puede meter más de 200 palabras a una vez."_cp);
  grid.Locate(24, 22, false);
  grid.SetColour(Colour::Black, Colour::Cyan);
  grid.WriteLine("Empuje <Enter> para regresar al menú."_cp);
  UsePanelTextColour(p);
  WaitEnterOrEsc(p);
}

void LoadInterruptCheck(Program& p) {
  std::optional<Key> k = p.PollKey();
  if (k && *k == kEscKey) {
    p.files.CloseAll();
    p.files.Unlock();
    throw ScreenJump{TestMenu};
  }
}

// The tables hold 200 pairs: a longer list is not loaded at all, so that
// changing it can never write back a list cut short.
static void RefuseLongList(Program& p) {
  p.files.CloseAll();
  p.lists.ListCount = kMaxPairs;
  TooManyPairsPanel(p);
  throw ScreenJump{FileMenu};
}

void LoadList(Program& p, ListUse use) {
  Grid& grid = p.screen;
  ListsState& lists = p.lists;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 10, 12, 30, 53);
  UsePanelTextColour(p);
  grid.Locate(11, 35, false);
  grid.WriteLine("cargando...");
  p.Present();  // the loading panel is seen before the file is read
  lists.ListFileName = ListFileNameFromText(lists.ListNumberText);
  if (use == ListUse::Change) p.files.Lock(lists.ListFileName);
  p.files.Open(kListFile, lists.ListFileName, FileMode::Input);
  int n = 0;
  while (std::optional<WordPair> pair = ReadPair(p.files, kListFile)) {
    if (n == kMaxPairs) RefuseLongList(p);
    ++n;
    lists.ListEnglish.At(n) = std::move(pair->english);
    lists.ListSpanish.At(n) = std::move(pair->spanish);
    LoadInterruptCheck(p);
    grid.Locate(11, 46, false);
    grid.WriteNumber(n);
    grid.LineEnd();
  }
  p.files.CloseAll();
  lists.ListCount = n;
}

}  // namespace lexi
