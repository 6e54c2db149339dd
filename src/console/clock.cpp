#include "console/clock.h"

#include <ctime>

namespace lexi {

double SystemClock::SecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

std::int64_t SystemClock::UnixTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace lexi
