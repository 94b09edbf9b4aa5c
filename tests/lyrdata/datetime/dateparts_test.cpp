// The month, day-of-week and year edits: typing numbers and names, widening
// two-digit years, loading out-of-range values, bounds, setters and field kinds.
#include <string>
#include <vector>

#include "DateTimeFixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using lyrdata::testing::BoundsCodes;
using lyrdata::testing::DateTimeFixture;

namespace lyrdata {
namespace {

// Checks how the month, weekday and year edits turn typed text and loaded field values into a
// number and back into text. Leaving an edit after typing converts the text, limits or widens the
// number and writes the field. Loading a record, or leaving without typing, writes nothing, so an
// edit can show a value that differs from its field. Today's parts come from the fixture's fixed
// clock, and the names from the locale's lists.
class DatePartsTest : public DateTimeFixture {
 protected:
  // Types text over the whole value of edit and leaves it.
  void Enter(TWinControl& edit, const std::string& text) {
    Start(edit);
    Retype(text);
    user->Tab();
  }
};

struct MonthCase {
  lyrcore::TQEVMonthFormatType format;
  bool blankWhenZero;
  std::string typed;
  std::string shown;
  int stored;
};

TEST_F(DatePartsTest, MonthEditReadsNumbersAndNames) {
  // A number above 12 is cut to 12. Names match in long or short form whatever the format shown,
  // and an unknown name gives 0. Zero has no name, so the named formats show it empty; the number
  // format shows 0 unless BlankWhenZero is on.
  const std::vector<MonthCase> cases = {
      {lyrcore::mfmLong, false, "13", "December", 12},
      {lyrcore::mfmLong, false, "march", "March", 3},
      {lyrcore::mfmLong, false, "Sep", "September", 9},
      {lyrcore::mfmLong, false, "0", "", 0},
      {lyrcore::mfmLong, false, "Smarch", "", 0},
      {lyrcore::mfmShort, false, "7", "Jul", 7},
      {lyrcore::mfmNumber, false, "0", "0", 0},
      {lyrcore::mfmNumber, true, "0", "", 0},
      {lyrcore::mfmNumber, false, "Oct", "10", 10},
  };
  auto* edit = Add<TQEVDbMonthEdit>("MonthEdit", "Month");
  for (const MonthCase& c : cases) {
    edit->SetMonthFormat(c.format);
    edit->SetBlankWhenZero(c.blankWhenZero);
    Enter(*edit, c.typed);
    EXPECT_EQ(edit->Text(), c.shown) << c.typed;
    EXPECT_EQ(FieldOf("Month")->AsInteger(), c.stored) << c.typed;
  }
  // No key was refused and no exit raised, not even for Smarch.
  EXPECT_EQ(user->Beeps(), 0);
  EXPECT_TRUE(user->Exceptions().empty());
}

// With iso set, Monday is 1 and Sunday 7; otherwise Sunday is 1 and Saturday 7.
struct DayCase {
  bool iso;
  lyrcore::TQEVDOWFormatType format;
  std::string typed;
  std::string shown;
  int stored;
};

TEST_F(DatePartsTest, DayEditReadsNumbersAndNamesInEitherNumbering) {
  // A number is reduced to its low byte and then limited to 7: 256 gives 0, 258 gives 2 and 9
  // gives 7.
  const std::vector<DayCase> cases = {
      {false, lyrcore::wfmNumber, "9", "7", 7},
      {false, lyrcore::wfmNumber, "256", "0", 0},
      {false, lyrcore::wfmNumber, "258", "2", 2},
      {false, lyrcore::wfmLong, "Sunday", "Sunday", 1},
      {true, lyrcore::wfmLong, "Sunday", "Sunday", 7},
      {true, lyrcore::wfmShort, "1", "Mon", 1},
      {false, lyrcore::wfmShort, "1", "Sun", 1},
      {true, lyrcore::wfmNumber, "sat", "6", 6},
      {false, lyrcore::wfmLong, "someday", "", 0},
  };
  auto* edit = Add<TQEVDbDOWEdit>("DayEdit", "Day");
  for (const DayCase& c : cases) {
    edit->SetISO8601(c.iso);
    edit->SetDOWFormat(c.format);
    Enter(*edit, c.typed);
    EXPECT_EQ(edit->Text(), c.shown) << c.typed << (c.iso ? " (ISO)" : "");
    EXPECT_EQ(FieldOf("Day")->AsInteger(), c.stored) << c.typed << (c.iso ? " (ISO)" : "");
  }
}

TEST_F(DatePartsTest, SwitchingToIsoKeepsANamedDayAndANumber) {
  auto* named = Add<TQEVDbDOWEdit>("Named", "Day",
                                   [](TQEVDbDOWEdit& e) { e.SetDOWFormat(lyrcore::wfmLong); });
  auto* numbered = Add<TQEVDbDOWEdit>("Numbered", "Day");
  EXPECT_EQ(named->Text(), "Monday");  // day 2, Sunday-based
  // A day shown by name keeps its name, so its number moves from 2 to 1. The numbered edit below
  // keeps the 2, which then means Tuesday.
  named->SetISO8601(true);
  EXPECT_EQ(named->Text(), "Monday");
  EXPECT_EQ(named->GetDOW(), 1);
  numbered->SetISO8601(true);
  EXPECT_EQ(numbered->Text(), "2");
  EXPECT_EQ(numbered->GetDOWLong(), "Tuesday");
}

struct YearCase {
  lyrcore::TQEV2DigitYr rule;
  bool blankWhenZero;
  std::string typed;
  std::string shown;
};

TEST_F(DatePartsTest, YearEditWidensTwoDigitYearsWhenItShowsThem) {
  // The cutoff rule puts 49 in 2049 and 50 in 1950. tdyPast picks the latest year not after the
  // clock's 2026, so 27 is 1927. Widening comes before the blank test: 0 turns into 2000 and is
  // shown despite BlankWhenZero, and under tdyNone it stays 0 and can be blanked.
  const std::vector<YearCase> cases = {
      {lyrcore::tdyCutoff, false, "49", "2049"}, {lyrcore::tdyCutoff, false, "50", "1950"},
      {lyrcore::tdyPast, false, "26", "2026"},   {lyrcore::tdyPast, false, "27", "1927"},
      {lyrcore::tdyNone, false, "49", "49"},     {lyrcore::tdyCutoff, true, "0", "2000"},
      {lyrcore::tdyPast, true, "0", "2000"},     {lyrcore::tdyNone, true, "0", ""},
      {lyrcore::tdyNone, false, "0", "0"},       {lyrcore::tdyPast, false, "1999", "1999"},
  };
  auto* edit =
      Add<TQEVDbYearEdit>("YearEdit", "Year", [](TQEVDbYearEdit& e) { e.SetYearCutoff(1950); });
  for (const YearCase& c : cases) {
    edit->SetYearDigitType(c.rule);
    edit->SetBlankWhenZero(c.blankWhenZero);
    Start(*edit);
    Retype(c.typed);
    EXPECT_EQ(edit->Text(), c.typed) << "typing widens nothing";
    user->Tab();
    EXPECT_EQ(edit->Text(), c.shown) << c.typed << " rule " << int(c.rule);
    // A blank edit stores 0, not null, hence the "0" expected for an empty text.
    EXPECT_EQ(FieldOf("Year")->AsString(), c.shown.empty() ? "0" : c.shown) << c.typed;
  }
}

TEST_F(DatePartsTest, LoadingKeepsThePreviousValueForANumberOutOfRange) {
  auto* month = Add<TQEVDbMonthEdit>("MonthEdit", "Month");
  auto* day = Add<TQEVDbDOWEdit>("DayEdit", "Day");
  auto* year = Add<TQEVDbYearEdit>("YearEdit", "Year", [](TQEVDbYearEdit& e) {
    e.SetYearDigitType(lyrcore::tdyCutoff);
    e.SetYearCutoff(1950);
  });
  EXPECT_EQ(month->Text(), "3");
  data->Next();  // 15, 257 (low byte 1), 49
  // 15 is no month, so the edit keeps the 3 loaded from record 1 while the field holds 15.
  EXPECT_EQ(month->Text(), "3");
  EXPECT_EQ(month->GetMonth(), 3);
  EXPECT_EQ(day->Text(), "1");
  EXPECT_EQ(year->Text(), "2049");
  EXPECT_EQ(data->State(), dsBrowse);
  FieldOf("Month")->DataSet()->Edit();
  // The low byte of 257 is 1, but unlike the day edit the month edit judges the whole number and
  // refuses it.
  FieldOf("Month")->SetAsInteger(257);  // above 12 too
  EXPECT_EQ(month->Text(), "3");
  data->Cancel();
  // Null is not treated like a number out of range: the edits drop their previous values and
  // answer 0.
  data->Next();  // nulls
  for (TQEVDbBaseEdit* edit : std::vector<TQEVDbBaseEdit*>{month, day, year}) {
    EXPECT_TRUE(edit->IsNull()) << edit->Name();
    EXPECT_EQ(edit->Text(), edit->GetNullStr()) << edit->Name();
  }
  EXPECT_EQ(month->GetMonth(), 0);
  EXPECT_EQ(day->GetDOW(), 0);
  EXPECT_EQ(year->GetYearValue(), 0);
}

TEST_F(DatePartsTest, AnUntouchedExitWritesNothing) {
  auto* month = Add<TQEVDbMonthEdit>("MonthEdit", "Month");
  auto* year = Add<TQEVDbYearEdit>(
      "YearEdit", "Year", [](TQEVDbYearEdit& e) { e.SetYearDigitType(lyrcore::tdyCutoff); });
  // Both edits now differ from their fields, 3 against 15 and 2049 against 49, so a write on exit
  // would show up below.
  data->Next();
  Start(*month);
  // This leaves the month edit and the second Tab leaves the year edit, as Add keeps the text edit
  // last in tab order.
  user->Tab();
  user->Tab();
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(FieldOf("Month")->AsInteger(), 15);
  EXPECT_EQ(FieldOf("Year")->AsInteger(), 49);
  EXPECT_EQ(year->Text(), "2049");
}

TEST_F(DatePartsTest, CtrlNMakesTheFieldNullAndTheEditStaysNull) {
  auto* month = Add<TQEVDbMonthEdit>("MonthEdit", "Month");
  Start(*month);
  user->Press('N', {ssCtrl});
  // GetMonth answers 0 for a null edit, but leaving it must not write that 0 over the null.
  user->Tab();
  EXPECT_TRUE(FieldOf("Month")->IsNull());
  EXPECT_TRUE(month->IsNull());
  EXPECT_EQ(month->GetMonth(), 0);
}

struct BoundsCase {
  std::string typed;
  int code;
};

TEST_F(DatePartsTest, MonthBoundsIncludeTheirEnds) {
  // The bounds 3 and 6 themselves pass with code 0; 1 means below and 2 above. A name is checked
  // by its number, so Dec counts as 12.
  const std::vector<BoundsCase> cases = {{"3", 0}, {"6", 0}, {"2", 1}, {"7", 2}, {"Dec", 2}};
  BoundsCodes reported;
  auto* edit = Add<TQEVDbMonthEdit>("MonthEdit", "Month", [&](TQEVDbMonthEdit& e) {
    e.SetBoundLower(3);
    e.SetBoundUpper(6);
    e.SetBoundsValidation(true);
    e.OnBoundsError = reported.Handler();
  });
  for (const BoundsCase& c : cases) {
    // The handler appends, so the previous case's code has to go first.
    reported.codes.clear();
    Enter(*edit, c.typed);
    EXPECT_EQ(edit->GetBoundsErrorCode(), c.code) << c.typed;
    EXPECT_EQ(reported.codes, c.code ? std::vector<int>{c.code} : std::vector<int>{}) << c.typed;
  }
}

TEST_F(DatePartsTest, ABoundsMessageNamesTheBoundAndTakesTheFocusBack) {
  // With no OnBoundsError set, the edit reports through a message.
  auto* year = Add<TQEVDbYearEdit>("YearEdit", "Year", [](TQEVDbYearEdit& e) {
    e.SetBoundLowerYear(2000);
    e.SetBoundUpperYear(2010);
    e.SetBoundsValidation(true);
  });
  Enter(*year, "2011");
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsUpperBound) + "2010"});
  EXPECT_EQ(user->Focused(), year);
  EXPECT_EQ(FieldOf("Year")->AsInteger(), 2011);  // the bounds step reports, it does not block
}

