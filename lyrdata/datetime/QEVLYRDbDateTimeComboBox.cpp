/*
 * Couples a drop-down list to an integer field, list index i standing for number i + 1 and index
 * -1 for 0, no choice. The base class loads the list, moves the selection and exchanges the number
 * with the field; the month and weekday classes supply item texts, names and the count. Until the
 * list is set up value_ leads; afterwards the selection leads and GetValue copies it back into
 * value_. Field changes come in through DataChange, user picks go out through UpdateData, and a
 * new format rebuilds the list around the kept number.
 */
#include "lyrdata/datetime/QEVLYRDbDateTimeComboBox.h"

#include <exception>

#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVDbDatePartComboBox);
VCL_REGISTER(TQEVDBMonthComboBox);
VCL_REGISTER(TQEVDBDOWComboBox);

// ---- TQEVDbDatePartComboBox ----------------------------------------------------------

void TQEVDbDatePartComboBox::DescribeProperties(TPropertyTable& t) {
  // The list is always the control's own.
  t.Hide("Items");
  t.Hide("Style");
  t.Hide("Sorted");
}

TQEVDbDatePartComboBox::TQEVDbDatePartComboBox(TComponent* owner, std::uint16_t initialValue)
    : TQEVCustomDbComboBox(owner), value_(initialValue) {}

// The value is taken before the list is cleared, since GetValue derives it from the selection once
// the items are set up. It is put back by position: value 3 selects index 2, value 0 gives index
// -1.
void TQEVDbDatePartComboBox::LoadItems() {
  TLoadScope loading(*this);
  // A rebuild keeps the user's pick; the first fill shows the held value.
  const std::uint16_t value = Items()->Count() > 0 ? GetValue() : value_;
  TCustomComboBox::SetItemIndex(-1);  // the old selection names an old item
  Items()->BeginUpdate();
  Items()->Clear();
  for (const std::string& text : ItemTexts()) Items()->Add(text);
  Items()->EndUpdate();
  value_ = value;
  DisplayText();
  SetItemIndex(value_ - 1);
}

void TQEVDbDatePartComboBox::RebuildItems() {
  if (ItemsSetUp())
    LoadItems();
  else
    DisplayText();
}

// value_ is mutable so that this const getter can refresh it. Index 4 yields 5, and index -1, no
// selection, yields 0.
std::uint16_t TQEVDbDatePartComboBox::GetValue() const {
  if (ItemsSetUp()) value_ = static_cast<std::uint16_t>(ItemIndex() + 1);
  return value_;
}

void TQEVDbDatePartComboBox::SetValue(std::uint16_t value) {
  if (value == GetValue()) return;
  // Value 0 passes this test and selects index -1. A value above Count() leaves value_ and the
  // selection alone, and the text of the old value is shown anew.
  if (value <= Count()) {
    value_ = value;
    SelectByProgram(value - 1);
  }
  DisplayText();
}

std::string TQEVDbDatePartComboBox::GetShortName() const {
  const std::uint16_t value = GetValue();
  return value >= 1 && value <= Count() ? ShortName(value) : std::string();
}

std::string TQEVDbDatePartComboBox::GetLongName() const {
  const std::uint16_t value = GetValue();
  return value >= 1 && value <= Count() ? LongName(value) : std::string();
}

void TQEVDbDatePartComboBox::SetFormat(TPartFormat value) {
  if (format_ == value) return;
  format_ = value;
  RebuildItems();
}

void TQEVDbDatePartComboBox::DisplayText() {
  // This also keeps the name lookups below within 1 to Count(); the text stays as it was.
  if (value_ < 1 || value_ > Count()) return;  // no item to show
  switch (format_) {
    case pfShort:
      SetText(ShortName(value_));
      break;
    case pfLong:
      SetText(LongName(value_));
      break;
    default:
      SetText(lyrcore::Int2EStr(value_));
  }
}

// The field's number always repositions the list, also when it is the value
// loaded last (after a cancel or a reload the shown item matches the field).
void TQEVDbDatePartComboBox::DataChange(TObject*) {
  TField* field = Field();
  if (!field) return ShowUnbound();
  std::int64_t number = 0;
  bool readable = true;
  try {
    // A null field keeps number at 0 and so takes the normal path below with index -1. A value
    // that cannot be read as an integer ends in the handler and is treated like one out of range.
    if (!field->IsNull()) number = field->AsInteger();
  } catch (const std::exception&) {
    readable = false;
  }
  if (readable && number >= 0 && number <= Count()) {
    value_ = static_cast<std::uint16_t>(number);
    ShowLoaded(static_cast<int>(number) - 1, std::string(), true);
  } else {
    // For a stored month of 13 nothing is selected, and the field's own text is handed over so the
    // user sees what the record holds.
    value_ = 0;
    ShowLoaded(-1, RawText(*field), false);
  }
}

void TQEVDbDatePartComboBox::UpdateData(TObject*) {
  if (!UserChanged()) return;
  // Reads the selection directly, because value_ can lag behind a pick until GetValue runs. Index
  // 11 writes 12.
  Field()->SetAsInteger(ItemIndex() + 1);
}

