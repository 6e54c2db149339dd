#include "print_service/cups_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/errors.h"
#include "support/private_cups_server.h"

namespace lexi {
namespace {

bool CupsIsLoaded() {
  void* library = dlopen(kCupsLibraryName, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return false;
  dlclose(library);
  return true;
}

// Under ctest each test has a process of its own, which must start without
// libcups; run together with others, an earlier test may have printed.
TEST(CupsLibrary, IsLoadedByTheFirstJobNotByOpeningTheService) {
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
    ASSERT_FALSE(CupsIsLoaded()) << "libcups was loaded at start-up";
  } else if (CupsIsLoaded()) {
    GTEST_SKIP() << "an earlier test in this process loaded libcups";
  }
  char folder[] = "/tmp/lexivanta-nocups-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  auto service =
      OpenCupsPrintService(testing::ServerSettings(std::string(folder) + "/cups.sock", 1.0));
  EXPECT_FALSE(CupsIsLoaded());
  try {
    service->Send(
        "\x1b"
        "6\r\n");  // nobody listens on that socket
    ADD_FAILURE() << "a job was taken with no server";
  } catch (const ErrorRaised& failure) {
    EXPECT_EQ(failure.number(), error::kPrinterNotAvailable);
  }
  EXPECT_TRUE(CupsIsLoaded());
  rmdir(folder);
}

TEST(CupsLibrary, LoadedFunctionsWork) {
  const CupsLibrary& cups = Cups();
  EXPECT_EQ(&cups, &Cups());  // one load for the process
  // In name order, as libcups keeps them.
  cups_option_t options[] = {
      {const_cast<char*>("printer-is-accepting-jobs"), const_cast<char*>("true")},
      {const_cast<char*>("printer-state"), const_cast<char*>("3")}};
  const char* value = cups.cupsGetOption("printer-is-accepting-jobs", 2, options);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "true");
  EXPECT_EQ(cups.cupsGetOption("printer-info", 2, options), nullptr);
}

struct UnusableLibrary {
  const char* name;
  const char* detailNames;  // what the error's detail must name
};

class UnusableLibraries : public ::testing::TestWithParam<UnusableLibrary> {};

TEST_P(UnusableLibraries, MeanNoPrinterAvailable) {
  try {
    LoadCupsLibrary(GetParam().name);
    FAIL() << GetParam().name << " loaded as libcups";
  } catch (const ErrorRaised& failure) {
    EXPECT_EQ(failure.number(), error::kPrinterNotAvailable);
    EXPECT_NE(failure.detail().find(GetParam().detailNames), std::string::npos) << failure.detail();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnusableLibraries,
    ::testing::Values(UnusableLibrary{"liblexivanta-no-such-library.so.2", "cannot load"},
                      // A real library without the functions.
                      UnusableLibrary{"libm.so.6", "libcups has no cupsCancelJob2"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace lexi
