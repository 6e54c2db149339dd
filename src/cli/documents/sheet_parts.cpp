#include "cli/documents/sheet_parts.h"

namespace lexi::cli {

KeyPlacement KeyPlacementNamed(const std::string& name) {
  if (name == "none") return KeyPlacement::kNone;
  if (name == "only") return KeyPlacement::kOnly;
  if (name == "end") return KeyPlacement::kEnd;
  return KeyPlacement::kSeparate;
}

SheetParts SplitWorksheet(const documents::Document& worksheet) {
  SheetParts parts{worksheet, worksheet};
  parts.student.sections.clear();
  parts.key.sections.clear();
  if (worksheet.sections.empty()) return parts;
  parts.student.sections.assign(worksheet.sections.begin(), worksheet.sections.end() - 1);
  parts.key.sections.push_back(worksheet.sections.back());
  // The key's first page is its document's first.
  parts.key.sections.front().startsPage = false;
  return parts;
}

documents::Document WithKeyAtTheEnd(const SheetParts& parts) {
  return documents::WithPartOnOddPages(parts.student, parts.key);
}

std::string KeyFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot that starts the name (".hoja") or comes before the last slash
  // starts no extension.
  if (dot == std::string::npos || dot <= baseStart) return path + "-key";
  return path.substr(0, dot) + "-key" + path.substr(dot);
}

}  // namespace lexi::cli
