// A form with numeric edits over an open in-memory dataset, a text edit to
// tab to, and a simulated user. Globals and locale settings start from their
// defaults and are restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "lyrdata/numeric/QEVLYRDbNumEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/testing/User.h"

namespace lyrdata::testing {

// Record 1: Qty 5, Big 9007199254740993, Word 7, Amount 1234, Rate 0.25,
//           Addr 192.168.1.1 (as its 32-bit pattern), BigAddr 10.0.0.1, Flags 255, Name "Alice".
// Record 2: every field null.
class NumericFixture : public ::testing::Test {
 protected:
  static constexpr std::int64_t kBig = 9007199254740993;  // 2^53 + 1: no double holds it

  void SetUp() override {
    vcl::ResetFormatSettings();
    lyrcore::ResetQEVGlobals();
    form = std::make_unique<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    data = new vcl::TMemDataSet(form.get());
    data->FieldDefs().Add("Qty", vcl::ftInteger);
    data->FieldDefs().Add("Big", vcl::ftLargeint);
    data->FieldDefs().Add("Word", vcl::ftWord);
    data->FieldDefs().Add("Amount", vcl::ftFloat);
    data->FieldDefs().Add("Rate", vcl::ftFloat);
    data->FieldDefs().Add("Addr", vcl::ftInteger);
    data->FieldDefs().Add("BigAddr", vcl::ftLargeint);
    data->FieldDefs().Add("Flags", vcl::ftInteger);
    data->FieldDefs().Add("Name", vcl::ftString, 20);
    data->CreateDataSet();
    data->AppendRecord({5, kBig, 7, 1234.0, 0.25, static_cast<std::int32_t>(3232235777u),
                        std::int64_t{167772161}, 255, "Alice"});
    data->AppendRecord({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr});
    data->First();
    source = new vcl::TDataSource(form.get());
    source->SetDataSet(data);
    next = Add<TQEVLYRDbEdit>("NextEdit", "Name");
  }

  void TearDown() override {
    user.reset();
    form.reset();
    lyrcore::ResetQEVGlobals();
    vcl::ResetFormatSettings();
  }

  // An edit of class E on the form, bound to field; each one a row lower.
  template <typename E>
  E* Add(const std::string& name, const std::string& field) {
    auto* edit = new E(form.get());
    edit->SetName(name);
    edit->SetParent(form.get());
    edit->SetBounds(10, 10 + rows++ * 30, 150, 21);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    // The text edit to tab to comes last in the tab order.
    if (next) next->SetTabOrder(rows);
    return edit;
  }

  // Shows the form and focuses the edit, the caret after the text.
  void Start(vcl::TWinControl& edit) {
    if (!user) user = std::make_unique<vcl::testing::TUser>(*form);
    user->Focus(edit);
    user->Press(vcl::VK_END);
  }
  // Replaces the whole text by typing.
  void Retype(const std::string& text) {
    user->Press('A', {vcl::ssCtrl});
    user->Type(text);
  }

  vcl::TField* FieldOf(const std::string& name) const { return data->FieldByName(name); }

  std::unique_ptr<vcl::TForm> form;
  vcl::TMemDataSet* data = nullptr;
  vcl::TDataSource* source = nullptr;
  TQEVLYRDbEdit* next = nullptr;
  std::unique_ptr<vcl::testing::TUser> user;
  lyrcore::TQEVMessageRecorder messages;
  int rows = 0;
};

}  // namespace lyrdata::testing
