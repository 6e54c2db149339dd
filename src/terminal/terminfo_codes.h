#pragma once
// What the frame writer needs of the terminal's description (terminfo,
// through libtinfo): its control strings, colours and margins, and the
// bytes of every glyph in the locale's character set.

#include <string>

#include "terminal/frame_writer.h"
#include "terminal/terminal_glyphs.h"

namespace lexi {

// A terminfo string without its padding marks ("$<5>"); empty for a
// capability the terminal lacks.
std::string WithoutPadding(const char* capability);

// The output codes of the description set up by setupterm, with the colours
// in the palette that LEXIVANTA_COLOURS and the terminal choose.
OutputCodes LoadOutputCodes();

// The bytes written for each glyph of `glyphs`, in the current locale.
GlyphBytesTable GlyphBytesOf(const GlyphTable& glyphs);

}  // namespace lexi
