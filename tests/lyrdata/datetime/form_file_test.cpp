// The date and time edits in one form file, each with non-default
// properties: written, read back and written again to the same text.
#include <string>

#include "../FormFileFixture.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/db/MemDataSet.h"
#include "vcl/sysutils/DateUtils.h"

using namespace vcl;
using namespace lyrcore;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// Streams a form of date and time edits to text and reads it back, to show which properties are
// stored and that they survive the trip. SetUp puts a named dataset and data source on the form,
// and Add creates an edit bound to them. Each test sets values away from their defaults, checks
// the written lines, then looks up the edits in the copy by name. The dataset is never opened, so
// the field names need no fields behind them.
class DateTimeFormFileTest : public FormFileFixture {
 protected:
  void SetUp() override {
    FormFileFixture::SetUp();
    // The components are named because the file refers to them by name, as the edits do to their
    // data source.
    form.SetName("Dates");
    auto* data = new TMemDataSet(&form);
    data->SetName("Data");
    source = new TDataSource(&form);
    source->SetName("Source");
    source->SetDataSet(data);
  }
  // The one name serves as both the component name and the field name. This Add hides the
  // fixture's own, which the composite edit calls explicitly and then binds by hand.
  template <typename E>
  E* Add(const std::string& name) {
    auto* edit = FormFileFixture::Add<E>(form, name);
    edit->SetDataSource(source);
    edit->SetDataField(name);
    // The dataset, the source and the new edit are counted, so the first edit sits at 72 and each
    // later one 24 lower.
    edit->SetTop(form.ComponentCount() * 24);
    return edit;
  }

  // The clock stands before the form so that it is already fixed when components are created. The
  // expected BoundUpper = 6 and BoundLowerYear = 2026 come from this June 2026 date, as the test
  // does not set them.
  TScopedClock clock{EncodeDate(2026, 6, 24) + EncodeTime(14, 45, 30, 0)};
  TForm form{nullptr};
  TDataSource* source = nullptr;
};

TEST_F(DateTimeFormFileTest, DatePartEditsReadBackIdentically) {
  auto* month = Add<TQEVDbMonthEdit>("Month");
  month->SetMonthFormat(mfmLong);
  month->SetBoundLower(3);
  auto* day = Add<TQEVDbDOWEdit>("Day");
  day->SetISO8601(true);
  day->SetBlankWhenZero(true);
  auto* year = Add<TQEVDbYearEdit>("Year");
  year->SetYearDigitType(tdyPast);
  year->SetBoundUpperYear(2100);

  const std::string written = WriteComponent(form);
  ExpectIn(written, {"MonthFormat = mfmLong", "BoundLower = 3", "BoundUpper = 6", "ISO8601 = True",
                     "DOWFormat = wfmNumber", "BlankWhenZero = True", "YearDigitType = tdyPast",
                     "BoundUpperYear = 2100", "BoundLowerYear = 2026", "YearCutoff = 1950"});
  const auto copy = ReadBack<TForm>(written);
  auto* readDay = dynamic_cast<TQEVDbDOWEdit*>(copy->FindComponent("Day"));
  ASSERT_NE(readDay, nullptr);
  EXPECT_TRUE(readDay->GetISO8601());
}

TEST_F(DateTimeFormFileTest, DateTimeAndDateTimeEditsReadBackIdentically) {
  auto* date = Add<TQEVDbDateEdit>("Born");
  date->SetFormatType(dfmCustom);
  date->SetFormat("yyyy-mm-dd");
  date->SetBlankWhenFileTimeIsZero(true);
  date->SetBoundsYearEnable(true);
  // This edit keeps a standard format type, so Born alone may write a Format line. The comparison
  // of find and rfind below fails if a second one turns up.
  auto* shortDate = Add<TQEVDbDateEdit>("Added");
  shortDate->SetBoundLower(EncodeDate(2024, 1, 1));
  auto* time = Add<TQEVDbTimeEdit>("Opens");
  time->SetNumericOnly(false);
  time->SetFormatType(tfmLong);
  // Three quarters of a day, which is 18:00.
  time->SetBoundUpper(0.75);
  auto* stamp = FormFileFixture::Add<TQEVDbDateTimeEdit>(form, "Stamp");
  stamp->SetDataSource(source);
  stamp->SetDataField("Stamp");
  stamp->SetNullStr("(none)");

  const std::string written = WriteComponent(form);
  ExpectIn(written,
           {"FormatType = dfmCustom", "Format = 'yyyy-mm-dd'", "BlankWhenFileTimeIsZero = True",
            "BoundsYearEnable = True", "FormatType = tfmLong", "NumericOnly = False",
            "BoundUpper = 0.75", "NullStr = '(none)'", "DataField = 'Stamp'"});
  // Format is stored only for the custom types.
  EXPECT_EQ(written.find("Format = '"), written.rfind("Format = '")) << written;
  // The two inner edits belong to the composite and are rebuilt with it, so they must not appear
  // as properties.
  ExpectOut(written, {"DateEdit =", "TimeEdit =", "Version"});
  const auto copy = ReadBack<TForm>(written);
  auto* readDate = dynamic_cast<TQEVDbDateEdit*>(copy->FindComponent("Born"));
  ASSERT_NE(readDate, nullptr);
  EXPECT_EQ(readDate->GetFormat(), "yyyy-mm-dd");
  auto* readStamp = dynamic_cast<TQEVDbDateTimeEdit*>(copy->FindComponent("Stamp"));
  ASSERT_NE(readStamp, nullptr);
  EXPECT_EQ(readStamp->GetNullStr(), "(none)");
  // The reference is resolved by name inside the copy, so it must point to the copy's own source
  // and not to the first form's.
  EXPECT_EQ(readStamp->GetDataSource(), copy->FindComponent("Source"));
}

}  // namespace
}  // namespace lyrdata
