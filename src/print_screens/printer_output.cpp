/*
 * Builds what a printout sends besides its own layout: the sequences around the job, the Spanish
 * text in a form the printer can show, and the dotted pair lines. A job runs from PrintJobOpening
 * through the lines to PrintJobEnding, with the same printer type throughout.
 */
#include "print_screens/printer_output.h"

#include "results/results_screens.h"
#include "shell/program.h"

namespace lexi {

namespace {

constexpr int kLaserPrinter = 4;
constexpr int kPlainPrinter = 3;

// Printer types below the laser's use the IBM and Epson commands; types above
// it are unknown printers and get no control codes at all.
bool UsesIbmCommands(int printerType) { return printerType < kLaserPrinter; }

}  // namespace

void PrintJobOpening(PrinterPort& printer, int printerType) {
  if (UsesIbmCommands(printerType)) {
    printer.SendRaw(kIbmSymbolsSetUp);
  } else if (printerType == kLaserPrinter) {
    printer.SendRaw(kPc8SymbolsSetUp);
  }
}

void PrintJobOpening(Program& p) { PrintJobOpening(p.printer, p.shell.PrinterType); }

void PrintJobEnding(PrinterPort& printer, int printerType) {
  if (UsesIbmCommands(printerType)) {
    printer.SendRaw("\r\n\r\n\r\n\r\n\r\n\r\n");
  } else if (printerType == kLaserPrinter) {
    printer.SendRaw("\f\r\n");
  }
  // Ends the job for unknown types too, although no ending sequence was sent for them.
  printer.EndJob();
}

void PrintJobEnding(Program& p) { PrintJobEnding(p.printer, p.shell.PrinterType); }

std::string PlainLetters(std::string_view text) {
  std::string plain(text);
  for (char& c : plain) {
    // The cast matters where char is signed: the byte 160 would be -96 there and match no case.
    switch (static_cast<unsigned char>(c)) {
      case 160: c = 'a'; break;  // á
      case 130: c = 'e'; break;  // é
      case 161: c = 'i'; break;  // í
      case 162: c = 'o'; break;  // ó
      case 163:                  // ú
      case 129: c = 'u'; break;  // ü
      case 164: c = 'n'; break;  // ñ
      case 168: c = '?'; break;  // ¿
      default: break;
    }
  }
  return plain;
}

std::string PrintedSpanish(int printerType, std::string_view spanish) {
  return printerType == kPlainPrinter ? PlainLetters(spanish) : std::string(spanish);
}

std::string PrintedSpanish(const Program& p, std::string_view spanish) {
  return PrintedSpanish(p.shell.PrinterType, spanish);
}

// The size is cast before the subtraction, so a first text longer than the width gives a negative
// count, not a huge unsigned one. With width 40 and a text of 5, 35 dots are asked for and the
// second text starts in column 41.
std::string PairLine(std::string_view first, std::string_view second, int width) {
  std::string line(first);
  line += LeaderDots(width - static_cast<int>(first.size()));
  line += second;
  return line;
}

}  // namespace lexi
