/*
 * Checks that a scope guard puts a variable back to its earlier value, both on normal exit and
 * during stack unwinding.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "vcl/sysutils/ValueGuard.h"

namespace {

TEST(ValueGuard, RestoresTheSavedValueAlsoWhenAnExceptionPasses) {
  std::string text = "saved";
  bool busy = false;
  try {
    vcl::TValueGuard guardText(text, "set for the scope");  // deduces std::string
    vcl::TValueGuard guardBusy(busy, true);
    EXPECT_EQ(text, "set for the scope");
    EXPECT_TRUE(busy);
    // Changed behind the guard's back, so the restore must use the saved value.
    text = "changed again";
    throw std::runtime_error("leaving");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(text, "saved");
  EXPECT_FALSE(busy);

  {
    // Without a second argument the guard only saves.
    vcl::TValueGuard keep(text);
    text = "temporary";
  }
  EXPECT_EQ(text, "saved");
}

}  // namespace
