// The machinery every calculator edit shares: an edit panel with one
// calculator button; the button or Alt+Down pops up the calculator (or the
// application's own, OnPopupCalc) on the inner edit's float value, and an
// accepted result is written back into the inner edit. TPanel is the edit
// panel it stands on (lyrcore's TQEVEditPanel, or the data-aware one of
// lyrdata) over a float or a currency edit, which offers GetFloatValue,
// SetFloatValue, GetDecimalPlaces, SetDecimals and NotifyChange.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVEditPanel.h"
#include "lyrcore/QEVGlyphs.h"
#include "lyrcore/QEVTypes.h"
#include "vcl/controls/Buttons.h"
#include "vcl/controls/Windows.h"

namespace lyrcore {

template <class TPanel>
class TQEVCalcPanelOf : public TPanel {
  using Base = TPanel;
  using TEdit = typename TPanel::TInnerEdit;

 public:
  using Self = TQEVCalcPanelOf;
  using Base::InnerEdit;

  ~TQEVCalcPanelOf() override {
    vcl::TSpeedButton* button = calcButton_;
    calcButton_ = nullptr;
    delete button;
  }

  vcl::TSpeedButton* CalcButton() const { return calcButton_; }

  // The inner edit's float value (0 while null); no range.
  Extended GetValue() { return InnerEdit()->GetFloatValue(); }
  void SetValue(Extended value) { InnerEdit()->SetFloatValue(value); }

  bool GetCalcCenter() const { return calcCenter_; }
  void SetCalcCenter(bool value) { calcCenter_ = value; }
  TQEVCalcGlyphType GetCalcGlyphType() const { return calcGlyphType_; }
  // The first or the second calculator glyph; another value changes none.
  void SetCalcGlyphType(TQEVCalcGlyphType value) {
    if (calcGlyphType_ == value) return;
    calcGlyphType_ = value;
    LoadGlyph();
  }
  const std::string& GetCalcTitle() const { return calcTitle_; }
  void SetCalcTitle(const std::string& value) { calcTitle_ = value; }
  bool GetFlatCalcBtn() const { return calcButton_->Flat(); }
  void SetFlatCalcBtn(bool value) { calcButton_->SetFlat(value); }
  vcl::TColor GetColorFontNeg() const { return colorFontNeg_; }
  void SetColorFontNeg(vcl::TColor value) {
    if (colorFontNeg_ == value) return;
    colorFontNeg_ = value;
    InnerEdit()->SetColorFontNeg(value);
  }
  vcl::TColor GetColorFontPos() const { return colorFontPos_; }
  void SetColorFontPos(vcl::TColor value) {
    if (colorFontPos_ == value) return;
    colorFontPos_ = value;
    InnerEdit()->SetColorFontPos(value);
  }
  std::uint8_t GetDecimalPlaces() const { return InnerEdit()->GetDecimalPlaces(); }
  void SetDecimalPlaces(std::uint8_t value) { InnerEdit()->SetDecimals(value); }
  int GetMaxLength() const { return InnerEdit()->GetMaxLength(); }
  void SetMaxLength(int value) { InnerEdit()->SetMaxLength(value); }
  bool GetShowThousandSeparators() const { return InnerEdit()->GetShowThousandSeparators(); }
  void SetShowThousandSeparators(bool value) { InnerEdit()->SetThousandSeparators(value); }
  bool GetFullAccuracy() const { return InnerEdit()->GetFullAccuracy(); }
  void SetFullAccuracy(bool value) { InnerEdit()->SetFullAccuracy(value); }

  // Enabled reads the inner edit's; writing sets the button's and the
  // inner edit's, not the panel's.
  bool GetEnabled() const override {
    return calcButton_ ? InnerEdit()->Enabled() : TQEVCustomPanel::GetEnabled();
  }
  void SetEnabled(bool value) override {
    if (!calcButton_) return TQEVCustomPanel::SetEnabled(value);
    calcButton_->SetEnabledProp(value);
    InnerEdit()->SetEnabledProp(value);
  }

  // The calculator request, by the button (sender: the button) or Alt+Down
  // (sender: the inner edit).
  void CalcClick(vcl::TObject* sender) {
    if (this->GetReadOnly()) return;
    if (!ClickEventAfterEditMode() && OnCalcClick) OnCalcClick(sender);
    this->FocusInnerEdit();
    this->EnterEditMode();
    if (ClickEventAfterEditMode() && OnCalcClick) OnCalcClick(sender);
    Extended value = GetValue();
    calcButton_->SetEnabledProp(false);
    try {
      PopUp(sender, value);
    } catch (...) {
      AfterCalculator();
      throw;
    }
    AfterCalculator();
    InnerEdit()->NotifyChange();
  }

  // Where the calculator's top-left corner goes: below the control, or
  // above it near the screen's bottom, flush right near its right edge.
  vcl::TPoint CalculatorPlace() const {
    vcl::TPoint place{this->Left(), this->Top() + this->Height()};
    if (vcl::TWinControl* parent = this->Parent())
      place = parent->ClientToScreen(place);
    else if (auto* owner = dynamic_cast<vcl::TControl*>(this->Owner()))
      place = owner->ClientToScreen(place);
    if (vcl::Screen.Height() < place.Y + kCalcHeight) place.Y -= this->Height() + kCalcHeight;
    if (vcl::Screen.Width() < place.X + kCalcWidth) place.X = vcl::Screen.Width() - kCalcWidth;
    return place;
  }

