#pragma once
// How a worksheet's answer key travels with the learner's pages (--key): as
// a document of its own, left out, alone, or at the end of the sheet.

#include <string>

namespace lexi::cli {

enum class KeyPlacement {
  kSeparate,  // a job (or a file) of its own
  kNone,      // the learner's pages only
  kOnly,      // the key only
  kEnd,       // after the learner's pages, on pages of its own
};

// The names --key takes ("separate", "none", "only", "end").
KeyPlacement KeyPlacementNamed(const std::string& name);

// The name of the file that takes the key beside `path`: "-key" before the
// extension ("hoja.pdf": "hoja-key.pdf"; "hoja": "hoja-key").
std::string KeyFileName(const std::string& path);

}  // namespace lexi::cli
