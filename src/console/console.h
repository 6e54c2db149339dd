#pragma once
// The console services every screen relies on: the screen grid, the keyboard
// and display, files in the working folder, the printer, the clock and the
// random generator.

#include "console/clock.h"
#include "console/errors.h"
#include "files/files.h"
#include "files/folder_listing.h"
#include "console/grid.h"
#include "console/keys.h"
#include "printer/printer.h"
#include "console/random.h"
#include "console/terminal.h"
#include "console/text_number.h"