TEST_F(DatePartsTest, ANullMonthEditIsCheckedAsMonthZero) {
  BoundsCodes reported;
  auto* edit = Add<TQEVDbMonthEdit>("MonthEdit", "Month", [&](TQEVDbMonthEdit& e) {
    e.SetBoundLower(1);
    e.SetBoundUpper(12);
    e.SetBoundsValidation(true);
    e.OnBoundsError = reported.Handler();
  });
  // Record 3 holds nulls. An exit without typing still checks the bounds, and null counts as 0,
  // just below the lower bound of 1.
  data->Last();
  Start(*edit);
  user->Tab();
  EXPECT_EQ(reported.codes, std::vector<int>{1});
  EXPECT_TRUE(FieldOf("Month")->IsNull());
}

TEST_F(DatePartsTest, SettersStoreWithoutEnteringEditMode) {
  auto* month = Add<TQEVDbMonthEdit>(
      "MonthEdit", "Month", [](TQEVDbMonthEdit& e) { e.SetMonthFormat(lyrcore::mfmShort); });
  auto* day = Add<TQEVDbDOWEdit>("DayEdit", "Day", [](TQEVDbDOWEdit& e) { e.SetISO8601(true); });
  auto* year = Add<TQEVDbYearEdit>("YearEdit", "Year");
  // The setter ignores a number out of range and keeps 3, whereas typing 13 would give 12.
  month->SetMonth(13);
  EXPECT_EQ(month->GetMonth(), 3);
  month->SetMonthLong("November");
  EXPECT_EQ(month->Text(), "Nov");
  EXPECT_EQ(month->GetMonthLong(), "November");
  // In ISO numbering Sunday is 7, and the clock's Wednesday is 3.
  day->SetDOWLong("Sunday");
  EXPECT_EQ(day->GetDOW(), 7);
  day->Today();  // Wednesday
  EXPECT_EQ(day->GetDOW(), 3);
  year->Today();
  EXPECT_EQ(year->Text(), "2026");
  EXPECT_FALSE(year->IsLeapYear());
  EXPECT_EQ(data->State(), dsBrowse);
  // The setters left the record in browse state; it takes Edit and Post to bring the three values
  // into the fields.
  data->Edit();
  data->Post();
  EXPECT_EQ(FieldOf("Month")->AsInteger(), 11);
  EXPECT_EQ(FieldOf("Day")->AsInteger(), 3);
  EXPECT_EQ(FieldOf("Year")->AsInteger(), 2026);
}

