// A form with numeric edits over an open in-memory dataset, a text edit to
// tab to, and a simulated user.
#pragma once

#include <cstdint>
#include <string>

#include "../DataFormFixture.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "lyrdata/numeric/QEVLYRDbNumEdit.h"

namespace lyrdata::testing {

// Record 1: Qty 5, Big 9007199254740993, Word 7, Amount 1234, Rate 0.25,
//           Addr 192.168.1.1 (as its 32-bit pattern), BigAddr 10.0.0.1, Flags 255, Name "Alice".
// Record 2: every field null.
class NumericFixture : public DataFormFixture {
 protected:
  static constexpr std::int64_t kBig = 9007199254740993;  // 2^53 + 1: no double holds it

  void SetUp() override {
    Prepare(400, 300,
            {{"Qty", vcl::ftInteger},
             {"Big", vcl::ftLargeint},
             {"Word", vcl::ftWord},
             {"Amount", vcl::ftFloat},
             {"Rate", vcl::ftFloat},
             {"Addr", vcl::ftInteger},
             {"BigAddr", vcl::ftLargeint},
             {"Flags", vcl::ftInteger},
             {"Name", vcl::ftString, 20}},
            {{5, kBig, 7, 1234.0, 0.25, static_cast<std::int32_t>(3232235777u),
              std::int64_t{167772161}, 255, "Alice"},
             {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}});
    next = Add<TQEVLYRDbEdit>("NextEdit", "Name");
  }

  // An edit of class E on the form, bound to field; each one a row lower.
  template <typename E>
  E* Add(const std::string& name, const std::string& field) {
    E* edit = PlaceEdit<E>(name, field, 10 + rows++ * 30);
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

  TQEVLYRDbEdit* next = nullptr;
  lyrcore::TQEVMessageRecorder messages;
  int rows = 0;
};

}  // namespace lyrdata::testing
