// The palette's typed edits, spins, calculator edits and combo boxes, driven
// by the simulated user: typed text in, Value out or the text refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lyrcore/QEVCalcEdit.h"
#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVComboBox.h"
#include "lyrcore/QEVCurrEdit.h"
#include "lyrcore/QEVDateTimeEdit.h"
#include "lyrcore/QEVFractionEdit.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVLYREdit.h"
#include "lyrcore/QEVNumEdit.h"
#include "lyrcore/QEVSpinEdit.h"
#include "lyrcore/QEVTimeStatusLabel.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Forms.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/ScopedEnv.h"

namespace lyrcore {
namespace {

using vcl::TWinControl;

// The form already holds a spare edit, next. Where the focus lands after Tab shows whether an edit
// let the user leave: on next if the text was taken, still on the edit if it was refused.
class PaletteEditTest : public vcltest::FormFixture {
 protected:
  PaletteEditTest() { next = Add<TQEVLYREdit>(10, 100, 100, 24); }

  // The user replaces the edit's text and tabs away.
  void TypeAndLeave(TWinControl& edit, const std::string& text) {
    // Home, then Shift+End selects the old text, so typing replaces it.
    user->Focus(edit);
    user->Press(vcl::VK_HOME);
    user->Press(vcl::VK_END, {vcl::ssShift});
    user->Type(text);
    user->Tab();
  }

