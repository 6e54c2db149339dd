#include "cli/documents/document_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>

#include "cli/app/translation.h"
#include "cli/documents/offscreen_terminal.h"
#include "shell/commands_program.h"
#include "console/clock.h"
#include "console/errors.h"
#include "documents/paper.h"
#include "documents/pdf_program.h"
#include "files/folder_calls.h"
#include "printer/cups_print_service.h"
#include "shell/program.h"
#include "shell/start_up.h"

namespace lexi::cli {

namespace {

constexpr const char* kPdfFormat = "application/pdf";

[[noreturn]] void FileFailed(const std::string& path, int errnoValue) {
  throw CommandFailed(Format(Tr("%s: cannot be written: %s"), path.c_str(),
                             std::strerror(errnoValue)));
}

// Writes `bytes` to a scratch file beside `path` and puts it in place only
// when it is complete and on disk: renamed over an existing file with
// `replace`, linked in (failing when the name is taken) without.
void WriteWhole(const std::string& path, const std::string& bytes, bool replace) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!replace && access(path.c_str(), F_OK) == 0) {
    throw CommandFailed(Format(Tr("%s exists; add --replace to replace it"), path.c_str()));
  }
  std::string scratch = folder + "/." + base + ".XXXXXX";
  const int fd = mkstemp(scratch.data());
  if (fd < 0) FileFailed(path, errno);
  const mode_t mask = umask(0);
  umask(mask);
  int failure = fchmod(fd, 0666 & ~mask) != 0 ? errno : 0;
  if (failure == 0) failure = folder_calls::WriteAll(fd, bytes);
  if (failure == 0) failure = folder_calls::SyncToDisk(fd, false);
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0) {
    const int placed = replace ? rename(scratch.c_str(), path.c_str())
                               : link(scratch.c_str(), path.c_str());
    if (placed != 0) failure = errno;
  }
  if (failure != 0 || !replace) unlink(scratch.c_str());
  if (failure == EEXIST) {
    throw CommandFailed(Format(Tr("%s exists; add --replace to replace it"), path.c_str()));
  }
  if (failure != 0) FileFailed(path, failure);
}

// The PDF, drawn by lexivanta-pdf: beside this program (a build folder, or
// both in libexec/lexivanta), else in ../libexec/lexivanta from it.
std::string Render(const OutputChoice& choice, const Printout& printout) {
  const std::string folder = OwnFolder();
  const std::string program = documents::kPdfProgramName;
  return documents::RenderPdfApart(
      printout.document, documents::ChoosePaper(documents::ReadPaperSettings(choice.paper)),
      {folder + program, folder + "../libexec/lexivanta/" + program});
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
    OffscreenTerminal terminal;
    SystemClock clock;
    Program program(terminal, context.files, *service, clock);
    ReadPrinterSettings(program);
    program.printer.NameJob(printout.jobName);
    printout.printRaw(program);
  } catch (const ErrorRaised& failure) {
    const std::string detail = failure.detail().empty() ? "" : " (" + failure.detail() + ")";
    throw CommandFailed(Format(Tr("cannot print: %s"), PrinterFailureText(failure).c_str()) +
                        detail);
  }
}

}  // namespace

void AddOutputOptions(CLI::App& command, OutputChoice& choice) {
  CLI::Option* to = command.add_option("--to", choice.to, Tr("write a PDF file (- for standard output) instead of printing"))
                        ->type_name("FILE.pdf")
                        ->take_last();
  command.add_option("--printer", choice.printer, Tr("print on QUEUE instead of the default printer"))
      ->type_name("QUEUE")
      ->take_last()
      ->excludes(to);
  command.add_flag("--replace", choice.replace, Tr("replace an existing file"));
  command.add_option("--paper", choice.paper, Tr("paper size of the PDF (default: PAPERSIZE, /etc/papersize, the locale)"))
      ->check(CLI::IsMember({"a4", "letter"}).description(""))
      ->type_name("a4|letter")
      ->take_last();
}

int DeliverPrintout(CommandContext& context, const OutputChoice& choice, const Printout& printout) {
  if (choice.to.empty()) {
    Print(context, choice, printout);
    return 0;
  }
  const std::string pdf = Render(choice, printout);
  if (choice.to == "-") {
    context.out << pdf;
  } else {
    WriteWhole(PathInFolder(context, choice.to), pdf, choice.replace);
  }
  return 0;
}

CommandFailed ListReadingFailed(const CommandContext& context, const std::string& label,
                                const ErrorRaised& failure) {
  if (failure.number() == error::kFileNotFound) {
    return CommandFailed(Format(Tr("%s: no such list in %s"), label.c_str(),
                                context.folder == "." ? Tr("the current folder")
                                                      : context.folder.c_str()));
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
