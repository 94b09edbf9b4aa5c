// A form with currency edits over an open in-memory dataset, and a
// simulated user. Globals and locale settings start from their defaults and
// are restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/numeric/QEVLYRDBCurrEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/testing/User.h"

namespace lyrdata::testing {

// Records: Cents (integer, amount x 100), Amount (currency), Ratio (float),
// Name (string 20), Big (large integer).
//   1: 1234,  12.34,  1.23456, "first",  7
//   2: -500,  -5,     -5,      "second", 8
//   3: null,  null,   null,    null,     null
class CurrencyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::ResetFormatSettings();
    lyrcore::ResetQEVGlobals();
    form = std::make_unique<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, 300, 240);
    data = new vcl::TMemDataSet(form.get());
    data->FieldDefs().Add("Cents", vcl::ftInteger);
    data->FieldDefs().Add("Amount", vcl::ftCurrency);
    data->FieldDefs().Add("Ratio", vcl::ftFloat);
    data->FieldDefs().Add("Name", vcl::ftString, 20);
    data->FieldDefs().Add("Big", vcl::ftLargeint);
    data->CreateDataSet();
    data->AppendRecord({1234, 12.34, 1.23456, "first", 7});
    data->AppendRecord({-500, -5.0, -5.0, "second", 8});
    data->AppendRecord({nullptr, nullptr, nullptr, nullptr, nullptr});
    data->First();
    source = new vcl::TDataSource(form.get());
    source->SetDataSet(data);
  }

  void TearDown() override {
    user.reset();
    form.reset();
    lyrcore::ResetQEVGlobals();
    vcl::ResetFormatSettings();
  }

  // Puts an edit of class E on the form at row `row`; configure runs before
  // it is bound to field.
  template <typename E>
  E* AddEdit(const std::string& name, const std::string& field, int row,
             const std::function<void(E&)>& configure = {}) {
    auto* edit = new E(form.get());
    edit->SetName(name);
    edit->SetParent(form.get());
    edit->SetBounds(10, 10 + row * 40, 150, 21);
    if (configure) configure(*edit);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    return edit;
  }

  // A plain edit after the currency edits, to take the focus on Tab.
  void StartUser() {
    auto* next = new TQEVLYRDbEdit(form.get());
    next->SetName("NextEdit");
    next->SetParent(form.get());
    next->SetBounds(10, 200, 150, 21);
    next->SetDataSource(source);
    next->SetDataField("Name");
    user = std::make_unique<vcl::testing::TUser>(*form);
  }

  // Focuses the edit and replaces its whole text by typing.
  void Retype(vcl::TWinControl& edit, const std::string& text) {
    user->Focus(edit);
    user->Press('A', {vcl::ssCtrl});
    user->Type(text);
  }

  vcl::TField* FieldOf(const std::string& name) const { return data->FieldByName(name); }

  std::unique_ptr<vcl::TForm> form;
  vcl::TMemDataSet* data = nullptr;
  vcl::TDataSource* source = nullptr;
  std::unique_ptr<vcl::testing::TUser> user;
  lyrcore::TQEVMessageRecorder messages;
};

}  // namespace lyrdata::testing
