/*
 * Implements edits that hold a month, weekday, year, date or time and exchange it with a data
 * field, plus a combined date and time control with a data link of its own. In the single edits
 * ReadValue takes the field's value into a member, ShowValue turns it into text, Convert2Value
 * reads typed text back and WriteValue stores it. Formatting and parsing routines take their
 * options from global settings, which guards set to the control's own options around the calls.
 * The date and time edits also keep decoded parts, which must be decoded again after each change
 * of the value. The combined control passes link events to its two part edits and opens them while
 * the record is being edited.
 */
#include "lyrdata/datetime/QEVLYRDbDateTimeEdit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrdata {

using namespace vcl;
using lyrcore::TQEVSettingGuard;

VCL_REGISTER(TQEVDbMonthEdit);
VCL_REGISTER(TQEVDbDOWEdit);
VCL_REGISTER(TQEVDbYearEdit);
VCL_REGISTER(TQEVDbDateEdit);
VCL_REGISTER(TQEVDbTimeEdit);
VCL_REGISTER(TQEVDbDateTimeEdit);

namespace {

// The types of these two limits matter: std::min deduces one type for both arguments, so they
// match the 16-bit month and the 8-bit day they are compared with.
constexpr std::uint16_t kLastMonth = 12;
constexpr std::uint8_t kLastDay = 7;

// The bound texts of the month, day and year edits, whose bounds are whole numbers.
std::function<std::string(std::uint8_t)> WholeBound(std::uint16_t lower, std::uint16_t upper) {
  // Code 1 stands for the lower bound and other codes give the upper one. The bounds are captured
  // by copy, so the function does not depend on the edit's members.
  return [lower, upper](std::uint8_t code) { return lyrcore::Int2EStr(code == 1 ? lower : upper); };
}

// The integer a field holds, cut to its low 16 or 8 bits.
std::uint16_t Low16(const TField& field) {
  // A stored 65541 gives 5, so a range check on the result sees the cut number and not the stored
  // one.
  return static_cast<std::uint16_t>(field.AsInteger());
}

// A field's date-time value; EConvertError for one outside the years 1..9999.
TDateTime ValidDateTimeOf(const TField& field) {
  const TDateTime value = field.AsDateTime();
  // The message ends with the field's own text, so the user can tell which value was refused.
  if (!IsValidDateTime(value)) throw EConvertError(lyrcore::rsInvalidDate + field.AsString());
  return value;
}

// The time of day of a date-time, also before 1899-12-30.
TDateTime TimeOfDay(TDateTime value) {
  // Before day 0 the fraction is negative but still counts forward from midnight: -1.25 is 06:00
  // on 1899-12-29, and the absolute value 0.25 is that time.
  return std::fabs(Frac(value));
}

void TakeFocus(TQEVDbBaseEdit& edit) {
  // SetFocus raises for a control that cannot take the focus, and here that would replace the
  // conversion error being reported.
  if (edit.CanFocus()) edit.SetFocus();
}

// Whether text is what the edit shows for its value.
template <typename E>
bool ShowsValue(const E& edit, const std::string& text) {
  try {
    // If the value cannot be formatted, the answer is false, so the callers go on to read the
    // typed text instead of failing here.
    return text == edit.ValueText();
  } catch (const std::exception&) {
    return false;
  }
}

// Shows the formatter's text; a failing formatter takes the focus and raises.
template <typename Format>
void ShowFormatted(TQEVDbBaseEdit& edit, Format format) {
  // The text is built completely before the edit is touched, so a failing formatter leaves the old
  // text standing.
  std::string text;
  try {
    text = format();
  } catch (...) {
    TakeFocus(edit);
    throw;
  }
  edit.SetStrValue(text);
}

// The Format property of the date and time edits: the locale's short or
// long format for types 0 and 1, the own one for the custom type 2.
template <typename FormatType>
std::string StandardOrOwnFormat(FormatType type, const std::string& shortFormat,
                                const std::string& longFormat, const std::string& own) {
  // The cast lets one function serve the date and the time format types, which are separate
  // enumerations. Both must number short as 0 and long as 1.
  switch (static_cast<int>(type)) {
    case 0:
      return shortFormat;
    case 1:
      return longFormat;
    default:
      return own;
  }
}

// Takes a new own format only while the custom type is chosen; otherwise the
// designer is warned and nothing changes.
void StoreCustomFormat(TQEVDbBaseEdit& edit, std::string& own, const std::string& value,
                       bool custom) {
  if (value == own) return;
  if (custom) {
    own = value;
    // Shown at once, because the custom type is in force here and the visible text depends on the
    // new format.
    edit.DisplayText();
  } else if (edit.IsDesigning()) {
    lyrcore::WarningMsg(lyrcore::rsCustomFormat);
  }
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

void TQEVDbDateEdit::DescribeProperties(TPropertyTable& t) {
  t.Enum("FormatType", &Self::GetFormatType, &Self::SetFormatType).Default(lyrcore::dfmShort);
  t.Bool("BlankWhenFileTimeIsZero", &Self::GetBlankWhenFileTimeIsZero,
         &Self::SetBlankWhenFileTimeIsZero)
      .Default(false);
  // The constructor sets both bounds to the current date, so there is no constant that could serve
  // as their default.
  t.Typed(DateTypeInfo(), "BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.Typed(DateTypeInfo(), "BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.Bool("BoundsYearEnable", &Self::GetBoundsYearEnable, &Self::SetBoundsYearEnable).Default(false);
  t.String("Format", &Self::GetFormat, &Self::SetFormat).Stored(&Self::StoreFormat);
  t.Bool("IgnoreConvertError", &Self::GetIgnoreConvertError, &Self::SetIgnoreConvertError)
      .Default(false);
  t.Event("OnConvertError", &Self::onConvertError_);
}

void TQEVDbTimeEdit::DescribeProperties(TPropertyTable& t) {
  t.Enum("FormatType", &Self::GetFormatType, &Self::SetFormatType).Default(lyrcore::tfmShort);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Typed(TimeTypeInfo(), "BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.Typed(TimeTypeInfo(), "BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.String("Format", &Self::GetFormat, &Self::SetFormat).Stored(&Self::StoreFormat);
  t.Bool("IgnoreConvertError", &Self::GetIgnoreConvertError, &Self::SetIgnoreConvertError)
      .Default(false);
  t.Bool("NumericOnly", &Self::GetNumericOnly, &Self::SetNumericOnly).Default(true);
  t.Event("OnConvertError", &Self::onConvertError_);
}

void TQEVDbDateTimeEdit::DescribeProperties(TPropertyTable& t) {
  t.String("DataField", &Self::GetDataField, &Self::SetDataField);
  t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
}

// ---- TQEVDbMonthEdit -------------------------------------------------------------------

TQEVDbMonthEdit::TQEVDbMonthEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetWidth(46);
  // The wide range admits letters, since month names can be typed as well as numbers.
  SetAllowedChars(TQEVCharSet::Range(32, 255));
  month_ = lyrcore::ThisMonth();
  // Both bounds start at the current month, so until they are set the accepted range is that
  // single month.
  boundLower_ = boundUpper_ = month_;
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbMonthEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly};
}

void TQEVDbMonthEdit::ReadValue(const TField& field) {
  const std::uint16_t shown = month_;
  // Cleared first, so a null field, or a failure while reading the number, leaves 0. A stored
  // number above 12 brings back the month held before: with 5 held, a stored 13 gives 5.
  month_ = 0;
  if (field.IsNull()) return;
  const std::uint16_t stored = Low16(field);
  month_ = stored <= kLastMonth ? stored : shown;
}

void TQEVDbMonthEdit::WriteValue(TField& field) {
  field.SetAsInteger(month_);
}

// A number (above 12 reads as 12), else a month name, else 0.
void TQEVDbMonthEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  month_ = std::min(lyrcore::Str2Word(text), kLastMonth);
  // A 0 here means the text was no usable number, so it is tried as a name. Text 14 has already
  // become 12 above and skips this lookup.
  if (month_ == 0) month_ = lyrcore::MonthName2Month(text);
  MarkModified();
}

void TQEVDbMonthEdit::ShowValue() {
  // The guard puts this control's option into the global setting while the number or name is
  // formatted. It must stand before the switch, because the formatting happens inside the return
  // statements.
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
  // The bounds code says whether and on which side the month is out of range, and the second
  // argument supplies the text of the bound concerned.
  ReportBounds(lyrcore::QEVBoundsCode(month_, boundLower_, boundUpper_),
               WholeBound(boundLower_, boundUpper_));
}

void TQEVDbMonthEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}

