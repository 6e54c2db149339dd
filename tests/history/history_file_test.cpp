// The history file: where it is, how answers are appended, that only a
// history is appended to, and that a history that cannot be written, or
// stops answering, never disturbs anything.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <thread>

#include "history/answer_history.h"
#include "history/history_appender.h"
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
      {"chosen",
       {{"LEXIVANTA_HISTORY", "/class/ana.tsv"}, {"HOME", "/home/ana"}},
       "/class/ana.tsv"},
      {"off", {{"LEXIVANTA_HISTORY", ""}, {"HOME", "/home/ana"}}, std::nullopt},
      {"state_home",
       {{"XDG_STATE_HOME", "/st"}, {"HOME", "/home/ana"}},
       "/st/lexivanta/history.tsv"},
      {"relative_state_home_ignored",
       {{"XDG_STATE_HOME", "st"}, {"HOME", "/home/ana"}},
       "/home/ana/.local/state/lexivanta/history.tsv"},
      {"empty_state_home_ignored",
       {{"XDG_STATE_HOME", ""}, {"HOME", "/home/ana"}},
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
  EXPECT_EQ(history.Finish(), 0);
  const std::string text = scratch.Get("state/lexivanta/history.tsv");
  EXPECT_EQ(text, std::string(kHeaderLine) +
                      "2026-12-21T10:00:00Z\ten-es\tright\thouse\tcasa\tesl1.DAT\t/lists\n"
                      "2026-12-21T10:00:01Z\ten-es\tright\tdog\tcasa\tesl1.DAT\t/lists\n");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((scratch.path() / "state/lexivanta").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(HistoryFile, AnExistingHistoryGetsNoSecondHeaderAndTheUmaskMayAskForLess) {
  ScratchFolder scratch;
  scratch.Put("old.tsv", std::string(kHeaderLine) + "kept\n");
  HistoryFile old((scratch.path() / "old.tsv").string());
  old.Record(Answer(0));
  EXPECT_EQ(old.Finish(), 0);
  EXPECT_EQ(scratch.Get("old.tsv"),
            std::string(kHeaderLine) + "kept\n" +
                "1970-01-01T00:00:00Z\ten-es\tright\thouse\tcasa\tesl1.DAT\t/lists\n");
  const mode_t before = umask(0277);
  HistoryFile fresh((scratch.path() / "fresh.tsv").string());
  fresh.Record(Answer(0));
  umask(before);
  EXPECT_EQ(fresh.Finish(), 0);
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
  EXPECT_EQ(history.Finish(), 0);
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
      "/proc/lexivanta/history.tsv",       // a folder nobody may make
      (scratch.path()).string(),           // a folder in the file's place
      (scratch.path() / "fifo").string(),  // no reader: would block
      "/dev/full",
  };
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    HistoryAppender appender(place);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(appender.Append(FormatAnswerLine(Answer(i))));
    EXPECT_TRUE(appender.failed());
    EXPECT_EQ(appender.skipped(), 3);
    HistoryFile history(place);
    for (int i = 0; i < 3; ++i) history.Record(Answer(i));
    EXPECT_EQ(history.Finish(), 0) << "skipped answers are no lost ones";
  }
  EXPECT_EQ(scratch.Get("file"), "in the way");
  HistoryAppender off("");
  EXPECT_FALSE(off.Append(FormatAnswerLine(Answer(0))));
  EXPECT_FALSE(off.failed());
  EXPECT_EQ(off.skipped(), 0);
}

