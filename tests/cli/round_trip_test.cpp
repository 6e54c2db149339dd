// Export, then import --replace of the same list, gives the same bytes for
// the lists the program itself writes.
#include <gtest/gtest.h>

#include "support/cli_rig.h"
#include "console/cp437.h"
#include "support/list_rig.h"

namespace lexi::testing {
namespace {

// Exports list 5 in `format` and imports the result as list 5 again.
void RoundTrip(CliRig& rig, const std::string& format) {
  const CliResult exported = rig.RunHere({"export", "5", "--format=" + format});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const CliResult imported =
      rig.RunHere({"import", "5", "-", "--replace", "--format=" + format}, exported.out);
  ASSERT_EQ(imported.status, 0) << imported.err;
}

// Every format gives the list's own bytes back.
void ExpectRoundTripKeeps(const std::string& list) {
  for (const std::string format : {"csv", "tsv", "excel", "anki"}) {
    SCOPED_TRACE(format);
    CliRig rig;
    rig.Put("esl5.DAT", list);
    RoundTrip(rig, format);
    EXPECT_EQ(rig.Get("esl5.DAT"), list);
  }
}

TEST(RoundTrip, EveryAccentedLetterAndCharacterTheEditorTypes) {
  const std::string list =
      Cp("tree,árbol,coffee,café,island,isla (la isla),to hear,oír,you,tú,penguin,pingüino,"
         "boy,niño,why?,¿por qué?,ABC;xyz,no? si; a-b (c).,don't,no lo hagas,"
         "bee,abeja,"  // a plain pair between
         "Spain,España,Hello there,Hola - ¿qué tal?,");
  ExpectRoundTripKeeps(list);
}

TEST(RoundTrip, AListTypedInTheProgram) {
  Rig program;
  program.Type("1").Type("5").Enter().Enter();
  program.Type("tree").Enter().Fn(1).Type("rbol").Enter().Enter();
  program.Type("he").Enter().Fn(2).Type("l").Enter().Enter();
  program.Type("to hear").Enter().Type("o").Fn(3).Type("r").Enter().Enter();
  program.Type("sun").Enter().Type("sol (el); s").Fn(4).Type("lo").Enter().Enter();
  program.Type("you").Enter().Type("t").Fn(5).Enter().Enter();
  program.Type("penguin").Enter().Type("ping").Fn(6).Type("ino").Enter().Enter();
  program.Type("don't").Enter().Type("ni").Fn(7).Type("o.").Enter().Enter();
  program.Type("why?").Enter().Fn(8).Type("por qu").Fn(2).Type("?").Enter().Enter();
  program.Esc();
  ASSERT_TRUE(RunBackToFileMenu(program));
  const std::string typed = program.folder.Get("esl5.DAT");
  ASSERT_EQ(typed, Cp("tree,árbol,he,él,to hear,oír,sun,sol (el); sólo,you,tú,penguin,pingüino,"
                      "don't,niño.,why?,¿por qué?,"));
  ExpectRoundTripKeeps(typed);
}

TEST(RoundTrip, EveryCp437CharacterALineOfTextCanHold) {
  // Bytes 128-255 (accented letters, box drawing, symbols) and the printable
  // ASCII a list can hold, 32 to a text: accepted with warnings, and back.
  // Byte 255, the non-breaking space, comes back as a blank (as a word
  // processor's one does), which ImportFolding shows.
  std::string characters;
  for (int byte = 33; byte <= 254; ++byte) {
    if (byte == ',' || byte == '"' || byte == 127) continue;
    characters.push_back(static_cast<char>(byte));
  }
  std::string list;
  for (std::size_t at = 0; at < characters.size(); at += 32) {
    list += characters.substr(at, 32) + ",x,";
  }
  ExpectRoundTripKeeps(list);
}

TEST(RoundTrip, BlanksAroundATextGoAsTheProgramDropsThemOnLoading) {
  // The bytes differ only by the blanks the program itself never loads.
  CliRig rig;
  rig.Put("esl5.DAT", Cp(" boy ,niño ,sun, sol,"));
  RoundTrip(rig, "csv");
  EXPECT_EQ(rig.Get("esl5.DAT"), Cp("boy,niño,sun,sol,"));
}

}  // namespace
}  // namespace lexi::testing