  TQEVLYREdit* next = nullptr;
};

struct TypedCase {
  std::function<TQEVLYRCustomEdit*(vcl::TForm&)> make;
  const char* typed;
  const char* value;  // the Value (or the named property) after the exit; nullptr: refused
  const char* property = "Value";
};

template <typename T>
std::function<TQEVLYRCustomEdit*(vcl::TForm&)> Make(std::function<void(T&)> setUp = {}) {
  return [setUp](vcl::TForm& form) -> TQEVLYRCustomEdit* {
    auto* edit = new T(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 200, 24);
    // Calling an empty std::function would throw std::bad_function_call, and many cases pass no
    // setUp.
    if (setUp) setUp(*edit);
    return edit;
  };
}

TEST_F(PaletteEditTest, TypedTextBecomesTheValueOrIsRefusedAtExit) {
  const TypedCase cases[] = {
      {Make<TQEVIntEdit>(), "-1,234", "-1234"},
      {Make<TQEVIntEdit>(), "12-3", nullptr},
      {Make<TQEVPosEdit>(), "-5", "5"},  // the minus key beeps
      {Make<TQEVFloatEdit>(), "2.5", "2.5"},
      {Make<TQEVFloatEdit>(), "1.2.3", nullptr},
      {Make<TQEVPercentEdit>(), "12.5", "0.125"},
      {Make<TQEVSciFloatEdit>(), "1.5E3", "1500"},
      {Make<TQEVSciFloatEdit>(), "1.5E", nullptr},
      {Make<TQEVIPEdit>(), "192.168.1.1", "3232235777"},
      {Make<TQEVIPEdit>(), "300.1.1.1", nullptr},
      {Make<TQEVHexEdit>(), "ff", "255"},
      {Make<TQEVHexEdit>(), "123456789", nullptr},
      {Make<TQEVCurrEdit>(), "$1,234.56", "123456"},
      {Make<TQEVCurrEdit>(), "30000000", nullptr},  // beyond 32-bit cents
      {Make<TQEVLongCurrEdit>(), "(12.5)", "-1250"},
      {Make<TQEVCurrencyEdit>(), "1.2345", "1.2345"},
      {Make<TQEVCurrencyEdit>(), "12..5", nullptr},
      {Make<TQEVYearEdit>(), "1997", "1997"},
      {Make<TQEVYearEdit>(), "10000", nullptr},
      {Make<TQEVMonthEdit>(), "March", "3"},
      {Make<TQEVMonthEdit>(), "13", nullptr},
      {Make<TQEVDOWEdit>(), "Sunday", "1"},
      {Make<TQEVDOWEdit>([](TQEVDOWEdit& e) { e.SetISO8601(true); }), "Sunday", "7"},
      {Make<TQEVDOWEdit>(), "Funday", nullptr},
      {Make<TQEVDateEdit>(), "3/1/2024", "45352"},
      {Make<TQEVDateEdit>(), "2/30/2024", nullptr},
      {Make<TQEVTimeEdit>(), "6:00 AM", "0.25"},
      {Make<TQEVDateTimeEdit>(), "3/1/2024 6:00:00 PM", "45352.75"},
      {Make<TQEVDateTimeEdit>(), "3/1/2024", "45352"},
      {Make<TQEVDateTimeEdit>(), "3/1/2024 25:00", nullptr},
      {Make<TQEVFractionEdit>(), "1 1/2", "2", "Denominator"},
      {Make<TQEVFractionEdit>(), "1/0", nullptr, "Denominator"},
      {Make<TQEVFractEdit>(), "3/8", "0.375"},
      {Make<TQEVFractEdit>(), "0.5.", nullptr},
      {Make<TQEVComplexEdit>(), "3 - 4i", "-4", "Imaginary"},
      {Make<TQEVComplexEdit>(), "(1,2)", "2", "Imaginary"},
      {Make<TQEVComplexEdit>(), "3 + + 4i", nullptr, "Imaginary"},
      {Make<TQEVLYREdit>([](TQEVLYREdit& e) { e.SetProperAdjust(true); }), "  nut  m6",
       "'  Nut  M6'"},
  };
  for (const TypedCase& c : cases) {
    TQEVLYRCustomEdit* edit = c.make(*form);
    SCOPED_TRACE(edit->ClassName() + " typed " + c.typed);
    // Read before any typing, so that a refused case can prove the old value survived.
    const std::string before = vcl::GetPropValueText(*edit, c.property);
    Start();
    TypeAndLeave(*edit, c.typed);
    if (c.value) {
      EXPECT_EQ(user->Focused(), next);
      EXPECT_TRUE(user->Exceptions().empty());
      EXPECT_EQ(vcl::GetPropValueText(*edit, c.property), c.value);
    } else {
      EXPECT_EQ(user->Focused(), edit);  // the exit is refused
      // ASSERT, because the next line indexes the list and must not run on an empty one.
      ASSERT_EQ(user->Exceptions().size(), 1u);
      EXPECT_NE(user->Exceptions()[0].find(c.typed), std::string::npos) << user->Exceptions()[0];
      EXPECT_EQ(vcl::GetPropValueText(*edit, c.property), before);  // the value stays
    }
    // After a refusal the edit still has the focus, so the user is dropped before the edit is
    // deleted. Start() supplies a new user for the next case.
    user.reset();
    delete edit;
  }
}

TEST_F(PaletteEditTest, TheExitShowsTheValueFormattedAndRefusedKeysBeep) {
  auto* weight = Add<TQEVPosFloatEdit>(10, 10, 100, 24);
  weight->SetDecimals(2);
  weight->SetThousandSeparators(true);
  auto* count = Add<TQEVPosEdit>(10, 40, 100, 24);
  Start();
  TypeAndLeave(*weight, "1234.5");
  EXPECT_EQ(weight->Text(), "1,234.50");
  TypeAndLeave(*count, "4x-2");
  // The x and the minus are each refused as they are typed, which leaves 42 to convert.
  EXPECT_EQ(user->Beeps(), 2);
  EXPECT_EQ(count->GetValue(), 42);
}

TEST_F(PaletteEditTest, AnUntouchedExitKeepsEveryDigitOfTheValue) {
  auto* edit = Add<TQEVFloatEdit>(10, 10, 100, 24);
  // The edit shows one third as 0.3333. Converting that text on exit would overwrite the value
  // with 0.3333, so an exit without typing must leave the value alone.
  edit->SetValue(1.0L / 3);
  Start();
  user->Focus(*edit);
  user->Tab();
  EXPECT_EQ(edit->GetValue(), 1.0L / 3);
  EXPECT_EQ(edit->Text(), "0.3333");
}

TEST_F(PaletteEditTest, AValueBeyondABoundIsReportedAndTheEditKeepsTheFocus) {
  auto* year = Add<TQEVYearEdit>(10, 10, 100, 24);
  year->SetBoundsEnabled(true);
  year->SetBoundLower(1900);
  year->SetBoundUpper(2100);
  Start();
  // No handler is assigned yet, so the breach comes up as a message box naming the lower bound.
  TypeAndLeave(*year, "1850");
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_NE(user->LastMessage().find("1900"), std::string::npos) << user->LastMessage();
  EXPECT_EQ(user->Focused(), year);
  std::uint8_t reported = 0;
  year->OnBoundsError = [&](vcl::TObject*, const std::string&, std::uint8_t code) {
    reported = code;
  };
  // 2200 breaks the upper bound, reported as code 2. With a handler assigned the focus is not
  // held, so Tab reaches next.
  TypeAndLeave(*year, "2200");
  EXPECT_EQ(reported, 2);
  EXPECT_EQ(user->Focused(), next);
}

TEST_F(PaletteEditTest, OnConvertErrorTakesTheRefusalAndTheFocusStays) {
  auto* ip = Add<TQEVIPEdit>(10, 10, 100, 24);
  std::string refused;
  // With a handler assigned, the refused text goes there and no exception is raised. The last
  // part, 400, is more than the 255 a byte can hold.
  ip->OnConvertError = [&](vcl::TObject*, const std::string& text) { refused = text; };
  Start();
  TypeAndLeave(*ip, "1.2.3.400");
  EXPECT_EQ(refused, "1.2.3.400");
  EXPECT_TRUE(user->Exceptions().empty());
  EXPECT_EQ(user->Focused(), ip);
  EXPECT_EQ(ip->GetValue(), 0u);
}

// ---- Spins and calculator edits ----

TEST_F(PaletteEditTest, SpinsStepByButtonsAndKeysWithinTheRangeAndWrap) {
  auto* level = Add<TQEVIntSpinEdit>(10, 10, 87, 21);
  level->SetMin(-2);
  level->SetMax(2);
  auto* month = Add<TQEVMonthSpinEdit>(10, 40, 97, 21);
  month->SetValue(12);
  Start();
  user->Click(*level->UpButton());
  user->Click(*level->UpButton());
  user->Click(*level->UpButton());  // stops at Max
  EXPECT_EQ(level->GetValueProp(), 2);
  // No Focus() call comes first: the key relies on the button clicks having left the focus in the
  // spin.
  user->Press(vcl::VK_DOWN);
  EXPECT_EQ(level->InnerEdit()->Text(), "1");
  // From 1 it takes three steps to reach -2, so this single press has to repeat while it is held.
  user->Hold(*level->DownButton(), 2000);  // repeats down to Min
  EXPECT_EQ(level->GetValueProp(), -2);
  TypeAndLeave(*level, "9");  // a typed value is clamped at exit
  EXPECT_EQ(level->GetValueProp(), 2);
  EXPECT_EQ(level->InnerEdit()->Text(), "2");
  user->Click(*month->UpButton());  // December wraps to January
  EXPECT_EQ(month->GetValueProp(), 1);
}

TEST_F(PaletteEditTest, CalculatorEditsWriteTheAcceptedResultAndRefuseWhatTheTypeCannotHold) {
  auto* tip = Add<TQEVCurrCalcEdit>(10, 10, 92, 21);
  tip->SetValueProp(TQEVCurrency(350));
  Start();
  // Queues what a second simulated user does in the calculator. Call it before the click, because
  // a modal dialog keeps Click() from returning until it closes. The keys are captured by value,
  // as the callback runs after this lambda has returned.
  auto answer = [this](const std::string& keys) {
    user->WhenModal([keys](vcl::TCustomForm& shown) {
      vcl::testing::TUser person(shown);
      person.Type(keys);
      person.Press(vcl::VK_RETURN);
    });
  };
  // An operator typed first continues from the edit's value: 350 cents * 4 = 1400.
  answer("*4");
  user->Click(*tip->CalcButton());
  EXPECT_EQ(tip->GetValueProp(), TQEVCurrency(1400));
  EXPECT_EQ(tip->InnerEdit()->Text(), "$14.00");
  // 1400 * 100000000 is 140000000000 cents, far beyond 32 bits, so the result is refused and 1400
  // stays.
  answer("*100000000");
  user->Click(*tip->CalcButton());
  EXPECT_EQ(user->Exceptions().size(), 1u);
  EXPECT_EQ(tip->GetValueProp(), TQEVCurrency(1400));
}

// ---- Combo boxes and the time status label ----

TEST_F(PaletteEditTest, PickListsGiveTheChosenItemsValue) {
  auto* month = Add<TQEVMonthComboBox>(10, 10, 120, 24);
  auto* day = Add<TQEVDOWComboBox>(10, 40, 120, 24);
  // ISO 8601 counts from Monday = 1, so the last item, index 6, is Sunday with the value 7.
  day->SetISO8601(true);
  auto* zone = Add<TQEVTZComboBox>(10, 70, 250, 24);
  auto* emu = Add<TQEVEMUComboBox>(10, 100, 160, 24);
  auto* country = Add<TQEVCountryComboBox>(10, 130, 200, 24);
  Start();
  // The index is zero-based: 2 picks March, whose value is 3.
  user->Choose(*month, 2);
  EXPECT_EQ(month->GetValue(), 3);
  EXPECT_EQ(month->Text(), "March");
  user->Choose(*day, 6);
  EXPECT_EQ(day->Text(), "Sunday");
  EXPECT_EQ(day->GetValue(), 7);
  user->Choose(*zone, zone->Items()->IndexOf("(UTC+01:00) Europe/Berlin"));
  EXPECT_EQ(zone->GetKeyName(), "Europe/Berlin");
  EXPECT_EQ(zone->GetStandardName(), "CET");
  EXPECT_EQ(zone->GetDaylightName(), "CEST");
  zone->SetKeyName("Asia/Tokyo");
  EXPECT_EQ(zone->Text(), "(UTC+09:00) Asia/Tokyo");
  // The tz database has this name as an alias of Asia/Kolkata, yet it is refused here, and the
  // failed call leaves Tokyo selected.
  EXPECT_THROW(zone->SetKeyName("Asia/Calcutta"), vcl::EConvertError);
  EXPECT_EQ(zone->GetKeyName(), "Asia/Tokyo");
  user->Choose(*emu, emu->Items()->IndexOf("DEM - Germany"));
  EXPECT_EQ(emu->GetValue(), "DEM");
  // The fixed rate is 1.95583 marks to the euro: 195.583 / 1.95583 = 100.
  EXPECT_EQ(emu->ToEuro(195.583L), 100);
  user->Choose(*country, country->Items()->IndexOf("Norway"));
  EXPECT_EQ(country->GetValue(), "NO");
  country->SetValue("jp");
  EXPECT_EQ(country->GetCountryName(), "Japan");
  EXPECT_THROW(country->SetValue("XX"), vcl::EConvertError);
}

TEST_F(PaletteEditTest, TheTimeStatusLabelShowsTheTimeInItsZone) {
  // Pins local time to UTC, so that noon on the fixed clock is 12:00 UTC on whatever machine runs
  // the test.
  vcl::testing::TScopedEnv tz("TZ", "UTC");
  vcl::TScopedClock clock(vcl::EncodeDate(2024, 7, 1) + 0.5);
  auto* clockLabel = Add<TQEVTimeStatusLabel>(10, 10, 200, 16);
  clockLabel->SetTimeFormat("hh:nn");
  // The display name carries the standard offset, +01:00, but summer time applies on July 1, so
  // 12:00 UTC shows as 14:00 CEST.
  clockLabel->SetDisplayName("(UTC+01:00) Europe/Berlin");
  EXPECT_EQ(clockLabel->GetKeyName(), "Europe/Berlin");
  EXPECT_EQ(clockLabel->Caption(), "14:00 CEST");
  clockLabel->SetKeyName("Asia/Kolkata");
  EXPECT_EQ(clockLabel->Caption(), "17:30 IST");
  EXPECT_THROW(clockLabel->SetKeyName("Nowhere/Land"), vcl::EConvertError);
}

}  // namespace
}  // namespace lyrcore
