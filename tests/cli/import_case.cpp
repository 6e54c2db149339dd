/*
 * Runs one import case from start to finish in a fresh folder and compares its messages and the
 * resulting list with the case; fixture bytes come from the source tree.
 */
#include "cli/import_case.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/cli_rig.h"

namespace lexi::testing {

std::string TestData(const std::string& path) {
  const char* source = std::getenv("LEXI_SOURCE_DIR");
  // Without LEXI_SOURCE_DIR the path starts at the current folder, which must then be the source
  // root.
  std::ifstream in(std::string(source != nullptr ? source : ".") + "/tests/" + path,
                   std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectImportOutcome(const ImportCase& c) {
  SCOPED_TRACE(c.name);
  CliRig rig;
  rig.Put("esl7.DAT", "house,casa,");
  rig.Put(c.fileName, c.bytes);
  // Taken with the input in place, so a refusal may change neither it nor list 7.
  const FolderContents before = rig.Contents();
  std::vector<std::string> command = {"import", "20", c.fileName};
  command.insert(command.end(), c.options.begin(), c.options.end());
  const CliResult result = rig.RunHere(command);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.out, "");
  if (c.list.empty()) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(rig.Contents(), before);
  } else {
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(rig.Get("esl20.DAT"), Cp(c.list));
  }
}

}  // namespace lexi::testing
