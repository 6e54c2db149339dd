#pragma once
// A workbook given to import: the sheet chosen (the first, or --sheet by
// name or number), its rows checked as any table's are.

#include "import/import_reading.h"
#include "workbooks/books_program.h"
#include "workbooks/workbook.h"

namespace lexi::cli {

// Fills `result` from the workbook's sheet: its pairs, or the refusal of a
// workbook that cannot be read or has no such sheet (naming the sheets it
// has). A workbook of several sheets says which was read; titles merged
// across columns are left out with a warning.
void ReadWorkbookPairs(workbooks::BooksProgram& books, workbooks::WorkbookKind kind,
                       const ReadingChoice& choice, SourcePairs& result);

}  // namespace lexi::cli
