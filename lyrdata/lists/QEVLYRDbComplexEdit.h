// The complex-number edit: a panel with two float edits, one per field of
// the same record, read as "(real, imaginary)".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lyrcore/QEVComplex.h"
#include "lyrcore/QEVComposite.h"
#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVTypes.h"
#include "lyrdata/numeric/QEVLYRDbNumEdit.h"
#include "vcl/controls/StdCtrls.h"

namespace lyrdata {

// A part edit of the complex edit: a float edit that tells the panel when
// it has loaded its field, and that can show a text in place of its value
// (the polar display) without taking it as a value.
class TQEVComplexPartEdit : public TQEVDbFloatEdit {
  VCL_CLASS(TQEVComplexPartEdit, TQEVDbFloatEdit)

 public:
  using TQEVDbFloatEdit::TQEVDbFloatEdit;

  void DataChange(vcl::TObject* sender) override;
  void DisplayText() override;
  // Shows text instead of the value until ShowValueAgain.
  void ShowInstead(const std::string& text);
  void ShowValueAgain();
  bool ShowsInstead() const { return shownInstead_.has_value(); }

  // After every load from the field.
  vcl::TNotifyEvent OnLoaded;

 private:
  std::optional<std::string> shownInstead_;
};

// The complex value, its null state and the display belong to the panel;
// each part edit binds, loads, validates and writes its own field. The
// value follows the record the edits show, the user's exits and the
// application's writes. With ComplexDisplay cxtPolar the edits show the
// absolute value and the amplitude, read-only, and nothing is written to
// the fields; switching the display writes nothing either.
class TQEVDbComplexEdit : public lyrcore::TQEVCustomPanel, public lyrcore::IQEVComposite {
  VCL_CLASS(TQEVDbComplexEdit, lyrcore::TQEVCustomPanel)

 public:
  using Extended = lyrcore::Extended;
  using TQEVComplex = lyrcore::TQEVComplex;

  explicit TQEVDbComplexEdit(vcl::TComponent* owner);
  ~TQEVDbComplexEdit() override;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // ---- Virtual operations, in slot order ----
  virtual void SetRealDataField(const std::string& value);
  virtual void SetImaginaryDataField(const std::string& value);
  virtual bool ExecuteActionReal(vcl::TBasicAction* action);
  virtual bool UpdateActionReal(vcl::TBasicAction* action);
  virtual bool ExecuteActionImaginary(vcl::TBasicAction* action);
  virtual bool UpdateActionImaginary(vcl::TBasicAction* action);

