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
inline constexpr std::string_view kIbmSymbolsSetUp =
    "\x1b"
    "6\r\n";
inline constexpr std::string_view kPc8SymbolsSetUp = "\x1b(10U\r\n";

class PrintService {
 public:
  virtual ~PrintService() = default;
  // Adds bytes to the job under way, starting one when none is. Before the
  // first byte of a job is accepted the destination is checked, so a missing
  // or stopped printer raises 25, 57 or 68 before anything prints.
  virtual void Send(std::string_view bytes) = 0;
  // Adds the bytes of a text (a list's words, a heading), then the printer
  // bytes `after` it (its line end), as one send: a service may make the
  // control bytes a hand-made text can hold harmless, where the printer
  // would obey them; `after` goes as it is.
  virtual void SendText(std::string_view text, std::string_view after) {
    Send(std::string(text) + std::string(after));
  }
  // Submits what was sent as one job; nothing happens when no job is open.
  virtual void EndJob() = 0;
  // The name the job under way (or else the next one) is submitted under, as
  // the queue lists it: a list's file name, "Resultados". It holds until
  // that job ends; a job never named is "Lexivanta".
  virtual void NameJob(std::string_view name) { (void)name; }
};

// The printer as the screens use it: texts with or without a line end, and
// moving to a print column. Tracks the print column of the current line.
//
// The submission at the end of a job, which may block, is announced first
// through the "before blocking" hook, so that the panel drawn for the
// printout is shown while the printer works. The check before the first byte
// of a job is not: it comes as a printing screen starts, on a screen cleared
// and not yet drawn, and the terminal keeps the frame from before meanwhile.
class PrinterPort {
 public:
  explicit PrinterPort(PrintService& service) : service_(service) {}

  void SetBeforeBlocking(std::function<void()> hook) { beforeBlocking_ = std::move(hook); }

  // Texts of the printout (see PrintService::SendText).
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});  // text + CR LF
  // Blanks up to print column `column` (counting from 1); nothing when the
  // line is already there or past it.
  void MoveToColumn(int column);
  // Bytes sent as they are (control sequences); the column follows the text.
  void SendRaw(std::string_view bytes);
  // Submits the job under way (see PrintService::EndJob).
  void EndJob();
  // Names the job under way, or the next one (see PrintService::NameJob).
  void NameJob(std::string_view name) { service_.NameJob(name); }

  PrintService& service() { return service_; }

 private:
  void Track(std::string_view bytes);
  void Accept(std::string_view text, std::string_view after);
  void BeforeBlocking() const {
    if (beforeBlocking_) beforeBlocking_();
  }
  PrintService& service_;
  std::function<void()> beforeBlocking_;
  int column_ = 1;
  bool jobUnderWay_ = false;  // a byte was accepted since the last EndJob
};

}  // namespace lexi
