// The fraction edit: a typed edit of mixed fractions ("1 1/2") in a float
// field, or as their text in a string field (DataFieldExpr).
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVFraction.h"
#include "lyrcore/QEVTypes.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"

namespace lyrdata {

// Keeps one value in three forms that every conversion brings into step: an
// Extended, a mixed fraction and the fraction's text (the expression). The
// user types a fraction or a decimal number; the edit shows the fraction
// text or, with FractionDisplay fdDecimal, the decimal form.
class TQEVDbFractEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbFractEdit, TQEVDbBaseEdit)

 public:
  using Extended = lyrcore::Extended;
  using TQEVMixedFraction = lyrcore::TQEVMixedFraction;

  explicit TQEVDbFractEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // Lenient while typing; the strict conversion raises for text that is no
  // fraction or decimal number, a zero denominator and a value out of range.
  void Convert2Value() override;
  void DoBoundsValidation() override;

  // ---- Designer-visible properties ----
  bool GetDataFieldExpr() const { return dataFieldExpr_; }
  // Reloads the value from the field in the new mode. While the dataset is
  // open a field of the other kind refuses the switch (EInvalidFieldType).
  void SetDataFieldExpr(bool value);
  bool GetFullAccuracy() const { return fullAccuracy_; }
  void SetFullAccuracy(bool value);
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  lyrcore::TQEVFractionDisplay GetFractionDisplay() const { return fractionDisplay_; }
  // Shows the value the other way; writes nothing.
  void SetFractionDisplay(lyrcore::TQEVFractionDisplay value);
  Extended GetBoundLower() const { return boundLower_; }
  void SetBoundLower(Extended value) { boundLower_ = value; }
  Extended GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(Extended value) { boundUpper_ = value; }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(std::uint8_t value);
  std::uint8_t GetDecimalsFract() const { return decimalsFract_; }
  // The digits of the fraction's denominator; the fraction follows the float form.
  void SetDecimalsFract(std::uint8_t value);

  // ---- Run-time values ----
  // Each getter converts the text first. The writers do nothing for an
  // unchanged value (unless null); a value the fraction routines refuse
  // raises before anything is stored.
  Extended GetFloatValue();
  void SetFloatValue(Extended value);
  std::string GetExpression();
  void SetExpression(const std::string& value);
  TQEVMixedFraction GetFraction();
  void SetFraction(const TQEVMixedFraction& value);

  // value := value op fraction, through SetFraction.
  void Add(const TQEVMixedFraction& fraction);
  void Subtract(const TQEVMixedFraction& fraction);
  void Multiply(const TQEVMixedFraction& fraction);
  void Divide(const TQEVMixedFraction& fraction);
  void Invert();
  void Reduce();

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  // The three conversions that bring the forms into step.
  void FromFloat();
  void FromFraction();
  void FromExpression();
  // Convert2Value's reading of a decimal text and of a fraction text.
  void ConvertDecimal(const std::string& text);
  void ConvertFraction(const std::string& text);
  // What the display shows for the value.
  std::string DecimalText() const;
  std::string ValueText() const;
  // Stores a fraction as the expression (its canonical text) and the other forms.
  void StoreFraction(const TQEVMixedFraction& fraction);

  bool blankWhenZero_ = false;
  Extended boundLower_ = 0;
  Extended boundUpper_ = 0;
  std::uint8_t decimalPlaces_ = 4;
  std::uint8_t decimalsFract_ = 9;
  Extended floatValue_ = 0;
  TQEVMixedFraction fraction_;
  std::string expression_ = "0";
  bool fullAccuracy_ = true;
  lyrcore::TQEVFractionDisplay fractionDisplay_ = lyrcore::fdFraction;
  bool dataFieldExpr_ = false;
};

}  // namespace lyrdata
