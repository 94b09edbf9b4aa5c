/*
 * Combo boxes in which, but for the free-text one, the chosen item stands for a value: the getters
 * translate the selection into a month, day, zone field, currency or country, and the setters
 * translate back, with index -1 for nothing chosen. Months and days are the index plus one, zones
 * and currencies use the index as a position in their table, and countries go by the item's text.
 * What LoadItems puts where and what the getters read must therefore change together. The base
 * class repaints the control's colour from its state on focus and enabled changes.
 */
#include "lyrcore/QEVComboBox.h"

#include <algorithm>

#include "lyrcore/QEVCountries.h"
#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVTimeZone.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVCustomComboBox);
VCL_REGISTER(TQEVComboBox);
VCL_REGISTER(TQEVMonthComboBox);
VCL_REGISTER(TQEVDOWComboBox);
VCL_REGISTER(TQEVTZComboBox);
VCL_REGISTER(TQEVEMUComboBox);
VCL_REGISTER(TQEVCountryComboBox);

namespace {

// Replaces the whole list inside one update bracket, so the control reacts once instead of after
// each item.
void FillItems(TStrings& items, const std::vector<std::string>& texts) {
  items.BeginUpdate();
  items.Clear();
  for (const std::string& text : texts) items.Add(text);
  items.EndUpdate();
}

// The pick lists' properties: the list is theirs, not the form file's.
void HideList(TPropertyTable& t) {
  for (const char* hidden : {"Items", "Style", "Sorted", "Text", "ItemIndex"}) t.Hide(hidden);
}

int ItemIndexOf(std::size_t position) {
  return static_cast<int>(position);
}

}  // namespace

// ---- TQEVCustomComboBox ------------------------------------------------------------------

