#include "cli/documents/document_output.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <ctime>
#include <ostream>

#include "cli/app/command_options.h"
#include "cli/app/list_reading.h"
#include "cli/app/output_check.h"
#include "cli/app/translation.h"
#include "console/errors.h"
#include "documents/paper.h"
#include "documents/pdf_program.h"
#include "files/files.h"
#include "files/list_publishing.h"
#include "print_service/cups_print_service.h"
#include "shell/commands_program.h"
#include "start/start_up.h"

namespace lexi::cli {

namespace {

constexpr const char* kPdfFormat = "application/pdf";

[[noreturn]] void Exists(const std::string& path) {
  throw CommandFailed(Format(Tr("%s exists; add --replace to replace it"), path.c_str()));
}

// Writes `bytes` as the file `path`, whole or not at all, as lists are
// published: a scratch file of its own beside it (unnamed where the system
// makes them), synced, then put in place: under a free name only by a step
// that fails when the name is taken meanwhile; with `replace` over a regular
// file (where a link points), never over a device, FIFO, socket or folder.
// Every failure leaves no scratch file behind.
void WriteWhole(const std::string& path, const std::string& bytes, bool replace) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") {
    throw CommandFailed(
        Format(Tr("%s: cannot be written: %s"), path.c_str(), Tr("not a file name")));
  }
  try {
    ListPublisher publisher(folder, {}, NameMatch::Exact);
    publisher.Add(base, bytes, replace);
    publisher.PublishAll();
  } catch (const ErrorRaised& failure) {
    if (failure.number() == error::kFileExists) Exists(path);
    if (failure.number() == error::kNotAListFile) {
      throw CommandFailed(Format(Tr("%s: cannot be written: %s (only a regular file is replaced; "
                                    "standard output is --to=-)"),
                                 path.c_str(), FileErrorText(failure).c_str()));
    }
    throw CommandFailed(
        Format(Tr("%s: cannot be written: %s"), path.c_str(), FileErrorText(failure).c_str()));
  }
}

// The PDF, drawn by lexivanta-pdf.
std::string Render(const OutputChoice& choice, const Printout& printout) {
  return documents::RenderPdfApart(
      printout.document, documents::ChoosePaper(documents::ReadPaperSettings(choice.paper)),
      PdfProgramPaths());
}

std::string PrinterFailureText(const ErrorRaised& failure) {
  switch (failure.number()) {
    case error::kPrinterFault: return Tr("the printer is stopped or reports an error");
    case error::kPrinterIo: return Tr("the job could not be sent");
    default: return Tr("no printer is available");
  }
}

void Print(CommandContext& context, const OutputChoice& choice, const Printout& printout) {
  CupsSettings settings;
  settings.destination = choice.printer;
  std::unique_ptr<CupsPrintService> service = OpenCupsPrintService(std::move(settings));
  try {
    if (service->CheckDestination() == QueueKind::kDriven) {
      service->NameJob(printout.jobName);
      service->SubmitDocument(Render(choice, printout), kPdfFormat);
      return;
    }
    // A printer without a driver cannot print a PDF: it gets its own bytes.
    PrinterPort printer(*service);
    const int printerType = ReadPrinterType(context.files, 1);
    printer.NameJob(printout.jobName);
    printout.printRaw(printer, printerType);
  } catch (const ErrorRaised& failure) {
    const std::string detail = failure.detail().empty() ? "" : " (" + failure.detail() + ")";
    throw CommandFailed(Format(Tr("cannot print: %s"), PrinterFailureText(failure).c_str()) +
                        detail);
  }
}

}  // namespace

void AddOutputOptions(CLI::App& command, OutputChoice& choice) {
  CLI::Option* to =
      command
          .add_option("--to", choice.to,
                      Tr("write a PDF file (- for standard output) instead of printing"))
          ->type_name("FILE.pdf")
          ->take_last();
  command
      .add_option("--printer", choice.printer, Tr("print on QUEUE instead of the default printer"))
      ->type_name("QUEUE")
      ->take_last()
      ->excludes(to);
  command.add_flag("--replace", choice.replace, Tr("replace an existing file"));
  command
      .add_option("--paper", choice.paper,
                  Tr("paper size of the PDF (default: PAPERSIZE, /etc/papersize, the locale)"))
      ->check(OneOf({"a4", "letter"}))
      ->type_name("a4|letter")
      ->take_last();
}

int DeliverPrintout(CommandContext& context, const OutputChoice& choice, const Printout& printout) {
  if (choice.to.empty()) {
    Print(context, choice, printout);
    return 0;
  }
  KeepRunningPastFileSizeLimit();
  const std::string pdf = Render(choice, printout);
  WriteDocumentFile(context, choice.to == "-" ? choice.to : PathInFolder(context, choice.to), pdf,
                    choice.replace);
  return 0;
}

std::vector<std::string> PdfProgramPaths() {
  const std::string folder = OwnFolder();
  const std::string program = documents::kPdfProgramName;
  return {folder + program, folder + "../libexec/lexivanta/" + program};
}

void WriteDocumentFile(CommandContext& context, const std::string& path, const std::string& pdf,
                       bool replace) {
  if (path == "-") {
    WriteOut(context, pdf);
  } else {
    WriteWhole(path, pdf, replace);
  }
}

CommandFailed ListReadingFailed(const CommandContext& context, const std::string& label,
                                const ErrorRaised& failure) {
  if (failure.number() == error::kFileNotFound) {
    return CommandFailed(NoSuchListText(label, context.folder));
  }
  return CommandFailed(label + ": " + FileErrorText(failure));
}

std::string DocumentDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  const long long seconds = epoch != nullptr ? std::strtoll(epoch, &end, 10) : 0;
  if (epoch != nullptr && end != epoch && *end == '\0') {
    now = static_cast<std::time_t>(seconds);
    gmtime_r(&now, &local);  // as reproducible builds read it
  } else {
    localtime_r(&now, &local);
  }
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace lexi::cli
