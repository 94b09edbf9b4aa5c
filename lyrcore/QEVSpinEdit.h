// The non-data-aware spin and calculator edits: panels holding a typed
// edit and their buttons.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVTypes.h"

namespace lyrcore {

// The value a panel holds until its inner edit and buttons are in place.
template <typename T>
class TQEVValuePanel : public TQEVCustomPanel {
 public:
  explicit TQEVValuePanel(vcl::TComponent* owner) : TQEVCustomPanel(owner) {}
  T GetValue() const { return value_; }
  void SetValue(T value) { value_ = value; }
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

 protected:
  template <typename Self>
  static void DescribeValue(vcl::TPropertyTable& t) {
    t.Property("Value", &Self::GetValue, &Self::SetValue).Default(T{});
    t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
  }

 private:
  T value_{};
};

class TQEVPosSpinEdit : public TQEVValuePanel<std::int64_t> {
  VCL_CLASS(TQEVPosSpinEdit, TQEVValuePanel<std::int64_t>)

 public:
  explicit TQEVPosSpinEdit(vcl::TComponent* owner) : TQEVValuePanel<std::int64_t>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVIntSpinEdit : public TQEVValuePanel<std::int64_t> {
  VCL_CLASS(TQEVIntSpinEdit, TQEVValuePanel<std::int64_t>)

 public:
  explicit TQEVIntSpinEdit(vcl::TComponent* owner) : TQEVValuePanel<std::int64_t>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVFloatSpinEdit : public TQEVValuePanel<Extended> {
  VCL_CLASS(TQEVFloatSpinEdit, TQEVValuePanel<Extended>)

 public:
  explicit TQEVFloatSpinEdit(vcl::TComponent* owner) : TQEVValuePanel<Extended>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVYearSpinEdit : public TQEVValuePanel<std::uint16_t> {
  VCL_CLASS(TQEVYearSpinEdit, TQEVValuePanel<std::uint16_t>)

 public:
  explicit TQEVYearSpinEdit(vcl::TComponent* owner) : TQEVValuePanel<std::uint16_t>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVMonthSpinEdit : public TQEVValuePanel<std::uint16_t> {
  VCL_CLASS(TQEVMonthSpinEdit, TQEVValuePanel<std::uint16_t>)

 public:
  explicit TQEVMonthSpinEdit(vcl::TComponent* owner) : TQEVValuePanel<std::uint16_t>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVDOWSpinEdit : public TQEVValuePanel<std::uint8_t> {
  VCL_CLASS(TQEVDOWSpinEdit, TQEVValuePanel<std::uint8_t>)

 public:
  explicit TQEVDOWSpinEdit(vcl::TComponent* owner) : TQEVValuePanel<std::uint8_t>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVCalcEdit : public TQEVValuePanel<Extended> {
  VCL_CLASS(TQEVCalcEdit, TQEVValuePanel<Extended>)

 public:
  explicit TQEVCalcEdit(vcl::TComponent* owner) : TQEVValuePanel<Extended>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVCurrCalcEdit : public TQEVValuePanel<TQEVCurrency> {
  VCL_CLASS(TQEVCurrCalcEdit, TQEVValuePanel<TQEVCurrency>)

 public:
  explicit TQEVCurrCalcEdit(vcl::TComponent* owner) : TQEVValuePanel<TQEVCurrency>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVLongCurrCalcEdit : public TQEVValuePanel<TQEVLongCurrency> {
  VCL_CLASS(TQEVLongCurrCalcEdit, TQEVValuePanel<TQEVLongCurrency>)

 public:
  explicit TQEVLongCurrCalcEdit(vcl::TComponent* owner) : TQEVValuePanel<TQEVLongCurrency>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVCurrencyCalcEdit : public TQEVValuePanel<Currency> {
  VCL_CLASS(TQEVCurrencyCalcEdit, TQEVValuePanel<Currency>)

 public:
  explicit TQEVCurrencyCalcEdit(vcl::TComponent* owner) : TQEVValuePanel<Currency>(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);
};

}  // namespace lyrcore
