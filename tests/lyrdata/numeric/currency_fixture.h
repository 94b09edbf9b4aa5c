// A form with currency edits over an open in-memory dataset, and a
// simulated user.
#pragma once

#include "../DataFormFixture.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "lyrdata/numeric/QEVLYRDBCurrEdit.h"

namespace lyrdata::testing {

// Records: Cents (integer, amount x 100), Amount (currency), Ratio (float),
// Name (string 20), Big (large integer).
//   1: 1234,  12.34,  1.23456, "first",  7
//   2: -500,  -5,     -5,      "second", 8
//   3: null,  null,   null,    null,     null
class CurrencyFixture : public DataFormFixture {
 protected:
  void SetUp() override {
    Prepare(300, 240,
            {{"Cents", vcl::ftInteger},
             {"Amount", vcl::ftCurrency},
             {"Ratio", vcl::ftFloat},
             {"Name", vcl::ftString, 20},
             {"Big", vcl::ftLargeint}},
            {{1234, 12.34, 1.23456, "first", 7},
             {-500, -5.0, -5.0, "second", 8},
             {nullptr, nullptr, nullptr, nullptr, nullptr}});
  }

  // A plain edit after the currency edits, to take the focus on Tab.
  void StartUser() {
    PlaceEdit<TQEVLYRDbEdit>("NextEdit", "Name", 200);
    user = std::make_unique<vcl::testing::TUser>(*form);
  }

  lyrcore::TQEVMessageRecorder messages;
};

}  // namespace lyrdata::testing
