/*
 * Writes a report and its paper's name as one string of bytes and reads them back. The Put
 * functions and the Get functions mirror each other field by field; nothing in the bytes names a
 * field, so both sides must keep the same order. Decoding stops at the first value that cannot be
 * read, then checks that the lists agree in length, and gives either a whole request or nothing.
 */
#include "documents/report_request.h"

#include "documents/byte_form.h"

namespace lexi::documents {
namespace {

// Decoding refuses bytes that do not begin with this. A change to the order or kind of the fields
// needs a different text here, or a program with the former order would misread the rest.
constexpr std::string_view kMagic = "lexivanta-pdf-report 1\n";

// A count of the report (never below 0).
void PutCount(ByteWriter& w, long value) {
  // A negative value would turn into a huge unsigned number in the cast, so it is sent as 0 and
  // does not come back as it was.
  w.Number(value < 0 ? 0 : static_cast<std::uint64_t>(value));
}

bool GetCount(ByteReader& r, long& value) {
  // `value` stays as it was when no number can be read.
  const std::optional<std::uint64_t> number = r.Number();
  if (number) value = static_cast<long>(*number);
  return number.has_value();
}

void PutNumbers(ByteWriter& w, const std::vector<long>& numbers) {
  w.Number(numbers.size());
  for (long number : numbers) PutCount(w, number);
}

void PutLearner(ByteWriter& w, const LearnerReport& learner) {
  w.Text(learner.name);
  w.Text(learner.summary);
  w.Text(learner.problem);
  w.Number(learner.weeks.size());
  for (const WeekFigures& week : learner.weeks) {
    PutCount(w, week.answers);
    PutCount(w, week.right);
    // No count goes before the boxes, as their number is fixed: both programs must be built with
    // the same kReportBoxes.
    for (long box : week.boxes) PutCount(w, box);
  }
  PutNumbers(w, learner.forecast);
}

void PutHeatMap(ByteWriter& w, const HeatMap& map) {
  PutTexts(w, map.lists);
  PutTexts(w, map.learners);
  PutNumbers(w, map.answers);
  w.Number(map.cells.size());
  for (const HeatCell& cell : map.cells) {
    PutCount(w, cell.answers);
    PutCount(w, cell.right);
    w.Text(cell.text);
  }
}

void PutHardPair(ByteWriter& w, const HardPair& pair) {
  w.Text(pair.english);
  w.Text(pair.spanish);
  w.Text(pair.lists);
  PutCount(w, pair.wrong);
  PutCount(w, pair.learners);
}

// A failure leaves `numbers` at full size with zeros from the point where reading stopped, so the
// caller has to drop it. The other Get functions likewise leave part-filled results.
bool GetNumbers(ByteReader& r, std::vector<long>& numbers) {
  const std::optional<std::size_t> count = r.Count();
  if (!count) return false;
  numbers.resize(*count);
  for (long& number : numbers)
    if (!GetCount(r, number)) return false;
  return true;
}

bool GetLearner(ByteReader& r, LearnerReport& learner) {
  std::optional<std::string> name = r.Text();
  // Each text is read only if the one before it was, so testing the last covers all three.
  std::optional<std::string> summary = name ? r.Text() : std::nullopt;
  std::optional<std::string> problem = summary ? r.Text() : std::nullopt;
  if (!problem) return false;
  learner.name = std::move(*name);
  learner.summary = std::move(*summary);
  learner.problem = std::move(*problem);
  const std::optional<std::size_t> weeks = r.Count();
  if (!weeks) return false;
  learner.weeks.resize(*weeks);
  for (WeekFigures& week : learner.weeks) {
    if (!GetCount(r, week.answers) || !GetCount(r, week.right)) return false;
    for (long& box : week.boxes)
      if (!GetCount(r, box)) return false;
  }
  return GetNumbers(r, learner.forecast);
}

bool GetHeatMap(ByteReader& r, HeatMap& map) {
  if (!GetTexts(r, map.lists) || !GetTexts(r, map.learners) || !GetNumbers(r, map.answers)) {
    return false;
  }
  const std::optional<std::size_t> cells = r.Count();
  if (!cells) return false;
  map.cells.resize(*cells);
  for (HeatCell& cell : map.cells) {
    if (!GetCount(r, cell.answers) || !GetCount(r, cell.right)) return false;
    std::optional<std::string> text = r.Text();
    if (!text) return false;
    cell.text = std::move(*text);
  }
  return true;
}

bool GetHardPair(ByteReader& r, HardPair& pair) {
  std::optional<std::string> english = r.Text();
  std::optional<std::string> spanish = english ? r.Text() : std::nullopt;
  std::optional<std::string> lists = spanish ? r.Text() : std::nullopt;
  if (!lists) return false;
  pair.english = std::move(*english);
  pair.spanish = std::move(*spanish);
  pair.lists = std::move(*lists);
  return GetCount(r, pair.wrong) && GetCount(r, pair.learners);
}

// Reads a count and then that many items with `Get`, the counterpart of the count and loop that
// EncodeReportRequest writes for hard pairs and learners.
template <typename T, bool (*Get)(ByteReader&, T&)>
bool GetEach(ByteReader& r, std::vector<T>& items) {
  const std::optional<std::size_t> count = r.Count();
  if (!count) return false;
  items.resize(*count);
  for (T& item : items)
    if (!Get(r, item)) return false;
  return true;
}

// Report::Text and HeatMap::At index without a check, and the charts pair weeks and days with
// their names. Lengths that disagree are refused here, before anything is drawn from them.
bool FitsTogether(const Report& report) {
  if (report.texts.size() != kReportTextCount || report.boxNames.size() != kReportBoxes) {
    return false;
  }
  for (const LearnerReport& learner : report.learners) {
    if (learner.weeks.size() != report.weekNames.size() ||
        learner.forecast.size() != report.dayNames.size()) {
      return false;
    }
  }
  const HeatMap& map = report.heatMap;
  // Cells lie row by row, so 3 learners and 4 lists need exactly 12. A single learner's report
  // passes with everything empty, as 0 = 0 * 0.
  return map.answers.size() == map.learners.size() &&
         map.cells.size() == map.learners.size() * map.lists.size();
}

}  // namespace

std::string EncodeReportRequest(const Report& report, const Paper& paper) {
  ByteWriter w(kMagic);
  PutTexts(w, report.texts);
  PutTexts(w, report.boxNames);
  PutTexts(w, report.weekNames);
  PutTexts(w, report.dayNames);
  PutHeatMap(w, report.heatMap);
  w.Number(report.hardest.size());
  for (const HardPair& pair : report.hardest) PutHardPair(w, pair);
  w.Number(report.learners.size());
  for (const LearnerReport& learner : report.learners) PutLearner(w, learner);
  // Only the name travels, not the measures: the reading side looks the paper up with PaperNamed,
  // and a paper it does not know by that name makes the whole request fail.
  w.Text(paper.name);
  return w.Take();
}

std::optional<ReportRequest> DecodeReportRequest(std::string_view bytes) {
  ByteReader r(bytes);
  if (!r.Magic(kMagic)) return std::nullopt;
  ReportRequest request;
  Report& report = request.report;
  if (!GetTexts(r, report.texts) || !GetTexts(r, report.boxNames) ||
      !GetTexts(r, report.weekNames) || !GetTexts(r, report.dayNames) ||
      !GetHeatMap(r, report.heatMap) || !GetEach<HardPair, GetHardPair>(r, report.hardest) ||
      !GetEach<LearnerReport, GetLearner>(r, report.learners)) {
    return std::nullopt;
  }
  const std::optional<std::string> paperName = r.Text();
  // Bytes left over after the paper's name are refused as well as missing ones.
  if (!paperName || !r.AtEnd() || !FitsTogether(report)) return std::nullopt;
  std::optional<Paper> paper = PaperNamed(*paperName);
  // The name must be spelt just as the found paper has it, which is how EncodeReportRequest writes
  // it.
  if (!paper || paper->name != *paperName) return std::nullopt;
  request.paper = std::move(*paper);
  return request;
}

}  // namespace lexi::documents
