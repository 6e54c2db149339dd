#pragma once

#include <cstdint>

namespace lexi {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local time of day in seconds since midnight, with its fraction.
  virtual double SecondsSinceMidnight() = 0;
  // Whole seconds since 1970-01-01 UTC (the time of an answer).
  virtual std::int64_t UnixTime() = 0;
};

// Now, in whole seconds since 1970-01-01 UTC. The test build (compiled with
// LEXI_TEST_CLOCK) takes the time from LEXIVANTA_TEST_NOW when it holds
// seconds since 1970, so that end-to-end tests can move the clock from day
// to day; any other build reads the system clock only.
std::int64_t CurrentUnixTime();

// The host's local clock.
class SystemClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
  std::int64_t UnixTime() override;
};

}  // namespace lexi
