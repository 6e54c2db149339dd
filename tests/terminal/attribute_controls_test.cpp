// Attribute controls joined into one SGR sequence where the terminal's
// strings are of that kind.
#include "terminal/attribute_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexi {
namespace {

// The pieces are views of string literals, so they stay valid for as long as the cases are used.
struct JoinCase {
  const char* name;
  std::vector<std::string_view> pieces;
  std::string joined;
};

// Joining puts the parameters into one sequence in their order, with a bare reset written as 0:
// "\x1B[m" and "\x1B[1m" begin "\x1B[0;1". Character set controls found beside a reset move to the
// front. A lone sequence is not rewritten, and one piece of another kind leaves the whole list
// simply strung together.
TEST(AttributeControls, JoinsSgrSequencesAndKeepsEverythingElse) {
  const JoinCase cases[] = {
      {"reset and two colours",
       {"\x1B[m", "\x1B[38;5;231m", "\x1B[48;5;19m"},
       "\x1B[0;38;5;231;48;5;19m"},
      {"xterm's reset leaves the line-drawing set first",
       {"\x1B(B\x1B[m", "\x1B[1m", "\x1B[7m"},
       "\x1B(B\x1B[0;1;7m"},
      {"a reset that ends in SI", {"\x1B[m\x0F", "\x1B[37m", "\x1B[44m"}, "\x0F\x1B[0;37;44m"},
      {"colon sub-parameters",
       {"\x1B[38:2::255:255:255m", "\x1B[48:2::0:0:170m"},
       "\x1B[38:2::255:255:255;48:2::0:0:170m"},
      {"one sequence stays as it is", {"\x1B[m"}, "\x1B[m"},
      {"one sequence after a selection keeps its order", {"\x1B[m", "\x0E"}, "\x1B[m\x0E"},
      {"an absent capability is nothing", {"", "\x1B[1m", "\x1B[44m"}, "\x1B[1;44m"},
      {"another control: as it stands", {"\x1B[m", "\x1B#5", "\x1B[44m"}, "\x1B[m\x1B#5\x1B[44m"},
      {"a cut sequence: as it stands", {"\x1B[4", "\x1B[44m"}, "\x1B[4\x1B[44m"},
      {"a private SGR-like form: as it stands", {"\x1B[?5m", "\x1B[44m"}, "\x1B[?5m\x1B[44m"},
      {"a lone ESC: as it stands", {"\x1B", "\x1B[44m"}, "\x1B\x1B[44m"},
      {"nothing", {}, ""},
  };
  for (const JoinCase& c : cases) {
    // Names the case in a failure message, as the loop shares one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JoinAttributeControls(c.pieces), c.joined);
  }
}

}  // namespace
}  // namespace lexi
