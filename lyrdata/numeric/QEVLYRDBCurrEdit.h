// The money edits: TQEVDbBaseCurrEdit shows an amount as currency text and
// parses typed currency text back; TQEVDbCurrEdit stores the suite's 32-bit
// amount in an integer field, TQEVDbCurrencyEdit a Currency (or, with
// UseFloat, a float) in a float or currency field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lyrcore/QEVTypes.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"

namespace lyrdata {

using lyrcore::Extended;

// Amount, scale, bounds and the currency text. Every formatting call runs
// in the control's currency context (FormatType), which leaves the
// application's currency settings as they were.
class TQEVDbBaseCurrEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbBaseCurrEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbBaseCurrEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // ---- Virtual operations, in slot order ----
  virtual void SetBoundLower(Extended value);
  virtual void SetBoundUpper(Extended value);
  // Stores the amount, clears the null state and redisplays.
  virtual void SetFloatValue(Extended value);
  // The same without the redisplay (used while converting typed text).
  virtual void SetFloatValue2(Extended value);

  void Convert2Value() override;

  // ---- Designer-visible properties ----
  Extended GetScale() const { return scale_; }
  // Takes the absolute value; a zero scale is ignored.
  void SetScale(Extended value);
  lyrcore::TQEVCurrencyFormatType GetFormatType() const { return formatType_; }
  // Reloads the symbol and layouts from the application's settings.
  void SetFormatType(lyrcore::TQEVCurrencyFormatType value);
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  Extended GetBoundLower() const { return boundLower_; }
  Extended GetBoundUpper() const { return boundUpper_; }
  // The three format properties take effect only while FormatType is
  // qcfCustom; otherwise they are refused (with a warning in the designer).
  lyrcore::TCurrencyFormatType GetCurrencyFormat() const { return currencyFormat_; }
  void SetCurrencyFormat(lyrcore::TCurrencyFormatType value);
  const std::string& GetCurrencyStr() const { return currencyStr_; }
  void SetCurrencyStr(const std::string& value);
  lyrcore::TNegativeFormatType GetNegativeFormat() const { return negativeFormat_; }
  void SetNegativeFormat(lyrcore::TNegativeFormatType value);
  // The format properties are stored only with FormatType qcfCustom.
  bool StoreFormat() const { return formatType_ == lyrcore::qcfCustom; }
  bool GetShowThousandSeparators() const { return showThousandSeparators_; }
  void SetThousandSeparators(bool value);
  bool GetFullAccuracy() const { return fullAccuracy_; }
  // Turning it off converts the shown text at once.
  void SetFullAccuracy(bool value);
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  // Refuses more places than GetMaxDecimals with an error message.
  void SetDecimals(std::uint8_t value);
  std::uint8_t GetMaxDecimals() const { return maxDecimals_; }

  // ---- Run-time members ----
  // The amount in field units.
  Extended GetFloatValue() const { return amount_; }
  // The amount in shown units: amount / Scale.
  Extended GetScaledFloat() const;
  void SetScaledFloat(Extended value);
  void SetScaledFloat2(Extended value);
  // The shown text converted, then the amount rounded at the last allowed
  // decimal and truncated to whole units.
  std::int64_t GetInt64();
  void SetInt64(std::int64_t value) { SetFloatValue(static_cast<Extended>(value)); }

 protected:
  void SetMaxDecimals(std::uint8_t value) { maxDecimals_ = value; }
  // Sets the amount alone; the descendant sets its stored form with it.
  void SetAmount(Extended value) { amount_ = value; }
  // Whether the shown text held an amount beyond the range it is read into
  // (Currency; Extended with UseFloat). The amount then keeps its last value.
  bool TextOverflowed() const { return textOverflow_; }
  void ShowValue() override;

  // Runs a money formatter in the control's currency context, without blank
  // for zero: the texts of messages.
  std::string FormatForMessage(const std::function<std::string()>& format) const;
  // Refuses an amount the field cannot hold, naming the storable range.
  [[noreturn]] void RefuseAmount(const std::function<std::string()>& rangeText) const;