void TQEVDbMonthEdit::SetMonthFormat(lyrcore::TQEVMonthFormatType value) {
  StoreOption(monthFormat_, value);
}

void TQEVDbMonthEdit::SetMonth(std::uint16_t value) {
  // A month above 12 is ignored without an error. 0 is accepted and stands for no month.
  if (value > kLastMonth) return;
  StoreAndShow(month_, value);
}

std::string TQEVDbMonthEdit::GetMonthShort() const {
  return lyrcore::MonthName(month_, false);
}
std::string TQEVDbMonthEdit::GetMonthLong() const {
  return lyrcore::MonthName(month_, true);
}
void TQEVDbMonthEdit::SetMonthShort(const std::string& name) {
  // Going through SetMonth gives a name the same range check and display as a number; a name that
  // yields 0 sets no month.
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

TQEVDbBaseEdit::TFieldKind TQEVDbDOWEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly};
}

void TQEVDbDOWEdit::ReadValue(const TField& field) {
  const std::uint8_t shown = day_;
  day_ = 0;
  if (field.IsNull()) return;
  // The cast keeps the low 8 bits before the range check, so a stored 258 is taken as day 2. A cut
  // number above 7 brings back the day held before.
  const auto stored = static_cast<std::uint8_t>(field.AsInteger());
  day_ = stored <= kLastDay ? stored : shown;
}

void TQEVDbDOWEdit::WriteValue(TField& field) {
  field.SetAsInteger(day_);
}

std::uint8_t TQEVDbDOWEdit::DayOfName(const std::string& name) const {
  // The lookup counts from Sunday as 1. In ISO numbering the result is converted, so Sunday
  // becomes 7 and Monday 1.
  const std::uint8_t dow = lyrcore::DayName2DOW(name);
  return iso8601_ ? lyrcore::DOW2ISODOW(dow) : dow;
}

// A number (only its low byte counts; above 7 reads as 7), else a day name, else 0.
void TQEVDbDOWEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  // Text 300 has the low byte 44 and reads as 7, while 256 has the low byte 0 and goes on to the
  // name lookup.
  day_ = std::min(static_cast<std::uint8_t>(lyrcore::Str2Word(text)), kLastDay);
  if (day_ == 0) day_ = DayOfName(text);
  MarkModified();
}

void TQEVDbDOWEdit::ShowValue() {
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
  // The explicit type makes the day and both bounds compare as 16-bit numbers, as the month and
  // year edits do.
  ReportBounds(lyrcore::QEVBoundsCode<std::uint16_t>(day_, boundLower_, boundUpper_),
               WholeBound(boundLower_, boundUpper_));
}

void TQEVDbDOWEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}

void TQEVDbDOWEdit::SetDOWFormat(lyrcore::TQEVDOWFormatType value) {
  StoreOption(dowFormat_, value);
}

void TQEVDbDOWEdit::SetISO8601(bool value) {
  if (iso8601_ == value) return;
  // The flag must change before the text is read again. A shown name then keeps its weekday, so
  // Sunday goes from 1 to 7; a shown number keeps its digit, so 1 now means Monday.
  iso8601_ = value;
  const std::uint8_t before = day_;
  Convert2Value();
  // The change is marked when the renumbering gave another number. For a null edit Convert2Value
  // returns early, so nothing is marked here.
  if (day_ != before) MarkValueChanged();
  DisplayText();
}

void TQEVDbDOWEdit::SetDOW(std::uint8_t value) {
  if (value > kLastDay) return;
  StoreAndShow(day_, value);
}

std::string TQEVDbDOWEdit::GetDOWShort() const {
  // The day names are looked up by Sunday-based number, so an ISO day is converted back first: 7
  // becomes 1.
  return lyrcore::DayName(iso8601_ ? lyrcore::ISODOW2DOW(day_) : day_, false);
}
std::string TQEVDbDOWEdit::GetDOWLong() const {
  return lyrcore::DayName(iso8601_ ? lyrcore::ISODOW2DOW(day_) : day_, true);
}
void TQEVDbDOWEdit::SetDOWShort(const std::string& name) {
  SetDOW(DayOfName(name));
}
void TQEVDbDOWEdit::SetDOWLong(const std::string& name) {
  SetDOW(DayOfName(name));
}

void TQEVDbDOWEdit::Today() {
  // The current day has to be taken in the numbering in force, since SetDOW stores the number
  // without converting it.
  SetDOW(iso8601_ ? lyrcore::ThisISODOW() : lyrcore::ThisDOW());
}

// ---- TQEVDbYearEdit --------------------------------------------------------------------

TQEVDbYearEdit::TQEVDbYearEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetWidth(46);
  // Digits alone are admitted, so a sign or a separator cannot be typed.
  SetAllowedChars(TQEVCharSet::Of("0123456789"));
  year_ = lyrcore::ThisYear();
  boundLowerYear_ = boundUpperYear_ = year_;
  // The cutoff and the two-digit rule are copied from the global settings at creation. Later
  // changes of the globals do not reach this edit.
  yearCutoff_ = lyrcore::QEV2DigitCutOff;
  yearDigitType_ = lyrcore::QEV2DigitYr;
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbYearEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly};
}

void TQEVDbYearEdit::ReadValue(const TField& field) {
  ReadInto(year_, field, Low16);
}

void TQEVDbYearEdit::WriteValue(TField& field) {
  field.SetAsInteger(year_);
}

// No widening here: the display widens.
void TQEVDbYearEdit::Convert2Value() {
  if (IsNull()) return;
  year_ = lyrcore::Str2Word(GetStrValue());
  MarkModified();
}

// A year below 100 is widened in place first, so year 0 shows blank only
// without widening.
void TQEVDbYearEdit::ShowValue() {
  // Showing changes the held year, not just the text, so GetYearValue, IsLeapYear and the bounds
  // check see the widened year after a display.
  year_ = lyrcore::QEVWidenYear(year_, yearDigitType_, yearCutoff_);
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  SetStrValue(lyrcore::Int2EStr(year_));
}

// Kept apart from DoBoundsValidation because the date edit overrides that method and still needs
// this plain check of the year when year validation is on.
void TQEVDbYearEdit::CheckYearBounds() {
  ReportBounds(lyrcore::QEVBoundsCode(year_, boundLowerYear_, boundUpperYear_),
               WholeBound(boundLowerYear_, boundUpperYear_));
}

void TQEVDbYearEdit::DoBoundsValidation() {
  CheckYearBounds();
}

void TQEVDbYearEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}

void TQEVDbYearEdit::SetYearCutoff(std::uint16_t value) {
  StoreOption(yearCutoff_, value);
}

void TQEVDbYearEdit::SetYearDigitType(lyrcore::TQEV2DigitYr value) {
  StoreOption(yearDigitType_, value);
}

std::uint16_t TQEVDbYearEdit::GetYearValue() const {
  return year_;
}

void TQEVDbYearEdit::SetYearValue(std::uint16_t value) {
  StoreAndShow(year_, value);
}

void TQEVDbYearEdit::Today() {
  SetYearValue(lyrcore::ThisYear());
}

bool TQEVDbYearEdit::IsLeapYear() const {
  return lyrcore::IsLeapYear(year_);
}

// ---- TQEVDbDateEdit --------------------------------------------------------------------

TQEVDbDateEdit::TQEVDbDateEdit(TComponent* owner) : TQEVDbYearEdit(owner) {
  // The year edit's constructor has already run with its own width and digit-only character set;
  // both are replaced here to suit a date.
  SetWidth(100);
  SetAllowedChars(TQEVCharSet::Of("-/0123456789").Include(FormatSettings().DateSeparator));
  date_ = vcl::Date();
  // The parts, including the inherited year, must be filled from the date before DisplayText runs.
  DecodeParts();
  boundLower_ = boundUpper_ = date_;
  format_ = FormatSettings().ShortDateFormat;
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbDateEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsDateField, lyrcore::rsDateOnly};
}

void TQEVDbDateEdit::ReadValue(const TField& field) {
  // The date and its parts are reset together before anything can raise, so a null or refused
  // field leaves them in step with each other.
  date_ = 0;
  DecodeParts();
  if (field.IsNull()) return;
  date_ = ValidDateTimeOf(field);
  DecodeParts();
}

