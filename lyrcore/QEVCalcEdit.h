// The non-data-aware calculator edits: a float or money inner edit with a
// button (or Alt+Down) that pops up the calculator on its value
// (lyrcore/QEVCalcPanel.h).
#pragma once

#include <utility>

#include "lyrcore/QEVCalcPanel.h"
#include "lyrcore/QEVCurrEdit.h"
#include "lyrcore/QEVNumEdit.h"

namespace lyrcore {

// A calculator edit whose Value is the inner edit's own value (an Extended
// or a money amount); the calculator works on it as an Extended.
template <class TEdit>
class TQEVValueCalcPanel : public TQEVCalcPanel<TEdit> {
  using Base = TQEVCalcPanel<TEdit>;

 public:
  using Self = TQEVValueCalcPanel;
  using TValue = decltype(std::declval<const TEdit&>().GetValue());

  TValue GetValueProp() const { return this->InnerEdit()->GetValue(); }
  void SetValueProp(TValue value) { this->InnerEdit()->SetValue(value); }

 protected:
  explicit TQEVValueCalcPanel(vcl::TComponent* owner) : Base(owner) {}

  static void DescribeCalcEdit(vcl::TPropertyTable& t, std::uint8_t decimals) {
    Base::DescribeCalcPanel(t);
    Base::DescribeBlanks(t);
    Base::DescribeCalc(t);
    Base::DescribeColours(t);
    Base::DescribeFontColours(t);
    t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(decimals);
    Base::DescribeButtonAndLength(t);
    Base::DescribeReadOnly(t);
    Base::DescribeThousands(t);
    Base::DescribeTabStop(t);
    t.Property("Value", &Self::GetValueProp, &Self::SetValueProp).Default(TValue{});
    Base::DescribeVersion(t);
    Base::DescribeEvents(t);
  }
};

class TQEVCalcEdit : public TQEVValueCalcPanel<TQEVFloatEdit> {
  VCL_CLASS(TQEVCalcEdit, TQEVCustomPanel)

 public:
  explicit TQEVCalcEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVCurrCalcEdit : public TQEVValueCalcPanel<TQEVCurrEdit> {
  VCL_CLASS(TQEVCurrCalcEdit, TQEVCustomPanel)

 public:
  explicit TQEVCurrCalcEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVLongCurrCalcEdit : public TQEVValueCalcPanel<TQEVLongCurrEdit> {
  VCL_CLASS(TQEVLongCurrCalcEdit, TQEVCustomPanel)

 public:
  explicit TQEVLongCurrCalcEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVCurrencyCalcEdit : public TQEVValueCalcPanel<TQEVCurrencyEdit> {
  VCL_CLASS(TQEVCurrencyCalcEdit, TQEVCustomPanel)

 public:
  explicit TQEVCurrencyCalcEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

}  // namespace lyrcore
