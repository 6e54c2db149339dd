// `lexivanta import` over arbitrary input. The first byte picks the options
// (a format, a separator of one or more characters, an encoding, the
// columns, the header choice, empty Spanish texts allowed); the rest is
// standard input.
//
// Checked: the status is 0 or 1; a refusal says why and leaves the list that
// was there byte for byte; an accepted list loads in the full-screen program
// without a refusal or an error; exporting it as CSV and importing that
// gives the same bytes again.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/app/command_line.h"
#include "fuzz_support.h"

namespace {

constexpr std::string_view kOldList = "old,viejo,";

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

Outcome Run(std::vector<const char*> arguments, std::string_view input) {
  const std::string folder = lexi::fuzz::ScratchFolderPath();
  arguments.insert(arguments.begin(), {"lexivanta", "-C", folder.c_str()});
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.status =
      lexi::cli::RunCommandLine(static_cast<int>(arguments.size()), arguments.data(), in, out, err,
                                [](const std::string&, const lexi::FullScreenEntry&) -> int {
                                  lexi::fuzz::Fail(__FILE__, __LINE__, "full screen started");
                                });
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::string ScratchFile(const std::string& name) {
  std::ifstream file(lexi::fuzz::ScratchFolderPath() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  if (size == 0) return 0;
  static const std::vector<std::vector<const char*>> kOptions = {
      {},
      {"--format=csv"},
      {"--format=tsv"},
      {"--format=excel"},
      {"--format=anki"},
      {"--separator=;"},
      {"--separator= - "},
      {"--separator=tab"},
      {"--encoding=windows-1252"},
      {"--encoding=latin-1"},
      {"--encoding=utf-8"},
      {"--columns=2,1"},
      {"--columns=3,1", "--separator=;"},
      {"--header"},
      {"--no-header", "--allow-empty"},
      {"--separator=|", "--encoding=windows-1252", "--allow-empty"},
  };
  const std::vector<const char*>& options = kOptions[data[0] % kOptions.size()];
  const std::string_view input = fuzz::Bytes(data + 1, size - 1);

  fuzz::PutScratchFile("esl5.DAT", kOldList);
  fuzz::PutScratchFile("esl6.DAT", kOldList);
  std::vector<const char*> arguments = {"import", "--replace", "5", "-"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  const Outcome imported = Run(arguments, input);
  FUZZ_REQUIRE(imported.status == 0 || imported.status == 1);
  if (imported.status == 1) {
    FUZZ_REQUIRE(!imported.err.empty());
    FUZZ_REQUIRE(ScratchFile("esl5.DAT") == kOldList);
    return 0;
  }

  fuzz::FuzzProgram rig;
  rig.program.lists.ListNumberText = "5";
  FUZZ_REQUIRE(!fuzz::LoadListRefused(rig.program));  // an ErrorRaised escapes too

  const Outcome exported = Run({"export", "5"}, "");
  FUZZ_REQUIRE(exported.status == 0);
  // Read back as it was written: every row a pair, empty Spanish texts too.
  const Outcome again =
      Run({"import", "--format=csv", "--no-header", "--allow-empty", "--replace", "6", "-"},
          exported.out);
  FUZZ_REQUIRE(again.status == 0);
  FUZZ_REQUIRE(ScratchFile("esl6.DAT") == ScratchFile("esl5.DAT"));
  return 0;
}