TEST_F(DatePartsTest, NewEditsHoldTodaysParts) {
  // Without a form or field the values come from the clock. The bounds start at today's part as
  // well, so a useful range needs both ends set.
  TQEVDbMonthEdit month(nullptr);
  TQEVDbDOWEdit day(nullptr);
  TQEVDbYearEdit year(nullptr);
  EXPECT_EQ(month.Text(), "6");
  EXPECT_EQ(month.GetBoundLower(), 6);
  EXPECT_EQ(day.Text(), "4");  // Wednesday, Sunday-based
  EXPECT_EQ(year.GetBoundUpperYear(), 2026);
  EXPECT_EQ(month.Width(), 46);
}

TEST_F(DatePartsTest, OnlyIntegerFieldsAreAccepted) {
  for (const char* field : {"Name", "Born", "Stamp"}) {
    // The field's name is part of the edit's name because components of one owner need distinct
    // names.
    auto* month = Add<TQEVDbMonthEdit>(std::string("M") + field, "");
    EXPECT_THROW(month->SetDataField(field), lyrcore::EInvalidFieldType) << field;
    // A refused binding leaves the previous field name in place, here the empty one.
    EXPECT_EQ(month->GetDataField(), "");
    auto* day = Add<TQEVDbDOWEdit>(std::string("D") + field, "");
    EXPECT_THROW(day->SetDataField(field), lyrcore::EInvalidFieldType) << field;
    auto* year = Add<TQEVDbYearEdit>(std::string("Y") + field, "");
    EXPECT_THROW(year->SetDataField(field), lyrcore::EInvalidFieldType) << field;
  }
}

