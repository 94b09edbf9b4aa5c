// Locale settings the lyrcore tests run under, and a fixture that restores
// the defaults after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrcore/QEVGlobals.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrcore::testing {

struct Locale {
  const char* Name;
  char32_t Decimal;
  char32_t Thousand;
  const char* Currency;
};

inline const std::vector<Locale>& SeparatorSets() {
  static const std::vector<Locale> sets{
      {"US", U'.', U',', "$"},
      {"German", U',', U'.', "\xE2\x82\xAC"},  // euro sign
      {"Swiss", U'.', U'\'', "CHF"},
  };
  return sets;
}

inline void Apply(const Locale& locale) {
  vcl::TFormatSettings& fs = vcl::FormatSettings();
  fs.DecimalSeparator = locale.Decimal;
  fs.ThousandSeparator = locale.Thousand;
  fs.CurrencyString = locale.Currency;
}

class LyrcoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    vcl::ResetFormatSettings();
    ResetQEVGlobals();
  }
};

}  // namespace lyrcore::testing
