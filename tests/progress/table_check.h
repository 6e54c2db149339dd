#pragma once
// What the progress tests share: the class fixture copied into a scratch
// folder with its answers moved to today, and a check that a table's values
// stand under their headers, counted in characters.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/utf8.h"
#include "history/history_line.h"
#include "history/schedule.h"

namespace lexi::testing {

// The day the fixture's answers were dated around (tests/progress/make-class-fixture).
inline constexpr std::int64_t kFixtureDay = 20808;  // 2026-12-21

inline std::filesystem::path FixtureFolder() {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "tests/progress/class30";
}

// A history's text with every answer moved on by `days` days.
inline std::string MovedOn(const std::string& text, std::int64_t days) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const std::optional<history::UnixTime> time = history::ParseUtcTime(line.substr(0, 20));
    if (time) line = history::UtcTimeText(*time + days * 86400) + line.substr(20);
    out += line + "\n";
  }
  return out;
}

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Copies the fixture's lists into `folder` and its class into folder/class,
// the answers dated as if the fixture were made `today` (UTC days).
inline void PutClassFixture(const std::filesystem::path& folder, std::int64_t today) {
  const std::filesystem::path from = FixtureFolder();
  ASSERT_TRUE(std::filesystem::is_directory(from / "class")) << from;
  std::filesystem::create_directories(folder / "class");
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
  }
  for (const auto& entry : std::filesystem::directory_iterator(from / "class")) {
    std::ofstream(folder / "class" / entry.path().filename(), std::ios::binary)
        << MovedOn(FileText(entry.path()), today - kFixtureDay);
  }
}

inline std::vector<std::u32string> CharacterLines(const std::string& text) {
  std::vector<std::u32string> lines(1);
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<utf8::Decoded> c = utf8::DecodeAt(text, at);
    const char32_t code = c ? c->code : U'?';
    at += c ? c->length : 1;
    if (code == U'\n') {
      lines.emplace_back();
    } else {
      lines.back() += code;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

struct HeaderAt {
  std::string text;
  bool right;  // right-aligned: values end where it ends
};

// Checks the rows after line `header` of `text`, up to a blank line or the
// end: each value of a left column starts where its header starts, each of
// a right column ends where its header ends, with blanks beside it. A row
// with nothing under a header has no value there.
inline void ExpectUnderHeaders(const std::string& text, std::size_t header,
                               const std::vector<HeaderAt>& headers) {
  const std::vector<std::u32string> lines = CharacterLines(text);
  ASSERT_LT(header, lines.size()) << text;
  const std::u32string& names = lines[header];
  std::vector<std::size_t> starts;
  std::size_t from = 0;
  for (const HeaderAt& h : headers) {
    const std::vector<std::u32string> word = CharacterLines(h.text);
    const std::size_t at = names.find(word.at(0), from);
    ASSERT_NE(at, std::u32string::npos) << "no header " << h.text << " in\n" << text;
    starts.push_back(at);
    from = at + word[0].size();
  }
  const auto blank = [](const std::u32string& line, std::size_t at) {
    return at >= line.size() || line[at] == U' ';
  };
  for (std::size_t row = header + 1; row < lines.size() && !lines[row].empty(); ++row) {
    const std::u32string& line = lines[row];
    for (std::size_t i = 0; i < headers.size(); ++i) {
      const std::size_t width = CharacterLines(headers[i].text)[0].size();
      const std::size_t edge = headers[i].right ? starts[i] + width - 1 : starts[i];
      bool empty = true;  // no value under this header on this row
      for (std::size_t at = starts[i]; at < starts[i] + width; ++at)
        empty = empty && blank(line, at);
      if (empty) continue;
      const bool under =
          !blank(line, edge) &&
          (headers[i].right ? blank(line, edge + 1) : edge == 0 || blank(line, edge - 1));
      EXPECT_TRUE(under) << "row " << row << ", column " << headers[i].text << " of\n" << text;
    }
  }
}

}  // namespace lexi::testing