void TQEVDbDateEdit::WriteValue(TField& field) {
  // A date-time field that holds a value keeps its time of day: with 45000.75 stored and 45001
  // held, 45001.75 is written. A null field, or one of another type, takes date_ as it is.
  if (field.DataType() == ftDateTime && !field.IsNull())
    field.SetAsDateTime(CombineDateTime(Int(date_), TimeOfDay(field.AsDateTime())));
  else
    field.SetAsDateTime(date_);
}

std::string TQEVDbDateEdit::ValueText() const {
  // Dates at or before the file time origin show as blank, not just the origin itself.
  if (blankWhenFileTimeIsZero_ && date_ <= lyrcore::kFileTimeZero) return std::string();
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, GetBlankWhenZero());
  // Raising is switched off for the formatting, whatever the strict setting used for typed text
  // says.
  TQEVSettingGuard<bool> raise(lyrcore::QEVRaiseDateError, false);
  switch (formatType_) {
    case lyrcore::dfmLong:
      return lyrcore::Date2FormatStr(date_, FormatSettings().LongDateFormat);
    case lyrcore::dfmCustom:
      return lyrcore::Date2FormatStr(date_, format_);
    default:
      return lyrcore::Date2Str(date_);
  }
}

// A text that shows the value already is not read again, so a time part
// that came with the value (from a date-time field or SetDateValue) stays.
void TQEVDbDateEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  // An empty text stands for the zero date of whichever blank option is on. The two setters switch
  // each other off, so at most one of these branches applies.
  if (text.empty() && blankWhenFileTimeIsZero_) {
    date_ = lyrcore::kFileTimeZero;
    return DecodeParts();
  }
  if (text.empty() && GetBlankWhenZero()) {
    date_ = 0;
    return DecodeParts();
  }
  if (!ShowsValue(*this, text)) {
    // The three guards give the parser this edit's own year rule, cutoff and strictness. They sit
    // inside the block so that they cover the parsing and nothing after it.
    TQEVSettingGuard<lyrcore::TQEV2DigitYr> rule(lyrcore::QEV2DigitYr, GetYearDigitType());
    TQEVSettingGuard<std::uint16_t> cutoff(lyrcore::QEV2DigitCutOff, GetYearCutoff());
    TQEVSettingGuard<bool> raise(lyrcore::QEVRaiseDateError, GetStrictConvert());
    try {
      // Text in the long format is not parsed, and neither is custom text in a read-only edit. In
      // both cases date_ keeps its value.
      if (formatType_ == lyrcore::dfmShort)
        date_ = lyrcore::Str2Date(text);
      else if (formatType_ == lyrcore::dfmCustom && !GetReadOnly())
        date_ = lyrcore::StrFormat2Date(text, format_);
    } catch (...) {
      // The assignment has not happened when the parser raises, so date_ still holds the old date
      // while the user is sent back to the text.
      TakeFocus(*this);
      throw;
    }
  }
  DecodeParts();
  MarkModified();
}

void TQEVDbDateEdit::ShowValue() {
  ShowFormatted(*this, [this] { return ValueText(); });
}

void TQEVDbDateEdit::DoBoundsValidation() {
  // Year validation takes precedence, and then the year alone is compared, against the inherited
  // year bounds.
  if (GetYearValidation()) return CheckYearBounds();
  ReportBounds(lyrcore::QEVBoundsCode(date_, boundLower_, boundUpper_), [this](std::uint8_t code) {
    return lyrcore::Date2Str(code == 1 ? boundLower_ : boundUpper_);
  });
}

void TQEVDbDateEdit::SetBoundsValidation(bool value) {
  if (value == GetBoundsEnabled()) return;
  TQEVDbYearEdit::SetBoundsValidation(value);
  // Full date bounds and year bounds exclude each other. Calling SetYearValidation directly, not
  // SetBoundsYearEnable, keeps the two setters from calling each other in turn.
  if (value) SetYearValidation(false);
}

void TQEVDbDateEdit::SetBoundsYearEnable(bool value) {
  if (value == GetYearValidation()) return;
  SetYearValidation(value);
  // This call passes false, so SetBoundsValidation does not touch the year setting just made.
  if (value) SetBoundsValidation(false);
}

void TQEVDbDateEdit::SetBlankWhenZero(bool value) {
  if (value == GetBlankWhenZero()) return;
  // The other blank option is cleared directly in its member, so the text is shown once, after
  // both options have settled.
  if (value) blankWhenFileTimeIsZero_ = false;
  StoreBlankWhenZero(value);
  DisplayText();
}

void TQEVDbDateEdit::SetBlankWhenFileTimeIsZero(bool value) {
  if (value == blankWhenFileTimeIsZero_) return;
  if (value) StoreBlankWhenZero(false);
  blankWhenFileTimeIsZero_ = value;
  DisplayText();
}

void TQEVDbDateEdit::SetFormatType(lyrcore::TQEVDateFormatType value) {
  if (value == formatType_) return;
  formatType_ = value;
  // The standard format is copied into format_ so that a later switch to the custom type starts
  // from the last one chosen: after long, custom begins with the long format.
  if (value == lyrcore::dfmShort) format_ = FormatSettings().ShortDateFormat;
  if (value == lyrcore::dfmLong) format_ = FormatSettings().LongDateFormat;
  DisplayText();
}

std::string TQEVDbDateEdit::GetFormat() const {
  // For the two standard types the locale's present settings are returned, not the copy in
  // format_, which may be older.
  return StandardOrOwnFormat(formatType_, FormatSettings().ShortDateFormat,
                             FormatSettings().LongDateFormat, format_);
}

