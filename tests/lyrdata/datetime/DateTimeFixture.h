// A form with date and time edits over an open in-memory dataset, a text
// edit to tab to, a simulated user and a fixed clock.
#pragma once

#include <string>

#include "../DataFormFixture.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeEdit.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/sysutils/DateUtils.h"

namespace lyrdata::testing {

// Today is Wednesday 24 June 2026, 14:45:30.
inline const vcl::TDateTime kNow = vcl::EncodeDate(2026, 6, 24) + vcl::EncodeTime(14, 45, 30, 0);

// Record 1: Month 3, Day 2, Year 1999, Born 2024-01-15, Opens 08:00,
//           Stamp 2024-06-01 09:30, Name "first".
// Record 2: Month 15, Day 257, Year 49, Born 2023-02-28, Opens 22:00,
//           Stamp 2025-12-31 23:15:45, Name "second".
// Record 3: every field null.
class DateTimeFixture : public DataFormFixture {
 protected:
  void SetUp() override {
    Prepare(400, 400,
            {{"Month", vcl::ftInteger},
             {"Day", vcl::ftSmallint},
             {"Year", vcl::ftInteger},
             {"Born", vcl::ftDate},
             {"Opens", vcl::ftTime},
             {"Stamp", vcl::ftDateTime},
             {"Name", vcl::ftString, 20}},
            {{3, 2, 1999, vcl::EncodeDate(2024, 1, 15), vcl::EncodeTime(8, 0, 0, 0),
              vcl::EncodeDate(2024, 6, 1) + vcl::EncodeTime(9, 30, 0, 0), "first"},
             {15, 257, 49, vcl::EncodeDate(2023, 2, 28), vcl::EncodeTime(22, 0, 0, 0),
              vcl::EncodeDate(2025, 12, 31) + vcl::EncodeTime(23, 15, 45, 0), "second"},
             {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}});
    next = AddEdit<TQEVLYRDbEdit>("NextEdit", "Name", 9);
  }

  // An edit of class E bound to field, before the text edit in tab order;
  // configure runs before it is bound.
  template <typename E>
  E* Add(const std::string& name, const std::string& field,
         const std::function<void(E&)>& configure = {}) {
    E* edit = AddEdit<E>(name, field, rows++, configure);
    next->SetTabOrder(rows);
    return edit;
  }

  void Start(vcl::TWinControl& edit) {
    if (!user) user = std::make_unique<vcl::testing::TUser>(*form);
    user->Focus(edit);
  }

  vcl::TScopedClock clock{kNow};
  TQEVLYRDbEdit* next = nullptr;
  lyrcore::TQEVMessageRecorder messages;
  int rows = 0;
};

// Records the bounds error codes an edit reports.
struct BoundsCodes {
  std::vector<int> codes;
  lyrcore::TQEVBoundsValidationEvent Handler() {
    return [this](vcl::TObject*, const std::string&, std::uint8_t code) { codes.push_back(code); };
  }
};

}  // namespace lyrdata::testing
