#include "print_service/printer.h"

namespace lexi {

void PrinterPort::Track(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\r' || c == '\n' || c == '\f') {
      column_ = 1;
    } else {
      ++column_;
    }
  }
}

void PrinterPort::Accept(std::string_view text, std::string_view after) {
  service_.SendText(text, after);
  jobUnderWay_ = true;
  Track(text);
  Track(after);
}

void PrinterPort::SendRaw(std::string_view bytes) {
  service_.Send(bytes);
  jobUnderWay_ = true;
  Track(bytes);
}

void PrinterPort::Print(std::string_view text) { Accept(text, {}); }

void PrinterPort::PrintLine(std::string_view text) { Accept(text, "\r\n"); }

void PrinterPort::MoveToColumn(int column) {
  if (column > column_) SendRaw(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void PrinterPort::EndJob() {
  column_ = 1;  // the next job starts a fresh line, even when this one failed
  if (jobUnderWay_) {
    jobUnderWay_ = false;
    BeforeBlocking();  // the job is submitted now
  }
  service_.EndJob();
}

}  // namespace lexi