void TQEVDbDateEdit::SetFormat(const std::string& value) {
  // An empty format falls back to the locale's short one before the comparison, so clearing the
  // property cannot leave a custom format without a pattern.
  StoreCustomFormat(*this, format_, value.empty() ? FormatSettings().ShortDateFormat : value,
                    formatType_ == lyrcore::dfmCustom);
}

void TQEVDbDateEdit::DecodeParts() {
  // The year goes into the slot inherited from the year edit, which lets the inherited leap year
  // and year bounds checks work on this date. Code that changes date_ must call this afterwards.
  lyrcore::QEVDecodeDate(date_, YearSlot(), month_, day_);
}

void TQEVDbDateEdit::SetDateValue(TDateTime value) {
  // Equality alone is not enough to skip the work: a null edit may still hold the same date inside
  // and has to become non-null.
  if (value == date_ && !IsNull()) return;
  date_ = value;
  DecodeParts();
  ShowWrittenValue();
}

void TQEVDbDateEdit::StorePart(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
  date_ = lyrcore::QEVEncodeDate(year, month, day);
  // Decoding again makes the parts agree with the date the encoder returned, not with the
  // arguments. A time of day that date_ carried is dropped, as the date is built from the three
  // parts.
  DecodeParts();
  ShowWrittenValue();
}

std::uint16_t TQEVDbDateEdit::GetYearValue() const {
  return YearSlot();
}

void TQEVDbDateEdit::SetYearValue(std::uint16_t value) {
  if (value == YearSlot() && !IsNull()) return;
  StorePart(value, month_, day_);
}

void TQEVDbDateEdit::SetMonthValue(std::uint16_t value) {
  if (value == month_ && !IsNull()) return;
  StorePart(YearSlot(), value, day_);
}

void TQEVDbDateEdit::SetDayValue(std::uint16_t value) {
  if (value == day_ && !IsNull()) return;
  StorePart(YearSlot(), month_, value);
}

void TQEVDbDateEdit::SetDTValue(TDateTime value) {
  // The whole part is the day, so 45000.75 sets 45000 and the time is left out.
  SetDateValue(Int(value));
}

lyrcore::FILETIME TQEVDbDateEdit::GetFileTime() const {
  return lyrcore::DateTime2FileTime(date_);
}

void TQEVDbDateEdit::SetFileTime(const lyrcore::FILETIME& value) {
  SetDateValue(Int(lyrcore::FileTime2DateTime(value)));
}

void TQEVDbDateEdit::Today() {
  SetDateValue(vcl::Date());
}

std::uint8_t TQEVDbDateEdit::GetDOW() const {
  // DayOfWeek counts from Sunday as 1, which is also the numbering the name lookups below expect;
  // GetISO_DOW gives the Monday-based number.
  return static_cast<std::uint8_t>(DayOfWeek(date_));
}
std::uint8_t TQEVDbDateEdit::GetISO_DOW() const {
  return lyrcore::ISODayOfWeek(date_);
}
std::string TQEVDbDateEdit::GetShortMonth() const {
  return lyrcore::MonthName(month_, false);
}
std::string TQEVDbDateEdit::GetLongMonth() const {
  return lyrcore::MonthName(month_, true);
}
std::string TQEVDbDateEdit::GetShortDOW() const {
  return lyrcore::DayName(GetDOW(), false);
}
std::string TQEVDbDateEdit::GetLongDOW() const {
  return lyrcore::DayName(GetDOW(), true);
}

// Common path of the date arithmetic below: the passed routine computes the new date from the held
// one, then the parts are decoded, the change is marked and the text is shown, in that order.
void TQEVDbDateEdit::Shift(TDateTime (*routine)(TDateTime, std::int32_t), std::int32_t n) {
  date_ = routine(date_, n);
  DecodeParts();
  MarkValueChanged();
  DisplayText();
}

void TQEVDbDateEdit::AddDays(std::int32_t n) {
  Shift(lyrcore::AddDays, n);
}
void TQEVDbDateEdit::SubtractDays(std::int32_t n) {
  Shift(lyrcore::SubtractDays, n);
}
void TQEVDbDateEdit::AddWeeks(std::int32_t n) {
  Shift(lyrcore::AddWeeks, n);
}
void TQEVDbDateEdit::SubtractWeeks(std::int32_t n) {
  Shift(lyrcore::SubtractWeeks, n);
}
void TQEVDbDateEdit::AddMonths(std::int32_t n) {
  Shift(lyrcore::AddMonths, n);
}
void TQEVDbDateEdit::SubtractMonths(std::int32_t n) {
  Shift(lyrcore::SubtractMonths, n);
}
void TQEVDbDateEdit::AddQuarters(std::int32_t n) {
  Shift(lyrcore::AddQuarters, n);
}
void TQEVDbDateEdit::SubtractQuarters(std::int32_t n) {
  Shift(lyrcore::SubtractQuarters, n);
}
void TQEVDbDateEdit::AddSemesters(std::int32_t n) {
  Shift(lyrcore::AddSemesters, n);
}
void TQEVDbDateEdit::SubtractSemesters(std::int32_t n) {
  Shift(lyrcore::SubtractSemesters, n);
}
void TQEVDbDateEdit::AddYears(std::int32_t n) {
  Shift(lyrcore::AddYrs, n);
}
void TQEVDbDateEdit::SubtractYears(std::int32_t n) {
  Shift(lyrcore::SubtractYrs, n);
}

// ---- TQEVDbTimeEdit --------------------------------------------------------------------

