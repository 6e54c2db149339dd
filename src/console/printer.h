#pragma once
// The printer. A print service takes raw bytes (CP437 and control codes go
// untouched) and submits them as one job when the job ends. The real service
// is the CUPS backend; tests use a recording one.

#include <string>
#include <string_view>

namespace lexi {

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
class PrinterPort {
 public:
  explicit PrinterPort(PrintService& service) : service_(service) {}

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
  PrintService& service_;
  int column_ = 1;
};

}  // namespace lexi
