/*
 * Sets up the spin edits that hold a plain value: numbers, a year, a month and a day of the week.
 * Each constructor passes a layout to TQEVValueSpinPanel, which starts the value at the layout's
 * Min. DescribeProperties passes the same layout on for the property defaults, so both must keep
 * using one constant, or a declared default would differ from what a new control holds.
 */
#include "lyrcore/QEVSpinEdit.h"

#include "lyrcore/QEVDateTime.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER(TQEVPosSpinEdit);
VCL_REGISTER(TQEVIntSpinEdit);
VCL_REGISTER(TQEVFloatSpinEdit);
VCL_REGISTER(TQEVYearSpinEdit);
VCL_REGISTER(TQEVMonthSpinEdit);
VCL_REGISTER(TQEVDOWSpinEdit);

namespace {

// The panels are the inner edit and 16 pixels of buttons wide.
constexpr int kNumberPanelWidth = 87;
constexpr int kNamePanelWidth = 97;

// Without wrap a step past an end stops there: 95 plus a page step of 10 gives 100.
constexpr TQEVSpinLayout<std::int32_t> kIntegerLayout{
    .editWidth = 71, .min = 0, .max = 100, .step = 1, .pageStep = 10, .wrap = false};
constexpr TQEVSpinLayout<Extended> kFloatLayout{
    .editWidth = 71, .min = 0, .max = 100, .step = 1, .pageStep = 10, .wrap = false};
constexpr TQEVSpinLayout<std::int32_t> kYearLayout{
    .editWidth = 71, .min = 1, .max = 9999, .step = 1, .pageStep = 10, .wrap = false};
// Wrap jumps only from the end itself: a page step from 11 aims at 14 and stops at 12, and the
// next one goes to 1.
constexpr TQEVSpinLayout<std::int32_t> kMonthLayout{
    .editWidth = 81, .min = 1, .max = 12, .step = 1, .pageStep = 3, .wrap = true};
constexpr TQEVSpinLayout<std::int32_t> kDOWLayout{
    .editWidth = 81, .min = 1, .max = 7, .step = 1, .pageStep = 3, .wrap = true};

// DescribeSpinEdit calls its format part unconditionally, so controls without a format property
// pass this empty one.
void NoFormat(TPropertyTable&) {}

}  // namespace

TQEVPosSpinEdit::TQEVPosSpinEdit(TComponent* owner) : TQEVValueSpinPanel(owner, kIntegerLayout) {}

void TQEVPosSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kNumberPanelWidth, kIntegerLayout, NoFormat);
}

TQEVIntSpinEdit::TQEVIntSpinEdit(TComponent* owner) : TQEVValueSpinPanel(owner, kIntegerLayout) {}

void TQEVIntSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kNumberPanelWidth, kIntegerLayout, NoFormat);
}

TQEVFloatSpinEdit::TQEVFloatSpinEdit(TComponent* owner) : TQEVValueSpinPanel(owner, kFloatLayout) {}

void TQEVFloatSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kNumberPanelWidth, kFloatLayout, [](TPropertyTable& format) {
    format.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(4);
  });
}

TQEVYearSpinEdit::TQEVYearSpinEdit(TComponent* owner) : TQEVValueSpinPanel(owner, kYearLayout) {
  // Replaces the Min, year 1, that the base constructor has just put in.
  SetValue(ThisYear());
}

void TQEVYearSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kNumberPanelWidth, kYearLayout, NoFormat);
  // Must follow DescribeSpinEdit, which declares Value with Min as its default; a new control
  // holds the current year instead, so year 1 must not count as the default.
  t.Redeclare<std::int32_t>("Value").NoDefault();  // this year until set
}

TQEVMonthSpinEdit::TQEVMonthSpinEdit(TComponent* owner) : TQEVValueSpinPanel(owner, kMonthLayout) {}

void TQEVMonthSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kNamePanelWidth, kMonthLayout, [](TPropertyTable& format) {
    format.Enum("MonthFormat", &Self::GetMonthFormat, &Self::SetMonthFormat).Default(mfmNumber);
  });
}

TQEVDOWSpinEdit::TQEVDOWSpinEdit(TComponent* owner) : TQEVValueSpinPanel(owner, kDOWLayout) {}

void TQEVDOWSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kNamePanelWidth, kDOWLayout, [](TPropertyTable& format) {
    format.Enum("DOWFormat", &Self::GetDOWFormat, &Self::SetDOWFormat).Default(wfmNumber);
    format.Bool("ISO8601", &Self::GetISO8601, &Self::SetISO8601).Default(false);
  });
}

}  // namespace lyrcore