TQEVDbTimeEdit::TQEVDbTimeEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetWidth(70);
  // The fixed colon and point are admitted beside the locale's time separator.
  SetAllowedChars(TQEVCharSet::Of(".0123456789:").Include(FormatSettings().TimeSeparator));
  time_ = vcl::Time();
  DecodeParts();
  boundLower_ = boundUpper_ = time_;
  format_ = FormatSettings().ShortTimeFormat;
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbTimeEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsTimeField, lyrcore::rsTimeOnly};
}

void TQEVDbTimeEdit::ReadValue(const TField& field) {
  time_ = 0;
  DecodeParts();
  if (field.IsNull()) return;
  // The date is checked as a whole first and then dropped, so a value outside the valid years is
  // refused even though its time could be read.
  time_ = TimeOfDay(ValidDateTimeOf(field));
  DecodeParts();
}

void TQEVDbTimeEdit::WriteValue(TField& field) {
  // A date-time field that holds a value keeps its day: with 45000.25 stored and 0.5 held, 45000.5
  // is written. A held time of exactly 1 has no fraction and writes midnight of that same day.
  if (field.DataType() == ftDateTime && !field.IsNull())
    field.SetAsDateTime(CombineDateTime(Int(field.AsDateTime()), TimeOfDay(time_)));
  else
    field.SetAsDateTime(time_);
}

std::string TQEVDbTimeEdit::ValueText() const {
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  return lyrcore::Time2FormatStr(time_, GetFormat());
}

// Whatever the FormatType; a text that shows the value already is not read
// again, so seconds a short format hides stay.
void TQEVDbTimeEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  // With the blank option on, an empty text means midnight, 0, and is not handed to the parser.
  if (text.empty() && blankWhenZero_) {
    time_ = 0;
    return DecodeParts();
  }
  if (!ShowsValue(*this, text)) {
    TQEVSettingGuard<bool> raise(lyrcore::QEVRaiseDateError, GetStrictConvert());
    try {
      time_ = lyrcore::Str2Time(text);
    } catch (...) {
      // As in the date edit, time_ keeps its old value when the parser raises, and the focus goes
      // back to the text.
      TakeFocus(*this);
      throw;
    }
  }
  DecodeParts();
  MarkModified();
}

void TQEVDbTimeEdit::ShowValue() {
  ShowFormatted(*this, [this] { return ValueText(); });
}

void TQEVDbTimeEdit::DoBoundsValidation() {
  ReportBounds(lyrcore::QEVBoundsCode(time_, boundLower_, boundUpper_), [this](std::uint8_t code) {
    // The bounds are reported in the standard time form, whatever format the edit itself uses.
    return lyrcore::Time2Str(code == 1 ? boundLower_ : boundUpper_);
  });
}

void TQEVDbTimeEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}

void TQEVDbTimeEdit::SetFormatType(lyrcore::TQEVTimeFormatType value) {
  if (value == formatType_) return;
  formatType_ = value;
  // As with dates, the last standard format stays in format_ as the starting point for the custom
  // type.
  if (value == lyrcore::tfmShort) format_ = FormatSettings().ShortTimeFormat;
  if (value == lyrcore::tfmLong) format_ = FormatSettings().LongTimeFormat;
  DisplayText();
}

std::string TQEVDbTimeEdit::GetFormat() const {
  return StandardOrOwnFormat(formatType_, FormatSettings().ShortTimeFormat,
                             FormatSettings().LongTimeFormat, format_);
}

void TQEVDbTimeEdit::SetFormat(const std::string& value) {
  StoreCustomFormat(*this, format_, value.empty() ? FormatSettings().ShortTimeFormat : value,
                    formatType_ == lyrcore::tfmCustom);
}

void TQEVDbTimeEdit::SetNumericOnly(bool value) {
  // A read-only edit ignores the change entirely, so neither the flag nor the character set moves.
  if (value == numericOnly_ || GetReadOnly()) return;
  numericOnly_ = value;
  if (value) {
    const TFormatSettings& fs = FormatSettings();
    // The locale's decimal separator is included because a time may carry a fraction of a second.
    SetAllowedChars(
        TQEVCharSet::Of("0123456789:").Include(fs.TimeSeparator).Include(fs.DecimalSeparator));
  } else {
    SetAllowedChars(TQEVCharSet::Range(32, 255));
  }
}

void TQEVDbTimeEdit::DecodeParts() {
  // The four parts mirror time_, and the setters for single parts build a new time from them. They
  // must be decoded after each change, or such a setter would bring back an old part.
  lyrcore::QEVDecodeTime(time_, hour_, minute_, second_, millisecond_);
}

void TQEVDbTimeEdit::SetTimeValue(TDateTime value) {
  // A null edit goes on even when the time is equal, so that midnight, for instance, can replace
  // null.
  if (value == time_ && !IsNull()) return;
  time_ = value;
  DecodeParts();
  ShowWrittenValue();
}

void TQEVDbTimeEdit::StoreParts(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                                std::uint16_t millisecond) {
  time_ = lyrcore::QEVEncodeTime(hour, minute, second, millisecond);
  DecodeParts();
  ShowWrittenValue();
}

void TQEVDbTimeEdit::SetHourValue(std::uint16_t value) {
  if (value == hour_ && !IsNull()) return;
  StoreParts(value, minute_, second_, millisecond_);
}

void TQEVDbTimeEdit::SetMinuteValue(std::uint16_t value) {
  if (value == minute_ && !IsNull()) return;
  StoreParts(hour_, value, second_, millisecond_);
}

void TQEVDbTimeEdit::SetSecondValue(std::uint16_t value) {
  if (value == second_ && !IsNull()) return;
  StoreParts(hour_, minute_, value, millisecond_);
}

