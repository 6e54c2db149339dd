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

// The host's local clock.
class SystemClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
  std::int64_t UnixTime() override;
};

}  // namespace lexi
