#pragma once
// Where the print and quiz commands send what they make: a PDF file (or
// standard output), or a print queue through the program's print service.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "cli/app/command.h"
#include "documents/document.h"

#include "print_service/printer.h"

namespace lexi {
class ErrorRaised;
}

namespace lexi::cli {

// The options --to, --printer, --replace and --paper, as given.
struct OutputChoice {
  std::string to;       // a PDF file, "-" for standard output; empty: print
  std::string printer;  // the queue; empty: the one the full-screen program uses
  std::string paper;    // a4 or letter; empty: the user's settings
  bool replace = false;
};

void AddOutputOptions(CLI::App& command, OutputChoice& choice);

// --size=regular|large: the type of the PDF (regular unless large is given).
void AddTypeSizeOption(CLI::App& command, documents::TypeSize& size);

// What a command made: the document, the name of its print job, and how it
// is printed on a printer that takes the printer's own bytes (a raw queue),
// through a port on that queue, for the printer type of PRINTER.DTA.
struct Printout {
  documents::Document document;
  std::string jobName;
  std::function<void(PrinterPort& printer, int printerType)> printRaw;
  // The file it is written to with --to; empty: the one --to names.
  std::string file;
};

// The PDF to the file (written whole or not at all; an existing file only
// with --replace) or to standard output; without --to, to the queue: the
// PDF to a queue with a driver, the printer's bytes to a raw or text-only
// one. Exit status 0; failures raise CommandFailed.
int DeliverPrintout(CommandContext& context, const OutputChoice& choice, const Printout& printout);
// Several documents made together (a sheet and its key, a set of sheets),
// delivered as one is: printed as a job each, in order, or written to their
// files, all of them or none; the documents of one file go into one PDF, one
// after another, each numbered on its own and beginning on an odd page.
// Standard output takes the documents of one file.
int DeliverPrintouts(CommandContext& context, const OutputChoice& choice,
                     const std::vector<Printout>& printouts);

// Sends each printout as a print job, in order, through `send`. A failure
// (ErrorRaised) ends the sending and raises CommandFailed: "cannot print:
// REASON" when nothing went out; once a job has gone out, the line names the
// job that could not be printed and says how many went to the printer before
// it and how many after it were not sent (the key of a sheet that was printed).
void SendPrintJobs(const std::vector<Printout>& printouts,
                   const std::function<void(const Printout&)>& send);

// A PDF to the file `path` as DeliverPrintout writes it (whole or not at
// all; an existing file only with `replace`), or to standard output for
// "-". Failures raise CommandFailed.
void WriteDocumentFile(CommandContext& context, const std::string& path, const std::string& pdf,
                       bool replace);

// Why the list `label` ("list 12 (esl12.DAT)") could not be read, for the
// one line on standard error: no such list in the folder, or the file
// service's words.
CommandFailed ListReadingFailed(const CommandContext& context, const std::string& label,
                                const ErrorRaised& failure);

// Today's date as the documents give it (2026-03-14); SOURCE_DATE_EPOCH, when
// set, stands for today, so that a document can be made again the same.
std::string DocumentDate();
// That day, as local time (UTC for SOURCE_DATE_EPOCH).
std::tm DocumentDay();

}  // namespace lexi::cli