  // What the two descendants do alike with the stored form of their amount,
  // in the currency type C of their field (TQEVCurrency or Currency).
  // The bounds check in the stored form, in field units.
  template <typename C>
  void ValidateStoredBounds(C value, C lower, C upper);
  // SetFloatValue2 that sets the stored form first, before anything can call back.
  template <typename C>
  void StoreFloatValue2(C& stored, Extended value);
  // The writer pattern of CurrencyValue.
  template <typename C>
  void StoreCurrencyValue(C& stored, C value);
  // The amount in shown units in the stored form.
  template <typename C>
  C ScaledStored() const;
  template <typename C>
  void SetScaledStored(C value);

 private:
  // The shown amount of a text, in shown units; sets textOverflow_.
  Extended ReadAmount(const std::string& text);

  bool blankWhenZero_;
  Extended boundLower_ = 0;
  Extended boundUpper_ = 0;
  lyrcore::TCurrencyFormatType currencyFormat_;
  std::string currencyStr_;
  std::uint8_t decimalPlaces_;
  Extended amount_ = 0;
  lyrcore::TQEVCurrencyFormatType formatType_;
  std::uint8_t maxDecimals_;
  lyrcore::TNegativeFormatType negativeFormat_;
  bool showThousandSeparators_;
  bool fullAccuracy_;
  Extended scale_;
  bool textOverflow_ = false;
};

// Stores the suite's 32-bit currency (amount x 100) in an ftInteger field;
// at most 2 decimal places.
class TQEVDbCurrEdit : public TQEVDbBaseCurrEdit {
  VCL_CLASS(TQEVDbCurrEdit, TQEVDbBaseCurrEdit)

 public:
  explicit TQEVDbCurrEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void DoBoundsValidation() override;
  void SetBoundLower(Extended value) override;
  void SetBoundUpper(Extended value) override;
  void SetFloatValue2(Extended value) override;

  lyrcore::TQEVCurrency GetCurrencyValue() const { return currencyValue_; }
  void SetCurrencyValue(lyrcore::TQEVCurrency value);
  lyrcore::TQEVCurrency GetScaledCurrency() const;
  void SetScaledCurrency(lyrcore::TQEVCurrency value);

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  // Refuses an amount beyond the 32-bit range instead of storing its limit.
  void WriteValue(vcl::TField& field) override;

 private:
  lyrcore::TQEVCurrency boundLowerStored_;
  lyrcore::TQEVCurrency boundUpperStored_;
  lyrcore::TQEVCurrency currencyValue_;
};

// Stores a Currency (amount x 10000) in an ftCurrency or ftFloat field; at
// most 4 decimal places. With UseFloat it reads and writes the field as a
// float instead, with up to 19 places.
class TQEVDbCurrencyEdit : public TQEVDbBaseCurrEdit {
  VCL_CLASS(TQEVDbCurrencyEdit, TQEVDbBaseCurrEdit)

 public:
  explicit TQEVDbCurrencyEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void DoBoundsValidation() override;
  void SetBoundLower(Extended value) override;
  void SetBoundUpper(Extended value) override;
  void SetFloatValue2(Extended value) override;

  bool GetUseFloat() const { return useFloat_; }
  // Sets the maximum decimals to 19 or 4; DecimalPlaces stays as it is.
  void SetUseFloat(bool value);
  vcl::Currency GetCurrencyValue() const { return currencyValue_; }
  void SetCurrencyValue(vcl::Currency value);
  vcl::Currency GetScaledCurrency() const;
  void SetScaledCurrency(vcl::Currency value);

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  // Refuses an amount the field would not read back as a Currency (without
  // UseFloat) instead of storing its limit.
  void WriteValue(vcl::TField& field) override;

 private:
  vcl::Currency boundLowerStored_;
  vcl::Currency boundUpperStored_;
  vcl::Currency currencyValue_;
  bool useFloat_;
};

}  // namespace lyrdata
