#pragma once
// Names for the cases of parameterised tests, from the `name` field of the
// case: letters and digits kept, everything else an underscore.

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace lexi::testing {

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace lexi::testing
