// The question whether the terminal decodes UTF-8, asked of a pseudo-terminal
// whose other end plays a UTF-8 terminal, a single-byte one, or one that
// never answers.
#include "terminal/character_set_probe.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace lexi {
namespace {

using std::chrono::milliseconds;

struct ReportCase {
  const char* bytes;
  bool found;
  std::size_t at;
  std::size_t length;
  int row;
  int column;
};

TEST(CharacterSetProbe, CursorReportsAreFoundInTheInput) {
  const ReportCase cases[] = {
      {"\x1B[1;2R", true, 0, 6, 1, 2},         {"ab\x1B[12;3Rcd", true, 2, 7, 12, 3},
      {"\x1B[A\x1B[3;40R", true, 3, 7, 3, 40},  // an arrow key first
      {"\x1B[1;R", false, 0, 0, 0, 0},         {"\x1B[;2R", false, 0, 0, 0, 0},
      {"\x1B[1;2", false, 0, 0, 0, 0},  // not complete yet
      {"\x1B[1;2r", false, 0, 0, 0, 0},        {"\x1B[1;2;3R", false, 0, 0, 0, 0},
      {"\x1B[123456;2R", false, 0, 0, 0, 0},   {"1;2R", false, 0, 0, 0, 0},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    const std::optional<CursorReport> report = FindCursorReport(c.bytes);
    ASSERT_EQ(report.has_value(), c.found);
    if (!report) continue;
    EXPECT_EQ(report->at, c.at);
    EXPECT_EQ(report->length, c.length);
    EXPECT_EQ(report->row, c.row);
    EXPECT_EQ(report->column, c.column);
  }
}

// LC_ALL, LC_CTYPE and LANG as given while the object lives (null: unset).
class LocaleVariables {
 public:
  LocaleVariables(const char* all, const char* ctype, const char* lang) {
    Put("LC_ALL", all);
    Put("LC_CTYPE", ctype);
    Put("LANG", lang);
  }
  ~LocaleVariables() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) unsetenv(name);
  }

 private:
  static void Put(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else
      unsetenv(name);
  }
};

TEST(CharacterSetProbe, OnlyALocaleNobodySetIsAskedAbout) {
  struct Case {
    const char* all;
    const char* ctype;
    const char* lang;
    bool none;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},    {"", "", "", true},  // empty is unset
      {nullptr, nullptr, "C", false},       {nullptr, nullptr, "POSIX", false},
      {nullptr, "C.UTF-8", nullptr, false}, {"de_DE.ISO-8859-1", nullptr, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.all ? c.all : "-") + "/" + (c.ctype ? c.ctype : "-") + "/" +
                 (c.lang ? c.lang : "-"));
    LocaleVariables variables(c.all, c.ctype, c.lang);
    EXPECT_EQ(NoLocaleChosen(), c.none);
  }
}

// A pseudo-terminal: the probe runs on its slave side (raw, as the program
// sets it); a thread on the master side plays the terminal.
class FakeTerminal {
 public:
  // `answer` is sent once the request for the cursor's place arrives
  // (nothing: never), after `before`; `after` follows it.
  FakeTerminal(std::string before, std::optional<std::string> answer, std::string after = "") {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios modes{};
    tcgetattr(slave_, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave_, TCSANOW, &modes);
    player_ = std::thread(
        [this, before = std::move(before), answer = std::move(answer), after = std::move(after)] {
          while (received_.find("\x1B[6n") == std::string::npos) {
            char buffer[64];
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) return;
            received_.append(buffer, static_cast<std::size_t>(got));
          }
          if (!answer) return;
          const std::string reply = before + *answer + after;
          EXPECT_EQ(write(master_, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
        });
  }
  ~FakeTerminal() {
    close(slave_);
    player_.join();
    close(master_);
  }
  int slave() const { return slave_; }
  // What the probe wrote (read once the answer is in).
  const std::string& received() const { return received_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string received_;
  std::thread player_;
};

TEST(CharacterSetProbe, TheCursorsMoveTellsTheCharacterSet) {
  struct Case {
    const char* name;
    std::optional<std::string> answer;
    std::optional<bool> utf8;
  };
  const Case cases[] = {
      {"one column: UTF-8", "\x1B[1;2R", true},
      {"two columns: a single-byte set", "\x1B[1;3R", false},
      {"no move: no telling", "\x1B[1;1R", std::nullopt},
      {"never answers", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal("", c.answer);
    const ProbeAnswer answer = ProbeUtf8(terminal.slave(), terminal.slave(), "\x1B[6n",
                                         milliseconds(c.answer ? 5000 : 100));
    EXPECT_EQ(answer.utf8, c.utf8);
    EXPECT_EQ(answer.typed, "");
    if (c.answer) {
      EXPECT_EQ(terminal.received(), "\r\xC3\xA9\x1B[6n");
    }
  }
}

// Keys typed before and after the answer are the user's: they are kept.
TEST(CharacterSetProbe, KeysTypedMeanwhileAreKept) {
  FakeTerminal terminal("ab\x1B[A", "\x1B[5;2R", "c");
  ProbeAnswer answer = ProbeUtf8(terminal.slave(), terminal.slave(), "\x1B[6n", milliseconds(5000));
  EXPECT_EQ(answer.utf8, true);
  // What came with the answer in the same read is kept too; what comes
  // later is the keyboard's to read.
  std::string typed = answer.typed;
  pollfd more{terminal.slave(), POLLIN, 0};
  while (typed.size() < 6 && poll(&more, 1, 5000) == 1) {
    char c;
    if (read(terminal.slave(), &c, 1) != 1) break;
    typed.push_back(c);
  }
  EXPECT_EQ(typed, "ab\x1B[Ac");
}

TEST(CharacterSetProbe, ATerminalThatCannotBeAskedIsNotProbed) {
  FakeTerminal terminal("", std::nullopt);
  const ProbeAnswer answer = ProbeUtf8(terminal.slave(), terminal.slave(), "", milliseconds(100));
  EXPECT_FALSE(answer.utf8.has_value());
}

}  // namespace
}  // namespace lexi
