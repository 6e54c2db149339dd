#include "cli/documents/sheet_parts.h"

namespace lexi::cli {

KeyPlacement KeyPlacementNamed(const std::string& name) {
  if (name == "none") return KeyPlacement::kNone;
  if (name == "only") return KeyPlacement::kOnly;
  if (name == "end") return KeyPlacement::kEnd;
  return KeyPlacement::kSeparate;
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
