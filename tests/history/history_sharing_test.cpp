// Sessions sharing one history file, each a process of its own started at
// the same moment as the others: the header is written once, and every
// line stays whole, however their openings and writes fall together. Each
// race runs many rounds, each on a fresh empty file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "history/history_appender.h"
#include "history/history_line.h"
#include "history/history_reader.h"
#include "support/harness.h"

namespace lexi::history {
namespace {

using testing::ScratchFolder;

// Runs `work(i)` for i below `count`, each in a child process; all of them
// wait at one gate, opened for every one at once. The children that did
// not end with status 0.
int RunTogether(int count, const std::function<bool(int)>& work) {
  int gate[2];
  if (pipe(gate) != 0) return count;
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate[1]);
      char byte = 0;
      while (read(gate[0], &byte, 1) < 0 && errno == EINTR) {
      }
      _exit(work(i) ? 0 : 1);
    }
    children.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);  // the end of the pipe lets every child go
  int failed = 0;
  for (const pid_t child : children) {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      ++failed;
    }
  }
  return failed;
}

// An answer line of session `session`, about `length` bytes long: lines of
// a few KB cross the file's pages, so one write is copied page by page.
std::string LongLine(int session, int answer, std::size_t length) {
  const std::string english = "s" + std::to_string(session) + "-" + std::to_string(answer) + "-";
  const std::string padding(length > english.size() ? length - english.size() : 0, 'x');
  return FormatAnswerLine(
      {answer, true, answer % 2 == 0, english + padding, "casa", "esl1.DAT", "/lists"});
}

struct FileCheck {
  long headers = 0;
  bool headerFirst = false;
  ReadCounts counts;
  std::map<int, int> answersOf;  // per session
};

FileCheck CheckFile(const ScratchFolder& scratch, const std::string& name) {
  FileCheck check;
  const std::string text = scratch.Get(name);
  check.headerFirst = text.starts_with(kHeaderLine);
  for (std::size_t at = text.find(kHeaderLine); at != std::string::npos;
       at = text.find(kHeaderLine, at + 1)) {
    if (at == 0 || text[at - 1] == '\n') ++check.headers;
  }
  ReadHistoryFile(
      (scratch.path() / name).string(),
      [&](const ReadAnswer& a) { ++check.answersOf[std::stoi(std::string(a.english.substr(1)))]; },
      check.counts);
  return check;
}

// Several sessions open one empty history at once; some write many lines
// through one opening, others open it anew for each line (as each new
// session does), so openings fall in the middle of other sessions' writes.
TEST(HistorySharing, SessionsStartingTogetherOnAnEmptyFileWriteOneHeaderAndWholeLines) {
  constexpr int kRounds = 60;
  constexpr int kSessions = 4;
  constexpr int kLines = 12;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ScratchFolder scratch;
    const std::string path = (scratch.path() / "shared.tsv").string();
    const int failed = RunTogether(kSessions, [&](int session) {
      const bool reopening = session % 2 == 1;
      HistoryAppender kept(path);
      bool written = true;
      for (int i = 0; i < kLines; ++i) {
        const std::string line = LongLine(session, i, 1000 + (i * 613 + session * 1511) % 2800);
        if (reopening) {
          HistoryAppender fresh(path);
          written = fresh.Append(line) && written;
        } else {
          written = kept.Append(line) && written;
        }
      }
      return written;
    });
    ASSERT_EQ(failed, 0) << "a line was refused";
    const FileCheck check = CheckFile(scratch, "shared.tsv");
    ASSERT_TRUE(check.headerFirst);
    ASSERT_EQ(check.headers, 1);
    ASSERT_EQ(check.counts.damaged, 0);
    ASSERT_EQ(check.counts.answers, kSessions * kLines);
    for (int session = 0; session < kSessions; ++session) {
      ASSERT_EQ(check.answersOf.count(session) ? check.answersOf.at(session) : 0, kLines)
          << session;
    }
  }
}

}  // namespace
}  // namespace lexi::history
