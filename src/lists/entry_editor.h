#pragma once
// The word entry editor: one screen with an English and a Spanish field, the
// panel for a text that is too long, and the confirmation of a typed pair.

#include <cstddef>

#include "shell/screen.h"

namespace lexi {

class Program;

// The longest text a field takes.
inline constexpr std::size_t kMaxTextLength = 32;

// A new pair, under the title of the task (MenuChoice).
Screen EntryScreen(Program& p);
// The two fields from the panel on (the part ReplacementEntry shares); returns
// SaveConfirm, TooLongPanel, EntryScreen (Esc in the Spanish field) or
// FileMenu (Esc in the English field).
Screen EntryFields(Program& p);
// EntryScreen while creating or adding, ReplacementEntry while changing.
Screen EntryDispatch(Program& p);
// "Una expresión no puede ser más de 32 carácter.": Enter types the pair
// again, Esc leaves to the file menu.
Screen TooLongPanel(Program& p);
// The typed pair in two boxes: Enter keeps it (written to the list file, or
// the changing walk's replacement), N drops it, Esc leaves.
Screen SaveConfirm(Program& p);

// The title on row 2 for the changing walk, after clearing the screen to 0
// on 3.
void ChangingTitle(Program& p);

}  // namespace lexi