// Only a history is appended to: a new or empty file, or one beginning with
// the header line, reached by its name or through a link of the user's own.
// Anything else keeps its bytes, whatever a classmate planted under the name.
TEST(HistoryFile, OnlyAHistoryIsAppendedToAndOnlyTheUsersOwnLinksAreFollowed) {
  ScratchFolder scratch;
  const std::string history = std::string(kHeaderLine) + FormatAnswerLine(Answer(5));
  scratch.Put("history.tsv", history);
  scratch.Put("passwd", "root:x:0:0:root:/root:/bin/bash\n");
  scratch.Put("empty.tsv", "");
  scratch.Put("header-only.tsv", std::string(kHeaderLine));
  scratch.Put("later-columns.tsv",
              "time\tdirection\tresult\tenglish\tspanish\tlist\tfolder\tmore\n");
  scratch.Put("header-prefix.tsv", "time\tdirection\tresult\tenglish\tspanish\tlist\tfolders\n");
  const auto link = [&](const char* name, const char* target) {
    ASSERT_EQ(symlink((scratch.path() / target).c_str(), (scratch.path() / name).c_str()), 0);
  };
  link("own-to-history.tsv", "history.tsv");
  link("own-to-passwd.tsv", "passwd");
  link("own-to-new.tsv", "made-through-link.tsv");
  link("foreign-to-history.tsv", "history.tsv");
  link("foreign-to-new.tsv", "planted.tsv");
  const bool foreignLinks =
      lchown((scratch.path() / "foreign-to-history.tsv").c_str(), geteuid() + 1, getegid()) == 0 &&
      lchown((scratch.path() / "foreign-to-new.tsv").c_str(), geteuid() + 1, getegid()) == 0;
  struct Case {
    const char* name;
    HistoryRefusal refusal;
    const char* written;  // the file the answer lands in
  };
  std::vector<Case> cases = {
      {"empty.tsv", HistoryRefusal::None, "empty.tsv"},
      {"header-only.tsv", HistoryRefusal::None, "header-only.tsv"},
      {"later-columns.tsv", HistoryRefusal::None, "later-columns.tsv"},
      {"header-prefix.tsv", HistoryRefusal::NotAHistory, nullptr},
      {"passwd", HistoryRefusal::NotAHistory, nullptr},
      {"own-to-passwd.tsv", HistoryRefusal::NotAHistory, nullptr},
      {"own-to-history.tsv", HistoryRefusal::None, "history.tsv"},
      {"own-to-new.tsv", HistoryRefusal::None, "made-through-link.tsv"},
  };
  if (foreignLinks) {
    cases.push_back({"foreign-to-history.tsv", HistoryRefusal::ForeignLink, nullptr});
    cases.push_back({"foreign-to-new.tsv", HistoryRefusal::ForeignLink, nullptr});
  } else {
    ADD_FAILURE() << "links of another owner cannot be made here (not run as root)";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = c.written != nullptr ? c.written : c.name;
    const std::string before = scratch.Get(target);
    HistoryAppender appender((scratch.path() / c.name).string());
    const std::string line = FormatAnswerLine(Answer(7, "refused-or-kept"));
    EXPECT_EQ(appender.Append(line), c.refusal == HistoryRefusal::None);
    EXPECT_EQ(appender.Append(line), c.refusal == HistoryRefusal::None);
    EXPECT_EQ(appender.refusal(), c.refusal);
    const std::optional<HistoryProblem> problem =
        HistoryWriteProblem((scratch.path() / c.name).string());
    EXPECT_EQ(problem ? problem->refusal : HistoryRefusal::None, c.refusal)
        << "progress says what the writer does";
    if (c.refusal != HistoryRefusal::None) {
      EXPECT_EQ(scratch.Get(target), before);
      continue;
    }
    const std::string header = before.empty() ? std::string(kHeaderLine) : "";
    EXPECT_EQ(scratch.Get(target), before + header + line + line);
  }
  EXPECT_FALSE(scratch.Has("planted.tsv"));
  EXPECT_EQ(scratch.Get("passwd"), "root:x:0:0:root:/root:/bin/bash\n");
}

