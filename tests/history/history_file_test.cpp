// The history file: where it is, how answers are appended, and that a
// history that cannot be written never disturbs anything.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <thread>

#include "history/answer_history.h"
#include "history/history_location.h"
#include "history/history_reader.h"
#include "history/history_support.h"
#include "support/harness.h"

namespace lexi::history {
namespace {

using testing::ScratchFolder;

// The environment the next lookups see.
std::map<std::string, std::string> gVariables;

std::optional<std::string> FakeEnvironment(const char* name) {
  const auto found = gVariables.find(name);
  if (found == gVariables.end()) return std::nullopt;
  return found->second;
}

Environment EnvironmentOf(std::map<std::string, std::string> variables) {
  gVariables = std::move(variables);
  return FakeEnvironment;
}

TEST(HistoryLocation, TheVariableThenXdgStateHomeThenHome) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::optional<std::string> path;
  };
  const std::vector<Case> cases = {
      {"chosen", {{"LEXIVANTA_HISTORY", "/class/ana.tsv"}, {"HOME", "/home/ana"}},
       "/class/ana.tsv"},
      {"off", {{"LEXIVANTA_HISTORY", ""}, {"HOME", "/home/ana"}}, std::nullopt},
      {"state_home", {{"XDG_STATE_HOME", "/st"}, {"HOME", "/home/ana"}},
       "/st/lexivanta/history.tsv"},
      {"relative_state_home_ignored", {{"XDG_STATE_HOME", "st"}, {"HOME", "/home/ana"}},
       "/home/ana/.local/state/lexivanta/history.tsv"},
      {"empty_state_home_ignored", {{"XDG_STATE_HOME", ""}, {"HOME", "/home/ana"}},
       "/home/ana/.local/state/lexivanta/history.tsv"},
      {"home", {{"HOME", "/home/ana"}}, "/home/ana/.local/state/lexivanta/history.tsv"},
      {"no_home", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HistoryPath(EnvironmentOf(c.variables)), c.path);
    EXPECT_EQ(HistoryTurnedOff(EnvironmentOf(c.variables)), std::string_view(c.name) == "off");
  }
}

