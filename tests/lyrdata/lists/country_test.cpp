// The country combo box over the generated country table.
#include <algorithm>
#include <string>
#include <vector>

#include "ComboFixture.h"
#include "lyrcore/QEVCountries.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/lists/QEVLYRDbCountryComboBox.h"

using namespace vcl;
using lyrcore::QEVCountryList;
using lyrdata::testing::ComboFixture;

namespace lyrdata {
namespace {

// Binds a country combo box to the Country field, whose first record holds "DE" and whose second
// holds the unknown "XX". The tests follow a value from the stored code or name to an entry of the
// global table, from there to the sorted list, and back to the field when a choice is made. List
// order and table order differ, so each item carries its table position. The table is shared by
// all tests, so whatever a test excludes is put back on tear-down.
class CountryComboTest : public ComboFixture {
 protected:
  void SetUp() override {
    ComboFixture::SetUp();
    country = AddEdit<TQEVDbCountryComboBox>("CountryCombo", "Country", 0);
  }
  void TearDown() override {
    for (lyrcore::TQEVCountryRec& entry : QEVCountryList) entry.Excluded = false;
    ComboFixture::TearDown();
  }
  TField* Country() const { return FieldOf("Country"); }
  // Gives -1 for a code that is not in the table. Callers cast the result to an unsigned index, so
  // they may pass only codes that are in it.
  int Position(const std::string& code) const {
    return lyrcore::CountryISO2Pos(QEVCountryList, code);
  }

