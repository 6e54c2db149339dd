/*
 * Turns an error number into a full-screen panel, waits for a key the panel accepts and names the
 * screen to go on with. The number is first reduced to a kind, which selects both the panel's text
 * and the place Esc leads to; FileBranch and ListOperation in the shell state refine that place.
 * Numbers without a kind draw nothing and leave an exit status and a message in the shell state. A
 * caller that can carry on after the failing step uses ShowErrorPanel and reads continueAfter;
 * ErrorTrap settles that case itself.
 */
#include "shell/error_trap.h"

#include <string>
#include <vector>

#include "console/cp437.h"
#include "shell/hubs.h"
#include "shell/program.h"
#include "shell/screen_kit.h"

namespace lexi {

namespace {

// The bounds are those of the frame without its shadow, which DrawFrame adds two columns to the
// right and one row below. The lines hold absolute screen positions, so moving a frame means
// moving its lines too.
struct Panel {
  int top, bottom, left, right;
  bool hideCursor;
  std::vector<TextLine> lines;
};

enum class Kind {
  Printer,
  NoSuchFile,
  FileExists,
  DiskFull,
  WriteProtected,
  DriveNotReady,
  Unknown
};

// Numbers of one kind share a panel and an Esc target. A new kind needs a case here, in PanelOf
// and in EscTarget: the last two have default branches, so a forgotten one would show the drive
// panel and refuse Esc.
Kind KindOf(int number) {
  switch (number) {
    case error::kPrinterFault:
    case error::kPrinterIo:
    case error::kPrinterNotAvailable: return Kind::Printer;
    case error::kFileNotFound:
    case error::kBadFileName:
    case error::kPathNotFound: return Kind::NoSuchFile;
    case error::kFileExists: return Kind::FileExists;
    case error::kDiskFull: return Kind::DiskFull;
    case error::kWriteProtected: return Kind::WriteProtected;
    case error::kDriveNotReady: return Kind::DriveNotReady;
    default: return Kind::Unknown;
  }
}

// The panels are built together on the first call and last as long as the program, so the returned
// reference stays valid. Unknown would fall into the default branch, but ShowErrorPanel returns
// before asking for it.
const Panel& PanelOf(Kind kind) {
  static const Panel printer{6,
                             18,
                             7,
                             73,
                             true,
                             {{9, 14, "Asegure que su impresora sea conectado correctamente,"},
                              {10, 15, "encentido, en linea, y dispositivo de alimentación."_cp},
                              {12, 14, "Cualquier sea el problema es un problema de hardware."},
                              {15, 27, "Empuje <Esc> para continuar."}}};
  static const Panel noSuchFile{6,
                                18,
                                12,
                                68,
                                false,
                                {{9, 18, "No hay ningún fichero con ese nombre o numero."_cp},
                                 {11, 17, "Es possible que escriba un carácter que no pueda"_cp},
                                 {12, 24, "ser usado en un nombre de fichero."},
                                 {15, 26, "Impuje <Esc> para continuar."}}};
  static const Panel fileExists{5,
                                18,
                                10,
                                70,
                                true,
                                {{8, 28, " Ese fichero existe ya."},
                                 {11, 15, "Empuje <Esc> para escoger un fichero nombre nuevo."},
                                 {14, 19, "Empuje <B> para borrar el fichero existente"},
                                 {15, 17, "y empezar un fichero nuevo con el nombre mismo."}}};
  static const Panel diskFull{6,
                              18,
                              12,
                              70,
                              true,
                              {{9, 31, "Su disquete es lleno."},
                               {12, 19, "Suprimer algunos ficheros o use otro disquete."},
                               {15, 27, "Empuje <Esc> para continuar.", false}}};
  static const Panel writeProtected{6,
                                    17,
                                    12,
                                    68,
                                    true,
                                    {{10, 21, "Su disquete es protegido de escribiendo."},
                                     {13, 27, "Empuje <Esc> para continuar."}}};
  static const Panel driveNotReady{5,
                                   18,
                                   12,
                                   68,
                                   true,
                                   {{9, 22, "La puerta del disc drive está abierto."_cp},
                                    {10, 39, "o"},
                                    {11, 22, "no hay ningúdisquete en el disc drive."_cp},
                                    {14, 27, "Empuje <Esc> para continuar."}}};
  switch (kind) {
    case Kind::Printer: return printer;
    case Kind::NoSuchFile: return noSuchFile;
    case Kind::FileExists: return fileExists;
    case Kind::DiskFull: return diskFull;
    case Kind::WriteProtected: return writeProtected;
    default: return driveNotReady;
  }
}

// The no-such-file panel leaves the cursor as it was; the others hide it.
void DrawPanel(Program& p, const Panel& panel) {
  Grid& grid = p.screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, panel.top, panel.bottom, panel.left, panel.right);
  // DrawFrame leaves its own border colours set, so the text colour is chosen after it.
  UsePanelTextColour(p);
  WriteLinesAt(grid, panel.lines);
  if (panel.hideCursor) grid.ShowCursor(false);
}

// Where Esc leads from each panel; kEndProgram where Esc is not accepted.
Screen EscTarget(const Program& p, Kind kind) {
  const bool fileBranch = p.shell.FileBranch;
  switch (kind) {
    case Kind::Printer: return fileBranch ? Screen(FileMenu) : Screen(ResultsMenu);
    case Kind::NoSuchFile:
    case Kind::DriveNotReady: return fileBranch ? Screen(FileMenu) : Screen(TestMenu);
    case Kind::FileExists:
      // Unless a new list is being made, Esc is refused here and only B or b leaves the panel.
      return p.shell.ListOperation == ListTask::NewList ? Screen(NewListPrompt) : kEndProgram;
    case Kind::DiskFull:
    case Kind::WriteProtected: return FileMenu;
    default: return kEndProgram;
  }
}

}  // namespace

TrapOutcome ShowErrorPanel(Program& p, int number, const char* detail) {
  Kind kind = KindOf(number);
  // Handled before any drawing. The empty screen ends the run loop, which returns ExitStatus;
  // number 999 with detail "abc" would leave the message "lexivanta: error 999: abc".
  if (kind == Kind::Unknown) {
    p.shell.ExitStatus = 1;
    p.shell.FatalMessage = "lexivanta: error " + std::to_string(number);
    if (detail != nullptr && *detail != '\0') p.shell.FatalMessage += std::string(": ") + detail;
    return {kEndProgram, false};
  }
  DrawPanel(p, PanelOf(kind));
  for (;;) {
    Key k = p.WaitKey();
    if (k == kEscKey) {
      Screen target = EscTarget(p, kind);
      // kEndProgram converts to false, so a refused Esc keeps waiting instead of ending the
      // program.
      if (target) return {target, false};
    } else if (kind == Kind::FileExists && (k == "B" || k == "b")) {
      // The resume screen is only a filler here: a caller must look at continueAfter first, or it
      // would end the program.
      return {kEndProgram, true};
    }
  }
}

Screen ErrorTrap(Program& p, int number, const char* detail) {
  TrapOutcome outcome = ShowErrorPanel(p, number, detail);
  // Only the creation of a new list can go on after a failing step, and it
  // asks the trap itself; anywhere else "B" leads back to the file menu.
  if (outcome.continueAfter) return FileMenu;
  return outcome.resume;
}

}  // namespace lexi