AnswerLine Answer(UnixTime time, const char* english = "house") {
  return {time, true, true, english, "casa", "esl1.DAT", "/lists"};
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST(HistoryFile, OpenedAtTheFirstAnswerWithItsFoldersTheHeaderFirst) {
  ScratchFolder scratch;
  const std::string path = (scratch.path() / "state/lexivanta/history.tsv").string();
  HistoryFile history(path);
  EXPECT_FALSE(scratch.Has("state")) << "nothing is made before the first answer";
  history.Record(Answer(1797847200));
  history.Record(Answer(1797847201, "dog"));
  const std::string text = scratch.Get("state/lexivanta/history.tsv");
  EXPECT_EQ(text, std::string(kHeaderLine) +
                      "2026-12-21T10:00:00Z\ten-es\tright\thouse\tcasa\tesl1.DAT\t/lists\n"
                      "2026-12-21T10:00:01Z\ten-es\tright\tdog\tcasa\tesl1.DAT\t/lists\n");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((scratch.path() / "state/lexivanta").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_FALSE(history.failed());
  EXPECT_EQ(history.skipped(), 0);
}

TEST(HistoryFile, AnExistingHistoryGetsNoSecondHeaderAndTheUmaskMayAskForLess) {
  ScratchFolder scratch;
  scratch.Put("old.tsv", std::string(kHeaderLine) + "kept\n");
  HistoryFile old((scratch.path() / "old.tsv").string());
  old.Record(Answer(0));
  EXPECT_EQ(scratch.Get("old.tsv"), std::string(kHeaderLine) + "kept\n" +
                                        "1970-01-01T00:00:00Z\ten-es\tright\thouse\tcasa\tesl1.DAT\t/lists\n");
  const mode_t before = umask(0277);
  HistoryFile fresh((scratch.path() / "fresh.tsv").string());
  fresh.Record(Answer(0));
  umask(before);
  struct stat status {};
  ASSERT_EQ(stat((scratch.path() / "fresh.tsv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0400u);
}

TEST(HistoryFile, TheFolderIsWrittenAsAnAbsolutePath) {
  ScratchFolder scratch;
  HistoryFile history((scratch.path() / "h.tsv").string());
  AnswerLine answer = Answer(0);
  answer.folder = ".";
  history.Record(answer);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  const std::vector<std::string> lines = LinesOf(scratch.Get("h.tsv"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[1].ends_with(std::string("\t") + here)) << lines[1];
}

TEST(HistoryFile, OneThatCannotBeWrittenIsSkippedWithoutAWord) {
  ScratchFolder scratch;
  scratch.Put("file", "in the way");
  mkfifo((scratch.path() / "fifo").c_str(), 0600);
  const std::vector<std::string> places = {
      (scratch.path() / "file/lexivanta/history.tsv").string(),  // a file where a folder goes
      (scratch.path() / "file").string() + "/history.tsv",
      "/proc/lexivanta/history.tsv",                              // a folder nobody may make
      (scratch.path()).string(),                                  // a folder in the file's place
      (scratch.path() / "fifo").string(),                         // no reader: would block
      "/dev/full",
  };
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    HistoryFile history(place);
    for (int i = 0; i < 3; ++i) history.Record(Answer(i));
    EXPECT_TRUE(history.failed());
    EXPECT_EQ(history.skipped(), 3);
  }
  EXPECT_EQ(scratch.Get("file"), "in the way");
  HistoryFile off("");
  off.Record(Answer(0));
  EXPECT_FALSE(off.failed());
  EXPECT_EQ(off.skipped(), 0);
}

// A write refused half-way (a full disk; here the file-size limit) loses
// that answer alone: the next one starts a line of its own.
TEST(HistoryFile, AWriteCutShortLeavesOnlyThatLineDamaged) {
  ScratchFolder scratch;
  const std::string path = (scratch.path() / "h.tsv").string();
  HistoryFile history(path);
  history.Record(Answer(1797847200));
  const std::size_t size = scratch.Get("h.tsv").size();
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  limited.rlim_cur = size + 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  history.Record(Answer(1797847201, "cut"));
  history.Record(Answer(1797847202, "refused"));  // nothing more fits
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, oldHandler);
  history.Record(Answer(1797847203, "after"));
  EXPECT_EQ(history.skipped(), 2);
  EXPECT_FALSE(history.failed());
  std::vector<std::string> english;
  ReadCounts counts;
  ASSERT_EQ(ReadHistoryFile(path, [&](const ReadAnswer& a) { english.emplace_back(a.english); },
                            counts),
            0);
  EXPECT_EQ(english, (std::vector<std::string>{"house", "after"}));
  EXPECT_EQ(counts.damaged, 1);
}

// Sessions sharing one history (two programs, or two machines on one home
// folder) each append whole lines: none is ever mixed with another.
TEST(HistoryFile, SessionsAppendingAtOnceInterleaveWholeLines) {
  ScratchFolder scratch;
  const std::string path = (scratch.path() / "shared.tsv").string();
  constexpr int kSessions = 4;
  constexpr int kAnswers = 500;
  std::vector<std::thread> sessions;
  for (int s = 0; s < kSessions; ++s) {
    sessions.emplace_back([&path, s] {
      HistoryFile history(path);
      const std::string english = "session" + std::to_string(s) + std::string(300, 'x');
      for (int i = 0; i < kAnswers; ++i) history.Record(Answer(i, english.c_str()));
    });
  }
  for (std::thread& session : sessions) session.join();
  std::map<std::string, int> perSession;
  ReadCounts counts;
  ASSERT_EQ(ReadHistoryFile(path, [&](const ReadAnswer& a) { ++perSession[std::string(a.english)]; },
                            counts),
            0);
  EXPECT_EQ(counts.damaged, 0);
  EXPECT_EQ(counts.answers, kSessions * kAnswers);
  ASSERT_EQ(perSession.size(), static_cast<std::size_t>(kSessions));
  for (const auto& [english, answers] : perSession) EXPECT_EQ(answers, kAnswers) << english;
}

}  // namespace
}  // namespace lexi::history
