// Placeholders until the test and results screens are built.
#include "exam/question_cycle.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "shell/start_up.h"

namespace lexi {
Screen TestMenu(Program&) { return MainMenu; }
Screen ResultsMenu(Program&) { return MainMenu; }
Screen TestTypeMenu(Program&) { return MainMenu; }
Screen DirectionMenu(Program&) { return MainMenu; }
Screen NextQuestion(Program&) { return MainMenu; }
}  // namespace lexi
