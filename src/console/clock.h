#pragma once

namespace lexi {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local time of day in seconds since midnight, with its fraction.
  virtual double SecondsSinceMidnight() = 0;
};

// The host's local clock.
class SystemClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
};

}  // namespace lexi