void TQEVCustomComboBox::DescribeProperties(TPropertyTable& t) {
  // Color is hidden because UpdateColors overwrites it at every change of state; a value set by
  // hand would not last.
  t.Hide("Color");
  t.Hide("ParentColor");
  t.Color("ColorDisabled", &Self::GetColorDisabled, &Self::SetColorDisabled).Default(clBtnFace);
  t.Color("ColorFocus", &Self::GetColorFocus, &Self::SetColorFocus).Default(clWindow);
  t.Color("ColorRW", &Self::GetColorRW, &Self::SetColorRW).Default(clWindow);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

TQEVCustomComboBox::TQEVCustomComboBox(TComponent* owner)
    : TCustomComboBox(owner),
      colorFocus_(QEVFocusColor),
      colorRW_(QEVRWColor),
      colorDisabled_(QEVDisabledColor) {
  // LoadItems is not called here: during this constructor a virtual call would reach the empty
  // base version, so each pick list calls its own from its own constructor.
  UpdateColors();
}

void TQEVCustomComboBox::ReloadItems() {
  const int index = ItemIndex();
  LoadItems();
  // An index of -1 passes the test and stays "none"; one beyond a shorter new list becomes none.
  // This suits only lists in which a position keeps its meaning across the reload.
  SetItemIndex(index < Items()->Count() ? index : -1);
}

void TQEVCustomComboBox::UpdateColors() {
  // Disabled is tested first, so it wins over focus.
  if (!Enabled())
    SetColor(colorDisabled_);
  else if (Focused())
    SetColor(colorFocus_);
  else
    SetColor(colorRW_);
}

void TQEVCustomComboBox::SetColorFocus(TColor value) {
  colorFocus_ = value;
  UpdateColors();
}

void TQEVCustomComboBox::SetColorRW(TColor value) {
  colorRW_ = value;
  UpdateColors();
}

void TQEVCustomComboBox::SetColorDisabled(TColor value) {
  colorDisabled_ = value;
  UpdateColors();
}

void TQEVCustomComboBox::CMEnter(TMessage& message) {
  TCustomComboBox::CMEnter(message);
  UpdateColors();
}

void TQEVCustomComboBox::CMExit(TMessage& message) {
  TCustomComboBox::CMExit(message);
  UpdateColors();
}

void TQEVCustomComboBox::CMEnabledChanged(TMessage& message) {
  TCustomComboBox::CMEnabledChanged(message);
  UpdateColors();
}

// ---- TQEVComboBox ------------------------------------------------------------------

void TQEVComboBox::DescribeProperties(TPropertyTable& t) {
  // Text is hidden because Value reads and writes the same string.
  t.Hide("Text");
  t.String("Value", &Self::GetValue, &Self::SetValue).Default(std::string());
}

TQEVComboBox::TQEVComboBox(TComponent* owner) : TQEVCustomComboBox(owner) {}

void TQEVComboBox::SetValue(const std::string& value) {
  const int index = Items()->IndexOf(value);
  SetItemIndex(index);
  // For a text that is no item, IndexOf gives -1 and the selection is cleared first; the text is
  // set last so that clearing cannot disturb it.
  if (index < 0) SetText(value);
}

// ---- TQEVMonthComboBox ---------------------------------------------------------------

void TQEVMonthComboBox::DescribeProperties(TPropertyTable& t) {
  HideList(t);
  t.Enum("MonthFormat", &Self::GetMonthFormat, &Self::SetMonthFormat).Default(mfmLong);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVMonthComboBox::TQEVMonthComboBox(TComponent* owner) : TQEVCustomComboBox(owner) {
  SetStyle(csDropDownList);
  LoadItems();
}

void TQEVMonthComboBox::LoadItems() {
  FillItems(*Items(), MonthItemTexts(monthFormat_));
}

std::uint16_t TQEVMonthComboBox::GetValue() const {
  // With nothing chosen, -1 + 1 gives 0, the value for none; the third item, index 2, gives 3.
  return static_cast<std::uint16_t>(ItemIndex() + 1);
}

void TQEVMonthComboBox::SetValue(std::uint16_t value) {
  // Both 0 and 13 fall outside 1..12 and clear the selection instead of raising an error.
  SetItemIndex(value >= 1 && value <= 12 ? value - 1 : -1);
}

void TQEVMonthComboBox::SetMonthFormat(TQEVMonthFormatType value) {
  if (value == monthFormat_) return;
  monthFormat_ = value;
  // A position means the same month in either format, so keeping the index keeps the month.
  ReloadItems();
}

// ---- TQEVDOWComboBox -----------------------------------------------------------------

void TQEVDOWComboBox::DescribeProperties(TPropertyTable& t) {
  HideList(t);
  t.Enum("DOWFormat", &Self::GetDOWFormat, &Self::SetDOWFormat).Default(wfmLong);
  t.Bool("ISO8601", &Self::GetISO8601, &Self::SetISO8601).Default(false);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVDOWComboBox::TQEVDOWComboBox(TComponent* owner) : TQEVCustomComboBox(owner) {
  SetStyle(csDropDownList);
  LoadItems();
}

void TQEVDOWComboBox::LoadItems() {
  FillItems(*Items(), DOWItemTexts(dowFormat_, iso8601_));
}

std::uint8_t TQEVDOWComboBox::GetValue() const {
  return static_cast<std::uint8_t>(ItemIndex() + 1);
}

void TQEVDOWComboBox::SetValue(std::uint8_t value) {
  SetItemIndex(value >= 1 && value <= 7 ? value - 1 : -1);
}

void TQEVDOWComboBox::SetDOWFormat(TQEVDOWFormatType value) {
  if (value == dowFormat_) return;
  dowFormat_ = value;
  ReloadItems();
}

void TQEVDOWComboBox::SetISO8601(bool value) {
  if (value == iso8601_) return;
  // The day is read before the flag changes, while the list and its numbering are still the old
  // ones.
  const std::uint8_t day = GetValue();
  iso8601_ = value;
  LoadItems();
  // ReloadItems would not do here, because the days move: Sunday is day 1 at index 0 in the
  // Sunday-based list, but day 7 at index 6 in the ISO one. The number is converted to the new
  // numbering and selected afresh.
  SetValue(value ? DOW2ISODOW(day) : ISODOW2DOW(day));
}

// ---- TQEVTZComboBox ------------------------------------------------------------------

void TQEVTZComboBox::DescribeProperties(TPropertyTable& t) {
  HideList(t);
  t.String("KeyName", &Self::GetKeyName, &Self::SetKeyName).Default(std::string());
  t.String("DisplayName", &Self::GetDisplayName, &Self::SetDisplayName).Stored(false);
  t.String("StandardName", &Self::GetStandardName, &Self::SetStandardName).Stored(false);
  t.String("DaylightName", &Self::GetDaylightName, &Self::SetDaylightName).Stored(false);
}

TQEVTZComboBox::TQEVTZComboBox(TComponent* owner) : TQEVCustomComboBox(owner) {
  SetStyle(csDropDownList);
  SetWidth(250);
  LoadItems();
}

void TQEVTZComboBox::LoadItems() {
  // The items must stand in the order that TimeZoneAt and TimeZoneIndex count in, since item
  // indexes are passed to the one and taken from the other.
  GetTimeZoneDisplayStrings(GetTimeZoneArray(), *Items());
}

// Member is a pointer to one of the record's text fields, which lets the four name properties
// share this getter and ChooseBy.
template <typename Member>
std::string TQEVTZComboBox::ChosenField(Member member) const {
  const TQEVTimeZoneRec* zone = TimeZoneAt(ItemIndex());
  return zone ? zone->*member : std::string();
}

template <typename Member>
void TQEVTZComboBox::ChooseBy(Member member, const std::string& value) {
  if (value.empty()) return SetItemIndex(-1);
  // Zones can share a name, and the lookup below would jump to the first of them. Keeping a chosen
  // zone that already has the name means that writing back a value just read does not move the
  // selection.
  if (ChosenField(member) == value) return;
  const int index = TimeZoneIndex(member, value);
  // Raised before the selection is touched, so a failed write leaves the earlier choice in place.
  if (index < 0) throw EConvertError(rsUnknownTimeZone + value);
  SetItemIndex(index);
}

std::string TQEVTZComboBox::GetKeyName() const {
  return ChosenField(&TQEVTimeZoneRec::KeyName);
}
void TQEVTZComboBox::SetKeyName(const std::string& value) {
  ChooseBy(&TQEVTimeZoneRec::KeyName, value);
}
std::string TQEVTZComboBox::GetDisplayName() const {
  return ChosenField(&TQEVTimeZoneRec::DisplayName);
}
void TQEVTZComboBox::SetDisplayName(const std::string& value) {
  ChooseBy(&TQEVTimeZoneRec::DisplayName, value);
}
std::string TQEVTZComboBox::GetStandardName() const {
  return ChosenField(&TQEVTimeZoneRec::StandardName);
}
void TQEVTZComboBox::SetStandardName(const std::string& value) {
  ChooseBy(&TQEVTimeZoneRec::StandardName, value);
}
std::string TQEVTZComboBox::GetDaylightName() const {
  return ChosenField(&TQEVTimeZoneRec::DaylightName);
}
void TQEVTZComboBox::SetDaylightName(const std::string& value) {
  ChooseBy(&TQEVTimeZoneRec::DaylightName, value);
}

std::int32_t TQEVTZComboBox::GetBias() const {
  // The zone is looked up by its key name, not by item index; a lookup that finds none gives 0.
  const TQEVTimeZoneRec* zone = FindTimeZone(GetKeyName());
  return zone ? zone->Bias : 0;
}

// ---- TQEVEMUComboBox -----------------------------------------------------------------

const std::vector<TQEVEMUCurrency>& QEVEMUCurrencies() {
  // Built on the first call and shared from then on. A row's position is also its item's index in
  // the combo box, so adding a row shifts the indexes after it; code that must last should keep
  // the currency code.
  static const std::vector<TQEVEMUCurrency> currencies = {
      {"ATS", "Austria", 13.7603L},     {"BEF", "Belgium", 40.3399L},
      {"BGN", "Bulgaria", 1.95583L},    {"HRK", "Croatia", 7.53450L},
      {"CYP", "Cyprus", 0.585274L},     {"EEK", "Estonia", 15.6466L},
      {"FIM", "Finland", 5.94573L},     {"FRF", "France", 6.55957L},
      {"DEM", "Germany", 1.95583L},     {"GRD", "Greece", 340.750L},
      {"IEP", "Ireland", 0.787564L},    {"ITL", "Italy", 1936.27L},
      {"LVL", "Latvia", 0.702804L},     {"LTL", "Lithuania", 3.45280L},
      {"LUF", "Luxembourg", 40.3399L},  {"MTL", "Malta", 0.429300L},
      {"NLG", "Netherlands", 2.20371L}, {"PTE", "Portugal", 200.482L},
      {"SKK", "Slovakia", 30.1260L},    {"SIT", "Slovenia", 239.640L},
      {"ESP", "Spain", 166.386L},
  };
  return currencies;
}

void TQEVEMUComboBox::DescribeProperties(TPropertyTable& t) {
  HideList(t);
  t.String("Value", &Self::GetValue, &Self::SetValue).Default(std::string());
}

TQEVEMUComboBox::TQEVEMUComboBox(TComponent* owner) : TQEVCustomComboBox(owner) {
  SetStyle(csDropDownList);
  LoadItems();
}

void TQEVEMUComboBox::LoadItems() {
  std::vector<std::string> texts;
  // One item per row, in table order and with none skipped, which is what lets GetValue and Rate
  // index the table with ItemIndex.
  for (const TQEVEMUCurrency& currency : QEVEMUCurrencies())
    texts.push_back(std::string(currency.Code) + " - " + currency.Country);
  FillItems(*Items(), texts);
}

std::string TQEVEMUComboBox::GetValue() const {
  const int index = ItemIndex();
  return index < 0 ? std::string() : QEVEMUCurrencies()[static_cast<std::size_t>(index)].Code;
}

void TQEVEMUComboBox::SetValue(const std::string& value) {
  if (value.empty()) return SetItemIndex(-1);
  const std::vector<TQEVEMUCurrency>& currencies = QEVEMUCurrencies();
  // The comparison is exact, so "dem" does not find "DEM" and raises the error below.
  const auto found = std::find_if(currencies.begin(), currencies.end(),
                                  [&](const TQEVEMUCurrency& c) { return value == c.Code; });
  if (found == currencies.end()) throw EConvertError(rsUnknownCurrency + value);
  SetItemIndex(ItemIndexOf(static_cast<std::size_t>(found - currencies.begin())));
}

Extended TQEVEMUComboBox::Rate() const {
  const int index = ItemIndex();
  return index < 0 ? 0 : QEVEMUCurrencies()[static_cast<std::size_t>(index)].PerEuro;
}

Extended TQEVEMUComboBox::ToEuro(Extended amount) const {
  const Extended rate = Rate();
  // A rate of 0 means no currency is chosen, and the test avoids dividing by it. With DEM chosen,
  // 195.583 gives 195.583 / 1.95583 = 100 euros; the result is not rounded.
  return rate == 0 ? 0 : amount / rate;
}

Extended TQEVEMUComboBox::FromEuro(Extended euros) const {
  return euros * Rate();
}

// ---- TQEVCountryComboBox -------------------------------------------------------------

void TQEVCountryComboBox::DescribeProperties(TPropertyTable& t) {
  HideList(t);
  t.String("Value", &Self::GetValue, &Self::SetValue).Default(std::string());
  t.String("CountryName", &Self::GetCountryName, &Self::SetCountryName).Stored(false);
  // Must equal the width set in the constructor: a property at its default is left out of the form
  // file, so a differing default would lose the real width on loading.
  t.Redeclare<int>("Width").Default(200);
}

TQEVCountryComboBox::TQEVCountryComboBox(TComponent* owner) : TQEVCustomComboBox(owner) {
  SetStyle(csDropDownList);
  SetWidth(200);
  LoadItems();
}

// Each item's object is unused: the item's text is the country's name.
void TQEVCountryComboBox::LoadItems() {
  std::vector<std::string> names;
  // Excluded countries have no item, so an item's index is not its position in QEVCountryList;
  // that is why ChosenPosition searches by name.
  for (int position : ListedCountryPositions())
    names.push_back(QEVCountryList[static_cast<std::size_t>(position)].Name);
  FillItems(*Items(), names);
}

void TQEVCountryComboBox::Refresh() {
  // Taken before the refill, because it reads the chosen item's text from the old list. If the
  // third item is chosen and the first becomes excluded, the same country is found again at index
  // 1.
  const int position = ChosenPosition();
  LoadItems();
  SetItemIndex(-1);
  // A country that has just been excluded has no item any more and ChoosePosition would raise an
  // error, so the box is left with none chosen.
  if (position >= 0 && !QEVCountryList[static_cast<std::size_t>(position)].Excluded)
    ChoosePosition(position, std::string());
}

int TQEVCountryComboBox::ChosenPosition() const {
  const int index = ItemIndex();
  return index < 0 ? -1 : CountryName2Pos(QEVCountryList, Items()->Strings(index));
}

void TQEVCountryComboBox::ChoosePosition(int position, const std::string& what) {
  // Two cases end at -1 and raise the error: a failed lookup, passed in as a negative position,
  // and an excluded country, which has a position but no item. what is the caller's text for the
  // message.
  const int index =
      position < 0 ? -1 : Items()->IndexOf(QEVCountryList[static_cast<std::size_t>(position)].Name);
  if (index < 0) throw EConvertError(rsUnknownCountry + what);
  SetItemIndex(index);
}

std::string TQEVCountryComboBox::GetValue() const {
  const int position = ChosenPosition();
  return position < 0 ? std::string() : QEVCountryList[static_cast<std::size_t>(position)].ISOA2;
}

void TQEVCountryComboBox::SetValue(const std::string& code) {
  if (code.empty()) return SetItemIndex(-1);
  ChoosePosition(CountryISO2Pos(QEVCountryList, code), code);
}

std::string TQEVCountryComboBox::GetCountryName() const {
  const int position = ChosenPosition();
  return position < 0 ? std::string() : QEVCountryList[static_cast<std::size_t>(position)].Name;
}

void TQEVCountryComboBox::SetCountryName(const std::string& name) {
  if (name.empty()) return SetItemIndex(-1);
  ChoosePosition(CountryName2Pos(QEVCountryList, name), name);
}

}  // namespace lyrcore
