// The date and time edits: parsing by format type, the blank and bounds
// switches, value setters, arithmetic, field kinds and the keep-the-other-part
// rule on date-time fields, under US and German settings.
#include <string>
#include <vector>

#include "DateTimeFixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using lyrdata::testing::BoundsCodes;
using lyrdata::testing::DateTimeFixture;

namespace lyrdata {
namespace {

// Drives date and time edits through a simulated user and compares the text shown, the value the
// edit holds and the value in the field. Typing changes the text; leaving by Tab converts it,
// checks the bounds and writes the field. Enter runs that whole path, while Start and Retype are
// used on their own where a test looks in between. The format settings are global, so German lasts
// until TearDown resets them, and loops over both locales run their US cases first.
class DateEditTest : public DateTimeFixture {
 protected:
  void Enter(TWinControl& edit, const std::string& text) {
    Start(edit);
    Retype(text);
    user->Tab();
  }
  // There is no way back to US settings within a test. The slash in the date format stands for
  // DateSeparator, so 15 March 2023 shows as 15.03.2023.
  static void German() {
    TFormatSettings& fs = FormatSettings();
    fs.DateSeparator = U'.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongDateFormat = "dddd, d. mmmm yyyy";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.DecimalSeparator = U',';
    fs.TimeAMString = "";
    fs.TimePMString = "";
  }
};

struct TypedDate {
  bool german;
  std::string typed;
  std::string shown;
  TDateTime stored;
};

TEST_F(DateEditTest, TypedDatesReadByTheLocalesShortFormat) {
  // With the cutoff at 1950, 49 becomes 2049 and 50 becomes 1950. A date without a year takes the
  // clock's, 2026. In German order 1.2.49 is 1 February, shown padded.
  const std::vector<TypedDate> cases = {
      {false, "3/15/2023", "3/15/2023", EncodeDate(2023, 3, 15)},
      {false, "1/2/49", "1/2/2049", EncodeDate(2049, 1, 2)},
      {false, "1/2/50", "1/2/1950", EncodeDate(1950, 1, 2)},
      {false, "3/15", "3/15/2026", EncodeDate(2026, 3, 15)},
      {true, "15.03.2023", "15.03.2023", EncodeDate(2023, 3, 15)},
      {true, "1.2.49", "01.02.2049", EncodeDate(2049, 2, 1)},
  };
  for (const TypedDate& c : cases) {
    if (c.german) German();
    // The edit is created after the locale switch. Add increments rows, so the names Date0, Date1
    // and so on stay distinct.
    auto* edit = Add<TQEVDbDateEdit>(std::string("Date") + std::to_string(rows), "Born",
                                     [](TQEVDbDateEdit& e) {
                                       e.SetYearDigitType(lyrcore::tdyCutoff);
                                       e.SetYearCutoff(1950);
                                     });
    Enter(*edit, c.typed);
    EXPECT_EQ(edit->Text(), c.shown) << c.typed;
    EXPECT_EQ(FieldOf("Born")->AsDateTime(), c.stored) << c.typed;
  }
  EXPECT_TRUE(user->Exceptions().empty());
}

TEST_F(DateEditTest, AnImpossibleDateAtExitRaisesAndKeepsTheFocus) {
  auto* edit = Add<TQEVDbDateEdit>("DateEdit", "Born");
  for (const char* typed : {"2/31/2023", "2/29/2023", "13/1/2023"}) {
    Start(*edit);
    Retype(typed);
    EXPECT_TRUE(user->Exceptions().empty()) << "typing never raises";
    user->Tab();
    EXPECT_EQ(user->Focused(), edit) << typed;
    EXPECT_EQ(user->Exceptions().size(), 1u) << typed;
    EXPECT_EQ(FieldOf("Born")->AsDateTime(), EncodeDate(2024, 1, 15)) << typed;
    data->Cancel();
    // The next Start then builds a new user with an empty exception list, which the checks for
    // none and then exactly one depend on.
    user.reset();
  }
}

TEST_F(DateEditTest, WithAConversionHandlerARejectedDateIsNeverWritten) {
  std::vector<std::string> seen;
  auto* edit = Add<TQEVDbDateEdit>("DateEdit", "Born");
  // With a handler set, the failed text goes there instead of raising, yet the exit is still
  // refused and the field keeps its date.
  edit->SetOnConvertError([&](TObject*, const std::string& text) { seen.push_back(text); });
  Start(*edit);
  Retype("2/31/2023");
  user->Tab();
  EXPECT_EQ(seen, std::vector<std::string>{"2/31/2023"});
  EXPECT_EQ(user->Focused(), edit);
  EXPECT_TRUE(user->Exceptions().empty());
  EXPECT_EQ(FieldOf("Born")->AsDateTime(), EncodeDate(2024, 1, 15));
  // A handler that mends the text lets it through from the next write on.
  edit->SetOnConvertError([](TObject* sender, const std::string&) {
    static_cast<TQEVDbDateEdit*>(sender)->SetStrValue("2/28/2023");
  });
  // The text is still 2/31/2023, so this exit calls the new handler, which puts in 2/28/2023. The
  // exit itself is refused all the same, so the focus does not move.
  user->Tab();
  EXPECT_EQ(edit->Text(), "2/28/2023");
  EXPECT_EQ(user->Focused(), edit);
  // Post makes the edit write again, and the mended text now converts.
  data->Post();
  EXPECT_EQ(FieldOf("Born")->AsDateTime(), EncodeDate(2023, 2, 28));
}

TEST_F(DateEditTest, IgnoreConvertErrorWritesTheLenientReading) {
  auto* edit = Add<TQEVDbDateEdit>("DateEdit", "Born");
  edit->SetIgnoreConvertError(true);
  Enter(*edit, "2/31/2023");
  EXPECT_TRUE(user->Exceptions().empty());
  // No date can be read from the text, so the lenient reading gives 0, and that zero replaces 15
  // January 2024.
  EXPECT_EQ(FieldOf("Born")->AsDateTime(), 0.0);
}

TEST_F(DateEditTest, TheLongFormatIgnoresTypingAndAReadOnlyCustomEditNeverParses) {
  auto* longEdit = Add<TQEVDbDateEdit>(
      "LongEdit", "Born", [](TQEVDbDateEdit& e) { e.SetFormatType(lyrcore::dfmLong); });
  EXPECT_EQ(longEdit->Text(), "Monday, January 15, 2024");
  Enter(*longEdit, "3/15/2023");
  EXPECT_EQ(longEdit->Text(), "Monday, January 15, 2024");
  EXPECT_EQ(longEdit->GetDateValue(), EncodeDate(2024, 1, 15));

  auto* custom = Add<TQEVDbDateEdit>("CustomEdit", "Born", [](TQEVDbDateEdit& e) {
    // The type has to come first: a format set under another type has no effect.
    e.SetFormatType(lyrcore::dfmCustom);
    e.SetFormat("yyyy-mm-dd");
  });
  EXPECT_EQ(custom->Text(), "2024-01-15");
  custom->SetStrValue("2023-03-15");
  EXPECT_EQ(custom->GetDateValue(), EncodeDate(2023, 3, 15));
  custom->SetReadOnly(true);
  // Read-only blocks this setter too, not just typing, so 15 March 2023 stays.
  custom->SetStrValue("2022-03-15");
  EXPECT_EQ(custom->GetDateValue(), EncodeDate(2023, 3, 15));
}

TEST_F(DateEditTest, BlankZeroAndBlankFileTimeAreNeverBothOn) {
  auto* edit = Add<TQEVDbDateEdit>("DateEdit", "Born");
  edit->SetBlankWhenZero(true);
  Start(*edit);
  // Typing an empty string only leaves the text selected by Ctrl+A; the Backspace after it does
  // the deleting.
  Retype("");
  user->Press(VK_BACK);
  user->Tab();
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(edit->GetDateValue(), 0.0);
  // An empty text can stand for one value only, 0 or kFileTimeZero, so switching on one rule
  // switches off the other.
  edit->SetBlankWhenFileTimeIsZero(true);
  EXPECT_FALSE(edit->GetBlankWhenZero());
  EXPECT_EQ(edit->Text(), "12/30/1899");  // 0 is a normal date now
  Start(*edit);
  Retype("");
  user->Press(VK_BACK);
  user->Tab();
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(edit->GetDateValue(), lyrcore::kFileTimeZero);
  EXPECT_EQ(edit->GetYearValue(), 1601);
  edit->SetBlankWhenZero(true);
  EXPECT_FALSE(edit->GetBlankWhenFileTimeIsZero());
}

TEST_F(DateEditTest, YearBoundsAndDateBoundsAreNeverBothOn) {
  // Handler captures the address of reported, which therefore has to outlive the typing below.
  BoundsCodes reported;
  auto* edit = Add<TQEVDbDateEdit>("DateEdit", "Born", [&](TQEVDbDateEdit& e) {
    e.SetBoundLowerYear(2000);
    e.SetBoundUpperYear(2010);
    e.SetBoundsYearEnable(true);
    e.OnBoundsError = reported.Handler();
  });
  // Both bound years belong to the range, down to their first and last day. 1/1/2011 is one day
  // past it and gives code 2, above the upper bound.
  Enter(*edit, "12/31/2010");
  Enter(*edit, "1/1/2000");
  EXPECT_TRUE(reported.codes.empty());
  Enter(*edit, "1/1/2011");
  EXPECT_EQ(reported.codes, std::vector<int>{2});
  edit->SetBoundLower(EncodeDate(2011, 1, 2));
  edit->SetBoundUpper(EncodeDate(2011, 12, 31));
  // Date bounds switch the year bounds off. 1/1/2011 now lies one day below the lower bound of 2
  // January.
  edit->SetBoundsValidation(true);
  EXPECT_FALSE(edit->GetBoundsYearEnable());
  reported.codes.clear();
  // Without a handler the edit shows a message, which the recorder in messages catches.
  edit->OnBoundsError = nullptr;
  Enter(*edit, "1/1/2011");
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsLowerBound) + "1/2/2011"});
  EXPECT_EQ(user->Focused(), edit);
  edit->SetBoundsYearEnable(true);
  EXPECT_FALSE(edit->GetBoundsEnabled());
}

