// Reading a history: damaged lines skipped and counted, long lines never
// kept, any size read through one buffer.
#include <gtest/gtest.h>

#include "history/history_reader.h"
#include "history/history_support.h"
#include "support/harness.h"

namespace lexi::history {
namespace {

using testing::Line;
using testing::ScratchFolder;

struct Read {
  std::vector<std::string> english;
  ReadCounts counts;
  int status = -1;
};

Read ReadText(const std::string& bytes) {
  ScratchFolder scratch;
  scratch.Put("h.tsv", bytes);
  Read read;
  read.status = ReadHistoryFile(
      (scratch.path() / "h.tsv").string(),
      [&](const ReadAnswer& answer) { read.english.emplace_back(answer.english); }, read.counts);
  return read;
}

TEST(HistoryReader, DamagedLinesAreSkippedAndCountedTheRestIsRead) {
  const std::string good1 = Line("2026-12-20T10:00:00Z", true, true, "one", "uno");
  const std::string good2 = Line("2026-12-21T10:00:00Z", false, false, "two", "dos");
  const std::string bytes = std::string(kHeaderLine) + good1 + "cut line\n" +
                            std::string("\0\x01\xff\xfe junk \x1b[2J\n", 15) + "\n" +
                            std::string(kHeaderLine) + good2 +
                            "2026-12-21T10:00:00Z\tsideways\tright\tx\ty\tz\tw\n";
  const Read read = ReadText(bytes);
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(read.english, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(read.counts.answers, 2);
  EXPECT_EQ(read.counts.damaged, 4);
  EXPECT_EQ(read.counts.lastAnswer, testing::At("2026-12-21T10:00:00Z"));
}

TEST(HistoryReader, ALineOver4KBIsSkippedWithoutBeingKept) {
  const std::string good = Line("2026-12-20T10:00:00Z", true, true, "ok", "bien");
  std::string longText(kLongestLine, 'a');
  const std::string longLine = Line("2026-12-20T10:00:00Z", true, true, longText, "x");
  const std::string atTheBound =
      Line("2026-12-20T10:00:00Z", true, true, std::string(kLongestLine - 60, 'b'), "x");
  ASSERT_LE(atTheBound.size() - 1, kLongestLine);
  const std::string huge(3 * 1024 * 1024, 'z');  // three buffers and more without a line end
  const Read read = ReadText(good + longLine + atTheBound + huge + "\n" + good + huge);
  EXPECT_EQ(read.english.size(), 3u);
  EXPECT_EQ(read.english[0], "ok");
  EXPECT_EQ(read.english[1].size(), kLongestLine - 60);
  EXPECT_EQ(read.english[2], "ok");
  EXPECT_EQ(read.counts.damaged, 3);
}

TEST(HistoryReader, LinesAcrossTheBufferAndALastLineWithoutItsLineFeed) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 5000; ++i) {  // about 300 KB: lines cross every buffer's end
    expected.push_back("word" + std::to_string(i));
    bytes += Line("2026-12-20T10:00:00Z", i % 2 == 0, i % 3 == 0, expected.back(), "palabra");
  }
  bytes.pop_back();
  const Read read = ReadText(bytes);
  EXPECT_EQ(read.english, expected);
  EXPECT_EQ(read.counts.damaged, 0);
}

TEST(HistoryReader, AMissingFileIsEmptyAFolderOrAFifoIsNoHistory) {
  ScratchFolder scratch;
  ReadCounts counts;
  const auto ignore = [](const ReadAnswer&) {};
  EXPECT_EQ(ReadHistoryFile((scratch.path() / "none.tsv").string(), ignore, counts), 0);
  EXPECT_EQ(counts.answers, 0);
  EXPECT_EQ(ReadHistoryFile(scratch.path().string(), ignore, counts), EISDIR);
  ASSERT_EQ(mkfifo((scratch.path() / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadHistoryFile((scratch.path() / "fifo").string(), ignore, counts), EINVAL);
}

}  // namespace
}  // namespace lexi::history
