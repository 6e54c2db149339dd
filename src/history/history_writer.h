#pragma once
// A process beside the screens that does the history's file work, so that
// a history on a mount that stops answering never holds up a test: the
// screens hand it lines through a socket and never wait for it. It is a
// process rather than a thread because a descriptor open on a hung network
// file system holds up the end of every process that has it (the system
// flushes it on exit and waits for the server): only a process of its own
// can be left behind, and ended, while the program goes.
//
// It starts at the first line. Lines the socket cannot take at once wait in
// a queue of at most kQueueLimit lines; past that a line is lost. Each line
// the process has dealt with (written or skipped) is acknowledged with one
// byte, so that at the end the program knows which did not get through.

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace lexi::history {

class HistoryWriter {
 public:
  // What the process does with each line (true when it was written). It
  // runs in the writer process, which shares no descriptor of the program's,
  // and should allocate no memory (HistoryAppender does not): a process
  // forked from one with other threads may find the allocator locked.
  using LineWork = std::function<bool(std::string_view line)>;

  static constexpr std::size_t kQueueLimit = 1000;

  explicit HistoryWriter(LineWork work);
  // Finishes, with the default bound, when Finish was not called.
  ~HistoryWriter();
  HistoryWriter(const HistoryWriter&) = delete;
  HistoryWriter& operator=(const HistoryWriter&) = delete;

  // Hands over one line (ending in a line feed); never waits.
  void Send(std::string line);

  // Gives the lines not yet dealt with at most `bound` to get through, and
  // returns how many did not (nor were taken at all): they are lost, and the
  // process is ended so that none of them is written later. Once only.
  long Finish(std::chrono::milliseconds bound);

 private:
  bool Start();
  // Takes the acknowledgements in and hands over what the socket takes,
  // without waiting.
  void Pump();
  void TakeAcknowledgements();
  void HandOver();

  LineWork work_;
  pid_t process_ = -1;
  int socket_ = -1;
  bool failed_ = false;  // the process could not be started
  bool gone_ = false;    // the process closed its end
  bool finished_ = false;
  bool closedForWriting_ = false;
  std::deque<std::string> queue_;
  std::size_t handedOffset_ = 0;  // bytes of the queue's first line already sent
  long dropped_ = 0;              // lines lost before they reached the process
  long handed_ = 0;               // lines sent whole
  long dealtWith_ = 0;            // lines acknowledged
};

// How long answers not yet written get at the end of a session.
inline constexpr std::chrono::milliseconds kHistoryFinishBound{2000};

}  // namespace lexi::history