TEST_F(DateEditTest, ValueSettersAndParts) {
  auto* date = Add<TQEVDbDateEdit>("DateEdit", "Born");
  auto* time = Add<TQEVDbTimeEdit>("TimeEdit", "Opens");
  // Here SetDTValue drops the time, 45000.75 to 45000, while SetDateValue keeps the fraction. The
  // time edit keeps just the fraction, and 0.75 of a day is 18:00.
  date->SetDTValue(45000.75);
  EXPECT_EQ(date->GetDateValue(), 45000.0);
  date->SetDateValue(45000.75);
  EXPECT_EQ(date->GetDateValue(), 45000.75);
  time->SetDTValue(45000.75);
  EXPECT_EQ(time->GetTimeValue(), 0.75);
  EXPECT_EQ(time->Text(), "6:00 PM");
  date->SetDateValue(EncodeDate(2024, 1, 31));
  date->SetMonthValue(2);  // the day is clamped to the month's end
  EXPECT_EQ(date->Text(), "2/29/2024");
  EXPECT_EQ(date->GetDayValue(), 29);
  // 29 February 2024 is a Thursday: 5 when Sunday is 1, and 4 when Monday is 1.
  EXPECT_EQ(date->GetDOW(), 5);
  EXPECT_EQ(date->GetISO_DOW(), 4);
  EXPECT_EQ(date->GetLongDOW(), "Thursday");
  EXPECT_EQ(date->GetShortMonth(), "Feb");
  EXPECT_THROW(date->SetMonthValue(13), EConvertError);
  EXPECT_EQ(date->GetMonthValue(), 2);
  date->SetFileTime(lyrcore::FILETIME{});
  EXPECT_EQ(date->GetDateValue(), lyrcore::kFileTimeZero);
  date->Today();
  EXPECT_EQ(date->GetDateValue(), EncodeDate(2026, 6, 24));
  // Saved before the year is subtracted, so getting 6/24/2026 back shows that the value survives
  // the trip through FILETIME.
  const lyrcore::FILETIME today = date->GetFileTime();
  date->SubtractYears(1);
  date->SetFileTime(today);
  EXPECT_EQ(date->Text(), "6/24/2026");
  date->AddMonths(8);
  EXPECT_EQ(date->Text(), "2/24/2027");
  time->SetHourValue(21);
  time->SetMinuteValue(5);
  EXPECT_EQ(time->Text(), "9:05 PM");
  // The setters open no edit on the record; Edit followed by Post carries both values into the
  // fields.
  EXPECT_EQ(data->State(), dsBrowse);
  data->Edit();
  data->Post();
  EXPECT_EQ(FieldOf("Born")->AsDateTime(), EncodeDate(2027, 2, 24));
  EXPECT_EQ(FieldOf("Opens")->AsDateTime(), EncodeTime(21, 5, 0, 0));
}

