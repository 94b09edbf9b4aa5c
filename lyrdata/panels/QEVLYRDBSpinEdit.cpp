/*
 * Builds the integer and float spin edits. Their constructors hand the starting range, steps and
 * inner edit width to the shared spin panel, and the property tables publish these together with
 * settings that pass through to the inner edit, which also holds the value. After loading, an
 * integer edit without a field has its value brought into range.
 */
#include "lyrdata/panels/QEVLYRDBSpinEdit.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVDBBaseSpinEdit);
VCL_REGISTER(TQEVDBIntSpinEdit);
VCL_REGISTER(TQEVDBFloatSpinEdit);

// ---- TQEVDBBaseSpinEdit ----

TQEVDBBaseSpinEdit::TQEVDBBaseSpinEdit(TComponent* owner)
    : TQEVNumericSpinPanel(
          owner,
          {.editWidth = 71, .min = 0, .max = 100, .step = 1, .pageStep = 10, .wrap = false}) {}

// The defaults for Min, Max, Step and PageStep repeat the constructor's 0, 100, 1 and 10. Change
// both together: a setting equal to its default is not stored, so a differing constructor value
// would replace it on loading.
void TQEVDBBaseSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinPanel(t, 87);
  DescribeLook(t);
  DescribeData(t);
  DescribeStepping(t);
  t.Int("Max", &Self::GetMax, &Self::SetMax).Default(100);
  t.Int("MaxLength", &Self::GetMaxLength, &Self::SetMaxLength).NoDefault();
  t.Int("Min", &Self::GetMin, &Self::SetMin).Default(0);
  DescribeNullStr(t);
  t.Int("PageStep", &Self::GetPageStep, &Self::SetPageStep).Default(10);
  t.Int("Step", &Self::GetStep, &Self::SetStep).Default(1);
  DescribeSwitches(t);
  t.Bool("ZeroPad", &Self::GetZeroPad, &Self::SetZeroPad).Default(false);
  DescribeEvents(t);
}

void TQEVDBBaseSpinEdit::Loaded() {
  TQEVNumericSpinPanel::Loaded();
  // GetValue is called for its side effect, writing the clamped value back: 150 with Max 100
  // becomes 100. A bound edit is skipped, so opening a form does not alter the field's data.
  if (!Field()) GetValue();
}

// ---- TQEVDBIntSpinEdit ----

void TQEVDBIntSpinEdit::DescribeProperties(TPropertyTable& t) {
  // Reads through HeldValue, so saving a form never writes a clamp into the edit. Null reads as 0
  // clamped, which gives 5 when Min is 5.
  t.Int("Value", &Self::GetValueProp, &Self::SetValueProp);
  t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg).Default(clWindowText);
  t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos).Default(clWindowText);
  t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators,
         &Self::SetShowThousandSeparators)
      .Default(false);
}

// ---- TQEVDBFloatSpinEdit ----

TQEVDBFloatSpinEdit::TQEVDBFloatSpinEdit(TComponent* owner)
    : TQEVNumericSpinPanel(owner, {.editWidth = 71,
                                   .min = 0.0L,
                                   .max = 100.0L,
                                   .step = 1.0L,
                                   .pageStep = 10.0L,
                                   .wrap = false}) {}

void TQEVDBFloatSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinPanel(t, 87);
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
  DescribeLook(t);
  t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg).Default(clWindowText);
  t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos).Default(clWindowText);
  DescribeData(t);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(4);
  DescribeStepping(t);
  // Unlike the integer edit's range and steps, these four declare no default, so a Max still at
  // the constructor's 100 is stored too.
  t.Float("Max", &Self::GetMax, &Self::SetMax).NoDefault();
  t.Int("MaxLength", &Self::GetMaxLength, &Self::SetMaxLength).NoDefault();
  t.Float("Min", &Self::GetMin, &Self::SetMin).NoDefault();
  DescribeNullStr(t);
  t.Float("PageStep", &Self::GetPageStep, &Self::SetPageStep).NoDefault();
  t.Float("Step", &Self::GetStep, &Self::SetStep).NoDefault();
  t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators,
         &Self::SetShowThousandSeparators)
      .Default(false);
  DescribeSwitches(t);
  t.Bool("ZeroPad", &Self::GetZeroPad, &Self::SetZeroPad).Default(false);
  DescribeEvents(t);
}

}  // namespace lyrdata
