#include "cli/app/output_check.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/app/translation.h"

namespace lexi::cli {

void CheckWrittenOut(CommandContext& context) {
  errno = 0;
  context.out.flush();
  if (context.out) return;
  const int failure = errno;
  if (failure == 0) throw CommandFailed(Tr("standard output: cannot be written"));
  throw CommandFailed(Format(Tr("standard output: cannot be written: %s"),
                             LowerFirst(std::strerror(failure)).c_str()));
}

std::string LowerFirst(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

void KeepRunningPastFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

std::string NoListsText(const CommandContext& context) {
  return context.folder == "." ? Tr("no lists in the current folder (files eslN.DAT)")
                               : Format(Tr("no lists in %s (files eslN.DAT)"), context.folder.c_str());
}

}  // namespace lexi::cli
