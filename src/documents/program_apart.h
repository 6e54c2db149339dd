#pragma once
// A program of Lexivanta's own that does one part of the work in a process
// apart (lexivanta-pdf draws PDFs, lexivanta-books reads and writes
// workbooks and decks), so that the libraries of that part are loaded only
// when that part is done. It runs with one end of a socket pair as its
// standard input and output: either one request, ended by shutting the
// socket for writing, and one answer read to its end; or messages one
// after another, each its length (8 bytes, least significant first) and
// its bytes.

#include <sys/types.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::documents {

// One of Lexivanta's programs could not be started (a broken installation):
// its name and the system's reason, an errno value, which the command line
// says in the user's language. what() says it in English: "cannot run
// NAME: reason".
class ProgramNotRun : public std::runtime_error {
 public:
  ProgramNotRun(const std::string& program, int error);
  const std::string& Program() const { return program_; }
  int Error() const { return error_; }

 private:
  std::string program_;
  int error_;
};

class ProgramApart {
 public:
  // Runs the first of `places` (paths of the program `name`) that can be
  // run. Throws ProgramNotRun when none can.
  ProgramApart(const std::string& name, const std::vector<std::string>& places);
  // Closes the socket, so that the program ends, and waits for it.
  ~ProgramApart();
  ProgramApart(const ProgramApart&) = delete;
  ProgramApart& operator=(const ProgramApart&) = delete;

  // The whole request, then the end of requests; its answer to the end.
  bool SendAll(std::string_view bytes);
  void EndRequests();
  std::string ReadAnswer();

  bool SendMessage(std::string_view message);
  // Nothing when the program ended or sent no whole message.
  std::optional<std::string> ReceiveMessage();

  // Closes the socket and waits for the program: its wait status.
  int Finish();
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

// Everything that can be read from `fd` until its end (or an error).
std::string ReadToEnd(int fd);

// One message on `fd` (the program's side of the exchange).
bool WriteMessage(int fd, std::string_view message);
std::optional<std::string> ReadMessage(int fd);

// One of Lexivanta's programs ran but gave no answer: its name and its wait
// status, which the command line says in the user's language. what() says
// it in English: "NAME ended by signal N" or "NAME failed".
class ProgramEnded : public std::runtime_error {
 public:
  ProgramEnded(const std::string& program, int status);
  const std::string& Program() const { return program_; }
  // The signal that ended it, 0 when it exited.
  int Signal() const;

 private:
  std::string program_;
  int status_;
};

}  // namespace lexi::documents
