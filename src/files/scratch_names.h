#pragma once
// The names of scratch files, ".lexivanta-HOST-PID-N.tmp": the machine and
// the process that made one, so that a folder shared by several machines is
// cleared only of what is surely litter. A program can tell whether a
// process of its own machine still runs, never one of another machine.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::scratch_names {

// A scratch file is litter after this long, whoever made it.
inline constexpr std::time_t kAbandonedAfterSeconds = 24 * 60 * 60;

// This machine's name as it goes into a scratch name: letters, digits, '-'
// and '.', anything else as '_', at most 64 characters.
const std::string& ThisHost();

std::string ScratchName(std::string_view host, long pid, unsigned counter);
bool IsScratchName(std::string_view name);

struct Maker {
  std::string host;  // empty for a name of the older form ".lexivanta-PID-N.tmp"
  long pid = 0;
};
// Who made a scratch file, from its name; nothing when the name does not say.
std::optional<Maker> MakerOf(std::string_view name);

// Whether a scratch file may be removed: older than a day, or made on this
// machine (or with the older form, which only one machine wrote) by a process
// that has ended. `processGone` is asked only about this machine's processes.
bool IsLitter(std::string_view name, std::time_t modified, std::time_t now,
              bool (*processGone)(long pid));

// True when no process of that number runs on this machine.
bool ProcessGone(long pid);

}  // namespace lexi::scratch_names
