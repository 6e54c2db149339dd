#pragma once
// The program's version, shown on the title screen and by --version.

namespace lexi {

inline constexpr const char* kVersionText = "1.1";

}  // namespace lexi
