/*
 * Registers four calculator edits and builds their property tables. The constructors only pass the
 * owner on; what the classes do comes from the shared template, and their tables differ in the
 * DecimalPlaces default alone: 4 for the float edit, 2 for the money ones.
 */
#include "lyrcore/QEVCalcEdit.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER(TQEVCalcEdit);
VCL_REGISTER(TQEVCurrCalcEdit);
VCL_REGISTER(TQEVLongCurrCalcEdit);
VCL_REGISTER(TQEVCurrencyCalcEdit);

TQEVCalcEdit::TQEVCalcEdit(TComponent* owner) : TQEVValueCalcPanel(owner) {}

void TQEVCalcEdit::DescribeProperties(TPropertyTable& t) {
  DescribeCalcEdit(t, 4);
}

TQEVCurrCalcEdit::TQEVCurrCalcEdit(TComponent* owner) : TQEVValueCalcPanel(owner) {}

void TQEVCurrCalcEdit::DescribeProperties(TPropertyTable& t) {
  DescribeCalcEdit(t, 2);
}

TQEVLongCurrCalcEdit::TQEVLongCurrCalcEdit(TComponent* owner) : TQEVValueCalcPanel(owner) {}

void TQEVLongCurrCalcEdit::DescribeProperties(TPropertyTable& t) {
  DescribeCalcEdit(t, 2);
}

TQEVCurrencyCalcEdit::TQEVCurrencyCalcEdit(TComponent* owner) : TQEVValueCalcPanel(owner) {}

void TQEVCurrencyCalcEdit::DescribeProperties(TPropertyTable& t) {
  DescribeCalcEdit(t, 2);
}

}  // namespace lyrcore
