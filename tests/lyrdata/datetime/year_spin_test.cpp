// The year spin edit: widening of typed two-digit years, its range, and
// what a form file keeps of it.
#include <string>
#include <vector>

#include "../FormFileFixture.h"
#include "../panels/SpinFixture.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeSpinEdit.h"
#include "vcl/classes/Streaming.h"
#include "vcl/sysutils/DateUtils.h"

using namespace vcl;
using lyrdata::testing::FormFileFixture;
using lyrdata::testing::SpinFixture;

namespace lyrdata {
namespace {

// Covers the year spin edit in two settings: bound to a field with a simulated user, and streamed
// through a form file. A typed year is first widened by the two-digit rule and then clamped to the
// range when the edit is left, whereas a stored year passes through untouched. Both fixtures pin
// the clock to December 2026, because the starting year, Today and the tdyPast rule depend on it.
class YearSpinTest : public SpinFixture {
 protected:
  TScopedClock today{EncodeDate(2026, 12, 24)};
};

TEST_F(YearSpinTest, ATypedYearIsWidenedThenClampedOnExit) {
  struct Case {
    lyrcore::TQEV2DigitYr rule;
    std::string typed;
    int year;
  };
  // A cutoff of 1950 opens the window 1950 to 2049, so 49 becomes 2049 and 50 becomes 1950. Under
  // tdyPast, 27 would lie after 2026 and falls back to 1927. With tdyNone the 5 stays 5 and is
  // then clamped to 1900, just as 2500 is clamped to 2100.
  const std::vector<Case> cases = {
      {lyrcore::tdyCutoff, "49", 2049},   {lyrcore::tdyCutoff, "50", 1950},
      {lyrcore::tdyCutoff, "2500", 2100}, {lyrcore::tdyCutoff, "5", 2005},
      {lyrcore::tdyPast, "27", 1927},     {lyrcore::tdyPast, "26", 2026},
      {lyrcore::tdyNone, "5", 1900},
  };
  auto* spin = AddSpin<TQEVDBYearSpinEdit>("Year");
  spin->SetYearCutoff(1950);
  Start(*spin);
  for (const Case& c : cases) {
    spin->SetYearDigitType(c.rule);
    // Tab left the edit at the end of the previous row, so the focus has to come back.
    user->Focus(*spin->InnerEdit());
    user->Press('A', {ssCtrl});
    user->Type(c.typed);
    user->Tab();
    EXPECT_EQ(spin->GetYear(), c.year) << c.typed << " rule " << int(c.rule);
  }
  data->Post();
  EXPECT_EQ(FieldOf("Year")->AsInteger(), 1900);
}

TEST_F(YearSpinTest, AStoredYearIsNeitherWidenedNorClampedByPassingThrough) {
  data->Next();  // Year 5
  auto* spin = AddSpin<TQEVDBYearSpinEdit>("Year");
  Start(*spin);
  user->Tab();
  EXPECT_EQ(spin->InnerEdit()->Text(), "5");
  EXPECT_EQ(FieldOf("Year")->AsInteger(), 5);
  data->First();  // 1999
  int changes = 0;
  spin->OnChange = [&](TObject*) { ++changes; };
  // Setting the value it already holds is not a change and must not fire the event.
  spin->SetYear(1999);
  EXPECT_EQ(changes, 0);
  user->Click(*spin->UpButton());
  EXPECT_EQ(spin->GetYear(), 2000);
}

TEST_F(YearSpinTest, AFreshYearSpinEditHoldsThisYearWithinItsRange) {
  // No data source or parent is given, so these values come from the constructor and the clock.
  auto* spin = new TQEVDBYearSpinEdit(form.get());
  EXPECT_EQ(spin->GetMin(), 1900);
  EXPECT_EQ(spin->GetMax(), 2100);
  EXPECT_EQ(spin->GetYear(), 2026);
  spin->SetYear(1850);
  EXPECT_EQ(spin->GetYear(), 1900);
  spin->SetYear(1999);
  spin->Today();
  EXPECT_EQ(spin->GetYear(), 2026);
}

class DateSpinFormFileTest : public FormFileFixture {
 protected:
  TScopedClock today{EncodeDate(2026, 12, 24)};
};

TEST_F(DateSpinFormFileTest, A1999IsNotStoredAndReadsBackAsThisYear) {
  TForm form(nullptr);
  form.SetName("Years");
  auto* spin = Add<TQEVDBYearSpinEdit>(form, "Made");
  // 1999 equals the declared default of Year, which is why no Year line is written.
  spin->SetYear(1999);
  std::string text = WriteComponent(form);
  ExpectOut(text, {"Year = ", "Max = ", "Min = "});
  ExpectIn(text, {"YearCutoff = 1950", "YearDigitType = tdyCutoff"});
  // The default is not the starting value: the copy holds this year.
  TForm read(nullptr);
  ReadComponent(text, read);
  EXPECT_EQ(dynamic_cast<TQEVDBYearSpinEdit*>(read.FindComponent("Made"))->GetYear(), 2026);

  spin->SetMin(2000);
  // A year after 2026 must survive even under tdyPast, since that rule applies to typed two-digit
  // years and not to a full year that is set or read.
  spin->SetYear(2042);
  spin->SetYearDigitType(lyrcore::tdyPast);
  text = WriteComponent(form);
  ExpectIn(text, {"Min = 2000", "Year = 2042", "YearDigitType = tdyPast"});
  auto copy = ReadBack<TForm>(text);
  EXPECT_EQ(dynamic_cast<TQEVDBYearSpinEdit*>(copy->FindComponent("Made"))->GetYear(), 2042);
}

TEST_F(DateSpinFormFileTest, MonthAndDaySpinEditsKeepTheirOwnDefaultsOutOfTheFile) {
  TForm form(nullptr);
  form.SetName("Parts");
  Add<TQEVDBMonthSpinEdit>(form, "Month");
  auto* day = Add<TQEVDBDOWSpinEdit>(form, "Day");
  std::string text = WriteComponent(form);
  // The leading spaces tie Width to the indentation of a property of a component inside the form,
  // so the form's own Width line does not match.
  ExpectOut(text, {"Wrap", "PageStep", "    Width", "MonthFormat", "DOWFormat", "ISO8601", "Max"});
  day->SetISO8601(true);
  day->SetWrap(false);
  day->SetDOWFormat(lyrcore::wfmLong);
  day->SetPageStep(2);
  text = WriteComponent(form);
  ExpectIn(text, {"ISO8601 = True", "Wrap = False", "DOWFormat = wfmLong", "PageStep = 2"});
  auto copy = ReadBack<TForm>(text);
  auto* copyDay = dynamic_cast<TQEVDBDOWSpinEdit*>(copy->FindComponent("Day"));
  EXPECT_TRUE(copyDay->GetISO8601());
  // The default widths are not in the file, so the copy has to get them from its own construction.
  EXPECT_EQ(copyDay->InnerEdit()->Width(), 81);
  EXPECT_EQ(copyDay->Width(), 97);
}

}  // namespace
}  // namespace lyrdata
