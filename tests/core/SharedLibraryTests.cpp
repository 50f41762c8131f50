// Libraries opened at run time: what a player is told when one is missing or too old.
#include <gtest/gtest.h>

#include <string>

#include "engine/SharedLibrary.h"

namespace {

struct MathTable {
  double (*cos)(double) = nullptr;
  double (*second)(double) = nullptr;
};

const char* secondName = nullptr;  // what each case asks for besides cos

void BindBoth(Engine::SharedLibrary& library, MathTable& table) {
  library.Bind(table.cos, "cos");
  library.Bind(table.second, secondName);
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamed) {
  struct Case {
    const char* soname;
    const char* second;
    std::string error;  // how it begins; empty when every function is found
  } cases[] = {
      {"libm.so.6", "sin", ""},
      {"libm.so.6", "gravemoor_no_such_function", "libm.so.6 has no gravemoor_no_such_function (too old a version?)"},
      {"libgravemoor-no-such-library.so.0", "sin", "libgravemoor-no-such-library.so.0 could not be loaded: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.soname) + " " + c.second);
    secondName = c.second;
    auto loaded = Engine::LoadTable<MathTable>(c.soname, BindBoth);
    EXPECT_EQ(loaded.error.substr(0, c.error.size()), c.error);
    EXPECT_EQ(loaded.error.empty(), c.error.empty()) << loaded.error;
    ASSERT_EQ(loaded.IfComplete() != nullptr, c.error.empty());
    if (loaded.IfComplete()) EXPECT_DOUBLE_EQ(loaded.functions.cos(0) + loaded.functions.second(0), 1.0);
  }
}

}  // namespace
