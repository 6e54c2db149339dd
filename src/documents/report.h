#pragma once
// The progress report as plain figures and texts: what the command line
// works out of the answer histories and hands to the PDF program, which only
// draws it. Texts are UTF-8 and already in the reader's language.

#include <array>
#include <string>
#include <vector>

namespace lexi::documents {

// The boxes a pair can stand in: new (never answered), then boxes 1 to 5.
inline constexpr std::size_t kReportBoxes = 6;

// The report's fixed texts, by what they label.
enum class ReportText : std::size_t {
  kTitle,             // the heading of every page
  kDate,              // beside it
  kClassHeading,      // over the heat map: the class and its size
  kHeatMapHeading,    // what the heat map's colours say
  kLearnerColumn,     // the heat map's first column
  kAnswersColumn,     // the number of answers beside each learner
  kNoAnswer,          // the legend's swatch of a cell without answers
  kHardestHeading,    // over the table of the class's hardest pairs
  kEnglishColumn,     // the columns of that table
  kSpanishColumn,
  kListsColumn,
  kWrongColumn,
  kMissedByColumn,    // how many learners missed the pair
  kNoHardPair,        // said instead of the table when nothing was missed
  kWeeklyHeading,     // the chart of right answers per week
  kBoxesHeading,      // the chart of pairs per box
  kForecastHeading,   // the due forecast
  kCount
};
inline constexpr std::size_t kReportTextCount = static_cast<std::size_t>(ReportText::kCount);

// One week of a learner's history.
struct WeekFigures {
  long answers = 0;  // answers given in the week
  long right = 0;
  std::array<long, kReportBoxes> boxes{};  // pairs per box at the week's end
  bool operator==(const WeekFigures&) const = default;
};

struct LearnerReport {
  std::string name;
  std::string summary;  // one line of figures under the name
  std::string problem;  // why the history could not be read; then nothing is drawn
  std::vector<WeekFigures> weeks;  // oldest first, one per Report::weekNames
  std::vector<long> forecast;      // pairs due, one per Report::dayNames
  bool operator==(const LearnerReport&) const = default;
};

// One cell of the heat map: a learner's answers to one list.
struct HeatCell {
  long answers = 0;
  long right = 0;
  std::string text;  // what the cell shows ("85%", "-")
  bool operator==(const HeatCell&) const = default;
};

// Learners by lists; empty for a single learner's report.
struct HeatMap {
  std::vector<std::string> lists;     // column heads ("1", "12")
  std::vector<std::string> learners;  // row heads
  std::vector<long> answers;          // per learner, over every list
  std::vector<HeatCell> cells;        // row by row: learners × lists
  bool operator==(const HeatMap&) const = default;

  const HeatCell& At(std::size_t learner, std::size_t list) const {
    return cells[learner * lists.size() + list];
  }
};

struct HardPair {
  std::string english;
  std::string spanish;
  std::string lists;  // "7" or "7,12"
  long wrong = 0;     // wrong answers of the whole class
  long learners = 0;  // learners who missed it
  bool operator==(const HardPair&) const = default;
};

struct Report {
  std::vector<std::string> texts;     // kReportTextCount of them, by ReportText
  std::vector<std::string> boxNames;  // kReportBoxes: "new", "box 1" ...
  std::vector<std::string> weekNames;  // the weeks of the charts, oldest first
  std::vector<std::string> dayNames;   // the days of the forecast ("today", "tomorrow" ...)
  HeatMap heatMap;
  std::vector<HardPair> hardest;  // hardest first; shown with the heat map
  std::vector<LearnerReport> learners;
  bool operator==(const Report&) const = default;

  const std::string& Text(ReportText which) const {
    return texts[static_cast<std::size_t>(which)];
  }
  bool IsClass() const { return !heatMap.learners.empty(); }
};

}  // namespace lexi::documents
