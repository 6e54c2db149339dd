#pragma once
// The command line is a program of its own, lexivanta-commands: its parser
// and the C++ streams it uses are then neither loaded nor set up when
// Lexivanta starts full screen, which keeps that start quick and small.

#include <string>
#include <vector>

namespace lexi {

// The text domain of the command line's message catalogues (po/).
inline constexpr const char* kCommandLineTextDomain = "lexivanta";

// The folder of the running program, with its trailing slash ("" when the
// system does not say).
std::string OwnFolder();

// `path` (relative to the installation's prefix, "share/locale") as a real
// folder path, when the running program is installed as
// PREFIX/libexec/lexivanta/ and that folder exists there; else "". So the
// command line finds what was installed beside it wherever it was put.
std::string InstalledFolder(const std::string& path);

// Takes the language of messages and the character set from the locale and
// binds the command line's text domain to its catalogues: LEXIVANTA_LOCALEDIR
// when set, else the "locale" folder beside the running program (a build
// folder), else those installed with it, else where it was built to go.
void SetUpCommandLineMessages();

// Where a program of Lexivanta's (`name`: lexivanta-commands,
// lexivanta-pdf, lexivanta-books) is looked for, in this order: beside the
// running program (a build folder, or all in one folder), then in
// ../libexec/lexivanta from it (an installation). None when the system does
// not say where the running program is.
std::vector<std::string> ProgramPlaces(const std::string& name);

// Replaces this process with the commands program, handing it `argv` as it
// is: the one beside the running program (a build folder, or both in one bin
// folder), else the one in ../libexec/lexivanta from it (an installation).
// Returns only when neither runs, with the exit status to end with (the
// reason on standard error, in the user's language from the command line's
// catalogue, as the command line would have said it).
int RunCommandsProgram(char* argv[]);

}  // namespace lexi
