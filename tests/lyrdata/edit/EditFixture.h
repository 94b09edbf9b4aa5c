// A form with two data-aware edits over an open in-memory dataset, and a
// simulated user.
#pragma once

#include <string>

#include "../DataFormFixture.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/controls/StdCtrls.h"

namespace lyrdata::testing {

// Records: Name, Code (string 10), Qty (integer).
//   1: "Alice", "A1", 3
//   2: null,    "B2", null
//   3: "Carol", null, 7
class EditFixture : public DataFormFixture {
 protected:
  void SetUp() override {
    Prepare(300, 200,
            {{"Name", vcl::ftString, 20}, {"Code", vcl::ftString, 10}, {"Qty", vcl::ftInteger}},
            {{"Alice", "A1", 3}, {nullptr, "B2", nullptr}, {"Carol", nullptr, 7}});
  }

  // Puts an edit of class E on the form at row `row`, bound to field.
  template <typename E = TQEVLYRDbEdit>
  E* AddEdit(const std::string& edit_name, const std::string& field, int row) {
    return DataFormFixture::AddEdit<E>(edit_name, field, row);
  }

  // The name edit and the code edit after it in tab order; shows the form
  // with the focus on the name edit.
  void StartWithTwoEdits() {
    name = AddEdit("NameEdit", "Name", 0);
    code = AddEdit("CodeEdit", "Code", 1);
    StartUser();
  }
  void StartUser() { user = std::make_unique<vcl::testing::TUser>(*form); }

  vcl::TField* NameField() const { return data->FieldByName("Name"); }
  vcl::TField* CodeField() const { return data->FieldByName("Code"); }

  TQEVLYRDbEdit* name = nullptr;
  TQEVLYRDbEdit* code = nullptr;
};

}  // namespace lyrdata::testing
