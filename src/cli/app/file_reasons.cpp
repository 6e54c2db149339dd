/*
 * Puts an English failure reason into the user's language by comparing its text. FileServiceReason
 * tries the fixed sentences first, then three patterns that carry a kind, a name or a number, and
 * hands the text back unchanged when none fits. The comparison of fixed words is exact, so a
 * reason worded differently where it is raised stays in English.
 */
#include "cli/app/file_reasons.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/app/translation.h"

// Marks a literal for the message catalogue without translating it. The tables are constants, so
// the lookup waits until Tr is called on the entry found.
#define N_(text) text

namespace lexi::cli {

namespace {

// The file service's reasons (src/files), as it raises them.
constexpr const char* kReasons[] = {
    N_("the file is in use by another program"),
    N_("the file is being changed by another program"),
    N_("the file was changed by another program meanwhile"),
    N_("a link is not written through here"),
    N_("a device is no list file"),
    N_("not a regular file"),
    N_("the file exists"),
};

// The kinds of file that are not a regular one, as it names them.
constexpr const char* kKinds[] = {
    N_("a folder"), N_("a character device"), N_("a block device"),          N_("a FIFO"),
    N_("a socket"), N_("a symbolic link"),    N_("an unknown kind of file"),
};

// Returns the table's own literal, not `text`: a view cut out of a longer reason does not end in a
// null character, which a C string needs.
template <std::size_t n>
const char* Listed(const char* const (&texts)[n], std::string_view text) {
  for (const char* listed : texts) {
    if (text == listed) return listed;
  }
  return nullptr;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "a folder, not a regular file".
std::optional<std::string> NotRegularText(std::string_view reason) {
  constexpr std::string_view kEnd = ", not a regular file";
  if (!EndsWith(reason, kEnd)) return std::nullopt;
  const char* kind = Listed(kKinds, reason.substr(0, reason.size() - kEnd.size()));
  if (kind == nullptr) return std::nullopt;
  return Format(Tr("%s, not a regular file"), Tr(kind));
}

// "NAME is a folder, not a lock file: the list cannot be changed until it
// is removed".
std::optional<std::string> NotALockText(std::string_view reason) {
  constexpr std::string_view kEnd =
      ", not a lock file: the list cannot be changed until it is removed";
  if (!EndsWith(reason, kEnd)) return std::nullopt;
  const std::string_view head = reason.substr(0, reason.size() - kEnd.size());
  // The kind is sought at the end, so whatever stands before it is the name, even if it contains "
  // is " itself. "x.LCK is a folder" loses the tail " is a folder" and leaves "x.LCK".
  for (const char* kind : kKinds) {
    const std::string tail = std::string(" is ") + kind;
    if (!EndsWith(head, tail)) continue;
    const std::string name(head.substr(0, head.size() - tail.size()));
    return Format(Tr("%s is %s, not a lock file: the list cannot be changed until it is removed"),
                  name.c_str(), Tr(kind));
  }
  return std::nullopt;
}

// "a field longer than 4096 bytes".
std::optional<std::string> LongFieldText(const std::string& reason) {
  // sscanf returns 1 as soon as the number is read, even if " bytes" does not follow. `used` is
  // set only after that word, so comparing it with the length refuses other endings and trailing
  // text: "a field longer than 4096 bytes" gives 30, its whole length.
  unsigned long bytes = 0;
  int used = 0;
  if (std::sscanf(reason.c_str(), "a field longer than %lu bytes%n", &bytes, &used) != 1 ||
      static_cast<std::size_t>(used) != reason.size()) {
    return std::nullopt;
  }
  return Format(TrN("a field longer than %lu byte", "a field longer than %lu bytes", bytes), bytes);
}

}  // namespace

std::string FileServiceReason(const std::string& reason) {
  if (const char* listed = Listed(kReasons, reason)) return Tr(listed);
  if (std::optional<std::string> text = NotRegularText(reason)) return *text;
  if (std::optional<std::string> text = NotALockText(reason)) return *text;
  if (std::optional<std::string> text = LongFieldText(reason)) return *text;
  return reason;
}

}  // namespace lexi::cli
