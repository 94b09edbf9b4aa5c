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

constexpr int kEditWidth = 71;
constexpr int kPanelWidth = 87;  // the edit and the buttons

void NoFormat(TPropertyTable&) {}

}  // namespace

TQEVPosSpinEdit::TQEVPosSpinEdit(TComponent* owner)
    : TQEVValueSpinPanel(owner, {.editWidth = kEditWidth,
                                 .min = 0,
                                 .max = 100,
                                 .step = 1,
                                 .pageStep = 10,
                                 .wrap = false}) {}

void TQEVPosSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kPanelWidth, 0, 100, 10, false, NoFormat);
}

TQEVIntSpinEdit::TQEVIntSpinEdit(TComponent* owner)
    : TQEVValueSpinPanel(owner, {.editWidth = kEditWidth,
                                 .min = 0,
                                 .max = 100,
                                 .step = 1,
                                 .pageStep = 10,
                                 .wrap = false}) {}

void TQEVIntSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kPanelWidth, 0, 100, 10, false, NoFormat);
}

TQEVFloatSpinEdit::TQEVFloatSpinEdit(TComponent* owner)
    : TQEVValueSpinPanel(owner, {.editWidth = kEditWidth,
                                 .min = 0.0L,
                                 .max = 100.0L,
                                 .step = 1.0L,
                                 .pageStep = 10.0L,
                                 .wrap = false}) {}

void TQEVFloatSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kPanelWidth, 0.0L, 100.0L, 10.0L, false, [](TPropertyTable& format) {
    format.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(4);
  });
}

TQEVYearSpinEdit::TQEVYearSpinEdit(TComponent* owner)
    : TQEVValueSpinPanel(owner, {.editWidth = kEditWidth,
                                 .min = 1,
                                 .max = 9999,
                                 .step = 1,
                                 .pageStep = 10,
                                 .wrap = false}) {
  SetValue(ThisYear());
}

void TQEVYearSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, kPanelWidth, 1, 9999, 10, false, NoFormat);
  t.Redeclare<std::int32_t>("Value").NoDefault();  // this year until set
}

TQEVMonthSpinEdit::TQEVMonthSpinEdit(TComponent* owner)
    : TQEVValueSpinPanel(
          owner, {.editWidth = 81, .min = 1, .max = 12, .step = 1, .pageStep = 3, .wrap = true}) {}

void TQEVMonthSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, 97, 1, 12, 3, true, [](TPropertyTable& format) {
    format.Enum("MonthFormat", &Self::GetMonthFormat, &Self::SetMonthFormat).Default(mfmNumber);
  });
}

TQEVDOWSpinEdit::TQEVDOWSpinEdit(TComponent* owner)
    : TQEVValueSpinPanel(
          owner, {.editWidth = 81, .min = 1, .max = 7, .step = 1, .pageStep = 3, .wrap = true}) {}

void TQEVDOWSpinEdit::DescribeProperties(TPropertyTable& t) {
  DescribeSpinEdit(t, 97, 1, 7, 3, true, [](TPropertyTable& format) {
    format.Enum("DOWFormat", &Self::GetDOWFormat, &Self::SetDOWFormat).Default(wfmNumber);
    format.Bool("ISO8601", &Self::GetISO8601, &Self::SetISO8601).Default(false);
  });
}

}  // namespace lyrcore
