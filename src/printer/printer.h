#pragma once
// The printer. A print service takes raw bytes (CP437 and control codes go
// untouched) and submits them as one job when the job ends. The real service
// is the CUPS backend; tests use a recording one.

#include <functional>
#include <string>
#include <string_view>

namespace lexi {

// The printer-type control sequences a printout opens with: ESC 6 makes an
// IBM or Epson printer print the codes 128-159 as characters; ESC ( 1 0 U
// selects the PC-8 symbol set of a PCL printer. Each is sent with the line
// end that follows it, which also feeds one line.
inline constexpr std::string_view kIbmSymbolsSetUp = "\x1b" "6\r\n";
inline constexpr std::string_view kPc8SymbolsSetUp = "\x1b(10U\r\n";

class PrintService {
 public:
  virtual ~PrintService() = default;
  // Adds bytes to the job under way, starting one when none is. Before the
  // first byte of a job is accepted the destination is checked, so a missing
  // or stopped printer raises 25, 57 or 68 before anything prints.
  virtual void Send(std::string_view bytes) = 0;
  // Submits what was sent as one job; nothing happens when no job is open.
  virtual void EndJob() = 0;
};

// The printer as the screens use it: texts with or without a line end, and
// moving to a print column. Tracks the print column of the current line.
//
// The two steps of a print service that may block -- the check before the
// first byte of a job and the submission at its end -- are announced first
// through the "before blocking" hook, so that the screen drawn so far can be
// shown while the printer works.
class PrinterPort {
 public:
  explicit PrinterPort(PrintService& service) : service_(service) {}

  void SetBeforeBlocking(std::function<void()> hook) { beforeBlocking_ = std::move(hook); }

  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});  // text + CR LF
  // Blanks up to print column `column` (counting from 1); nothing when the
  // line is already there or past it.
  void MoveToColumn(int column);
  // Bytes sent as they are (control sequences); the column follows the text.
  void SendRaw(std::string_view bytes);
  // Submits the job under way (see PrintService::EndJob).
  void EndJob();

  PrintService& service() { return service_; }

 private:
  void Track(std::string_view bytes);
  void BeforeBlocking() const {
    if (beforeBlocking_) beforeBlocking_();
  }
  PrintService& service_;
  std::function<void()> beforeBlocking_;
  int column_ = 1;
  bool jobUnderWay_ = false;  // a byte was accepted since the last EndJob
};

}  // namespace lexi
