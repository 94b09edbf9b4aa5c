// A form with two data-aware edits over an open in-memory dataset, and a
// simulated user. Globals and locale settings start from their defaults and
// are restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lyrcore/QEVGlobals.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/testing/User.h"

namespace lyrdata::testing {

// Records: Name, Code (string 10), Qty (integer).
//   1: "Alice", "A1", 3
//   2: null,    "B2", null
//   3: "Carol", null, 7
class EditFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::ResetFormatSettings();
    lyrcore::ResetQEVGlobals();
    form = std::make_unique<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    data = new vcl::TMemDataSet(form.get());
    data->FieldDefs().Add("Name", vcl::ftString, 20);
    data->FieldDefs().Add("Code", vcl::ftString, 10);
    data->FieldDefs().Add("Qty", vcl::ftInteger);
    data->CreateDataSet();
    data->AppendRecord({"Alice", "A1", 3});
    data->AppendRecord({nullptr, "B2", nullptr});
    data->AppendRecord({"Carol", nullptr, 7});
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

  // Puts an edit of class E on the form at row `row`, bound to field.
  template <typename E = TQEVLYRDbEdit>
  E* AddEdit(const std::string& name, const std::string& field, int row) {
    auto* edit = new E(form.get());
    edit->SetName(name);
    edit->SetParent(form.get());
    edit->SetBounds(10, 10 + row * 40, 150, 21);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    return edit;
  }

  // The name edit and the code edit after it in tab order; shows the form
  // with the focus on the name edit.
  void StartWithTwoEdits() {
    name = AddEdit("NameEdit", "Name", 0);
    code = AddEdit("CodeEdit", "Code", 1);
    StartUser();
  }
  void StartUser() {
    user = std::make_unique<vcl::testing::TUser>(*form);
  }

  vcl::TField* NameField() const { return data->FieldByName("Name"); }
  vcl::TField* CodeField() const { return data->FieldByName("Code"); }

  std::unique_ptr<vcl::TForm> form;
  vcl::TMemDataSet* data = nullptr;
  vcl::TDataSource* source = nullptr;
  TQEVLYRDbEdit* name = nullptr;
  TQEVLYRDbEdit* code = nullptr;
  std::unique_ptr<vcl::testing::TUser> user;
};

}  // namespace lyrdata::testing
