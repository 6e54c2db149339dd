#include "cli/documents/document_output.h"

#include <CLI/CLI.hpp>
#include <algorithm>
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

// A file's folder and name, refused when the name is none ("sub/").
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") {
    throw CommandFailed(
        Format(Tr("%s: cannot be written: %s"), path.c_str(), Tr("not a file name")));
  }
  return {folder, base};
}

struct FileBytes {
  std::string path;
  std::string bytes;
};

[[noreturn]] void CannotWrite(const std::string& path, const ErrorRaised& failure) {
  if (failure.number() == error::kFileExists) Exists(path);
  if (failure.number() == error::kNotAListFile) {
    throw CommandFailed(Format(Tr("%s: cannot be written: %s (only a regular file is replaced; "
                                  "standard output is --to=-)"),
                               path.c_str(), FileErrorText(failure).c_str()));
  }
  throw CommandFailed(
      Format(Tr("%s: cannot be written: %s"), path.c_str(), FileErrorText(failure).c_str()));
}

// Writes each file (of one folder) whole, all of them or none, as lists are
// published: a scratch file of its own beside it (unnamed where the system
// makes them), synced, then put in place: under a free name only by a step
// that fails when the name is taken meanwhile; with `replace` over a regular
// file (where a link points), never over a device, FIFO, socket or folder.
// Every failure leaves no scratch file behind, and takes back a new file
// put in place before it.
void WriteAllWhole(const std::vector<FileBytes>& files, bool replace) {
  const std::string folder = FolderAndName(files.front().path).first;
  for (const FileBytes& file : files) FolderAndName(file.path);
  std::size_t at = 0;
  try {
    ListPublisher publisher(folder, {}, NameMatch::Exact);
    for (; at < files.size(); ++at) {
      publisher.Add(FolderAndName(files[at].path).second, files[at].bytes, replace);
    }
    try {
      publisher.PublishAll();
    } catch (const ErrorRaised&) {
      at = publisher.FailedAt();
      throw;
    }
  } catch (const ErrorRaised& failure) {
    CannotWrite(files[std::min(at, files.size() - 1)].path, failure);
  }
}

// The PDF of `printouts`' documents, one after another, drawn by
// lexivanta-pdf: beside this program (a build folder, or both in
// libexec/lexivanta), else in ../libexec/lexivanta from it.
std::string Render(const OutputChoice& choice, const std::vector<Printout>& printouts) {
  std::vector<documents::Document> documents;
  for (const Printout& printout : printouts) documents.push_back(printout.document);
  return documents::RenderPdfApart(
      documents, documents::ChoosePaper(documents::ReadPaperSettings(choice.paper)),
      ProgramPlaces(documents::kPdfProgramName));
}

std::string PrinterFailureText(const ErrorRaised& failure) {
  switch (failure.number()) {
    case error::kPrinterFault: return Tr("the printer is stopped or reports an error");
    case error::kPrinterIo: return Tr("the job could not be sent");
    default: return Tr("no printer is available");
  }
}

// "REASON (detail)", or the reason alone where the failure has no detail.
std::string PrinterFailureWithDetail(const ErrorRaised& failure) {
  const std::string detail = failure.detail().empty() ? "" : " (" + failure.detail() + ")";
  return PrinterFailureText(failure) + detail;
}

// "cannot print: REASON (detail)": nothing went to the printer.
CommandFailed CannotPrint(const ErrorRaised& failure) {
  return CommandFailed(Format(Tr("cannot print: %s"), PrinterFailureWithDetail(failure).c_str()));
}

void Print(CommandContext& context, const OutputChoice& choice,
           const std::vector<Printout>& printouts) {
  CupsSettings settings;
  settings.destination = choice.printer;
  std::unique_ptr<CupsPrintService> service = OpenCupsPrintService(std::move(settings));
  QueueKind kind = QueueKind::kRaw;
  int printerType = 0;
  try {
    kind = service->CheckDestination();
    if (kind != QueueKind::kDriven) printerType = ReadPrinterType(context.files, 1);
  } catch (const ErrorRaised& failure) {
    throw CannotPrint(failure);
  }
  if (kind == QueueKind::kDriven) {
    // Every PDF is made before the first job goes, so that a document that
    // cannot be made prints nothing.
    std::vector<std::string> pdfs;
    for (const Printout& printout : printouts) pdfs.push_back(Render(choice, {printout}));
    std::size_t next = 0;
    SendPrintJobs(printouts, [&](const Printout& printout) {
      service->NameJob(printout.jobName);
      service->SubmitDocument(pdfs[next++], kPdfFormat);
    });
    return;
  }
  // A printer without a driver cannot print a PDF: it gets its own bytes.
  PrinterPort printer(*service);
  SendPrintJobs(printouts, [&](const Printout& printout) {
    printer.NameJob(printout.jobName);
    printout.printRaw(printer, printerType);
    printer.EndJob();
  });
}

}  // namespace

