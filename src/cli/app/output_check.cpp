/*
 * Sends a command's output on and turns a failed stream into a CommandFailed with the system's
 * reason, and words a few texts for messages. The reason travels in errno, so it is cleared before
 * the stream is used and read right after the stream is tested.
 */
#include "cli/app/output_check.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/app/translation.h"

namespace lexi::cli {

namespace {

// A zero means no call left a reason, so the message goes without one.
[[noreturn]] void OutFailed(int failure) {
  if (failure == 0) throw CommandFailed(Tr("standard output: cannot be written"));
  throw CommandFailed(Format(Tr("standard output: cannot be written: %s"),
                             LowerFirst(std::strerror(failure)).c_str()));
}

}  // namespace

void CheckWrittenOut(CommandContext& context) {
  errno = 0;
  context.out.flush();
  if (!context.out) OutFailed(errno);
}

void WriteOut(CommandContext& context, std::string_view bytes) {
  // The reason is the write's own: once the stream has failed, a flush
  // tries nothing more and says nothing.
  errno = 0;
  context.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  context.out.flush();
  if (!context.out) OutFailed(errno);
}

std::string LowerFirst(std::string text) {
  // Only A to Z change; a message starting with any other byte, such as an accented letter in
  // UTF-8, stays as it is.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

void KeepRunningPastFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

std::string NoListsText(const CommandContext& context) {
  return context.folder == "."
             ? Tr("no lists in the current folder (files eslN.DAT)")
             : Format(Tr("no lists in %s (files eslN.DAT)"), context.folder.c_str());
}

}  // namespace lexi::cli
