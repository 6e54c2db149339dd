#pragma once
// A worksheet's two parts, the learner's pages and the answer key, and how
// the key travels with them (--key): as a document of its own, left out,
// alone, or at the end of the sheet.

#include <string>

#include "documents/document.h"

namespace lexi::cli {

enum class KeyPlacement {
  kSeparate,  // a job (or a file) of its own
  kNone,      // the learner's pages only
  kOnly,      // the key only
  kEnd,       // after the learner's pages, on pages of its own
};

// The names --key takes, in the order of KeyPlacement.
KeyPlacement KeyPlacementNamed(const std::string& name);

struct SheetParts {
  documents::Document student;  // title, name line, questions; numbered alone
  documents::Document key;      // the key under the same title and note
};

// The parts of a worksheet whose last section is its key.
SheetParts SplitWorksheet(const documents::Document& worksheet);

// The sheet with the key after the learner's pages, on pages of its own
// that begin on an odd page (never on the back of a learner's page) and are
// numbered apart.
documents::Document WithKeyAtTheEnd(const SheetParts& parts);

// The name of the file that takes the key beside `path`: "-key" before the
// extension ("hoja.pdf": "hoja-key.pdf"; "hoja": "hoja-key").
std::string KeyFileName(const std::string& path);

}  // namespace lexi::cli
