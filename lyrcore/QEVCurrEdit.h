// The non-data-aware money edits over the three money types: TQEVCurrEdit
// (TQEVCurrency), TQEVLongCurrEdit (TQEVLongCurrency) and TQEVCurrencyEdit
// (Currency).
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVLYREdit.h"
#include "lyrcore/QEVMoney.h"
#include "lyrcore/QEVNumbers.h"

namespace lyrcore {

// Shows the amount as money text (Currency2EStr under the locale's currency
// settings) with DecimalPlaces decimals, at most MaxDecimals. Typing reads
// the text leniently; the strict reading at exit (TryStr2Currency and its
// kin) refuses a text that is not one amount of the type with
// EConvertError; an empty text is 0.
class TQEVBaseCurrEdit : public TQEVLYRCustomEdit {
  VCL_CLASS(TQEVBaseCurrEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVBaseCurrEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { StoreOption(blankWhenZero_, value); }
  bool GetShowThousandSeparators() const { return showThousandSeparators_; }
  void SetThousandSeparators(bool value) { StoreOption(showThousandSeparators_, value); }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  // Beyond MaxDecimals gives MaxDecimals.
  void SetDecimals(std::uint8_t value);
  virtual std::uint8_t MaxDecimals() const = 0;

 protected:
  // The money text of an amount under the edit's settings.
  template <typename C>
  std::string AmountText(C amount) const;

 private:
  bool blankWhenZero_ = false;
  bool showThousandSeparators_ = false;
  std::uint8_t decimalPlaces_ = 2;
};

// The edit over one money type C.
template <typename C>
class TQEVMoneyEdit : public TQEVValueEdit<C, TQEVBaseCurrEdit> {
  using Base = TQEVValueEdit<C, TQEVBaseCurrEdit>;

 public:
  explicit TQEVMoneyEdit(vcl::TComponent* owner) : Base(owner) {}

  // The amount as the calculator panels read and write it.
  Extended GetFloatValue() const { return Currency2Float(this->GetValue()); }
  void SetFloatValue(Extended amount);

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override {
    return this->AmountText(code == 1 ? this->GetBoundLower() : this->GetBoundUpper());
  }
  std::uint8_t MaxDecimals() const override;

 protected:
  template <typename Self>
  static void DescribeMoney(vcl::TPropertyTable& t) {
    t.Property("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(C{});
    t.Property("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(C{});
    t.Property("Value", &Self::GetValue, &Self::SetValue).Default(C{});
  }
};

class TQEVCurrEdit : public TQEVMoneyEdit<TQEVCurrency> {
  VCL_CLASS(TQEVCurrEdit, TQEVMoneyEdit<TQEVCurrency>)

 public:
  explicit TQEVCurrEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVLongCurrEdit : public TQEVMoneyEdit<TQEVLongCurrency> {
  VCL_CLASS(TQEVLongCurrEdit, TQEVMoneyEdit<TQEVLongCurrency>)

 public:
  explicit TQEVLongCurrEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVCurrencyEdit : public TQEVMoneyEdit<Currency> {
  VCL_CLASS(TQEVCurrencyEdit, TQEVMoneyEdit<Currency>)

 public:
  explicit TQEVCurrencyEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

}  // namespace lyrcore
