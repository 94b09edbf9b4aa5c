// The numeric edits: the numeric base with its sign keys and display
// options, the integer edits, the float, percent and scientific edits, and
// the IP-address and hexadecimal edits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lyrcore/QEVTypes.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"

namespace lyrdata {

using lyrcore::Extended;

// The base of the integer, float and percent edits: a 64-bit integer value
// and an Extended value side by side, the sign keys (+ and - set or flip the
// sign of the whole value instead of being typed), the guard against a second
// decimal separator, and the shared display options.
class TQEVDbBaseNumericEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbBaseNumericEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbBaseNumericEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  virtual Extended GetFloatValue();
  virtual void SetFloatValue(Extended value);

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimals(std::uint8_t value);
  bool GetShowPosSign() const { return showPosSign_; }
  void SetShowPosSign(bool value);
  bool GetShowThousandSeparators() const { return showThousandSeparators_; }
  void SetThousandSeparators(bool value);
  bool GetUseSignToggling() const { return useSignToggling_; }
  void SetSignToggling(bool value) { useSignToggling_ = value; }
  bool GetZeroPad() const { return zeroPad_; }
  void SetZeroPad(bool value);

  // Run-time views of the integer value.
  std::int32_t GetIntValue() const { return static_cast<std::int32_t>(intValue_); }
  void SetIntValue(std::int32_t value) { SetInt64Value(value); }
  std::uint32_t GetLWordValue() const { return static_cast<std::uint32_t>(intValue_); }
  void SetLWordValue(std::uint32_t value) { SetInt64Value(value); }
  std::int64_t GetInt64Value() const { return intValue_; }
  void SetInt64Value(std::int64_t value);

 protected:
  void KeyPress(char32_t& key) override;

  // The held values, for the descendants' conversions.
  std::int64_t& IntValueSlot() { return intValue_; }
  Extended& FloatValueSlot() { return floatValue_; }
  Extended FloatValueSlot() const { return floatValue_; }
  // The formatter's text under the edit's own blank-zero and plus-sign
  // switches, zero-filled to MaxLength when ZeroPad.
  std::string NumberText(const std::function<std::string()>& format) const;
  // Shows a value text and colours the font by the value's sign.
  void ShowNumber(const std::string& text, bool negative);

 private:
  std::string ZeroFilled(std::string text) const;
  // Enters edit mode for a key that changes the value; false when the
  // window refuses changes (read-only control, field or dataset).
  bool BeginKeyChange();
  void SignKey(char32_t& key);
  void DecimalSeparatorKey(char32_t& key);
  // Clears the null state and the text, or deletes the selection.
  void MakeRoomForKey();

  bool blankWhenZero_ = false;
  std::uint8_t decimalPlaces_ = 4;
  Extended floatValue_ = 0;
  std::int64_t intValue_ = 0;
  bool showPosSign_ = false;
  bool showThousandSeparators_ = false;
  bool useSignToggling_ = true;
  bool zeroPad_ = false;
};

// Non-negative integers: the minus key is refused. A negative value loaded
// from the field still shows with its sign.
class TQEVDbPosEdit : public TQEVDbBaseNumericEdit {
  VCL_CLASS(TQEVDbPosEdit, TQEVDbBaseNumericEdit)

 public:
  explicit TQEVDbPosEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;

  std::int32_t GetBoundLower() const { return boundLower_; }
  void SetBoundLower(std::int32_t value) { boundLower_ = value; }
  std::int32_t GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(std::int32_t value) { boundUpper_ = value; }

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  // Writes all 64 bits; a field too small for the value refuses it.
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  std::int32_t boundLower_ = 0;
  std::int32_t boundUpper_ = 0;
};

// Signed integers.
class TQEVDbIntEdit : public TQEVDbPosEdit {
  VCL_CLASS(TQEVDbIntEdit, TQEVDbPosEdit)

 public:
  explicit TQEVDbIntEdit(vcl::TComponent* owner);
};

// Non-negative decimal numbers with a fixed number of decimals, optionally
// in a scaled unit: the field holds the shown value times Scale.
class TQEVDbPosFloatEdit : public TQEVDbBaseNumericEdit {
  VCL_CLASS(TQEVDbPosFloatEdit, TQEVDbBaseNumericEdit)

 public:
  explicit TQEVDbPosFloatEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;

  Extended GetBoundLower() const { return boundLower_; }
  void SetBoundLower(Extended value) { boundLower_ = value; }
  Extended GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(Extended value) { boundUpper_ = value; }
  bool GetFullAccuracy() const { return fullAccuracy_; }
  void SetFullAccuracy(bool value);
  Extended GetScale() const { return scale_; }
  void SetScale(Extended value);

