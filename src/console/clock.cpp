/*
 * Reads the system time as the local time of day and as whole seconds since 1970.
 */
#include "console/clock.h"

#include <cstdlib>
#include <ctime>

namespace lexi {

double SystemClock::SecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // For example, half a second after 01:02:03 gives 3723.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

std::int64_t CurrentUnixTime() {
#ifdef LEXI_TEST_CLOCK
  if (const char* fixed = std::getenv("LEXIVANTA_TEST_NOW"); fixed != nullptr && *fixed != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(fixed, &end, 10);
    // A value with anything after the number, such as "12x", is ignored and the system clock is
    // used.
    if (*end == '\0') return seconds;
  }
#endif
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t SystemClock::UnixTime() { return CurrentUnixTime(); }

}  // namespace lexi