struct ClockCase {
  TDateTime start;
  int hours;
  std::string shown;
};

TEST_F(DateEditTest, ClockArithmeticWrapsIntoTheDay) {
  // 0:30 less an hour wraps to 23:30, and 22:00 plus three hours to 1:00. The noon case must stay
  // last: it lands on exactly 1.0, which the check after the loop reads.
  const std::vector<ClockCase> cases = {
      {EncodeTime(0, 30, 0, 0), -1, "11:30 PM"},
      {EncodeTime(22, 0, 0, 0), 3, "1:00 AM"},
      {EncodeTime(12, 0, 0, 0), 12, "12:00 AM"},
  };
  auto* edit = Add<TQEVDbTimeEdit>("TimeEdit", "Opens");
  for (const ClockCase& c : cases) {
    edit->SetTimeValue(c.start);
    if (c.hours < 0)
      edit->SubtractHours(-c.hours);
    else
      edit->AddHours(c.hours);
    EXPECT_EQ(edit->Text(), c.shown) << c.hours;
  }
  EXPECT_EQ(edit->GetTimeValue(), 1.0);  // midnight at the end of the day stays 1
  edit->SetTimeValue(EncodeTime(23, 59, 0, 0));
  // 23:59 wraps to 0:01, and 61 seconds back from there is 23:59:59.
  edit->AddMinutes(2);
  EXPECT_EQ(edit->GetMinuteValue(), 1);
  edit->SubtractSeconds(61);
  EXPECT_EQ(edit->GetHourValue(), 23);
}