void TQEVDbDatePartComboBox::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &Self::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbDatePartComboBox::ActiveChange(TObject*) {
  CheckFieldOfKind(&Self::IsIntegerField, lyrcore::rsIntOnly);
}

// ---- TQEVDBMonthComboBox -------------------------------------------------------------

void TQEVDBMonthComboBox::DescribeProperties(TPropertyTable& t) {
  t.Enum("MonthFormat", &Self::GetMonthFormat, &Self::SetMonthFormat).Default(lyrcore::mfmLong);
}

TQEVDBMonthComboBox::TQEVDBMonthComboBox(TComponent* owner)
    : TQEVDbDatePartComboBox(owner, lyrcore::ThisMonth()) {}

lyrcore::TQEVMonthFormatType TQEVDBMonthComboBox::GetMonthFormat() const {
  // The cast carries the number over unchanged, so the month format enumeration must keep the
  // order number, short, long of TPartFormat.
  return static_cast<lyrcore::TQEVMonthFormatType>(Format());
}

void TQEVDBMonthComboBox::SetMonthFormat(lyrcore::TQEVMonthFormatType value) {
  SetFormat(static_cast<TPartFormat>(value));
}

std::vector<std::string> TQEVDBMonthComboBox::ItemTexts() const {
  return lyrcore::MonthItemTexts(GetMonthFormat());
}

std::string TQEVDBMonthComboBox::ShortName(std::uint16_t value) const {
  // The name arrays count from 0, so month 1 reads entry 0. The caller must keep value within 1 to
  // 12.
  return FormatSettings().ShortMonthNames[value - 1u];
}

std::string TQEVDBMonthComboBox::LongName(std::uint16_t value) const {
  return FormatSettings().LongMonthNames[value - 1u];
}

void TQEVDBMonthComboBox::SetMonthShort(const std::string& name) {
  SetValue(lyrcore::MonthName2Month(name));
}

void TQEVDBMonthComboBox::SetMonthLong(const std::string& name) {
  SetValue(lyrcore::MonthName2Month(name));
}

void TQEVDBMonthComboBox::Today() {
  SetValue(lyrcore::ThisMonth());
}

// ---- TQEVDBDOWComboBox ---------------------------------------------------------------

void TQEVDBDOWComboBox::DescribeProperties(TPropertyTable& t) {
  t.Bool("ISO8601", &Self::GetISO8601, &Self::SetISO8601).Default(false);
  t.Enum("DOWFormat", &Self::GetDOWFormat, &Self::SetDOWFormat).Default(lyrcore::wfmLong);
}

TQEVDBDOWComboBox::TQEVDBDOWComboBox(TComponent* owner)
    : TQEVDbDatePartComboBox(owner, lyrcore::ThisDOW()) {}

lyrcore::TQEVDOWFormatType TQEVDBDOWComboBox::GetDOWFormat() const {
  return static_cast<lyrcore::TQEVDOWFormatType>(Format());
}

void TQEVDBDOWComboBox::SetDOWFormat(lyrcore::TQEVDOWFormatType value) {
  SetFormat(static_cast<TPartFormat>(value));
}

void TQEVDBDOWComboBox::SetISO8601(bool value) {
  if (iso8601_ == value) return;
  iso8601_ = value;
  // The number is kept, not the weekday: a held 1 is Sunday before the switch to ISO order and
  // Monday after it.
  RebuildItems();
}

std::uint8_t TQEVDBDOWComboBox::SundayBased(std::uint16_t value) const {
  const auto day = static_cast<std::uint8_t>(value);
  // In ISO order Monday, 1, becomes 2 and Sunday, 7, becomes 1, which matches name arrays that
  // start with Sunday.
  return iso8601_ ? lyrcore::ISODOW2DOW(day) : day;
}

// Names start with Sunday; in ISO order Sunday moves to the end. Numbers
// stay 1 to 7 in order.
std::vector<std::string> TQEVDBDOWComboBox::ItemTexts() const {
  return lyrcore::DOWItemTexts(GetDOWFormat(), iso8601_);
}

std::string TQEVDBDOWComboBox::ShortName(std::uint16_t value) const {
  return FormatSettings().ShortDayNames[SundayBased(value) - 1u];
}

std::string TQEVDBDOWComboBox::LongName(std::uint16_t value) const {
  return FormatSettings().LongDayNames[SundayBased(value) - 1u];
}

void TQEVDBDOWComboBox::SetDayName(const std::string& name) {
  const std::uint8_t day = lyrcore::DayName2DOW(name);
  // The name lookup counts from Sunday, so its result is converted to the numbering in force
  // before it is stored.
  SetValue(iso8601_ ? lyrcore::DOW2ISODOW(day) : day);
}

void TQEVDBDOWComboBox::SetDOWShort(const std::string& name) {
  SetDayName(name);
}

void TQEVDBDOWComboBox::SetDOWLong(const std::string& name) {
  SetDayName(name);
}

void TQEVDBDOWComboBox::Today() {
  SetValue(iso8601_ ? lyrcore::ThisISODOW() : lyrcore::ThisDOW());
}

}  // namespace lyrdata