TEST_F(DatePartsTest, MonthNamesFollowTheLocale) {
  for (const bool german : {false, true}) {
    if (german) {
      // The name lists count from 0, so index 2 is March and day 0 is Sunday.
      FormatSettings().LongMonthNames[2] = "M\u00e4rz";
      FormatSettings().ShortMonthNames[2] = "M\u00e4r";
      FormatSettings().LongDayNames[0] = "Sonntag";
    }
    auto* month = Add<TQEVDbMonthEdit>(german ? "German" : "US", "Month", [](TQEVDbMonthEdit& e) {
      e.SetMonthFormat(lyrcore::mfmLong);
    });
    // The typed capital umlaut has to match the small one in the list, so ignoring case must work
    // beyond ASCII.
    Enter(*month, german ? "m\u00c4rz" : "MARCH");
    EXPECT_EQ(month->Text(), german ? "M\u00e4rz" : "March");
    auto* day = Add<TQEVDbDOWEdit>(german ? "GermanDay" : "USDay", "Day",
                                   [](TQEVDbDOWEdit& e) { e.SetDOWFormat(lyrcore::wfmLong); });
    Enter(*day, german ? "sonntag" : "sunday");
    EXPECT_EQ(FieldOf("Day")->AsInteger(), 1);
  }
}

}  // namespace
}  // namespace lyrdata
