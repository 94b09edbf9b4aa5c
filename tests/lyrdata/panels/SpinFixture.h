// A form with spin edits over an open in-memory dataset, a text edit before
// and after them to move the focus to, and a simulated user.
#pragma once

#include <string>

#include "../DataFormFixture.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "lyrdata/panels/QEVLYRDBSpinEdit.h"

namespace lyrdata::testing {

// Record 1: Qty 50, Rate 0.5, Name "one", Year 1999, Month 12, Day 7.
// Record 2: Qty 150 (above the default Max), Rate 2.5, Name "two", Year 5,
// Month 0, Day 1. Record 3: every field null.
class SpinFixture : public DataFormFixture {
 protected:
  void SetUp() override {
    Prepare(400, 300,
            {{"Qty", vcl::ftInteger},
             {"Rate", vcl::ftFloat},
             {"Name", vcl::ftString, 20},
             {"Year", vcl::ftInteger},
             {"Month", vcl::ftInteger},
             {"Day", vcl::ftInteger}},
            {{50, 0.5, "one", 1999, 12, 7},
             {150, 2.5, "two", 5, 0, 1},
             {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}});
    before = PlaceEdit<TQEVLYRDbEdit>("Before", "Name", 10);
  }

  // A spin edit of class S on field, between the two text edits.
  template <typename S>
  S* AddSpin(const std::string& field, const std::string& name = "Spin") {
    auto* spin = new S(form.get());
    spin->SetName(name);
    spin->SetParent(form.get());
    spin->SetLeft(10);
    spin->SetTop(50 + spins++ * 40);
    spin->SetDataSource(source);
    spin->SetDataField(field);
    if (!after) after = PlaceEdit<TQEVLYRDbEdit>("After", "Name", 250);
    return spin;
  }

  // Shows the form to the user, with the focus in the spin edit's inner edit.
  template <typename S>
  void Start(S& spin) {
    if (!user) user = std::make_unique<vcl::testing::TUser>(*form);
    user->Focus(*spin.InnerEdit());
  }

  TQEVLYRDbEdit* before = nullptr;
  TQEVLYRDbEdit* after = nullptr;
  int spins = 0;
};

}  // namespace lyrdata::testing
