#include "lyrdata/datetime/QEVLYRDbDateTimeEdit.h"

#include <algorithm>
#include <functional>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrdata {

using namespace vcl;
using lyrcore::TQEVSettingGuard;

VCL_REGISTER(TQEVDbMonthEdit);
VCL_REGISTER(TQEVDbDOWEdit);
VCL_REGISTER(TQEVDbYearEdit);

namespace {

constexpr std::uint16_t kLastMonth = 12;
constexpr std::uint8_t kLastDay = 7;

// After a conversion the value is to be written back, when the field can take it.
void MarkConverted(TQEVDbBaseEdit& edit) {
  if (edit.DataLink()->CanModify()) edit.DataLink()->Modified();
}

// The writer pattern of the value properties: nothing when the value is
// unchanged and the edit not null; otherwise store, mark the link modified
// unless read-only, clear the null state and redisplay.
template <typename T>
void StoreAndShow(TQEVDbBaseEdit& edit, T& slot, T value) {
  if (value == slot && !edit.IsNull()) return;
  slot = value;
  if (!edit.GetReadOnly()) edit.DataLink()->Modified();
  edit.SetNull(false);
  edit.DisplayText();
}

// Stores a display option and redisplays when it changed.
template <typename T>
void StoreOption(TQEVDbBaseEdit& edit, T& slot, T value) {
  if (slot == value) return;
  slot = value;
  edit.DisplayText();
}

template <typename T>
std::uint8_t BoundsCode(T value, T lower, T upper) {
  return value < lower ? 1 : value > upper ? 2 : 0;
}

// Reports the bounds error code the edit holds: its event when assigned,
// else a message naming the bound (1 lower, 2 upper), after which the edit
// takes the focus back.
void ReportBoundsError(TQEVDbBaseEdit& edit, const std::function<std::string(int)>& boundText) {
  const std::uint8_t code = edit.GetBoundsErrorCode();
  if (code == 0) return;
  if (edit.OnBoundsError) {
    edit.OnBoundsError(&edit, edit.GetStrValue(), code);
    return;
  }
  std::string bound;
  {
    TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, false);
    bound = boundText(code);
  }
  lyrcore::ErrorMsg((code == 1 ? lyrcore::rsLowerBound : lyrcore::rsUpperBound) + bound);
  if (edit.CanFocus()) edit.SetFocus();
}

// The report of the month, day and year edits, whose bounds are whole numbers.
void ReportWordBoundsError(TQEVDbBaseEdit& edit, std::uint16_t lower, std::uint16_t upper) {
  ReportBoundsError(edit, [&](int code) { return lyrcore::Int2EStr(code == 1 ? lower : upper); });
}

// The integer a field holds, cut to its low 16 or 8 bits.
std::uint16_t Low16(const TField& field) {
  return static_cast<std::uint16_t>(field.AsInteger());
}

std::string MonthName(std::uint16_t month, bool longName) {
  if (month < 1 || month > kLastMonth) return std::string();
  const TFormatSettings& fs = FormatSettings();
  return (longName ? fs.LongMonthNames : fs.ShortMonthNames)[month - 1u];
}

// The name of a Sunday-based day.
std::string DayName(std::uint8_t dow, bool longName) {
  if (dow < 1 || dow > kLastDay) return std::string();
  const TFormatSettings& fs = FormatSettings();
  return (longName ? fs.LongDayNames : fs.ShortDayNames)[dow - 1u];
}

}  // namespace

// ---- Published properties ------------------------------------------------------------

void TQEVDbMonthEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper);
  t.Enum("MonthFormat", &Self::GetMonthFormat, &Self::SetMonthFormat);
}

void TQEVDbDOWEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("ISO8601", &Self::GetISO8601, &Self::SetISO8601).Default(false);
  t.Enum("DOWFormat", &Self::GetDOWFormat, &Self::SetDOWFormat);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper);
}

void TQEVDbYearEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Int("BoundLowerYear", &Self::GetBoundLowerYear, &Self::SetBoundLowerYear);
  t.Int("BoundUpperYear", &Self::GetBoundUpperYear, &Self::SetBoundUpperYear);
  t.Int("YearCutoff", &Self::GetYearCutoff, &Self::SetYearCutoff);
  t.Enum("YearDigitType", &Self::GetYearDigitType, &Self::SetYearDigitType);
}