void TQEVDbTimeEdit::SetMillisecondValue(std::uint16_t value) {
  if (value == millisecond_ && !IsNull()) return;
  StoreParts(hour_, minute_, second_, value);
}

void TQEVDbTimeEdit::SetDTValue(TDateTime value) {
  // The day is dropped: 45000.75 sets 0.75, which is 18:00.
  SetTimeValue(TimeOfDay(value));
}

void TQEVDbTimeEdit::Now() {
  SetTimeValue(vcl::Time());
}

// Wrapped into the day: below 0 from the end of the day, above 1 from its
// start; exactly 1 stays.
void TQEVDbTimeEdit::Shift(TDateTime (*routine)(TDateTime, lyrcore::Extended),
                           lyrcore::Extended n) {
  time_ = routine(time_, n);
  // 03:00 less six hours is 0.125 - 0.25 = -0.125, which becomes 0.875 or 21:00. 18:00 plus twelve
  // hours is 1.25 and becomes 0.25 or 06:00.
  if (time_ < 0)
    time_ = Frac(time_) + 1;
  else if (time_ > 1)
    time_ = Frac(time_);
  DecodeParts();
  MarkValueChanged();
  DisplayText();
}

void TQEVDbTimeEdit::AddHours(lyrcore::Extended n) {
  Shift(lyrcore::AddHrs, n);
}
void TQEVDbTimeEdit::SubtractHours(lyrcore::Extended n) {
  Shift(lyrcore::SubtractHrs, n);
}
void TQEVDbTimeEdit::AddMinutes(lyrcore::Extended n) {
  Shift(lyrcore::AddMins, n);
}
void TQEVDbTimeEdit::SubtractMinutes(lyrcore::Extended n) {
  Shift(lyrcore::SubtractMins, n);
}
void TQEVDbTimeEdit::AddSeconds(lyrcore::Extended n) {
  Shift(lyrcore::AddSecs, n);
}
void TQEVDbTimeEdit::SubtractSeconds(lyrcore::Extended n) {
  Shift(lyrcore::SubtractSecs, n);
}

// ---- TQEVDbDateTimeEdit ----------------------------------------------------------------

TQEVDbDateTimeEdit::TQEVDbDateTimeEdit(TComponent* owner) : TQEVBaseDateTimeEdit(owner) {
  // The callbacks capture this, so they must not outlive the control. Read-only is then set
  // through the base class, because this class's own SetReadOnly would change the link's setting
  // instead of the parts.
  dataLink_ = std::make_unique<TFieldDataLink>();
  dataLink_->SetControl(this);
  dataLink_->OnDataChange = [this](TObject* sender) { DataChange(sender); };
  dataLink_->OnEditingChange = [this](TObject* sender) { EditingChange(sender); };
  dataLink_->OnUpdateData = [this](TObject* sender) { UpdateData(sender); };
  dataLink_->OnActiveChange = [this](TObject* sender) { ActiveChange(sender); };
  // The parts are writable while the record is in edit mode.
  TQEVBaseDateTimeEdit::SetReadOnly(true);
}

TQEVDbDateTimeEdit::~TQEVDbDateTimeEdit() {
  // The callbacks are detached before the link is destroyed, so its teardown cannot call into a
  // control that is half destroyed.
  dataLink_->DetachCallbacks();
  dataLink_.reset();
}

TField* TQEVDbDateTimeEdit::Field() const {
  return dataLink_->Field();
}

std::string TQEVDbDateTimeEdit::GetDataField() const {
  return dataLink_->FieldName();
}

TDataSource* TQEVDbDateTimeEdit::GetDataSource() const {
  return dataLink_->DataSource();
}

void TQEVDbDateTimeEdit::SetDataSource(TDataSource* value) {
  dataLink_->BindDataSource(value);
}

void TQEVDbDateTimeEdit::Notification(TComponent* component, TOperation operation) {
  TQEVBaseDateTimeEdit::Notification(component, operation);
  // The link is tested because a notification can arrive while the control is being built or
  // destroyed and the link does not exist.
  if (dataLink_) dataLink_->DataSourceRemoved(component, operation);
}

bool TQEVDbDateTimeEdit::IsDateTimeField(const std::string& name) const {
  TDataSet* dataSet = dataLink_->DataSet();
  // A closed dataset gives false, so callers test that the link is active before they take false
  // for a wrong field type.
  if (!dataSet || !dataSet->Active()) return false;
  return dataSet->FieldByName(name)->DataType() == ftDateTime;
}

void TQEVDbDateTimeEdit::SetDataField(const std::string& value) {
  // The type is checked before the name is stored, so a refused field leaves the old binding in
  // place. While the link is inactive the name is accepted unchecked, and ActiveChange checks it
  // later.
  if (dataLink_->Active() && !value.empty() && !IsDateTimeField(value))
    throw lyrcore::EInvalidFieldType(lyrcore::rsDateTimeOnly);
  dataLink_->SetFieldName(value);
}

void TQEVDbDateTimeEdit::ActiveChange(TObject*) {
  const std::string& name = dataLink_->FieldName();
  if (dataLink_->Active() && !name.empty() && !IsDateTimeField(name))
    throw lyrcore::EInvalidFieldType(lyrcore::rsDateTimeOnly);
}

// Loading marks nothing: the parts' texts are the program's. A value the
// control cannot hold shows the field's text and raises once.
void TQEVDbDateTimeEdit::DataChange(TObject*) {
  TField* field = Field();
  if (!field) return ShowText(IsDesigning() ? Name() : std::string());
  // The base class method is called on purpose: the override in this class would start from the
  // user's side and try to clear the field.
  if (field->IsNull()) return TQEVBaseDateTimeEdit::SetNull(true);
  TDateTime value;
  try {
    value = ValidDateTimeOf(*field);
  } catch (...) {
    // The field's text is put up before the error goes on, so the parts do not keep showing the
    // previous record's value.
    ShowText(field->AsString());
    throw;
  }
  SetDateTime(value);
}

