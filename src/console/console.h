#pragma once
// The console services every screen relies on: the screen grid, the keyboard
// and display, the clock and the random generator. The files and the printer
// are services of their own (files/, print_service/).

#include "console/clock.h"
#include "console/colour.h"
#include "console/errors.h"
#include "console/grid.h"
#include "console/keys.h"
#include "console/random.h"
#include "console/terminal.h"
#include "console/text_number.h"
