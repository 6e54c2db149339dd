// Every FILE and DIR given to a command is found from where the command was
// started, whatever folder -C names for the lists: what is written lands
// there, what is read comes from there, even when the lists' folder holds a
// file or folder of the same name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "history/history_line.h"
#include "support/cli_rig.h"

namespace lexi::testing {
namespace {

namespace fs = std::filesystem;

struct PathCase {
  const char* name;
  std::vector<std::string> arguments;  // after -C {dir}
  // Puts what the command reads into `folder` (the start folder, and a
  // decoy in the lists' folder).
  std::function<void(const ScratchFolder& folder, bool decoy)> put;
  // What must stand in the start folder afterwards (and not in the lists').
  const char* written;
  const char* said;  // in standard output; may be empty
};

void Nothing(const ScratchFolder&, bool) {}

void LearnerFolder(const ScratchFolder& folder, bool decoy) {
  fs::create_directory(folder.path() / "clase");
  if (!decoy) folder.Put("clase/ana.tsv", std::string(history::kHeaderLine));
}

void PairsFile(const ScratchFolder& folder, bool decoy) {
  folder.Put("nuevo.csv", decoy ? "decoy,señuelo\n" : "cat,gato\nmoon,luna\n");
}

TEST(PathArguments, AreFoundFromWhereTheCommandWasStartedForEveryCommand) {
  const std::vector<PathCase> cases = {
      {"print", {"print", "1", "--to=lista.pdf"}, Nothing, "lista.pdf", ""},
      {"printIntoAFolder", {"print", "1", "--to=sub/lista.pdf"}, Nothing, "sub/lista.pdf", ""},
      {"quiz", {"quiz", "1", "--to=hoja.pdf"}, Nothing, "hoja.pdf", ""},
      {"exportTo", {"export", "1", "--to=lista.csv"}, Nothing, "lista.csv", ""},
      {"exportAll", {"export", "--all=copias"}, Nothing, "copias/esl1.csv", ""},
      {"importFile", {"import", "2", "nuevo.csv"}, PairsFile, nullptr, ""},
      {"progressClass", {"progress", "--class=clase"}, LearnerFolder, nullptr, "ana"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder start;
    CliRig rig;
    rig.startFolder = start.path().string();
    rig.Put("esl1.DAT", "one,uno,two,dos,three,tres,four,cuatro,");
    fs::create_directory(start.path() / "sub");
    fs::create_directory(rig.folder.path() / "sub");
    c.put(start, false);
    c.put(rig.folder, true);
    const CliResult result = rig.RunHere(c.arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out;
    if (c.written != nullptr) {
      EXPECT_TRUE(start.Has(c.written));
      EXPECT_FALSE(rig.folder.Has(c.written));
    }
  }
}

// The pairs imported are the start folder's, not the decoy's beside the lists.
TEST(PathArguments, AnImportReadsTheFileWhereTheCommandWasStarted) {
  ScratchFolder start;
  CliRig rig;
  rig.startFolder = start.path().string();
  PairsFile(start, false);
  PairsFile(rig.folder, true);
  const CliResult result = rig.RunHere({"import", "2", "nuevo.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(rig.Get("esl2.DAT"), "cat,gato,moon,luna,");
}

// A class folder only beside the lists is not found, and the message names
// the folder as given.
TEST(PathArguments, AClassFolderBesideTheListsOnlyIsNotFound) {
  ScratchFolder start;
  CliRig rig;
  rig.startFolder = start.path().string();
  rig.Put("esl1.DAT", "one,uno,two,dos,three,tres,four,cuatro,");
  LearnerFolder(rig.folder, false);
  const CliResult result = rig.RunHere({"progress", "--class=clase"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "lexivanta: the class folder clase cannot be read: No such file or directory\n");
}

}  // namespace
}  // namespace lexi::testing