TEST_F(DateEditTest, NumericOnlyChoosesTheTimeCharacters) {
  for (const bool german : {false, true}) {
    if (german) German();
    auto* edit = Add<TQEVDbTimeEdit>(german ? "German" : "US", "Opens");
    EXPECT_TRUE(edit->AllowedChars().Contains(U'.'));  // the creation set keeps "."
    // Turning the switch off and on rebuilds the character set from the current locale, so its
    // decimal separator then decides between point and comma.
    edit->SetNumericOnly(false);
    EXPECT_TRUE(edit->AllowedChars().Contains(U'p'));
    edit->SetNumericOnly(true);
    EXPECT_FALSE(edit->AllowedChars().Contains(U'p'));
    EXPECT_TRUE(edit->AllowedChars().Contains(U':'));
    EXPECT_EQ(edit->AllowedChars().Contains(U'.'), !german);
    EXPECT_EQ(edit->AllowedChars().Contains(U','), german);
    edit->SetReadOnly(true);
    edit->SetNumericOnly(false);
    EXPECT_TRUE(edit->GetNumericOnly());
  }
}

TEST_F(DateEditTest, TypedTimesUnderEachLocale) {
  for (const bool german : {false, true}) {
    if (german) German();
    auto* edit = Add<TQEVDbTimeEdit>(german ? "German" : "US", "Opens");
    Enter(*edit, "22:15");
    EXPECT_EQ(edit->Text(), german ? "22:15" : "10:15 PM");
    EXPECT_EQ(FieldOf("Opens")->AsDateTime(), EncodeTime(22, 15, 0, 0));
    Start(*edit);
    // There is no hour 25, so the exit is refused and the field keeps the 22:15 written before.
    Retype("25:00");
    user->Tab();
    EXPECT_EQ(user->Focused(), edit);
    EXPECT_EQ(FieldOf("Opens")->AsDateTime(), EncodeTime(22, 15, 0, 0));
    data->Cancel();
    user.reset();
  }
}

