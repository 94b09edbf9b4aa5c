// The calculator edit: a float edit with a calculator button.
#pragma once

#include "lyrdata/numeric/QEVLYRDbNumEdit.h"
#include "lyrdata/panels/QEVLYRCalcPanel.h"

namespace lyrdata {

class TQEVDBCalcEdit : public TQEVCalcPanel<TQEVDbFloatEdit> {
  VCL_CLASS(TQEVDBCalcEdit, lyrcore::TQEVCustomPanel)

 public:
  explicit TQEVDBCalcEdit(vcl::TComponent* owner) : TQEVCalcPanel<TQEVDbFloatEdit>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);

  bool GetZeroPad() const { return InnerEdit()->GetZeroPad(); }
  void SetZeroPad(bool value) { InnerEdit()->SetZeroPad(value); }
};

}  // namespace lyrdata
