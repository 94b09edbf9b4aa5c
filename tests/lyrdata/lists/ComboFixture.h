// A form over an in-memory dataset with the fields the combo boxes bind to,
// and a simulated user.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../DataFormFixture.h"
#include "lyrdata/lists/QEVLYRDbComboBox.h"
#include "vcl/controls/StdCtrls.h"

namespace lyrdata::testing {

// Records: Fruit (string 20), Country (string 60), Qty (integer); an edit
// Next to move the focus to.
//   1: "banana", "DE",  3
//   2: "Kiwi",   "XX",  13
//   3: null,     null,  null
class ComboFixture : public DataFormFixture {
 protected:
  void SetUp() override {
    Prepare(400, 300,
            {{"Fruit", vcl::ftString, 20}, {"Country", vcl::ftString, 60}, {"Qty", vcl::ftInteger}},
            {{"banana", "DE", 3}, {"Kiwi", "XX", 13}, {nullptr, nullptr, nullptr}});
    vcl::Application.ClearHandledExceptions();
    next = new vcl::TEdit(form.get());
    next->SetName("Next");
    next->SetParent(form.get());
    next->SetBounds(10, 250, 100, 21);
  }

  // A combo box over Fruit listing Apple, Banana, Cherry.
  TQEVDBComboBox* AddFruitCombo(const std::function<void(TQEVDBComboBox&)>& configure = {}) {
    auto* combo = AddEdit<TQEVDBComboBox>("FruitCombo", "Fruit", 0, [&](TQEVDBComboBox& c) {
      c.Items()->AddStrings(std::vector<std::string>{"Apple", "Banana", "Cherry"});
      if (configure) configure(c);
    });
    return combo;
  }
  void StartUser() { user = std::make_unique<vcl::testing::TUser>(*form); }
  int Reports() const { return static_cast<int>(vcl::Application.HandledExceptions().size()); }

  vcl::TEdit* next = nullptr;
};

}  // namespace lyrdata::testing
