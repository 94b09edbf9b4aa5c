#include "lyrcore/QEVSpinEdit.h"

namespace lyrcore {

VCL_REGISTER(TQEVPosSpinEdit);
VCL_REGISTER(TQEVIntSpinEdit);
VCL_REGISTER(TQEVFloatSpinEdit);
VCL_REGISTER(TQEVYearSpinEdit);
VCL_REGISTER(TQEVMonthSpinEdit);
VCL_REGISTER(TQEVDOWSpinEdit);
VCL_REGISTER(TQEVCalcEdit);
VCL_REGISTER(TQEVCurrCalcEdit);
VCL_REGISTER(TQEVLongCurrCalcEdit);
VCL_REGISTER(TQEVCurrencyCalcEdit);

void TQEVPosSpinEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVIntSpinEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVFloatSpinEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVYearSpinEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVMonthSpinEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVDOWSpinEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVCalcEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVCurrCalcEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVLongCurrCalcEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}
void TQEVCurrencyCalcEdit::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeValue<Self>(t);
}

}  // namespace lyrcore
