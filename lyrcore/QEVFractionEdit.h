// The non-data-aware fraction and complex-number edits.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVComplex.h"
#include "lyrcore/QEVFraction.h"
#include "lyrcore/QEVLYREdit.h"

namespace lyrcore {

// An exact mixed fraction, "1 1/2": Numerator and Denominator of the
// reduced improper fraction. The strict reading refuses text that is no
// fraction, a zero denominator and a value beyond 64 bits.
class TQEVFractionEdit : public TQEVLYRCustomEdit {
  VCL_CLASS(TQEVFractionEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVFractionEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  const TQEVMixedFraction& GetValue() const { return value_; }
  // Reduced first; EConvertError for a zero denominator.
  void SetValue(const TQEVMixedFraction& value);
  std::int64_t GetNumerator() const { return value_.Numerator; }
  void SetNumerator(std::int64_t value);
  std::int64_t GetDenominator() const { return value_.Denominator; }
  void SetDenominator(std::int64_t value);
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { StoreOption(blankWhenZero_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;

 protected:
  void RememberValue() override { saved_ = value_; }
  void RecallValue() override { value_ = saved_; }

 private:
  TQEVMixedFraction value_;
  bool blankWhenZero_ = false;
  TQEVMixedFraction saved_{};
};

// An Extended shown as its nearest fraction whose denominator has at most
// DecimalsFract digits (FractionDisplay fdFraction) or as a decimal with
// DecimalPlaces decimals (fdDecimal); it takes both forms as typed text.
class TQEVFractEdit : public TQEVValueEdit<Extended> {
  VCL_CLASS(TQEVFractEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVFractEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // EConvertError for infinity, NaN and values beyond 2^63 - 1.
  void SetValue(Extended value);
  TQEVFractionDisplay GetFractionDisplay() const { return display_; }
  void SetFractionDisplay(TQEVFractionDisplay value) { StoreOption(display_, value); }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(std::uint8_t value) { StoreOption(decimalPlaces_, value); }
  std::uint8_t GetDecimalsFract() const { return decimalsFract_; }
  void SetDecimalsFract(std::uint8_t value) { StoreOption(decimalsFract_, value); }
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { StoreOption(blankWhenZero_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override;

 private:
  std::string ValueText(Extended value) const;

  TQEVFractionDisplay display_ = fdFraction;
  std::uint8_t decimalPlaces_ = 4;
  std::uint8_t decimalsFract_ = 3;
  bool blankWhenZero_ = false;
};

// A complex number in one edit: "1.50 - 2.00i" (ComplexDisplay
// cxtRectangular) or "(abs,amp)" (cxtPolar), parts with DecimalPlaces
// decimals. The strict reading refuses text that is no complex number.
class TQEVComplexEdit : public TQEVLYRCustomEdit {
  VCL_CLASS(TQEVComplexEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVComplexEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  const TQEVComplex& GetValue() const { return value_; }
  void SetValue(const TQEVComplex& value);
  Extended GetReal() const { return value_.Real; }
  void SetReal(Extended value) { SetValue({value, value_.Imaginary}); }
  Extended GetImaginary() const { return value_.Imaginary; }
  void SetImaginary(Extended value) { SetValue({value_.Real, value}); }
  TQEVComplexType GetComplexDisplay() const { return display_; }
  void SetComplexDisplay(TQEVComplexType value) { StoreOption(display_, value); }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(std::uint8_t value) { StoreOption(decimalPlaces_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;

 protected:
  void RememberValue() override { saved_ = value_; }
  void RecallValue() override { value_ = saved_; }

 private:
  std::string ValueText() const;

  TQEVComplex value_;
  TQEVComplexType display_ = cxtRectangular;
  std::uint8_t decimalPlaces_ = 2;
  TQEVComplex saved_{};
};

}  // namespace lyrcore