// ---- TQEVDbMonthEdit -------------------------------------------------------------------

TQEVDbMonthEdit::TQEVDbMonthEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetWidth(46);
  SetAllowedChars(TQEVCharSet::Range(32, 255));
  month_ = lyrcore::ThisMonth();
  boundLower_ = boundUpper_ = month_;
  DisplayText();
}

void TQEVDbMonthEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbMonthEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbMonthEdit::DataChange(TObject*) {
  LoadValue(month_, [this](const TField& field) {
    const std::uint16_t stored = Low16(field);
    return stored <= kLastMonth ? stored : month_;
  });
}

void TQEVDbMonthEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  Field()->SetAsInteger(month_);
}

// A number (above 12 reads as 12), else a month name, else 0.
void TQEVDbMonthEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  month_ = std::min(lyrcore::Str2Word(text), kLastMonth);
  if (month_ == 0) month_ = lyrcore::MonthName2Month(text);
  MarkConverted(*this);
}

void TQEVDbMonthEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  switch (monthFormat_) {
    case lyrcore::mfmShort:
      return SetStrValue(GetMonthShort());
    case lyrcore::mfmLong:
      return SetStrValue(GetMonthLong());
    default:
      return SetStrValue(lyrcore::Int2EStr(month_));
  }
}

void TQEVDbMonthEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode(month_, boundLower_, boundUpper_));
  ReportWordBoundsError(*this, boundLower_, boundUpper_);
}

void TQEVDbMonthEdit::SetBlankWhenZero(bool value) {
  StoreOption(*this, blankWhenZero_, value);
}

void TQEVDbMonthEdit::SetMonthFormat(lyrcore::TQEVMonthFormatType value) {
  StoreOption(*this, monthFormat_, value);
}

void TQEVDbMonthEdit::SetMonth(std::uint16_t value) {
  if (value > kLastMonth) return;
  StoreAndShow(*this, month_, value);
}

std::string TQEVDbMonthEdit::GetMonthShort() const {
  return MonthName(month_, false);
}
std::string TQEVDbMonthEdit::GetMonthLong() const {
  return MonthName(month_, true);
}
void TQEVDbMonthEdit::SetMonthShort(const std::string& name) {
  SetMonth(lyrcore::MonthName2Month(name));
}
void TQEVDbMonthEdit::SetMonthLong(const std::string& name) {
  SetMonth(lyrcore::MonthName2Month(name));
}

void TQEVDbMonthEdit::Today() {
  SetMonth(lyrcore::ThisMonth());
}

// ---- TQEVDbDOWEdit ---------------------------------------------------------------------

TQEVDbDOWEdit::TQEVDbDOWEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetWidth(46);
  SetAllowedChars(TQEVCharSet::Range(32, 255));
  day_ = lyrcore::ThisDOW();
  boundLower_ = boundUpper_ = day_;
  DisplayText();
}

void TQEVDbDOWEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbDOWEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbDOWEdit::DataChange(TObject*) {
  LoadValue(day_, [this](const TField& field) {
    const auto stored = static_cast<std::uint8_t>(field.AsInteger());
    return stored <= kLastDay ? stored : day_;
  });
}

void TQEVDbDOWEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  Field()->SetAsInteger(day_);
}

std::uint8_t TQEVDbDOWEdit::DayOfName(const std::string& name) const {
  const std::uint8_t dow = lyrcore::DayName2DOW(name);
  return iso8601_ ? lyrcore::DOW2ISODOW(dow) : dow;
}

// A number (only its low byte counts; above 7 reads as 7), else a day name, else 0.
void TQEVDbDOWEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  day_ = std::min(static_cast<std::uint8_t>(lyrcore::Str2Word(text)), kLastDay);
  if (day_ == 0) day_ = DayOfName(text);
  MarkConverted(*this);
}

void TQEVDbDOWEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  switch (dowFormat_) {
    case lyrcore::wfmShort:
      return SetStrValue(GetDOWShort());
    case lyrcore::wfmLong:
      return SetStrValue(GetDOWLong());
    default:
      return SetStrValue(lyrcore::Int2EStr(day_));
  }
}

void TQEVDbDOWEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode<std::uint16_t>(day_, boundLower_, boundUpper_));
  ReportWordBoundsError(*this, boundLower_, boundUpper_);
}

void TQEVDbDOWEdit::SetBlankWhenZero(bool value) {
  StoreOption(*this, blankWhenZero_, value);
}

void TQEVDbDOWEdit::SetDOWFormat(lyrcore::TQEVDOWFormatType value) {
  StoreOption(*this, dowFormat_, value);
}

void TQEVDbDOWEdit::SetISO8601(bool value) {
  if (iso8601_ == value) return;
  iso8601_ = value;
  Convert2Value();
  DisplayText();
}

void TQEVDbDOWEdit::SetDOW(std::uint8_t value) {
  if (value > kLastDay) return;
  StoreAndShow(*this, day_, value);
}

std::string TQEVDbDOWEdit::GetDOWShort() const {
  return DayName(iso8601_ ? lyrcore::ISODOW2DOW(day_) : day_, false);
}
std::string TQEVDbDOWEdit::GetDOWLong() const {
  return DayName(iso8601_ ? lyrcore::ISODOW2DOW(day_) : day_, true);
}
void TQEVDbDOWEdit::SetDOWShort(const std::string& name) {
  SetDOW(DayOfName(name));
}
void TQEVDbDOWEdit::SetDOWLong(const std::string& name) {
  SetDOW(DayOfName(name));
}

void TQEVDbDOWEdit::Today() {
  SetDOW(iso8601_ ? lyrcore::ThisISODOW() : lyrcore::ThisDOW());
}

// ---- TQEVDbYearEdit --------------------------------------------------------------------

TQEVDbYearEdit::TQEVDbYearEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetWidth(46);
  SetAllowedChars(TQEVCharSet::Of("0123456789"));
  year_ = lyrcore::ThisYear();
  boundLowerYear_ = boundUpperYear_ = year_;
  yearCutoff_ = lyrcore::QEV2DigitCutOff;
  yearDigitType_ = lyrcore::QEV2DigitYr;
  DisplayText();
}

void TQEVDbYearEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbYearEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbYearEdit::DataChange(TObject*) {
  LoadValue(year_, Low16);
}

void TQEVDbYearEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  Field()->SetAsInteger(year_);
}

// No widening here: the display widens.
void TQEVDbYearEdit::Convert2Value() {
  if (IsNull()) return;
  year_ = lyrcore::Str2Word(GetStrValue());
  MarkConverted(*this);
}

// A year below 100 is widened in place first, so year 0 shows blank only
// without widening.
void TQEVDbYearEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  year_ = lyrcore::QEVWidenYear(year_, yearDigitType_, yearCutoff_);
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  SetStrValue(lyrcore::Int2EStr(year_));
}

void TQEVDbYearEdit::CheckYearBounds() {
  SetBoundsErrorCode(BoundsCode(year_, boundLowerYear_, boundUpperYear_));
  ReportWordBoundsError(*this, boundLowerYear_, boundUpperYear_);
}

void TQEVDbYearEdit::DoBoundsValidation() {
  if (GetBoundsEnabled()) CheckYearBounds();
}

void TQEVDbYearEdit::SetBlankWhenZero(bool value) {
  StoreOption(*this, blankWhenZero_, value);
}

void TQEVDbYearEdit::SetYearCutoff(std::uint16_t value) {
  StoreOption(*this, yearCutoff_, value);
}

void TQEVDbYearEdit::SetYearDigitType(lyrcore::TQEV2DigitYr value) {
  StoreOption(*this, yearDigitType_, value);
}

std::uint16_t TQEVDbYearEdit::GetYearValue() const {
  return year_;
}

void TQEVDbYearEdit::SetYearValue(std::uint16_t value) {
  StoreAndShow(*this, year_, value);
}

void TQEVDbYearEdit::Today() {
  SetYearValue(lyrcore::ThisYear());
}

bool TQEVDbYearEdit::IsLeapYear() const {
  return lyrcore::IsLeapYear(year_);
}

}  // namespace lyrdata
