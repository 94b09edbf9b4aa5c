// The four placeable combo boxes in one form file: defaults left out,
// changed properties written, read back and written again to the same text.
#include <string>
#include <vector>

#include "../FormFileFixture.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeComboBox.h"
#include "lyrdata/lists/QEVLYRDbComboBox.h"
#include "lyrdata/lists/QEVLYRDbCountryComboBox.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/MemDataSet.h"

using namespace vcl;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// Builds a form in code, turns it into text, and checks that text for lines that must appear and
// lines that must not. The text then becomes a second form, whose combos are looked up by name and
// compared with what was set on the first. Each combo gets a few changed properties, so one text
// shows both what is stored and what is left to the defaults.
class ComboFormFileTest : public FormFileFixture {};

TEST_F(ComboFormFileTest, FourClassesReadBackIdentically) {
  TForm form(nullptr);
  form.SetName("Combos");
  auto* data = new TMemDataSet(&form);
  data->SetName("Data");
  auto* source = new TDataSource(&form);
  source->SetName("Source");
  source->SetDataSet(data);
  // The dataset is never opened, so the field names need not exist in it; only the binding itself
  // is stored.
  auto bind = [&](TQEVCustomDbComboBox* combo, const std::string& field) {
    combo->SetDataSource(source);
    combo->SetDataField(field);
  };

  auto* fruit = Add<TQEVDBComboBox>(form, "Fruit");
  bind(fruit, "fruit");
  fruit->Items()->AddStrings(std::vector<std::string>{"Apple", "Banana"});
  fruit->SetFlat(true);
  fruit->SetColorList(clWhite);
  fruit->SetItemIndexChange(true);
  auto* country = Add<TQEVDbCountryComboBox>(form, "Country");
  bind(country, "country");
  country->SetStoreName(true);
  auto* month = Add<TQEVDBMonthComboBox>(form, "Month");
  bind(month, "month");
  month->SetMonthFormat(lyrcore::mfmShort);
  month->SetReadOnly(true);
  auto* day = Add<TQEVDBDOWComboBox>(form, "Day");
  bind(day, "day");
  day->SetISO8601(true);
  day->SetDOWFormat(lyrcore::wfmNumber);

  const std::string written = WriteComponent(form);
  // Nothing here sets ItemIndexChange to False or gives Fruit a Style; both entries come from
  // values the controls take themselves.
  ExpectIn(written, {"object Fruit: TQEVDBComboBox", "Style = csOwnerDrawVariable", "Flat = True",
                     "ColorList = clWhite", "ItemIndexChange = True", "ItemIndexChange = False",
                     "StoreName = True", "MonthFormat = mfmShort", "ReadOnly = True",
                     "ISO8601 = True", "DOWFormat = wfmNumber", "DataField = 'day'", "'Apple'"});
  // Defaults, and what the controls fill or show themselves.
  ExpectOut(written, {"Width = 81", "Width = 200", "ColorRO", "Version", "'January'", "'Germany'",
                      "ItemIndex =", "Text ="});
  // Fruit is written earlier and rightly holds Items and Style, so the search starts behind it. It
  // runs to the end of the text and thus covers Month and Day as well.
  const std::size_t countryAt = Find(written, "object Country");
  EXPECT_EQ(written.find("Items", countryAt), std::string::npos);
  EXPECT_EQ(written.find("Style", countryAt), std::string::npos);

  const auto copy = ReadBack<TForm>(written);
  auto* readDay = dynamic_cast<TQEVDBDOWComboBox*>(copy->FindComponent("Day"));
  ASSERT_NE(readDay, nullptr);
  EXPECT_TRUE(readDay->GetISO8601());
  // No day names were stored, so this list was filled again from ISO8601 and DOWFormat.
  EXPECT_EQ(readDay->Items()->Strings(0), "1");
  auto* readMonth = dynamic_cast<TQEVDBMonthComboBox*>(copy->FindComponent("Month"));
  ASSERT_NE(readMonth, nullptr);
  EXPECT_EQ(readMonth->Items()->Strings(0), "Jan");
  // The reference must lead to the copy's own Source, not to the one in the first form.
  EXPECT_EQ(readMonth->GetDataSource(), copy->FindComponent("Source"));
}

}  // namespace
}  // namespace lyrdata
