/*
 * Turns typed text into date and time values and back for a family of edit controls. Convert2Value
 * reads the text into the value slot and DisplayText writes the slot back as text; each base
 * implements this pair once and calls small virtual hooks (PartOfName and PartText, or Parse and
 * Format) that the concrete edits fill in. A strict reading throws EConvertError before the slot
 * changes, while a lenient one, used during typing, settles for a nearby value or 0. The global
 * options QEVBlankWhenZero and QEVRaiseDateError steer the shared date routines, so they are set
 * through scoped guards around those calls.
 */
#include "lyrcore/QEVDateTimeEdit.h"

#include <algorithm>
#include <cmath>

#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrcore {

using namespace vcl;

// The two bases have pure virtual methods and cannot be created, hence their separate
// registration.
VCL_REGISTER_ABSTRACT(TQEVDatePartEdit);
VCL_REGISTER(TQEVYearEdit);
VCL_REGISTER(TQEVMonthEdit);
VCL_REGISTER(TQEVDOWEdit);
VCL_REGISTER_ABSTRACT(TQEVBaseDateEdit);
VCL_REGISTER(TQEVDateEdit);
VCL_REGISTER(TQEVTimeEdit);
VCL_REGISTER(TQEVDateTimeEdit);

namespace {

// Empty text counts as no digits, so Convert2Value sends it on to the name lookup rather than
// taking it for a typed 0.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), numtext::IsDigit);
}

}  // namespace

// ---- TQEVDatePartEdit ------------------------------------------------------------------

void TQEVDatePartEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(0);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(0);
}

TQEVDatePartEdit::TQEVDatePartEdit(TComponent* owner) : TQEVValueEdit(owner) {}

// Clamps instead of refusing: 13 set on a month edit is stored as 12.
void TQEVDatePartEdit::SetPart(std::uint16_t value) {
  StoreValue(ValueSlot(), std::min(value, Highest()));
}

// A number (above Highest reads as Highest while typing), else a name, else 0.
void TQEVDatePartEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  const std::string_view trimmed = numtext::TrimBlanks(text);
  // All checks come before the slot is written, so a refused text leaves the old value in place.
  // In a month edit "13" has two digits but exceeds 12 and is no name, so it throws here; when not
  // strict it becomes 12 below. Blank text passes even the strict check, and so does "0".
  if (strict && !trimmed.empty()) {
    const bool number = AllDigits(trimmed) && trimmed.size() <= 4 && Str2Word(trimmed) <= Highest();
    if (!number && PartOfName(text) == 0) throw EConvertError(Refusal() + text);
  }
  ValueSlot() = std::min(Str2Word(text), Highest());
  // A zero that was not typed as digits may be a name, so the lookup gets its turn; a typed "0"
  // stays 0 without one.
  if (GetPart() == 0 && !AllDigits(trimmed)) ValueSlot() = PartOfName(text);
}

std::string TQEVDatePartEdit::PartText(std::uint16_t value) const {
  return Int2EStr(value);
}

void TQEVDatePartEdit::DisplayText() {
  // Holds the global option at this edit's own setting while PartText formats the number.
  TValueGuard<bool> blank(QEVBlankWhenZero, blankWhenZero_);
  ShowText(GetPart() == 0 && blankWhenZero_ ? std::string() : PartText(GetPart()));
}

// Code 1 means the lower bound; every other code gives the upper one.
std::string TQEVDatePartEdit::BoundText(std::uint8_t code) const {
  return Int2EStr(code == 1 ? GetBoundLower() : GetBoundUpper());
}

// ---- TQEVYearEdit --------------------------------------------------------------------

void TQEVYearEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
  t.Int("YearCutoff", &Self::GetYearCutoff, &Self::SetYearCutoff).Default(1950);
  t.Enum("YearDigitType", &Self::GetYearDigitType, &Self::SetYearDigitType).Default(tdyNone);
}

// DisplayText is called from the concrete constructors because a virtual call in a base
// constructor would not reach the derived overrides. Only digits are allowed here, as a year has
// no names to type.
TQEVYearEdit::TQEVYearEdit(TComponent* owner) : TQEVDatePartEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of("0123456789"));
  DisplayText();
}