  vcl::TNotifyEvent OnCalcClick;  // at the start of every request
  TQEVCalcEvent OnPopupCalc;      // replaces the calculator

 protected:
  explicit TQEVCalcPanelOf(vcl::TComponent* owner) : Base(owner, 71, kButtonWidth) {
    calcButton_ =
        this->template CreateButton<vcl::TSpeedButton>("CalcButton", 71, 0, kButtonWidth, 21);
    calcButton_->OnClick = [this](vcl::TObject* sender) { CalcClick(sender); };
    calcButton_->SetFlat(true);
    LoadGlyph();
  }

  // The currency edit of the Currency type fires OnCalcClick once the record
  // is in edit mode and focuses its inner edit again after the calculator.
  virtual bool ClickEventAfterEditMode() const { return false; }

  void Loaded() override {
    Base::Loaded();
    Resize();
  }

  void Resize() override {
    if (calcButton_) {
      const int width = this->ClientWidth(), height = this->ClientHeight();
      TEdit* inner = InnerEdit();
      inner->SetBounds(inner->Left(), inner->Top(), width - kButtonWidth, height);
      calcButton_->SetBounds(inner->Width(), 0, kButtonWidth, height);
    }
    Base::Resize();
  }

  void DoFontChange() override {
    if (calcButton_) this->SetHeight(InnerEdit()->Height());
  }

  void ReadOnlyChanged() override { calcButton_->SetEnabledProp(!this->GetReadOnly()); }

  // Alt+Down (with any other modifier) pops up the calculator.
  void EditKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) override {
    if (!this->PanelKeyDown(sender, key, shift)) return;
    if (shift.Contains(vcl::ssAlt) && key == vcl::VK_DOWN) CalcClick(sender);
  }

  // ---- Property tables ----
  static void DescribeCalcPanel(vcl::TPropertyTable& t) {
    Base::DescribePanel(t, 92);
    t.Reference("CalcButton", &Self::CalcButton, nullptr).Stored(false);
  }
  static void DescribeCalc(vcl::TPropertyTable& t) {
    t.Bool("CalcCenter", &Self::GetCalcCenter, &Self::SetCalcCenter).Default(false);
    t.Enum("CalcGlyphType", &Self::GetCalcGlyphType, &Self::SetCalcGlyphType)
        .Default(cgtCalculator1);
    t.String("CalcTitle", &Self::GetCalcTitle, &Self::SetCalcTitle).NoDefault();
  }
  static void DescribeFontColours(vcl::TPropertyTable& t) {
    t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg)
        .Default(vcl::clWindowText);
    t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos)
        .Default(vcl::clWindowText);
  }
  static void DescribeButtonAndLength(vcl::TPropertyTable& t) {
    Base::DescribeEditorEnabled(t);
    t.Bool("FlatCalcBtn", &Self::GetFlatCalcBtn, &Self::SetFlatCalcBtn).Default(true);
    t.Int("MaxLength", &Self::GetMaxLength, &Self::SetMaxLength).Default(0);
  }
  static void DescribeThousands(vcl::TPropertyTable& t) {
    t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators,
           &Self::SetShowThousandSeparators)
        .Default(false);
  }
  static void DescribeEvents(vcl::TPropertyTable& t) {
    Base::DescribeOnChange(t);
    t.Event("OnCalcClick", &Self::OnCalcClick);
    t.Event(vcl::TTypeInfo::Method("TQEVCalcEvent"), "OnPopupCalc", &Self::OnPopupCalc);
    Base::DescribeOnNull(t);
  }

  static constexpr int kButtonWidth = 21;
  static constexpr int kCalcWidth = TQEVCalculatorForm::kWidth;
  static constexpr int kCalcHeight = TQEVCalculatorForm::kHeight;

 private:
  void LoadGlyph() {
    vcl::TBitmap glyph;
    if (calcGlyphType_ == cgtCalculator1)
      LoadCalc1Btn(glyph);
    else if (calcGlyphType_ == cgtCalculator2)
      LoadCalc2Btn(glyph);
    else
      return;
    calcButton_->SetGlyph(&glyph);
  }

  // The application's calculator, the centred one, or the one below the
  // control; an accepted value is written into the inner edit.
  void PopUp(vcl::TObject* sender, Extended& value) {
    const std::uint8_t decimals = GetDecimalPlaces();
    if (OnPopupCalc) {
      OnPopupCalc(sender, value);
      SetValue(value);
    } else if (calcCenter_) {
      if (DisplayCalc(calcTitle_, value, decimals)) SetValue(value);
    } else {
      const vcl::TPoint place = CalculatorPlace();
      if (DisplayCalcPos(calcTitle_, value, place.X, place.Y, decimals)) SetValue(value);
    }
  }

  void AfterCalculator() {
    if (calcButton_) calcButton_->SetEnabledProp(true);
    if (ClickEventAfterEditMode()) this->FocusInnerEdit();
  }

  bool calcCenter_ = false;
  TQEVCalcGlyphType calcGlyphType_ = cgtCalculator1;
  std::string calcTitle_ = "Calculator";
  vcl::TColor colorFontNeg_ = vcl::clWindowText;
  vcl::TColor colorFontPos_ = vcl::clWindowText;
  vcl::TSpeedButton* calcButton_ = nullptr;
};

// The calculator machinery on lyrcore's edit panel.
template <class TEdit>
using TQEVCalcPanel = TQEVCalcPanelOf<TQEVEditPanel<TEdit>>;

}  // namespace lyrcore
