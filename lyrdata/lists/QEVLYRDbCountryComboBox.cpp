/*
 * Offers countries in a combo box and keeps the chosen one in a string field, as a name or as an
 * ISO code depending on storeName_. The shared state is countryIndex_, a position in
 * QEVCountryList or -1 for none, which is not the same as an item index. DataChange turns the
 * field's text into a position, Change takes it from the selected item, and UpdateData writes it
 * back. A position set before the list is filled waits for LoadItems to select it.
 */
#include "lyrdata/lists/QEVLYRDbCountryComboBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lyrcore/QEVResStrings.h"

namespace lyrdata {

using namespace vcl;
using lyrcore::QEVCountryList;

VCL_REGISTER(TQEVDbCountryComboBox);

namespace {

// A table position carried as an item's object.
TObject* PositionObject(int position) {
  // The pointer is only a number in disguise and must never be dereferenced. Position 0 becomes a
  // null pointer, so null here does not mean that an item has no country.
  return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(position));
}
int ObjectPosition(const TObject* object) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(object));
}

bool IsTablePosition(int position) {
  // The sign is tested first, because -1 would turn into a huge number when cast.
  return position >= 0 && static_cast<std::size_t>(position) < QEVCountryList.size();
}

}  // namespace

void TQEVDbCountryComboBox::DescribeProperties(TPropertyTable& t) {
  t.Hide("Items");
  t.Hide("Style");
  t.Hide("Sorted");
  t.Bool("StoreName", &Self::GetStoreName, &Self::SetStoreName).Default(false);
  t.Redeclare<int>("Width").Default(200);
}

TQEVDbCountryComboBox::TQEVDbCountryComboBox(TComponent* owner) : TQEVCustomDbComboBox(owner) {
  SetWidth(200);
}

void TQEVDbCountryComboBox::LoadItems() {
  TLoadScope loading(*this);
  TCustomComboBox::SetItemIndex(-1);  // the old selection names an old item
  // Sorting is off so that the items keep the order of the listed positions.
  SetSorted(false);
  Items()->Clear();
  const std::vector<int> positions = lyrcore::ListedCountryPositions();
  Items()->BeginUpdate();
  // The item index and the table position can differ: if the positions were 4 and 9, item 1 would
  // carry 9.
  for (int position : positions)
    Items()->AddObject(QEVCountryList[static_cast<std::size_t>(position)].Name,
                       PositionObject(position));
  Items()->EndUpdate();
  SetItemIndex(ItemOfCountry(countryIndex_));  // loading: runs no Change
}

int TQEVDbCountryComboBox::CountryOfItem(int itemIndex) const {
  if (itemIndex < 0 || itemIndex >= Items()->Count()) return -1;
  return ObjectPosition(Items()->Objects(itemIndex));
}

int TQEVDbCountryComboBox::ItemOfCountry(int position) const {
  return IsTablePosition(position) ? Items()->IndexOfObject(PositionObject(position)) : -1;
}

void TQEVDbCountryComboBox::DataChange(TObject*) {
  TField* field = Field();
  if (!field) {
    countryIndex_ = -1;
    return ShowUnbound();
  }
  const std::string stored = RawText(*field);
  const int position = storeName_ ? lyrcore::CountryName2Pos(QEVCountryList, stored)
                                  : lyrcore::CountryISO2Pos(QEVCountryList, stored);
  // Until the list is filled no item can be looked up, so -1 here does not yet mean that the
  // country is unknown.
  const int item = ItemsSetUp() ? ItemOfCountry(position) : -1;
  // An entry kept out of the list cannot be shown either; before the list
  // is filled the position waits for LoadItems.
  countryIndex_ = item >= 0 || !ItemsSetUp() ? position : -1;
  // The last argument is false only for a non-empty text that matches no item of a filled list.
  ShowLoaded(item, stored, stored.empty() || item >= 0 || !ItemsSetUp());
}

void TQEVDbCountryComboBox::UpdateData(TObject*) {
  if (!UserChanged()) return;
  if (!IsTablePosition(countryIndex_)) {
    // With no country chosen, the field gets an empty string.
    Field()->SetAsString(std::string());
    return;
  }
  const lyrcore::TQEVCountryRec& country = QEVCountryList[static_cast<std::size_t>(countryIndex_)];
  Field()->SetAsString(storeName_ ? country.Name : country.ISOA2);
}

void TQEVDbCountryComboBox::Change() {
  // Set before the inherited call, so that code running inside it, such as UpdateData, sees the
  // new choice.
  countryIndex_ = CountryOfItem(ItemIndex());
  TQEVCustomDbComboBox::Change();
  countryIndex_ = CountryOfItem(ItemIndex());  // a record that cannot change snaps back
}

void TQEVDbCountryComboBox::ShowCountry(int position) {
  const int item = ItemsSetUp() ? ItemOfCountry(position) : -1;
  // As in DataChange, a country missing from the filled list becomes -1, and one set earlier is
  // kept.
  countryIndex_ = item >= 0 || !ItemsSetUp() ? position : -1;
  SelectByProgram(item);
}

std::string TQEVDbCountryComboBox::GetDisplayName() const {
  return IsTablePosition(countryIndex_)
             ? QEVCountryList[static_cast<std::size_t>(countryIndex_)].Name
             : std::string();
}

void TQEVDbCountryComboBox::SetDisplayName(const std::string& name) {
  ShowCountry(lyrcore::CountryName2Pos(QEVCountryList, name));
}

std::string TQEVDbCountryComboBox::GetISOA2() const {
  return IsTablePosition(countryIndex_)
             ? QEVCountryList[static_cast<std::size_t>(countryIndex_)].ISOA2
             : std::string();
}

void TQEVDbCountryComboBox::SetISOA2(const std::string& code) {
  ShowCountry(lyrcore::CountryISO2Pos(QEVCountryList, code));
}

lyrcore::TQEVCountryRec TQEVDbCountryComboBox::GetCurrCountry() const {
  return IsTablePosition(countryIndex_) ? QEVCountryList[static_cast<std::size_t>(countryIndex_)]
                                        : lyrcore::TQEVCountryRec{};
}

void TQEVDbCountryComboBox::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &Self::IsStringField, lyrcore::rsStringOnly);
}

void TQEVDbCountryComboBox::ActiveChange(TObject*) {
  // The check is repeated here because a field's type may be known only once its dataset is open.
  CheckFieldOfKind(&Self::IsStringField, lyrcore::rsStringOnly);
}

}  // namespace lyrdata