  // ---- Designer-visible properties ----
  bool GetFullAccuracy() const { return realEdit_->GetFullAccuracy(); }
  void SetFullAccuracy(bool value);
  bool GetFlat() const { return flat_; }
  void SetFlat(bool value) { Forward(flat_, value, &TQEVDbFloatEdit::SetFlat); }
  std::string GetDataFieldReal() const { return realEdit_->GetDataField(); }
  std::string GetDataFieldImaginary() const { return imaginaryEdit_->GetDataField(); }
  vcl::TDataSource* GetDataSource() const { return realEdit_->GetDataSource(); }
  void SetDataSource(vcl::TDataSource* value);
  vcl::TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value) {
    Forward(alignment_, value, &TQEVDbFloatEdit::SetAlignment);
  }
  bool GetAllowKbdNull() const { return allowKbdNull_; }
  void SetAllowKbdNull(bool value) {
    Forward(allowKbdNull_, value, &TQEVDbFloatEdit::SetAllowKbdNull);
  }
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) {
    Forward(blankWhenZero_, value, &TQEVDbFloatEdit::SetBlankWhenZero);
  }
  bool GetBlankWhenNull() const { return blankWhenNull_; }
  void SetBlankWhenNull(bool value) {
    Forward(blankWhenNull_, value, &TQEVDbFloatEdit::SetBlankWhenNull);
  }
  vcl::TColor GetColorBorderFocus() const { return colorBorderFocus_; }
  void SetColorBorderFocus(vcl::TColor value) {
    Forward(colorBorderFocus_, value, &TQEVDbFloatEdit::SetColorBorderFocus);
  }
  vcl::TColor GetColorBorderUnfocus() const { return colorBorderUnfocus_; }
  void SetColorBorderUnfocus(vcl::TColor value) {
    Forward(colorBorderUnfocus_, value, &TQEVDbFloatEdit::SetColorBorderUnfocus);
  }
  vcl::TColor GetColorDisabled() const { return colorDisabled_; }
  void SetColorDisabled(vcl::TColor value) {
    Forward(colorDisabled_, value, &TQEVDbFloatEdit::SetColorDisabled);
  }
  vcl::TColor GetColorFocus() const { return colorFocus_; }
  void SetColorFocus(vcl::TColor value) {
    Forward(colorFocus_, value, &TQEVDbFloatEdit::SetColorFocus);
  }
  vcl::TColor GetColorRO() const { return colorRO_; }
  void SetColorRO(vcl::TColor value) { Forward(colorRO_, value, &TQEVDbFloatEdit::SetColorRO); }
  vcl::TColor GetColorRW() const { return colorRW_; }
  void SetColorRW(vcl::TColor value) { Forward(colorRW_, value, &TQEVDbFloatEdit::SetColorRW); }
  lyrcore::TQEVComplexType GetComplexDisplay() const { return complexDisplay_; }
  void SetComplexDisplay(lyrcore::TQEVComplexType value);
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(std::uint8_t value) {
    Forward(decimalPlaces_, value, &TQEVDbFloatEdit::SetDecimals);
  }
  const std::string& GetNullStr() const { return nullStr_; }
  void SetNullStr(const std::string& value) {
    Forward(nullStr_, value, &TQEVDbFloatEdit::SetNullStr);
  }
  // Stored only when it differs from QEVNullStr and BlankWhenNull is off.
  bool StoreNullStr() const;
  bool GetReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool GetShowBrackets() const { return showBrackets_; }
  void SetShowBrackets(bool value);
  // The edits' tab stop; the panel itself never takes the focus.
  bool GetTabStop() const { return tabStop_; }
  void SetTabStop(bool value) { Forward(tabStop_, value, &TQEVDbFloatEdit::SetTabStop); }

  // ---- Run-time members ----
  const TQEVComplex& GetComplex() const { return value_; }
  void SetComplex(const TQEVComplex& value);
  Extended GetRealPortion() const { return value_.Real; }
  void SetRealPortion(Extended value);
  Extended GetImaginaryPortion() const { return value_.Imaginary; }
  void SetImaginaryPortion(Extended value);
  Extended GetAbsValue() const { return lyrcore::ComplexAbs(value_); }
  void SetAbsValue(Extended value);
  Extended GetAmplitude() const { return lyrcore::ComplexAmp(value_); }
  void SetAmplitude(Extended value);
  vcl::TField* RealField() const { return realEdit_->GetField(); }
  vcl::TField* ImaginaryField() const { return imaginaryEdit_->GetField(); }
  bool IsNull() const { return isNull_; }
  void SetNull(bool value);

  void Add(const TQEVComplex& z);
  void Subtract(const TQEVComplex& z);
  void Multiply(const TQEVComplex& z);
  void Divide(const TQEVComplex& z);
  void Conjugate();
  std::string XYStr() const;
  std::string PairStr() const;
  std::string PolarPairStr() const;
  // What a person reads across the control: "(1.50,-2.00)", without the
  // brackets while they are hidden.
  std::string ShownText() const;

  // As a composite control: the real edit takes the focus.
  vcl::TWinControl* FirstInnerEdit() const override { return realEdit_; }
  std::string CompositeText() const override { return ShownText(); }
  bool CompositeIsNull() const override { return isNull_; }

  TQEVComplexPartEdit* RealEdit() const { return realEdit_; }
  TQEVComplexPartEdit* ImaginaryEdit() const { return imaginaryEdit_; }
  vcl::TLabel* OpenBracket() const { return openBracket_; }
  vcl::TLabel* Comma() const { return comma_; }
  vcl::TLabel* CloseBracket() const { return closeBracket_; }

  // Enabled is the edits' and the labels'; the panel's own stays.
  bool GetEnabled() const override;
  void SetEnabled(bool value) override;
  // True only when both edits answer true.
  bool UseRightToLeftAlignment() const override;
  // Focusing the panel focuses the real edit.
  void SetFocus() override;

  // Element 0 when the real edit changed, 1 for the imaginary edit.
  lyrcore::TQEVChangeEvent OnChange;
  vcl::TNotifyEvent OnNull;  // stored; nothing here fires it

 protected:
  void Loaded() override;
  void Resize() override;
  void DoEnter() override;

 private:
  TQEVComplexPartEdit* CreateEdit(const char* name, int left, int tabOrder, int element);
  vcl::TLabel* CreateLabel(const char* name, const char* caption, int left, int top, int width,
                           int height);
  // The click and mouse handlers of the panel answer for its children.
  void ForwardMouse(vcl::TControl& child);
  // The key handlers of the panel answer for the edits.
  void ForwardKeys(TQEVDbFloatEdit& edit);
  // Brings the edits to the value: the parts, or the polar form shown.
  void RefreshEdits();
  void ShowPolar();
  // An edit loaded its field: the value follows the record.
  void PartLoaded();
  // An edit was left: a part the user typed becomes the value's.
  void ElementExit(vcl::TObject* sender);
  // Both edits' read-only switch: the property's, or on in the polar display.
  void ApplyReadOnly();
  bool Polar() const { return complexDisplay_ == lyrcore::cxtPolar; }

  template <typename T, typename Setter>
  void Forward(T& member, const T& value, Setter setter) {
    if (member == value) return;
    member = value;
    (realEdit_->*setter)(value);
    (imaginaryEdit_->*setter)(value);
    if (Polar()) ShowPolar();  // the polar texts follow the display settings
  }

  bool allowKbdNull_ = true;
  vcl::TAlignment alignment_ = vcl::taRightJustify;
  bool blankWhenZero_ = false;
  bool blankWhenNull_ = false;
  std::uint8_t decimalPlaces_ = 4;
  vcl::TColor colorFocus_;
  vcl::TColor colorRO_;
  vcl::TColor colorRW_;
  TQEVComplex value_;
  lyrcore::TQEVComplexType complexDisplay_ = lyrcore::cxtRectangular;
  bool isNull_ = false;
  std::string nullStr_;
  bool showBrackets_ = true;
  bool readOnly_ = false;
  bool tabStop_ = true;
  bool flat_ = false;
  vcl::TColor colorBorderFocus_;
  vcl::TColor colorBorderUnfocus_;
  vcl::TColor colorDisabled_;
  vcl::TLabel* comma_ = nullptr;
  TQEVComplexPartEdit* imaginaryEdit_ = nullptr;
  vcl::TLabel* openBracket_ = nullptr;
  TQEVComplexPartEdit* realEdit_ = nullptr;
  vcl::TLabel* closeBracket_ = nullptr;
};

}  // namespace lyrdata