// A null control clears the field; otherwise the parts the user changed
// must read strictly before the value is written.
void TQEVDbDateTimeEdit::UpdateData(TObject*) {
  TField* field = Field();
  if (!field) return;
  if (IsNull()) {
    // A required field is left as it is, and one that is null already is not touched again.
    if (!field->IsNull() && !field->Required()) field->Clear();
    return;
  }
  // The check comes before the write, so a part that cannot be read raises here and the field
  // keeps its value.
  ValidateParts();
  field->SetAsDateTime(GetDateTime());
}

void TQEVDbDateTimeEdit::EditingChange(TObject*) {
  TQEVBaseDateTimeEdit::SetReadOnly(!dataLink_->Editing());
}

bool TQEVDbDateTimeEdit::GetReadOnly() const {
  // The link holds the property's value. The base class flag cannot serve, because it also turns
  // true whenever the record is not being edited.
  return dataLink_->ReadOnly();
}

void TQEVDbDateTimeEdit::SetReadOnly(bool value) {
  if (value == dataLink_->ReadOnly()) return;
  dataLink_->SetReadOnly(value);
  // The parts become writable under two conditions, read-only off and the record in edit mode.
  // Switching read-only off while browsing therefore leaves them closed.
  TQEVBaseDateTimeEdit::SetReadOnly(value || !dataLink_->Editing());
}

void TQEVDbDateTimeEdit::SetNull(bool value) {
  TField* field = Field();
  // A required field cannot be cleared, so the request is turned into one for a non-null control.
  if (value && field && field->Required()) value = false;
  if (value == IsNull()) return;
  TQEVBaseDateTimeEdit::SetNull(value);
  // Past this line the control is null while the field still holds a value, which is the one case
  // where the record has to be changed.
  if (!IsNull() || !field || field->IsNull()) return;
  try {
    dataLink_->Edit();
    field->Clear();
  } catch (const std::exception&) {
  }
  // Success is judged by the field itself and not by whether an exception came, as the edit
  // request may also be turned down silently.
  if (field->IsNull()) return;
  // The field keeps its value: show that instead of a null it does not hold.
  DataChange(this);
  MessageBeep(0);
}

bool TQEVDbDateTimeEdit::DoBeginChange(TObject*) {
  if (GetReadOnly()) return false;
  // Edit mode is requested and the answer is what the link then reports, so a part may change only
  // if the record really went into editing.
  dataLink_->Edit();
  return dataLink_->Editing();
}

void TQEVDbDateTimeEdit::DoChange(TObject* sender) {
  if (!GetReadOnly()) {
    // Edit mode comes before the modified mark, so the mark falls on a record that is being
    // edited. The base class handler runs in either case.
    dataLink_->Edit();
    dataLink_->Modified();
  }
  TQEVBaseDateTimeEdit::DoChange(sender);
}

void TQEVDbDateTimeEdit::WriteAtExit(TCustomEdit& part) {
  try {
    dataLink_->UpdateRecord();
  } catch (const std::exception&) {
    // A first failure may come from a record that is not in edit mode, so edit mode is requested
    // and the write tried once more. If that fails too, the part's text is selected and focused
    // and the error goes on to the caller.
    try {
      dataLink_->Edit();
      dataLink_->UpdateRecord();
    } catch (const std::exception&) {
      part.SelectAll();
      if (part.CanFocus()) part.SetFocus();
      throw;
    }
  }
}

void TQEVDbDateTimeEdit::DoDateExit(TObject* sender) {
  // When the write fails for good, the exception leaves here and the base class exit handling does
  // not run.
  if (!GetReadOnly()) WriteAtExit(*DateEdit());
  TQEVBaseDateTimeEdit::DoDateExit(sender);
}

void TQEVDbDateTimeEdit::DoTimeExit(TObject* sender) {
  if (!GetReadOnly()) WriteAtExit(*TimeEdit());
  TQEVBaseDateTimeEdit::DoTimeExit(sender);
}

void TQEVDbDateTimeEdit::Loaded() {
  TQEVBaseDateTimeEdit::Loaded();
  // At design time the text is refreshed once the properties have been read, so an unbound control
  // shows its name.
  if (IsDesigning()) DataChange(this);
}

void TQEVDbDateTimeEdit::CMGetDataLink(TMessage& message) {
  // The link is handed out as a bare pointer and still belongs to this control, so the receiver
  // must not delete it or keep it beyond the control's life.
  message.Result = reinterpret_cast<LRESULT>(dataLink_.get());
}

bool TQEVDbDateTimeEdit::ExecuteAction(TBasicAction* action) {
  // The base class has the first turn, and the link sees the action when the base class has not
  // handled it.
  return TQEVBaseDateTimeEdit::ExecuteAction(action) ||
         (dataLink_ && dataLink_->ExecuteAction(action));
}

bool TQEVDbDateTimeEdit::UpdateAction(TBasicAction* action) {
  return TQEVBaseDateTimeEdit::UpdateAction(action) ||
         (dataLink_ && dataLink_->UpdateAction(action));
}

bool TQEVDbDateTimeEdit::UseRightToLeftAlignment() const {
  // The alignment is decided with the bound field, so it can differ from that of an unbound
  // control.
  return DBUseRightToLeftAlignment(this, Field());
}

}  // namespace lyrdata
