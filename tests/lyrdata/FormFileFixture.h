// The base of the form-file tests: globals and locale settings start from
// their defaults and are restored afterwards; helpers to look into the text
// and to read it back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "lyrcore/QEVGlobals.h"
#include "vcl/classes/Streaming.h"
#include "vcl/controls/Controls.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrdata::testing {

class FormFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::ResetFormatSettings();
    lyrcore::ResetQEVGlobals();
  }
  void TearDown() override {
    lyrcore::ResetQEVGlobals();
    vcl::ResetFormatSettings();
  }

  // A control of class E named name on form.
  template <typename E>
  static E* Add(vcl::TWinControl& form, const std::string& name) {
    auto* edit = new E(&form);
    edit->SetName(name);
    edit->SetParent(&form);
    return edit;
  }

  // Where what stands in text; a failure when it is missing.
  static std::size_t Find(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what << " missing in\n" << text;
    return at;
  }
  static void ExpectIn(const std::string& text, std::initializer_list<const char*> lines) {
    for (const char* line : lines) Find(text, line);
  }
  static void ExpectOut(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
      EXPECT_EQ(text.find(part), std::string::npos) << part << " in\n" << text;
  }

  // Reads text into a new form of class F, which must write the same text again.
  template <typename F>
  static std::unique_ptr<F> ReadBack(const std::string& text) {
    auto copy = std::make_unique<F>(nullptr);
    vcl::ReadComponent(text, *copy);
    EXPECT_EQ(vcl::WriteComponent(*copy), text);
    return copy;
  }
};

}  // namespace lyrdata::testing
