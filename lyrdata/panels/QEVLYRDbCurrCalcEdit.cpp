/*
 * Registers the two currency calculator edits, which differ in their inner edit and share one
 * property list through DescribeCurrencyCalc.
 */
#include "lyrdata/panels/QEVLYRDbCurrCalcEdit.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER(TQEVDbCurrCalcEdit);
VCL_REGISTER(TQEVDbCurrencyCalcEdit);

TQEVDbCurrCalcEdit::TQEVDbCurrCalcEdit(TComponent* owner) : TQEVCurrCalcPanel(owner) {}

void TQEVDbCurrCalcEdit::DescribeProperties(TPropertyTable& t) {
  DescribeCalcPanel(t);
  DescribeCurrencyCalc(t);
}

TQEVDbCurrencyCalcEdit::TQEVDbCurrencyCalcEdit(TComponent* owner) : TQEVCurrCalcPanel(owner) {}

void TQEVDbCurrencyCalcEdit::DescribeProperties(TPropertyTable& t) {
  DescribeCalcPanel(t);
  // Only this edit publishes FullAccuracy and UseFloat; they come before the shared list to keep
  // the property order.
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
  t.Bool("UseFloat", &Self::GetUseFloat, &Self::SetUseFloat).Default(false);
  DescribeCurrencyCalc(t);
}

}  // namespace lyrdata
