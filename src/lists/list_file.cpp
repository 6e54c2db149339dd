#include "lists/list_file.h"

#include "console/files.h"

namespace lexi {

std::string ListFileNameFromText(std::string_view listNumberText) {
  return "esl" + std::string(listNumberText.substr(0, 3)) + ".DAT";
}

std::string ListFileNameForNumber(long number) {
  return "esl" + std::to_string(number < 0 ? -number : number) + ".DAT";
}

std::optional<WordPair> ReadPair(WorkingFolder& files, int fileNumber) {
  if (files.AtEnd(fileNumber)) return std::nullopt;
  WordPair pair;
  pair.english = files.ReadField(fileNumber);
  if (files.AtEnd(fileNumber)) return std::nullopt;
  pair.spanish = files.ReadField(fileNumber);
  return pair;
}

void AppendRecord(WorkingFolder& files, int fileNumber, std::string_view english,
                  std::string_view spanish) {
  std::string record;
  record.reserve(english.size() + spanish.size() + 2);
  record.append(english).append(",").append(spanish).append(",");
  files.Write(fileNumber, record);
}

}  // namespace lexi
