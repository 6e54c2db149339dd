/*
 * Finds out whether the terminal decodes UTF-8 by writing one two-byte character and reading back
 * the cursor's column. ProbeUtf8 sends the character and the position request together, then
 * gathers input until FindCursorReport recognises the answer or the time is up. Keys typed
 * meanwhile arrive in the same stream, so the report is cut out and the rest handed back to the
 * caller.
 */
#include "terminal/character_set_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace lexi {
namespace {

using Clock = std::chrono::steady_clock;

// é in UTF-8: two columns on a terminal of a single-byte character set
// (both bytes are printable in ISO 8859), one on a UTF-8 one.
constexpr std::string_view kProbe = "\r\xC3\xA9";

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from `at`; false when there are none (or too many to be a place).
bool ReadNumber(std::string_view bytes, std::size_t& at, int& number) {
  const std::size_t start = at;
  number = 0;
  // Five digits at most keep the number well inside an int; a sixth makes the check below fail.
  while (at < bytes.size() && IsDigit(bytes[at]) && at - start < 5)
    number = number * 10 + (bytes[at++] - '0');
  return at > start && (at == bytes.size() || !IsDigit(bytes[at]));
}

bool WriteAll(int out, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(out, bytes.data(), bytes.size());
    // A write may take only part of the bytes, so the rest is sent again; an interrupted write is
    // simply repeated.
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    else if (written < 0 && errno != EINTR)
      return false;
  }
  return true;
}

}  // namespace

bool NoLocaleChosen() { return !Set("LC_ALL") && !Set("LC_CTYPE") && !Set("LANG"); }

// A sequence that fails to match is passed over and the search goes on behind its start: in ESC [
// A ESC [ 5;2R the report is found at 3 with length 6.
std::optional<CursorReport> FindCursorReport(std::string_view bytes) {
  for (std::size_t at = bytes.find("\x1B["); at != std::string_view::npos;
       at = bytes.find("\x1B[", at + 1)) {
    CursorReport report;
    std::size_t next = at + 2;
    if (!ReadNumber(bytes, next, report.row) || next >= bytes.size() || bytes[next] != ';')
      continue;
    ++next;
    if (!ReadNumber(bytes, next, report.column) || next >= bytes.size() || bytes[next] != 'R')
      continue;
    report.at = at;
    report.length = next + 1 - at;
    return report;
  }
  return std::nullopt;
}

ProbeAnswer ProbeUtf8(int in, int out, const std::string& askPosition,
                      std::chrono::milliseconds bound) {
  ProbeAnswer answer;
  if (askPosition.empty() || !WriteAll(out, std::string(kProbe) + askPosition)) return answer;
  const Clock::time_point deadline = Clock::now() + bound;
  for (;;) {
    if (std::optional<CursorReport> report = FindCursorReport(answer.typed)) {
      answer.typed.erase(report->at, report->length);
      // From column 1: one column on is one character, two are two.
      if (report->column == 2) answer.utf8 = true;
      // Any other column leaves utf8 empty, as no answer does.
      if (report->column == 3) answer.utf8 = false;
      return answer;
    }
    // Rounded up, so that a last fraction of a millisecond still waits instead of counting as time
    // run out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return answer;
    pollfd ready{in, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    // The time left is worked out anew on each pass, so signals cannot stretch the bound.
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return answer;
    char buffer[256];
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return answer;
    // Appended before the next search, because a report may arrive split over several reads.
    answer.typed.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace lexi
