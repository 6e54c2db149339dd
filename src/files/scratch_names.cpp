/*
 * Builds the names of scratch files and reads them back to decide which may be cleared away.
 * ScratchName joins host, process and counter between a fixed prefix and suffix; MakerOf takes
 * them off again from the right. IsLitter goes by age first, then by the maker, and asks its
 * caller's processGone only about a process of this host. ThisHost is worked out once and kept.
 */
#include "files/scratch_names.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace lexi::scratch_names {
namespace {

constexpr std::string_view kPrefix = ".lexivanta-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kLongestHostName = 64;

bool IsDigits(std::string_view text) {
  // Nine digits at most keep the number within a long, so std::stol in TakeLastNumber cannot
  // throw.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

std::string HostForNames() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  std::string host;
  for (const char* c = name; *c != '\0' && host.size() < kLongestHostName; ++c) {
    host += IsHostCharacter(*c) ? *c : '_';
  }
  return host;
}

// Cuts the last "-DIGITS" off `text` and returns the digits.
std::optional<long> TakeLastNumber(std::string_view& text) {
  const std::size_t dash = text.rfind('-');
  if (dash == std::string_view::npos || !IsDigits(text.substr(dash + 1))) return std::nullopt;
  const long number = std::stol(std::string(text.substr(dash + 1)));
  text = text.substr(0, dash);
  return number;
}

}  // namespace

const std::string& ThisHost() {
  static const std::string host = HostForNames();
  return host;
}

std::string ScratchName(std::string_view host, long pid, unsigned counter) {
  return std::string(kPrefix) + std::string(host) + "-" + std::to_string(pid) + "-" +
         std::to_string(counter) + std::string(kSuffix);
}

bool IsScratchName(std::string_view name) {
  return name.size() > kPrefix.size() + kSuffix.size() &&
         name.substr(0, kPrefix.size()) == kPrefix &&
         name.substr(name.size() - kSuffix.size()) == kSuffix;
}

// Numbers come off the end because a host may itself hold dashes: ".lexivanta-box-a-12-3.tmp"
// gives "-box-a-12-3", then counter 3, pid 12 and host "box-a". The older ".lexivanta-12-3.tmp"
// leaves nothing, hence an empty host.
std::optional<Maker> MakerOf(std::string_view name) {
  if (!IsScratchName(name)) return std::nullopt;
  // "-" in front keeps the older form, with no host, parsed the same way.
  std::string_view middle =
      name.substr(kPrefix.size() - 1, name.size() - kPrefix.size() - kSuffix.size() + 1);
  if (!TakeLastNumber(middle)) return std::nullopt;  // the counter
  const std::optional<long> pid = TakeLastNumber(middle);
  if (!pid) return std::nullopt;
  if (!middle.empty()) middle.remove_prefix(1);  // the '-' after the prefix
  return Maker{std::string(middle), *pid};
}

bool IsLitter(std::string_view name, std::time_t modified, std::time_t now,
              bool (*processGone)(long pid)) {
  if (!IsScratchName(name)) return false;
  // Age comes before the maker, so names that MakerOf cannot read are cleared too, once old
  // enough.
  if (now - modified > kAbandonedAfterSeconds) return true;
  const std::optional<Maker> maker = MakerOf(name);
  if (!maker) return false;
  const bool ours = maker->host.empty() || maker->host == ThisHost();
  return ours && maker->pid > 0 && processGone(maker->pid);
}

bool ProcessGone(long pid) {
  if (pid <= 0 || pid > INT_MAX) return true;
  // Signal 0 only probes. Failing with EPERM means the process exists under another user, so ESRCH
  // alone counts as gone.
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace lexi::scratch_names
