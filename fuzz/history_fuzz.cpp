// The history reader over arbitrary bytes. It reads through a buffer of its
// own, so every line is compared with a plain model that splits the bytes in
// memory: the same answers in the same order, every other line counted as
// damaged or a header, no line longer than 4 KB read as an answer. Each
// answer read is written again as a line and must read back the same, and a
// book of pairs keeps no pair that its lists do not hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "history/history_line.h"
#include "history/history_reader.h"
#include "history/pair_book.h"

namespace {

using namespace lexi::history;

struct ModelAnswer {
  UnixTime time;
  bool englishToSpanish;
  bool right;
  std::string english;
  std::string spanish;
};

struct Model {
  std::vector<ModelAnswer> answers;
  long damaged = 0;
};

// Splits at line feeds; a last piece without one is a line too.
Model ModelOf(std::string_view bytes) {
  Model model;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.size() > kLongestLine) {
      ++model.damaged;
      continue;
    }
    LineBuffers buffers;
    ReadAnswer answer;
    const LineKind kind = ParseLine(line, buffers, answer);
    if (kind == LineKind::Damaged) ++model.damaged;
    if (kind != LineKind::Answer) continue;
    model.answers.push_back({answer.time, answer.englishToSpanish, answer.right,
                             std::string(answer.english), std::string(answer.spanish)});
  }
  return model;
}

void CheckRoundTrip(const ReadAnswer& answer) {
  const std::string line = FormatAnswerLine({answer.time, answer.englishToSpanish, answer.right,
                                             answer.english, answer.spanish, "esl1.DAT", "/"});
  FUZZ_REQUIRE(!line.empty() && line.back() == '\n');
  FUZZ_REQUIRE(line.find('\n') == line.size() - 1);
  LineBuffers buffers;
  ReadAnswer again;
  FUZZ_REQUIRE(ParseLine(std::string_view(line).substr(0, line.size() - 1), buffers, again) ==
               LineKind::Answer);
  FUZZ_REQUIRE(again.time == answer.time && again.englishToSpanish == answer.englishToSpanish &&
               again.right == answer.right && again.english == answer.english &&
               again.spanish == answer.spanish);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = lexi::fuzz::Bytes(data, size);
  lexi::fuzz::PutScratchFile("history.tsv", bytes);
  const Model model = ModelOf(bytes);

  PairBook book;
  const std::size_t pairs = book.Add("house", "casa") + 1;
  std::vector<ModelAnswer> read;
  ReadCounts counts;
  const int status = ReadHistoryFile(
      lexi::fuzz::ScratchFolderPath() + "/history.tsv",
      [&](const ReadAnswer& answer) {
        CheckRoundTrip(answer);
        book.Apply(answer);
        read.push_back({answer.time, answer.englishToSpanish, answer.right,
                        std::string(answer.english), std::string(answer.spanish)});
      },
      counts);
  FUZZ_REQUIRE(status == 0);
  FUZZ_REQUIRE(counts.answers == static_cast<long>(read.size()));
  FUZZ_REQUIRE(counts.damaged == model.damaged);
  FUZZ_REQUIRE(read.size() == model.answers.size());
  UnixTime latest = 0;
  for (std::size_t i = 0; i < read.size(); ++i) {
    const ModelAnswer& a = read[i];
    const ModelAnswer& m = model.answers[i];
    FUZZ_REQUIRE(a.time == m.time && a.englishToSpanish == m.englishToSpanish &&
                 a.right == m.right && a.english == m.english && a.spanish == m.spanish);
    FUZZ_REQUIRE(a.english.size() <= kLongestLine && a.spanish.size() <= kLongestLine);
    if (i == 0 || a.time > latest) latest = a.time;
  }
  FUZZ_REQUIRE(counts.lastAnswer.has_value() == !read.empty());
  if (!read.empty()) FUZZ_REQUIRE(*counts.lastAnswer == latest);
  FUZZ_REQUIRE(book.size() == pairs);
  const PairProgress& house = book[0];
  for (const DirectionState& direction : house.directions) {
    FUZZ_REQUIRE(direction.box >= 0 && direction.box <= kTopBox);
  }
  return 0;
}
