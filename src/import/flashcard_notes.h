#pragma once
// What flashcard programs write around their pairs: the header lines of a
// "notes in plain text" export (#separator:tab, #html:true, #columns:...,
// #tags column:3 ...) and the HTML of their fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::cli {

struct NotesHeader {
  std::optional<std::string> separator;  // from #separator:
  bool html = false;                     // #html:true
  std::vector<int> droppedColumns;       // from 1: tags, note type, deck, guid
  int lines = 0;                         // header lines at the start
};

// The header lines at the start of `text` (lines "#key:value" of the keys a
// flashcard program writes: separator, html, columns, tags, deck, notetype,
// the column keys and "if matches"): those above obeyed, the others skipped. A column named "Tags" in
// #columns: is dropped like a #tags column.
NotesHeader ReadNotesHeader(std::string_view text);

// `text` without its first `lines` lines.
std::string_view AfterLines(std::string_view text, int lines);

// A field's HTML as plain text: tags left out (a <br> or <div> as a blank),
// entities such as &nbsp; &amp; &lt; &gt; &quot; &#39; &#225; &#xE1; and the
// accented letters' names (&aacute; &ntilde; ...) decoded; an unknown entity
// stays as written.
std::string PlainFromHtml(std::string_view html);

// The fields of a row without the columns dropped (numbered from 1).
std::vector<std::string> WithoutColumns(std::vector<std::string> fields,
                                        const std::vector<int>& dropped);

}  // namespace lexi::cli
