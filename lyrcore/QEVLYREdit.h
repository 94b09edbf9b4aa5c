// The non-data-aware edit base: TQEVLYRCustomEdit, the single-line edit
// every typed edit of lyrcore stands on, and TQEVLYREdit, the text edit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lyrcore/QEVCharSet.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVTypes.h"
#include "vcl/controls/StdCtrls.h"

namespace lyrcore {

// A single-line edit over a typed value. It refuses characters outside
// AllowedChars with a beep, reads the text leniently into the value on every
// change by the user, and when the focus leaves: fires OnExitStart (which
// may change the text or waive the validation), reads the text strictly
// (EConvertError for text that is no value of the edit's type: the exit is
// refused and the focus stays, or OnConvertError has it), shows the value
// formatted again and checks the bounds (OnBoundsError, else a message
// naming the bound; the edit then takes the focus back). The colours follow
// the state: ColorFocus while focused, ColorRO read-only, ColorDisabled
// disabled, else ColorRW; a negative value shows in ColorFontNeg.
//
// A refused text leaves the value it had when the edit got the focus.
//
// A typed edit overrides Convert2Value (text to value), DisplayText (value
// to text through ShowText), RememberValue and RecallValue and, for
// bounds, BoundsCode and BoundText.
class TQEVLYRCustomEdit : public vcl::TCustomEdit {
  VCL_CLASS(TQEVLYRCustomEdit, vcl::TCustomEdit)

 public:
  explicit TQEVLYRCustomEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // Reads the text into the value. Lenient (never raising) unless strict;
  // strict raises EConvertError for text that is no value. Here: nothing.
  virtual void Convert2Value(bool strict);
  // Shows the value formatted. Here: nothing.
  virtual void DisplayText();
  // 0 within bounds, 1 below the lower, 2 above the upper; here 0.
  virtual std::uint8_t BoundsCode() const { return 0; }
  // The text of the lower (code 1) or upper (code 2) bound.
  virtual std::string BoundText(std::uint8_t /*code*/) const { return {}; }

  bool GetBoundsEnabled() const { return boundsEnabled_; }
  void SetBoundsEnabled(bool value) { boundsEnabled_ = value; }
  std::uint8_t GetBoundsErrorCode() const { return boundsErrorCode_; }
  vcl::TColor GetColorFocus() const { return colorFocus_; }
  void SetColorFocus(vcl::TColor value);
  vcl::TColor GetColorRO() const { return colorRO_; }
  void SetColorRO(vcl::TColor value);
  vcl::TColor GetColorRW() const { return colorRW_; }
  void SetColorRW(vcl::TColor value);
  vcl::TColor GetColorDisabled() const { return colorDisabled_; }
  void SetColorDisabled(vcl::TColor value);
  vcl::TColor GetColorFontNeg() const { return colorFontNeg_; }
  void SetColorFontNeg(vcl::TColor value);
  vcl::TColor GetColorFontPos() const { return colorFontPos_; }
  void SetColorFontPos(vcl::TColor value);
  bool GetReadOnly() const { return ReadOnly(); }
  // The window's read-only state, with the colours.
  void SetReadOnly(bool value);
  int GetMaxLength() const { return MaxLength(); }
  // Runs the change notification as a change of the text does (a composite
  // control that stepped the value calls it).
  void NotifyChange() { Change(); }
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}
  const TQEVCharSet& AllowedChars() const { return allowedChars_; }

  TQEVExitStartEvent OnExitStart;
  TQEVConvertErrorEvent OnConvertError;
  TQEVBoundsValidationEvent OnBoundsError;

 protected:
  void Loaded() override;
  void KeyPress(char32_t& key) override;
  void Change() override;
  void CMEnter(vcl::TMessage& message) override;
  void CMExit(vcl::TMessage& message) override;
  void CMEnabledChanged(vcl::TMessage& message) override;

  // The value when the edit got the focus, kept by RememberValue and put
  // back by RecallValue when the exit refuses the text (typing changed it).
  virtual void RememberValue() {}
  virtual void RecallValue() {}
  void SetAllowedChars(const TQEVCharSet& chars) { allowedChars_ = chars; }
  // Shows a text as the program's, not read back as the user's change.
  void ShowText(const std::string& text);
  // The font colour of a negative or other value.
  void ColourBySign(bool negative);
  void UpdateColors();
  // Stores a display option and redisplays when it changed.
  template <typename T>
  void StoreOption(T& slot, T value) {
    if (slot == value) return;
    slot = value;
    DisplayText();
  }
  // A value writer: stores and redisplays.
  template <typename T>
  void StoreValue(T& slot, T value) {
    slot = value;
    DisplayText();
  }

 private:
  // False when the exit is to stop here (the focus stays).
  bool ValidateOnExit();
  bool CheckBounds();

  TQEVCharSet allowedChars_;
  vcl::TColor colorFocus_;
  vcl::TColor colorRO_;
  vcl::TColor colorRW_;
  vcl::TColor colorDisabled_;
  vcl::TColor colorFontNeg_;
  vcl::TColor colorFontPos_;
  bool boundsEnabled_ = false;
  std::uint8_t boundsErrorCode_ = 0;
  bool showing_ = false;  // the program sets the text
  bool negative_ = false;
};

// What an edit over one value of type T holds: the value, its inclusive
// bounds and the value kept on entry. TBase is the edit it stands on.
template <typename T, class TBase = TQEVLYRCustomEdit>
class TQEVValueEdit : public TBase {
 public:
  explicit TQEVValueEdit(vcl::TComponent* owner) : TBase(owner) {}

  T GetValue() const { return value_; }
  // Stores and shows the value; a descendant that refuses some values
  // declares its own SetValue.
  void SetValue(T value) { this->StoreValue(value_, value); }
  T GetBoundLower() const { return boundLower_; }
  void SetBoundLower(T value) { boundLower_ = value; }
  T GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(T value) { boundUpper_ = value; }

  std::uint8_t BoundsCode() const override {
    return QEVBoundsCode(value_, boundLower_, boundUpper_);
  }

 protected:
  void RememberValue() override { saved_ = value_; }
  void RecallValue() override { value_ = saved_; }
  T& ValueSlot() { return value_; }

 private:
  T value_{};
  T saved_{};
  T boundLower_{};
  T boundUpper_{};
};

// The text edit: Value is the text, optionally trimmed and in proper case
// when the focus leaves.
class TQEVLYREdit : public TQEVLYRCustomEdit {
  VCL_CLASS(TQEVLYREdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVLYREdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::string GetValue() const { return Text(); }
  void SetValue(const std::string& value) { ShowText(value); }
  bool GetProperAdjust() const { return properAdjust_; }
  void SetProperAdjust(bool value) { properAdjust_ = value; }
  bool GetTrimLeading() const { return trimLeading_; }
  void SetTrimLeading(bool value) { trimLeading_ = value; }
  bool GetTrimTrailing() const { return trimTrailing_; }
  void SetTrimTrailing(bool value) { trimTrailing_ = value; }

  void Convert2Value(bool strict) override;

 private:
  bool properAdjust_ = false;
  bool trimLeading_ = false;
  bool trimTrailing_ = false;
};

}  // namespace lyrcore