TEST_F(DateEditTest, OnDateTimeFieldsEachEditChangesOnlyItsOwnPart) {
  auto* date = Add<TQEVDbDateEdit>("DateEdit", "Stamp");
  auto* time = Add<TQEVDbTimeEdit>("TimeEdit", "Stamp",
                                   [](TQEVDbTimeEdit& e) { e.SetFormatType(lyrcore::tfmLong); });
  EXPECT_EQ(date->Text(), "6/1/2024");
  EXPECT_EQ(time->Text(), "9:30:00 AM");
  // The date edit must carry over the 9:30 already in the field, or the time would be lost. The
  // time edit does the reverse below.
  Enter(*date, "7/4/2024");
  EXPECT_EQ(FieldOf("Stamp")->AsDateTime(), EncodeDate(2024, 7, 4) + EncodeTime(9, 30, 0, 0));
  Enter(*time, "18:05");
  EXPECT_EQ(FieldOf("Stamp")->AsDateTime(), EncodeDate(2024, 7, 4) + EncodeTime(18, 5, 0, 0));
  EXPECT_EQ(date->Text(), "7/4/2024");
}

TEST_F(DateEditTest, FieldKindsOfTheDateAndTimeEdits) {
  auto* date = Add<TQEVDbDateEdit>("DateEdit", "");
  auto* time = Add<TQEVDbTimeEdit>("TimeEdit", "");
  // A date-time field holds both parts, so both edits accept Stamp; a field with just the other
  // part, an integer or a text is refused.
  for (const char* field : {"Opens", "Month", "Name"})
    EXPECT_THROW(date->SetDataField(field), lyrcore::EInvalidFieldType) << field;
  for (const char* field : {"Born", "Year", "Name"})
    EXPECT_THROW(time->SetDataField(field), lyrcore::EInvalidFieldType) << field;
  date->SetDataField("Stamp");
  time->SetDataField("Stamp");
  EXPECT_EQ(date->GetDataField(), "Stamp");
  EXPECT_EQ(time->GetDataField(), "Stamp");
}

TEST_F(DateEditTest, FormatTakesEffectOnlyForTheCustomType) {
  auto* edit = Add<TQEVDbDateEdit>("DateEdit", "Born");
  edit->SetFormat("yyyy");
  EXPECT_EQ(edit->GetFormat(), "M/d/yyyy");
  EXPECT_EQ(edit->Text(), "1/15/2024");
  edit->SetFormatType(lyrcore::dfmCustom);
  edit->SetFormat("d mmm yyyy");
  EXPECT_EQ(edit->Text(), "15 Jan 2024");
  // An empty custom format falls back to the locale's short date format.
  edit->SetFormat("");
  EXPECT_EQ(edit->GetFormat(), "M/d/yyyy");
  EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
}  // namespace lyrdata
