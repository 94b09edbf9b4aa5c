// The integer and float spin edits: a numeric inner edit with up and down
// buttons that step its value within Min..Max.
#pragma once

#include <cstdint>

#include "lyrdata/numeric/QEVLYRDbNumEdit.h"
#include "lyrdata/panels/QEVLYRSpinPanel.h"

namespace lyrdata {

// The settings of a numeric inner edit that the integer and float spin edits
// pass through.
template <class TEdit, typename TValue>
class TQEVNumericSpinPanel : public TQEVSpinPanel<TEdit, TValue> {
 public:
  int GetMaxLength() const { return this->InnerEdit()->GetMaxLength(); }
  void SetMaxLength(int value) { this->InnerEdit()->SetMaxLength(value); }
  bool GetZeroPad() const { return this->InnerEdit()->GetZeroPad(); }
  void SetZeroPad(bool value) { this->InnerEdit()->SetZeroPad(value); }
  vcl::TColor GetColorFontNeg() const { return this->InnerEdit()->GetColorFontNeg(); }
  void SetColorFontNeg(vcl::TColor value) { this->InnerEdit()->SetColorFontNeg(value); }
  vcl::TColor GetColorFontPos() const { return this->InnerEdit()->GetColorFontPos(); }
  void SetColorFontPos(vcl::TColor value) { this->InnerEdit()->SetColorFontPos(value); }
  bool GetShowThousandSeparators() const { return this->InnerEdit()->GetShowThousandSeparators(); }
  void SetShowThousandSeparators(bool value) { this->InnerEdit()->SetThousandSeparators(value); }

 protected:
  TQEVNumericSpinPanel(vcl::TComponent* owner, const TQEVSpinLayout<TValue>& layout)
      : TQEVSpinPanel<TEdit, TValue>(owner, layout) {
    SetColorFontNeg(vcl::clWindowText);
    SetColorFontPos(vcl::clWindowText);
  }
};

// The integer spin edit's machinery, also the base of the year spin edit.
// Range and steps are 32-bit; a stored value beyond 32 bits is compared as
// it is, so it clamps to the nearer end.
class TQEVDBBaseSpinEdit : public TQEVNumericSpinPanel<TQEVDbIntEdit, std::int32_t> {
  VCL_CLASS(TQEVDBBaseSpinEdit, lyrcore::TQEVCustomPanel)

 public:
  explicit TQEVDBBaseSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

 protected:
  // A value the form file gave an unbound edit is clamped into the range.
  void Loaded() override;
  TWide InnerValue() override { return InnerEdit()->GetInt64Value(); }
  void SetInnerValue(std::int32_t value) override { InnerEdit()->SetIntValue(value); }
  // The value GetValue answers, without writing the clamp.
  std::int32_t HeldValue() const { return Clamped(IsNull() ? 0 : InnerEdit()->GetInt64Value()); }
};

class TQEVDBIntSpinEdit : public TQEVDBBaseSpinEdit {
  VCL_CLASS(TQEVDBIntSpinEdit, TQEVDBBaseSpinEdit)

 public:
  using TQEVDBBaseSpinEdit::TQEVDBBaseSpinEdit;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // Value as the form file holds it (GetValue clamps and may write).
  std::int32_t GetValueProp() const { return HeldValue(); }
  void SetValueProp(std::int32_t value) { SetValue(value); }
};

// The float spin edit: 80-bit range and steps; a button step fires OnChange
// only when it changed the text.
class TQEVDBFloatSpinEdit : public TQEVNumericSpinPanel<TQEVDbFloatEdit, Extended> {
  VCL_CLASS(TQEVDBFloatSpinEdit, lyrcore::TQEVCustomPanel)

 public:
  explicit TQEVDBFloatSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  bool GetFullAccuracy() const { return InnerEdit()->GetFullAccuracy(); }
  void SetFullAccuracy(bool value) { InnerEdit()->SetFullAccuracy(value); }
  std::uint8_t GetDecimalPlaces() const { return InnerEdit()->GetDecimalPlaces(); }
  void SetDecimalPlaces(std::uint8_t value) { InnerEdit()->SetDecimals(value); }

 protected:
  TWide InnerValue() override { return InnerEdit()->GetFloatValue(); }
  void SetInnerValue(Extended value) override { InnerEdit()->SetFloatValue(value); }
  bool ChangeAfterStep() const override { return false; }
};

}  // namespace lyrdata