void AddOutputOptions(CLI::App& command, OutputChoice& choice) {
  CLI::Option* to =
      command
          .add_option("--to", choice.to,
                      Tr("write a PDF file (- for standard output) instead of printing"))
          ->type_name("FILE.pdf")
          ->check(NotEmpty())
          ->take_last();
  command
      .add_option("--printer", choice.printer, Tr("print on QUEUE instead of the default printer"))
      ->type_name("QUEUE")
      ->check(NotEmpty())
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

void AddTypeSizeOption(CLI::App& command, documents::TypeSize& size) {
  command
      .add_option_function<std::string>(
          "--size",
          [&size](const std::string& name) {
            size = name == "large" ? documents::TypeSize::kLarge : documents::TypeSize::kRegular;
          },
          Tr("the type of the PDF: regular (a classroom sheet on a page) or large"))
      ->check(OneOf({"regular", "large"}))
      ->type_name("regular|large")
      ->take_last();
}

void SendPrintJobs(const std::vector<Printout>& printouts,
                   const std::function<void(const Printout&)>& send) {
  for (std::size_t sent = 0; sent < printouts.size(); ++sent) {
    try {
      send(printouts[sent]);
    } catch (const ErrorRaised& failure) {
      if (sent == 0) throw CannotPrint(failure);
      std::string text =
          Format(Tr("cannot print \"%s\": %s"), printouts[sent].jobName.c_str(),
                 PrinterFailureWithDetail(failure).c_str()) +
          "; " +
          Format(TrN("%lu job before it went to the printer",
                     "%lu jobs before it went to the printer", static_cast<unsigned long>(sent)),
                 static_cast<unsigned long>(sent));
      const std::size_t unsent = printouts.size() - sent - 1;
      if (unsent > 0) {
        text +=
            "; " + Format(TrN("%lu job after it was not sent", "%lu jobs after it were not sent",
                              static_cast<unsigned long>(unsent)),
                          static_cast<unsigned long>(unsent));
      }
      throw CommandFailed(text);
    }
  }
}

int DeliverPrintout(CommandContext& context, const OutputChoice& choice, const Printout& printout) {
  return DeliverPrintouts(context, choice, {printout});
}

int DeliverPrintouts(CommandContext& context, const OutputChoice& choice,
                     const std::vector<Printout>& printouts) {
  if (choice.to.empty()) {
    Print(context, choice, printouts);
    return 0;
  }
  KeepRunningPastFileSizeLimit();
  // The printouts of each file, in the order the files first come.
  std::vector<std::pair<std::string, std::vector<Printout>>> byFile;
  for (const Printout& printout : printouts) {
    const std::string& file = printout.file.empty() ? choice.to : printout.file;
    auto place = std::find_if(byFile.begin(), byFile.end(),
                              [&](const auto& entry) { return entry.first == file; });
    if (place == byFile.end()) place = byFile.insert(byFile.end(), {file, {}});
    place->second.push_back(printout);
  }
  if (choice.to == "-") {
    if (byFile.size() != 1) throw CommandFailed(Tr("standard output takes one document"));
    WriteOut(context, Render(choice, byFile.front().second));
    return 0;
  }
  std::vector<FileBytes> files;
  for (const auto& [file, ofFile] : byFile) files.push_back({file, Render(choice, ofFile)});
  WriteAllWhole(files, choice.replace);
  return 0;
}

void WriteDocumentFile(CommandContext& context, const std::string& path, const std::string& pdf,
                       bool replace) {
  if (path == "-") {
    WriteOut(context, pdf);
  } else {
    WriteAllWhole({{path, pdf}}, replace);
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
  const std::tm day = DocumentDay();
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

std::tm DocumentDay() {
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
  return local;
}

}  // namespace lexi::cli
