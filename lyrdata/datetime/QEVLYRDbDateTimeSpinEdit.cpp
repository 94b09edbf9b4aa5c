/*
 * Steps a year, a month or a weekday through an integer field. The year edit widens two-digit
 * years: typed text, SetYear and a changed widening setting go through AdjustYear before the value
 * is stored. The month and weekday edits give the spin panel a fixed wrapping range and pass names
 * and formats on to their inner edits.
 */
#include "lyrdata/datetime/QEVLYRDbDateTimeSpinEdit.h"

#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVGlobals.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER(TQEVDBYearSpinEdit);
VCL_REGISTER(TQEVDBMonthSpinEdit);
VCL_REGISTER(TQEVDBDOWSpinEdit);

// ---- TQEVDBYearSpinEdit ----

TQEVDBYearSpinEdit::TQEVDBYearSpinEdit(TComponent* owner)
    : TQEVDBBaseSpinEdit(owner),
      yearCutoff_(lyrcore::QEV2DigitCutOff),
      yearDigitType_(lyrcore::QEV2DigitYr) {
  SetMax(2100);
  SetMin(1900);
  // Set after the range, so the current year is held against 1900..2100.
  SetValue(lyrcore::ThisYear());
}

void TQEVDBYearSpinEdit::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<std::int32_t>("Max").Default(2100);
  t.Redeclare<std::int32_t>("Min").Default(1900);
  t.Int("Year", &Self::GetYearProp, &Self::SetYear).Default(1999);
  t.Int("YearCutoff", &Self::GetYearCutoff, &Self::SetYearCutoff).NoDefault();
  t.Enum("YearDigitType", &Self::GetYearDigitType, &Self::SetYearDigitType).NoDefault();
}

std::int32_t TQEVDBYearSpinEdit::AdjustYear(std::int32_t y) const {
  // Also keeps negative numbers from the unsigned cast below, where -1 would turn into 65535.
  if (y < 0 || y >= 100) return y;
  return lyrcore::QEVWidenYear(static_cast<std::uint16_t>(y), yearDigitType_, yearCutoff_);
}

void TQEVDBYearSpinEdit::SetYear(std::uint16_t y) {
  // Compares y as given, so 25 against a held 2025 still goes through AdjustYear.
  if (GetValue() != y) SetValue(AdjustYear(y));
}

void TQEVDBYearSpinEdit::Today() {
  SetYear(lyrcore::ThisYear());
}

void TQEVDBYearSpinEdit::SetYearCutoff(std::uint16_t value) {
  if (yearCutoff_ == value) return;
  yearCutoff_ = value;
  Rewiden();
}

void TQEVDBYearSpinEdit::SetYearDigitType(lyrcore::TQEV2DigitYr value) {
  if (yearDigitType_ == value) return;
  yearDigitType_ = value;
  Rewiden();
}

// Not while loading (the range may not be read yet) nor on a null edit,
// which stays null.
void TQEVDBYearSpinEdit::Rewiden() {
  if (Loading() || IsNull()) return;
  // A held 45 is widened by the new rule; a held 1945 comes back unchanged, so a new cutoff does
  // not move it to another century.
  SetValue(AdjustYear(GetValue()));
}

// A year the user typed is widened, then clamped into the range.
void TQEVDBYearSpinEdit::EditExit(TObject* sender) {
  if (UserTyped() && !IsNull()) {
    // The inner text is read before GetValue clamps it: with the default range a typed 25 would
    // otherwise end as 1900 and lose its digits.
    const std::int64_t typed = InnerEdit()->GetInt64Value();
    if (typed >= 0 && typed < 100)
      InnerEdit()->SetIntValue(AdjustYear(static_cast<std::int32_t>(typed)));
    GetValue();
  }
  TQEVDBBaseSpinEdit::EditExit(sender);
}

// ---- TQEVDBMonthSpinEdit ----

TQEVDBMonthSpinEdit::TQEVDBMonthSpinEdit(TComponent* owner)
    : TQEVSpinPanel<TQEVDbMonthEdit, std::int32_t>(
          owner, {.editWidth = 81, .min = 1, .max = 12, .step = 1, .pageStep = 3, .wrap = true}) {
  // The format lives in the inner edit, so the base must have been constructed first.
  SetMonthFormat(lyrcore::mfmShort);
}

void TQEVDBMonthSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeFixedRange(t, 97, 3, [](TPropertyTable& format) {
    format.Enum("MonthFormat", &Self::GetMonthFormat, &Self::SetMonthFormat)
        .Default(lyrcore::mfmShort);
  });
}

// ---- TQEVDBDOWSpinEdit ----

TQEVDBDOWSpinEdit::TQEVDBDOWSpinEdit(TComponent* owner)
    : TQEVSpinPanel<TQEVDbDOWEdit, std::int32_t>(
          owner, {.editWidth = 81, .min = 1, .max = 7, .step = 1, .pageStep = 3, .wrap = true}) {
  SetDOWFormat(lyrcore::wfmShort);
}

void TQEVDBDOWSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeFixedRange(t, 97, 3, [](TPropertyTable& format) {
    format.Enum("DOWFormat", &Self::GetDOWFormat, &Self::SetDOWFormat).Default(lyrcore::wfmShort);
    format.Bool("ISO8601", &Self::GetISO8601, &Self::SetISO8601).Default(false);
  });
}

}  // namespace lyrdata