// A history whose last line another program left without its line feed (a
// copy cut short, an editor, a session killed mid-write) gets one before the
// next answer: only the cut line reads as damaged, the answer is kept.
TEST(HistoryFile, AnAnswerAfterALineCutElsewhereStandsOnALineOfItsOwn) {
  struct Case {
    const char* name;
    std::string before;
    long damaged;
  };
  const std::string kept = FormatAnswerLine(Answer(1, "kept"));
  const std::vector<Case> cases = {
      {"whole", std::string(kHeaderLine) + kept, 0},
      {"cut_answer", std::string(kHeaderLine) + kept + "2026-12-21T10:00:00Z\ten-es\tri", 1},
      {"cut_header", std::string(kHeaderLine.substr(0, kHeaderLine.size() - 1)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    scratch.Put("h.tsv", c.before);
    HistoryFile history((scratch.path() / "h.tsv").string());
    history.Record(Answer(2, "after"));
    history.Record(Answer(3, "later"));
    EXPECT_EQ(history.Finish(), 0);
    std::vector<std::string> english;
    ReadCounts counts;
    ASSERT_EQ(
        ReadHistoryFile((scratch.path() / "h.tsv").string(),
                        [&](const ReadAnswer& a) { english.emplace_back(a.english); }, counts),
        0);
    std::vector<std::string> expected = {"after", "later"};
    if (c.before.find("kept") != std::string::npos) expected.insert(expected.begin(), "kept");
    EXPECT_EQ(english, expected);
    EXPECT_EQ(counts.damaged, c.damaged);
  }
}

// A write refused half-way (a full disk; here the file-size limit) loses
// that answer alone: the next one starts a line of its own.
TEST(HistoryFile, AWriteCutShortLeavesOnlyThatLineDamaged) {
  ScratchFolder scratch;
  const std::string path = (scratch.path() / "h.tsv").string();
  HistoryAppender appender(path);
  EXPECT_TRUE(appender.Append(FormatAnswerLine(Answer(1797847200))));
  const std::size_t size = scratch.Get("h.tsv").size();
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  limited.rlim_cur = size + 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  EXPECT_FALSE(appender.Append(FormatAnswerLine(Answer(1797847201, "cut"))));
  EXPECT_FALSE(
      appender.Append(FormatAnswerLine(Answer(1797847202, "refused"))));  // nothing more fits
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(appender.Append(FormatAnswerLine(Answer(1797847203, "after"))));
  EXPECT_EQ(appender.skipped(), 2);
  EXPECT_FALSE(appender.failed());
  std::vector<std::string> english;
  ReadCounts counts;
  ASSERT_EQ(ReadHistoryFile(
                path, [&](const ReadAnswer& a) { english.emplace_back(a.english); }, counts),
            0);
  EXPECT_EQ(english, (std::vector<std::string>{"house", "after"}));
  EXPECT_EQ(counts.damaged, 1);
}

// Sessions sharing one history (two programs, or two machines on one home
// folder) each append whole lines: none is ever mixed with another, and the
// header is written once. Each round starts them together on a fresh file.
TEST(HistoryFile, SessionsAppendingAtOnceInterleaveWholeLines) {
  constexpr int kRounds = 20;
  constexpr int kSessions = 4;
  constexpr int kAnswers = 100;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ScratchFolder scratch;
    const std::string path = (scratch.path() / "shared.tsv").string();
    std::vector<std::thread> sessions;
    std::vector<long> lost(kSessions, -1);
    for (int s = 0; s < kSessions; ++s) {
      sessions.emplace_back([&path, &lost, s] {
        HistoryFile history(path);
        const std::string english = "session" + std::to_string(s) + std::string(300, 'x');
        for (int i = 0; i < kAnswers; ++i) history.Record(Answer(i, english.c_str()));
        lost[static_cast<std::size_t>(s)] = history.Finish(std::chrono::seconds(60));
      });
    }
    for (std::thread& session : sessions) session.join();
    ASSERT_EQ(lost, std::vector<long>(kSessions, 0));
    const std::string text = scratch.Get("shared.tsv");
    ASSERT_TRUE(text.starts_with(kHeaderLine));
    ASSERT_EQ(text.find(kHeaderLine, 1), std::string::npos) << "one header";
    std::map<std::string, int> perSession;
    ReadCounts counts;
    ASSERT_EQ(ReadHistoryFile(
                  path, [&](const ReadAnswer& a) { ++perSession[std::string(a.english)]; },
                  counts),
              0);
    ASSERT_EQ(counts.damaged, 0);
    ASSERT_EQ(counts.answers, kSessions * kAnswers);
    ASSERT_EQ(perSession.size(), static_cast<std::size_t>(kSessions));
    for (const auto& [english, answers] : perSession) ASSERT_EQ(answers, kAnswers) << english;
  }
}

// The file work stuck (a network mount whose server stopped answering, here
// a writer that never returns): handing answers over never waits, the end
// waits only its bound, and every answer not written is counted as lost,
// those the full queue could not take as well.
TEST(HistoryWriter, AWriterThatHangsNeverHoldsUpTheSessionAndItsAnswersAreCountedLost) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    ScratchFolder scratch;
    const std::string written = (scratch.path() / "written").string();
    // Writes the first `fine` lines, then hangs as a hung mount does.
    const long fine = round;
    const long handed = round < 3 ? 3 + round : 20000;  // the last round overflows the queue
    HistoryWriter writer([&written, fine, done = 0L](std::string_view line) mutable {
      if (done++ >= fine) pause();
      return HistoryAppender(written).Append(line);
    });
    for (long i = 0; i < handed; ++i) writer.Send(FormatAnswerLine(Answer(i)));
    EXPECT_EQ(writer.Finish(std::chrono::milliseconds(1500)), handed - fine);
    EXPECT_EQ(writer.Finish(std::chrono::milliseconds(1500)), 0) << "said once";
    const std::string text = scratch.Get("written");
    EXPECT_EQ(static_cast<long>(LinesOf(text).size()), fine == 0 ? 0 : fine + 1) << text;
  }
}

TEST(HistoryWriter, LinesDealtWithAreNotLostAndNothingStartsBeforeTheFirst) {
  ScratchFolder scratch;
  const std::string path = (scratch.path() / "h.tsv").string();
  {
    HistoryWriter unused([](std::string_view) { return true; });
    EXPECT_EQ(unused.Finish(std::chrono::milliseconds(0)), 0);
  }
  HistoryWriter writer([&path](std::string_view line) {
    std::string bytes(line);
    return HistoryAppender(path).Append(bytes);
  });
  for (int i = 0; i < 50; ++i) writer.Send(FormatAnswerLine(Answer(i)));
  EXPECT_EQ(writer.Finish(std::chrono::seconds(60)), 0);
  EXPECT_EQ(LinesOf(scratch.Get("h.tsv")).size(), 51u);
}

TEST(HistoryWriter, TheLostAnswersAreSaidInOneLine) {
  EXPECT_EQ(LostAnswersNotice(1, "/mnt/h.tsv"),
            "lexivanta: 1 answer was not written to the answer history /mnt/h.tsv in time: it is "
            "lost");
  EXPECT_EQ(LostAnswersNotice(12, "/mnt/a\nb.tsv"),
            "lexivanta: 12 answers were not written to the answer history /mnt/a?b.tsv in time: "
            "they are lost");
}

}  // namespace
}  // namespace lexi::history