// A year below 100 is widened in place first.
void TQEVYearEdit::DisplayText() {
  // With tdyCutoff and the default cutoff 1950, 49 becomes 2049 (1949 is below the cutoff) and 50
  // becomes 1950. The widened year is 100 or more, so showing it again changes nothing.
  ValueSlot() = QEVWidenYear(GetPart(), yearDigitType_, yearCutoff_);
  TQEVDatePartEdit::DisplayText();
}

const char* TQEVYearEdit::Refusal() const {
  return rsInvalidYear;
}

// ---- TQEVMonthEdit -------------------------------------------------------------------

void TQEVMonthEdit::DescribeProperties(TPropertyTable& t) {
  t.Enum("MonthFormat", &Self::GetMonthFormat, &Self::SetMonthFormat).Default(mfmNumber);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVMonthEdit::TQEVMonthEdit(TComponent* owner) : TQEVDatePartEdit(owner) {
  DisplayText();
}

std::uint16_t TQEVMonthEdit::PartOfName(const std::string& name) const {
  return MonthName2Month(name);
}

// In the name formats month 0 gives empty text whatever BlankWhenZero says, since MonthName has no
// name for it.
std::string TQEVMonthEdit::PartText(std::uint16_t value) const {
  if (monthFormat_ == mfmNumber) return Int2EStr(value);
  return MonthName(value, monthFormat_ == mfmLong);
}

const char* TQEVMonthEdit::Refusal() const {
  return rsInvalidMonth;
}

// ---- TQEVDOWEdit ---------------------------------------------------------------------

void TQEVDOWEdit::DescribeProperties(TPropertyTable& t) {
  t.Enum("DOWFormat", &Self::GetDOWFormat, &Self::SetDOWFormat).Default(wfmNumber);
  t.Bool("ISO8601", &Self::GetISO8601, &Self::SetISO8601).Default(false);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVDOWEdit::TQEVDOWEdit(TComponent* owner) : TQEVDatePartEdit(owner) {
  DisplayText();
}

void TQEVDOWEdit::SetISO8601(bool value) {
  // Without this exit, setting the same numbering again would convert the number a second time and
  // change the day.
  if (value == iso8601_) return;
  const auto day = static_cast<std::uint8_t>(GetPart());
  iso8601_ = value;
  // Sunday goes from 1 to 7 when ISO8601 is switched on and back to 1 when it is switched off; 0
  // (no day) stays 0 both ways. Flag and number must both be changed before DisplayText, because
  // PartText reads the number by the flag.
  ValueSlot() = value ? DOW2ISODOW(day) : ISODOW2DOW(day);
  DisplayText();
}

// Names are looked up Sunday-based and then renumbered: Monday is found as 2 and returned as 1
// with ISO8601. An unknown name stays 0 through the conversion.
std::uint16_t TQEVDOWEdit::PartOfName(const std::string& name) const {
  const std::uint8_t dow = DayName2DOW(name);
  return iso8601_ ? DOW2ISODOW(dow) : dow;
}

// DayName expects Sunday-based numbers, so an ISO number is turned back first: 7 becomes 1,
// Sunday.
std::string TQEVDOWEdit::PartText(std::uint16_t value) const {
  if (dowFormat_ == wfmNumber) return Int2EStr(value);
  const auto day = static_cast<std::uint8_t>(value);
  return DayName(iso8601_ ? ISODOW2DOW(day) : day, dowFormat_ == wfmLong);
}

const char* TQEVDOWEdit::Refusal() const {
  return rsInvalidDOW;
}

// ---- TQEVBaseDateEdit ------------------------------------------------------------------

void TQEVBaseDateEdit::DescribeProperties(TPropertyTable& t) {
  t.DateTime("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(0.0);
  t.DateTime("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(0.0);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(true);
  t.String("Format", &Self::GetFormat, &Self::SetFormat).Default(std::string());
  t.DateTime("Value", &Self::GetValue, &Self::SetValue).Default(0.0);
}

// Does not call DisplayText, because Format is still pure virtual while this constructor runs; the
// concrete edits call it in theirs.
TQEVBaseDateEdit::TQEVBaseDateEdit(TComponent* owner) : TQEVValueEdit(owner) {}

void TQEVBaseDateEdit::SetValue(TDateTime value) {
  if (!IsValidDateTime(value)) throw EConvertError(rsInvalidDateTime + std::to_string(value));
  StoreValue(ValueSlot(), value);
}

void TQEVBaseDateEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  // Text that still matches the value is not parsed again, since the display may hold less than
  // the value. A date edit holding 45000.5 shows only the day, and reading that back would cut the
  // value to 45000.
  if (ShownText(GetValue()) == text) return;
  if (numtext::TrimBlanks(text).empty()) {
    ValueSlot() = 0;
    return;
  }
  // A strict reading makes Parse raise, which skips the assignment and keeps the old value; a
  // lenient one gets 0 for text that is no date or time.
  TValueGuard<bool> raise(QEVRaiseDateError, strict);
  ValueSlot() = Parse(text);
}

// Zero is blanked by this edit's own option alone. The global one is switched off for Format,
// which would otherwise return empty text for 0 even when BlankWhenZero is off.
std::string TQEVBaseDateEdit::ShownText(TDateTime value) const {
  if (value == 0 && blankWhenZero_) return std::string();
  TValueGuard<bool> blank(QEVBlankWhenZero, false);
  return Format(value);
}

void TQEVBaseDateEdit::DisplayText() {
  ShowText(ShownText(GetValue()));
}

// Calls Format directly, so the edit's BlankWhenZero has no say in how a bound of 0 is written.
std::string TQEVBaseDateEdit::BoundText(std::uint8_t code) const {
  return Format(code == 1 ? GetBoundLower() : GetBoundUpper());
}

// ---- The date, time and date-time edits ------------------------------------------------

TQEVDateEdit::TQEVDateEdit(TComponent* owner) : TQEVBaseDateEdit(owner) {
  DisplayText();
}

TDateTime TQEVDateEdit::Parse(const std::string& text) const {
  return GetFormat().empty() ? Str2Date(text) : StrFormat2Date(text, GetFormat());
}

std::string TQEVDateEdit::Format(TDateTime value) const {
  return Date2FormatStr(value, GetFormat());
}

void TQEVTimeEdit::DescribeProperties(TPropertyTable& t) {
  // Must agree with the value the constructor sets, which differs from the base's default of true.
  t.Redeclare<bool>("BlankWhenZero").Default(false);
}

TQEVTimeEdit::TQEVTimeEdit(TComponent* owner) : TQEVBaseDateEdit(owner) {
  // Has to precede DisplayText: midnight is the value 0 and would otherwise show as empty text.
  SetDefaultBlankWhenZero(false);
  DisplayText();
}

TDateTime TQEVTimeEdit::Parse(const std::string& text) const {
  return Str2Time(text);
}

std::string TQEVTimeEdit::Format(TDateTime value) const {
  return Time2FormatStr(value, GetFormat());
}

TQEVDateTimeEdit::TQEVDateTimeEdit(TComponent* owner) : TQEVBaseDateEdit(owner) {
  DisplayText();
}

// The date part may hold blanks (a long format): the split is tried at each
// blank, the last first; without a time the text is a date.
TDateTime TQEVDateTimeEdit::Parse(const std::string& text) const {
  const std::string_view trimmed = numtext::TrimBlanks(text);
  for (std::size_t blank = trimmed.rfind(' '); blank != std::string_view::npos && blank > 0;
       blank = trimmed.rfind(' ', blank - 1)) {
    // Raising is forced on even for a lenient reading, because a failed split must throw to move
    // on to the previous blank rather than pass as 0. For "1/31/2024 2:30 PM" the last blank
    // leaves "PM" as the time, which fails; the next try takes "1/31/2024" and "2:30 PM".
    try {
      TValueGuard<bool> raise(QEVRaiseDateError, true);
      const TDateTime date = GetFormat().empty()
                                 ? Str2Date(trimmed.substr(0, blank))
                                 : StrFormat2Date(trimmed.substr(0, blank), GetFormat());
      return CombineDateTime(date, Str2Time(trimmed.substr(blank + 1)));
    } catch (const EConvertError&) {
    }
  }
  // Outside the guard the caller's QEVRaiseDateError applies again, so text that is no date raises
  // when strict and gives 0 otherwise.
  return GetFormat().empty() ? Str2Date(trimmed) : StrFormat2Date(trimmed, GetFormat());
}

// The Format property shapes only the date part, as in Parse; the time is written in the locale's
// long format.
std::string TQEVDateTimeEdit::Format(TDateTime value) const {
  return Date2FormatStr(value, GetFormat()) + " " + Time2Str(value);
}

}  // namespace lyrcore
