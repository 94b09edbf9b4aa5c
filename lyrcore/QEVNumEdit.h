// The non-data-aware numeric edits: integer, float, percent, scientific,
// IP-address and hexadecimal values (lyrcore/README.md, "Edits").
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVLYREdit.h"

namespace lyrcore {

// The display options shared by the number edits. The strict reading at
// exit refuses a text that is not one number of the edit's kind
// (EConvertError); while typing the text reads as far as it is a number.
class TQEVBaseNumericEdit : public TQEVLYRCustomEdit {
  VCL_CLASS(TQEVBaseNumericEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVBaseNumericEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { StoreOption(blankWhenZero_, value); }
  bool GetShowPosSign() const { return showPosSign_; }
  void SetShowPosSign(bool value) { StoreOption(showPosSign_, value); }
  bool GetShowThousandSeparators() const { return showThousandSeparators_; }
  void SetThousandSeparators(bool value) { StoreOption(showThousandSeparators_, value); }

 protected:
  // The formatter's text under the edit's blank-zero and plus-sign switches.
  template <typename Format>
  std::string NumberText(Format format) const;
  // EConvertError unless text (blanks around allowed) is one number: a
  // sign, digits with thousand separators, and as allowed a decimal part, an
  // exponent and a trailing %. An empty text is zero.
  void CheckNumberText(const std::string& text, bool decimals, bool exponent, bool percent) const;

 private:
  bool blankWhenZero_ = false;
  bool showPosSign_ = false;
  bool showThousandSeparators_ = false;
};

// A non-negative 64-bit integer; the bounds are inclusive.
class TQEVPosEdit : public TQEVValueEdit<std::int64_t, TQEVBaseNumericEdit> {
  VCL_CLASS(TQEVPosEdit, TQEVBaseNumericEdit)

 public:
  explicit TQEVPosEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // A negative value gives 0 here, not in TQEVIntEdit.
  void SetValue(std::int64_t value);

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override;

 protected:
  virtual bool AcceptsNegative() const { return false; }
};

// Any 64-bit integer.
class TQEVIntEdit : public TQEVPosEdit {
  VCL_CLASS(TQEVIntEdit, TQEVPosEdit)

 public:
  explicit TQEVIntEdit(vcl::TComponent* owner);

 protected:
  bool AcceptsNegative() const override { return true; }
};

// A non-negative Extended shown with DecimalPlaces decimals.
class TQEVPosFloatEdit : public TQEVValueEdit<Extended, TQEVBaseNumericEdit> {
  VCL_CLASS(TQEVPosFloatEdit, TQEVBaseNumericEdit)

 public:
  explicit TQEVPosFloatEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // NaN raises EConvertError; a negative value gives 0 here, not in
  // TQEVFloatEdit.
  void SetValue(Extended value);
  // The value as the spin and calculator panels read and write it.
  Extended GetFloatValue() const { return GetValue(); }
  void SetFloatValue(Extended value) { SetValue(value); }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimals(std::uint8_t value) { StoreOption(decimalPlaces_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override;

 protected:
  virtual bool AcceptsNegative() const { return false; }
  // The text of a value as this edit shows it.
  virtual std::string ValueText(Extended value) const;

 private:
  std::uint8_t decimalPlaces_ = 4;
};

// Any Extended.
class TQEVFloatEdit : public TQEVPosFloatEdit {
  VCL_CLASS(TQEVFloatEdit, TQEVPosFloatEdit)

 public:
  explicit TQEVFloatEdit(vcl::TComponent* owner);

 protected:
  bool AcceptsNegative() const override { return true; }
};

// A percentage. With Scaled the value is the fraction (0.125 shows as
// 12.50); ShowPercent adds the % sign.
class TQEVPercentEdit : public TQEVPosFloatEdit {
  VCL_CLASS(TQEVPercentEdit, TQEVPosFloatEdit)

 public:
  explicit TQEVPercentEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  bool GetScaled() const { return scaled_; }
  void SetScaled(bool value) { StoreOption(scaled_, value); }
  bool GetShowPercent() const { return showPercent_; }
  void SetShowPercent(bool value) { StoreOption(showPercent_, value); }

  void Convert2Value(bool strict) override;

 protected:
  bool AcceptsNegative() const override { return true; }
  std::string ValueText(Extended value) const override;

 private:
  bool scaled_ = true;
  bool showPercent_ = false;
};

// An Extended in scientific notation, "1.2346E+03".
class TQEVSciFloatEdit : public TQEVPosFloatEdit {
  VCL_CLASS(TQEVSciFloatEdit, TQEVPosFloatEdit)

 public:
  explicit TQEVSciFloatEdit(vcl::TComponent* owner);

  void Convert2Value(bool strict) override;

 protected:
  bool AcceptsNegative() const override { return true; }
  std::string ValueText(Extended value) const override;
};

// An IPv4 address as its 32-bit value, shown dotted; the bounds are
// unsigned.
class TQEVIPEdit : public TQEVValueEdit<std::uint32_t> {
  VCL_CLASS(TQEVIPEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVIPEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // The dotted text of the value.
  std::string GetIPAddress() const;
  // Raises EConvertError for a text that is no address.
  void SetIPAddress(const std::string& value);
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { StoreOption(blankWhenZero_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override;

 private:
  bool blankWhenZero_ = false;
};

// An unsigned 32-bit value in hexadecimal, zero-filled to Digits digits.
class TQEVHexEdit : public TQEVValueEdit<std::uint32_t> {
  VCL_CLASS(TQEVHexEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVHexEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint8_t GetDigits() const { return digits_; }
  void SetDigits(std::uint8_t value) { StoreOption(digits_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override;

 private:
  std::uint8_t digits_ = 0;
};

}  // namespace lyrcore
