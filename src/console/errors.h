#pragma once
// The two ways an operation can leave its caller without returning normally.

#include <exception>
#include <string>

namespace lexi {

// A failing file or printer operation raises its error number. The run loop
// hands it to the error trap, which picks the panel and the screen to resume.
class ErrorRaised : public std::exception {
 public:
  explicit ErrorRaised(int number, std::string detail = {})
      : number_(number), detail_(std::move(detail)) {}
  int number() const { return number_; }
  // What the host system said (for the one line on standard error when the
  // number is not one the trap handles).
  const std::string& detail() const { return detail_; }
  const char* what() const noexcept override { return "error raised"; }

 private:
  int number_;
  std::string detail_;
};

// The session is over: the keyboard is gone (closed terminal, end of the
// scripted keys in tests) or the program was told to stop (SIGTERM, SIGHUP,
// SIGINT). Everything unwinds to the run loop, which ends cleanly.
struct SessionEnded {
  int signal = 0;  // the signal that ended it, 0 for a closed terminal
};

// Error numbers of the console services.
namespace error {
inline constexpr int kPrinterFault = 25;
inline constexpr int kPrinterIo = 57;
inline constexpr int kPrinterNotAvailable = 68;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kReadPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kWriteProtected = 70;
inline constexpr int kDriveNotReady = 71;
inline constexpr int kPathNotFound = 76;
}  // namespace error

}  // namespace lexi