  // The value in shown units (the field's value / Scale).
  Extended GetScaledFloat() const;
  void SetScaledFloat(Extended value);
  // SetScaledFloat without the redisplay.
  void SetScaledFloat2(Extended value);

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  std::string ValueText() const;

  Extended boundLower_ = 0;
  Extended boundUpper_ = 0;
  bool fullAccuracy_ = false;
  Extended scale_ = 1;
};

// Signed decimal numbers.
class TQEVDbFloatEdit : public TQEVDbPosFloatEdit {
  VCL_CLASS(TQEVDbFloatEdit, TQEVDbPosFloatEdit)

 public:
  explicit TQEVDbFloatEdit(vcl::TComponent* owner);
};

// Percentages: scaled, the field holds a fraction (0.125) and the edit the
// percentage (12.50); unscaled, the field holds the percentage itself.
class TQEVDbPercentEdit : public TQEVDbBaseNumericEdit {
  VCL_CLASS(TQEVDbPercentEdit, TQEVDbBaseNumericEdit)

 public:
  explicit TQEVDbPercentEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;

  // In field units: the fraction while Scaled.
  Extended GetFloatValue() override;
  void SetFloatValue(Extended value) override;
  // The shown number.
  Extended GetPercentValue();
  void SetPercentValue(Extended value);

  Extended GetBoundLower() const { return boundLower_; }
  void SetBoundLower(Extended value) { boundLower_ = value; }
  Extended GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(Extended value) { boundUpper_ = value; }
  bool GetFullAccuracy() const { return fullAccuracy_; }
  void SetFullAccuracy(bool value);
  bool GetScaled() const { return scaled_; }
  void SetScaled(bool value);
  bool GetShowPercent() const { return showPercent_; }
  void SetShowPercent(bool value);

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  std::string ValueText() const;

  Extended boundLower_ = 0;
  Extended boundUpper_ = 0;
  bool fullAccuracy_ = false;
  bool scaled_ = true;
  bool showPercent_ = false;
};

// Numbers in scientific notation, with scale; no sign keys and no plus
// sign, grouping or zero filling.
class TQEVDbSciFloatEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbSciFloatEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbSciFloatEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  Extended GetBoundLower() const { return boundLower_; }
  void SetBoundLower(Extended value) { boundLower_ = value; }
  Extended GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(Extended value) { boundUpper_ = value; }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimals(std::uint8_t value);
  bool GetFullAccuracy() const { return fullAccuracy_; }
  void SetFullAccuracy(bool value);
  Extended GetScale() const { return scale_; }
  void SetScale(Extended value);

  // In field units.
  Extended GetFloatValue() const { return floatValue_; }
  void SetFloatValue(Extended value);
  // In shown units.
  Extended GetScaledFloat() const;
  void SetScaledFloat(Extended value);
  void SetScaledFloat2(Extended value);

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  std::string ValueText() const;

  bool blankWhenZero_ = false;
  Extended boundLower_ = 0;
  Extended boundUpper_ = 0;
  std::uint8_t decimalPlaces_ = 4;
  Extended floatValue_ = 0;
  bool fullAccuracy_ = false;
  Extended scale_ = 1;
};

// An IPv4 address in an integer field, kept as the unsigned 32-bit value.
// Half-typed addresses convert leniently; an invalid one raises at exit.
class TQEVDbIPEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbIPEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbIPEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  // The bounds as dotted addresses.
  std::string GetBoundLower() const;
  void SetBoundLower(const std::string& value);
  std::string GetBoundUpper() const;
  void SetBoundUpper(const std::string& value);

  // Converts the text first.
  std::uint32_t GetLongWord();
  void SetLongWord(std::uint32_t value);

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  std::uint32_t lower_ = 0;
  std::uint32_t upper_ = 0xFFFFFFFF;
  std::uint32_t value_ = 0;
  bool blankWhenZero_ = false;
};

// An unsigned 32-bit value in hexadecimal, by default filled with zeros to
// MaxLength (8) digits.
class TQEVDbHexEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbHexEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbHexEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  bool GetZeroPad() const { return zeroPad_; }
  void SetZeroPad(bool value);
  // The bounds as eight hexadecimal digits.
  std::string GetBoundLower() const;
  void SetBoundLower(const std::string& value);
  std::string GetBoundUpper() const;
  void SetBoundUpper(const std::string& value);

  // Converts the text first.
  std::uint32_t GetLongWord();
  void SetLongWord(std::uint32_t value);
  // The held value, as the form file stores it.
  std::uint32_t HeldLongWord() const { return value_; }

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  std::uint32_t lower_ = 0;
  std::uint32_t upper_ = 0xFFFFFFFF;
  std::uint32_t value_ = 0;
  bool blankWhenZero_ = false;
  bool zeroPad_ = false;
};

}  // namespace lyrdata