  TQEVDbCountryComboBox* country = nullptr;
};

TEST(CountryTable, HoldsEveryIso3166CountryOnceWithItsEnglishShortName) {
  ASSERT_GE(QEVCountryList.size(), 249u);
  std::vector<std::string> codes;
  for (const lyrcore::TQEVCountryRec& entry : QEVCountryList) {
    EXPECT_EQ(entry.ISOA2.size(), 2u) << entry.Name;
    EXPECT_FALSE(entry.Excluded) << entry.Name;
    codes.push_back(entry.ISOA2);
  }
  // Sorting brings equal codes next to each other, so a single pass over neighbours finds any
  // duplicate.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(
      QEVCountryList[static_cast<std::size_t>(lyrcore::CountryISO2Pos(QEVCountryList, "de"))].Name,
      "Germany");
  EXPECT_EQ(lyrcore::CountryName2Pos(QEVCountryList, "GERMANY"),
            lyrcore::CountryISO2Pos(QEVCountryList, "DE"));
  EXPECT_EQ(lyrcore::CountryISO2Pos(QEVCountryList, "XX"), -1);
  EXPECT_EQ(lyrcore::CountryName2Pos(QEVCountryList, ""), -1);
}

TEST_F(CountryComboTest, ListsEveryEntrySortedByEnglishCollationWithTablePositions) {
  EXPECT_EQ(country->Width(), 150);  // the fixture's bounds; a new one is 200 wide
  EXPECT_EQ(TQEVDbCountryComboBox(nullptr).Width(), 200);
  TStrings& items = *country->Items();
  ASSERT_EQ(static_cast<std::size_t>(items.Count()), QEVCountryList.size());
  for (int i = 0; i < items.Count(); ++i) {
    // The object slot holds no pointer but the entry's table position as an integer. It is needed
    // because an item's index in the sorted list says nothing about its place in the table.
    const int position = static_cast<int>(reinterpret_cast<std::intptr_t>(items.Objects(i)));
    EXPECT_EQ(QEVCountryList[static_cast<std::size_t>(position)].Name, items.Strings(i));
    if (i > 0) {
      // Strictly less, so two names that compare equal would fail as well as two in the wrong
      // order.
      EXPECT_LT(lyrcore::CompareCountryNames(items.Strings(i - 1), items.Strings(i)), 0);
    }
  }
  // Compared by bytes, "Å" would come after "Z". The collation treats it as a form of "A", which
  // puts it between Afghanistan and Albania.
  const int aland = items.IndexOf("Åland Islands");
  EXPECT_EQ(items.Strings(aland - 1), "Afghanistan");
  EXPECT_EQ(items.Strings(aland + 1), "Albania");
}

TEST_F(CountryComboTest, AStoredCodeSelectsItsEntryAndAChoiceWritesCodeOrName) {
  EXPECT_EQ(country->Text(), "Germany");
  EXPECT_EQ(country->GetISOA2(), "DE");
  EXPECT_EQ(country->GetCurrCountry(), QEVCountryList[static_cast<std::size_t>(Position("DE"))]);
  StartUser();
  user->Focus(*country);
  user->Press(VK_DOWN);
  user->Tab();
  const lyrcore::TQEVCountryRec& after =
      QEVCountryList[static_cast<std::size_t>(country->CountryIndex())];
  EXPECT_EQ(country->Text(), after.Name);
  EXPECT_EQ(Country()->AsString(), after.ISOA2);

  // From here on the field holds names instead of codes, for reading as well as for writing.
  country->SetStoreName(true);
  Country()->SetAsString("germany");  // a name now, found without regard to case
  EXPECT_EQ(country->GetISOA2(), "DE");
  user->Focus(*country);
  user->Press(VK_UP);
  user->Tab();
  EXPECT_EQ(Country()->AsString(), "Georgia");
}

TEST_F(CountryComboTest, AnUnknownCodeShowsAsItIsAndIsNeverOverwritten) {
  StartUser();
  data->Next();  // "XX"
  EXPECT_EQ(country->ItemIndex(), -1);
  EXPECT_EQ(country->Text(), "XX");
  EXPECT_EQ(country->GetISOA2(), "");
  EXPECT_EQ(country->GetCurrCountry(), lyrcore::TQEVCountryRec{});
  EXPECT_EQ(Reports(), 1);
  user->Focus(*country);
  user->Tab();
  // Posts an edit in which nothing was chosen; the unknown code must survive although the combo
  // box has no entry for it.
  data->Edit();
  data->Post();
  EXPECT_EQ(Country()->AsString(), "XX");
}

TEST_F(CountryComboTest, CodesFromProgramSelectOrClear) {
  country->SetISOA2("fr");
  EXPECT_EQ(country->Text(), "France");
  EXPECT_EQ(country->GetDisplayName(), "France");
  // A code that is not in the table clears the selection and the text instead of keeping France.
  country->SetISOA2("QQ");
  EXPECT_EQ(country->ItemIndex(), -1);
  EXPECT_EQ(country->Text(), "");
  EXPECT_EQ(country->GetCurrCountry(), lyrcore::TQEVCountryRec{});
  country->SetDisplayName("japan");
  EXPECT_EQ(country->GetISOA2(), "JP");
}

TEST_F(CountryComboTest, EveryCodeAndEveryNameMakesTheRoundTrip) {
  country->SetItemIndexChange(true);  // a selection from code is written back
  for (bool storeName : {false, true}) {
    country->SetStoreName(storeName);
    for (const lyrcore::TQEVCountryRec& entry : QEVCountryList) {
      const std::string stored = storeName ? entry.Name : entry.ISOA2;
      data->Edit();
      // Blanks the field first, so the value found after Post can only come from the selection
      // below and not from an earlier pass.
      Country()->SetAsString(std::string());
      if (storeName)
        country->SetDisplayName(entry.Name);
      else
        country->SetISOA2(entry.ISOA2);
      data->Post();
      ASSERT_EQ(Country()->AsString(), stored);
      // Leaves the record and returns to it, so that the entry is looked up again from the stored
      // text rather than kept from the setter.
      data->Next();
      data->First();  // reloads from the field
      ASSERT_EQ(country->GetCurrCountry(), entry) << stored;
      ASSERT_EQ(country->Text(), entry.Name);
    }
  }
}

TEST_F(CountryComboTest, ExcludedEntriesStayOutOfTheList) {
  // Flagged before the second combo box is created, because the flag counts when a list is filled.
  // That list is one entry shorter than the table.
  QEVCountryList[static_cast<std::size_t>(Position("DE"))].Excluded = true;
  auto* other = AddEdit<TQEVDbCountryComboBox>("Other", "Country", 1);
  EXPECT_EQ(static_cast<std::size_t>(other->Items()->Count()), QEVCountryList.size() - 1);
  EXPECT_EQ(other->Items()->IndexOf("Germany"), -1);
  EXPECT_EQ(other->Text(), "DE");  // stored, but not in this list
  EXPECT_EQ(other->GetISOA2(), "");
}

TEST_F(CountryComboTest, OnlyStringFieldsCanBeBound) {
  // The rejected binding leaves the old one in place, which the next line confirms.
  EXPECT_THROW(country->SetDataField("Qty"), lyrcore::EInvalidFieldType);
  EXPECT_EQ(country->GetDataField(), "Country");
  data->Close();
  data->FieldDefs().Clear();
  data->FieldDefs().Add("Country", ftFixedChar, 2);
  // The combo box is still bound to Country by name, so the unsuitable type is noticed only when
  // the dataset is created anew with a fixed-length field.
  EXPECT_THROW(data->CreateDataSet(), lyrcore::EInvalidFieldType);
}

}  // namespace
}  // namespace lyrdata
