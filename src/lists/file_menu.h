/*
 * Passes the hub and screen declarations on to the list screens.
 */
#pragma once

#include "shell/hubs.h"
#include "shell/screen.h"

namespace lexi {

class Program;

}  // namespace lexi
