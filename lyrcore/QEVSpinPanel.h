// The machinery every spin edit shares: an edit panel with two repeating
// buttons, the range with its clamp, stepping by buttons and keys, and the
// arrow-key switch while the inner edit has the focus. TPanel is the edit
// panel it stands on (lyrcore's TQEVEditPanel, or the data-aware one of
// lyrdata); TValue the type of the value, the range and the steps.
//
// A descendant says how the inner edit's value is read and written
// (InnerValue, SetInnerValue), and whether a button step ends with the inner
// edit's change notification (ChangeAfterStep).
//
// A null inner edit (of a data-aware panel) stays null when the value is
// read or the edit is left; a step from null starts from 0 (clamped into
// the range).
#pragma once

#include <cstdint>
#include <type_traits>

#include "lyrcore/QEVEditPanel.h"
#include "lyrcore/QEVGlyphs.h"
#include "vcl/controls/Windows.h"

namespace lyrcore {

// What tells one spin edit's construction from another's.
template <typename TValue>
struct TQEVSpinLayout {
  int editWidth;  // the inner edit's width; the buttons stand right of it
  TValue min, max, step, pageStep;
  bool wrap;
};

template <class TPanel, typename TValue>
class TQEVSpinPanelOf : public TPanel {
  using Base = TPanel;
  using TEdit = typename TPanel::TInnerEdit;

 public:
  using Self = TQEVSpinPanelOf;
  // Sums and values read from the field, in a type wide enough for both.
  using TWide = std::conditional_t<std::is_integral_v<TValue>, std::int64_t, TValue>;
  using Base::InnerEdit;
  using Base::IsNull;

  // The buttons go first; Enabled stops asking them.
  ~TQEVSpinPanelOf() override {
    RestoreArrows();
    TQEVSpeedBtn* buttons[] = {upButton_, downButton_};
    upButton_ = downButton_ = nullptr;
    for (TQEVSpeedBtn* button : buttons) delete button;
  }

  // ---- Virtual operations, in slot order ----
  // The inner edit gained the focus: Up and Down step instead of moving it.
  virtual void EditEnter(vcl::TObject*) {
    if (arrows_) SaveArrows();
  }
  // The inner edit lost the focus: a value the user typed is clamped into
  // the range; the arrow setting comes back.
  virtual void EditExit(vcl::TObject*) {
    if (UserTyped()) GetValue();
    RestoreArrows();
  }
  // The value clamped into Min..Max, writing the bound into the inner edit
  // when it had to clamp. A null inner edit stays null and answers the value
  // a step from it starts from: 0 clamped into the range.
  virtual TValue GetValue() {
    if (IsNull()) return Clamped(0);
    const TWide v = InnerValue();
    const TValue clamped = Clamped(v);
    if (clamped != v) SetInnerValue(clamped);
    return clamped;
  }

  // Clamps v into the range; writes it when it differs from the held value.
  void SetValue(TValue v) {
    const TValue clamped = Clamped(v);
    if (clamped != InnerValue()) SetInnerValue(clamped);
  }

  TQEVSpeedBtn* UpButton() const { return upButton_; }
  TQEVSpeedBtn* DownButton() const { return downButton_; }

  // ---- Range and steps ----
  TValue GetMax() const { return max_; }
  // Not below Min; pulls a held value above it down.
  void SetMax(TValue value) {
    if (Loading()) {
      max_ = value;  // Min may not be read yet; Loaded puts them in order
      return;
    }
    if (value < min_) value = min_;
    if (value == max_) return;
    max_ = value;
    if (!IsNull() && InnerValue() > max_) SetInnerValue(max_);
  }
  TValue GetMin() const { return min_; }
  // Not above Max; pulls a held value below it up.
  void SetMin(TValue value) {
    if (Loading()) {
      min_ = value;
      return;
    }
    if (value > max_) value = max_;
    if (value == min_) return;
    min_ = value;
    if (!IsNull() && InnerValue() < min_) SetInnerValue(min_);
  }
  TValue GetStep() const { return step_; }
  void SetStep(TValue value) { step_ = value; }
  TValue GetPageStep() const { return pageStep_; }
  void SetPageStep(TValue value) { pageStep_ = value; }
  bool GetWrap() const { return wrap_; }
  void SetWrap(bool value) { wrap_ = value; }
  bool GetArrows() const { return arrows_; }
  void SetArrows(bool value) { arrows_ = value; }
  std::uint32_t GetInterval() const { return interval_; }
  void SetInterval(std::uint32_t value) {
    if (interval_ == value) return;
    interval_ = value;
    upButton_->SetRepeatInterval(value);
    downButton_->SetRepeatInterval(value);
  }
  bool GetFlatSpinBtns() const { return upButton_->Flat(); }
  void SetFlatSpinBtns(bool value) {
    upButton_->SetFlat(value);
    downButton_->SetFlat(value);
  }

  // Enabled is the buttons' and the inner edit's; the panel's own stays.
  bool GetEnabled() const override {
    return upButton_ ? upButton_->Enabled() : TQEVCustomPanel::GetEnabled();
  }
  void SetEnabled(bool value) override {
    if (!upButton_) return TQEVCustomPanel::SetEnabled(value);
    upButton_->SetEnabledProp(value);
    downButton_->SetEnabledProp(value);
    InnerEdit()->SetEnabledProp(value);
  }

  // Events of the panel; the sender is the button.
  vcl::TNotifyEvent OnDownClick;
  vcl::TNotifyEvent OnUpClick;

 protected:
  TQEVSpinPanelOf(vcl::TComponent* owner, const TQEVSpinLayout<TValue>& layout)
      : Base(owner, layout.editWidth, kButtonWidth),
        min_(layout.min),
        max_(layout.max),
        pageStep_(layout.pageStep),
        step_(layout.step),
        wrap_(layout.wrap) {
    InnerEdit()->OnEnter = [this](vcl::TObject* sender) { EditEnter(sender); };
    InnerEdit()->OnExit = [this](vcl::TObject* sender) { EditExit(sender); };
    upButton_ = CreateSpinButton("UpButton", 0, 11, LoadUpBtn);
    upButton_->OnClick = [this](vcl::TObject* sender) { UpClick(sender); };
    downButton_ = CreateSpinButton("DownButton", 11, 10, LoadDownBtn);
    downButton_->OnClick = [this](vcl::TObject* sender) { DownClick(sender); };
  }

  // ---- What a descendant supplies ----
  // The inner edit's value (0 while null), in the wide type.
  virtual TWide InnerValue() = 0;
  virtual void SetInnerValue(TValue value) = 0;
  // Whether a button step ends with the inner edit's change notification.
  virtual bool ChangeAfterStep() const { return true; }

  // True when the user changed the inner edit's text since it gained the
  // focus (typing, paste, cut, undo).
  bool UserTyped() const { return InnerEdit()->Modified(); }
  bool Loading() const { return this->ComponentState().Contains(vcl::csLoading); }

  void Loaded() override {
    Base::Loaded();
    if (max_ < min_) max_ = min_;
    Resize();
  }

  // The inner edit fills the height left of the buttons; the down button
  // is half the height rounded down, the up button the rest.
  void Resize() override {
    if (upButton_ && downButton_) {
      const int width = this->ClientWidth(), height = this->ClientHeight();
      TEdit* inner = InnerEdit();
      inner->SetBounds(inner->Left(), inner->Top(), width - kButtonWidth, height);
      const int downHeight = height / 2, upHeight = height - downHeight;
      upButton_->SetBounds(inner->Width(), 0, kButtonWidth, upHeight);
      downButton_->SetBounds(inner->Width(), upHeight, kButtonWidth, downHeight);
    }
    Base::Resize();
  }

  // ---- Stepping ----
  void UpClick(vcl::TObject* sender) { ButtonStep(sender, OnUpClick, +1); }
  void DownClick(vcl::TObject* sender) { ButtonStep(sender, OnDownClick, -1); }

  // The step to v + delta (delta of either sign): within the range it is
  // taken; past an end it stops there, unless Wrap and v is that end
  // already, which jumps to the other end.
  TValue Stepped(TValue v, TWide delta) const {
    const TWide target = static_cast<TWide>(v) + delta;
    if (delta >= 0) {
      if (target <= max_) return static_cast<TValue>(target);
      return wrap_ && v == max_ ? min_ : max_;
    }
    if (target >= min_) return static_cast<TValue>(target);
    return wrap_ && v == min_ ? max_ : min_;
  }

  // Page keys step by PageStep, Ctrl+page keys jump to the ends, Up and
  // Down click the buttons; every key is passed on.
  void EditKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) override {
    if (!this->PanelKeyDown(sender, key, shift)) return;
    const bool ctrl = shift.Contains(vcl::ssCtrl);
    switch (key) {
      case vcl::VK_PRIOR:
        this->EnterEditMode();
        SetInnerValue(ctrl ? max_ : Stepped(GetValue(), pageStep_));
        break;
      case vcl::VK_NEXT:
        this->EnterEditMode();
        SetInnerValue(ctrl ? min_ : Stepped(GetValue(), -static_cast<TWide>(pageStep_)));
        break;
      case vcl::VK_UP:
        if (!ctrl) upButton_->Click();
        break;
      case vcl::VK_DOWN:
        if (!ctrl) downButton_->Click();
        break;
      default:
        break;
    }
  }

  TValue Clamped(TWide v) const {
    if (v < min_) return min_;
    if (v > max_) return max_;
    return static_cast<TValue>(v);
  }

  // ---- Property tables ----
  static void DescribeSpinPanel(vcl::TPropertyTable& t, int width) {
    Base::DescribePanel(t, width);
    t.Reference("UpButton", &Self::UpButton, nullptr).Stored(false);
    t.Reference("DownButton", &Self::DownButton, nullptr).Stored(false);
  }
  static void DescribeLook(vcl::TPropertyTable& t) {
    Base::DescribeFlatEdit(t);
    t.Bool("FlatSpinBtns", &Self::GetFlatSpinBtns, &Self::SetFlatSpinBtns).Default(false);
    Base::DescribeAlignmentAndNulls(t);
    t.Bool("Arrows", &Self::GetArrows, &Self::SetArrows).Default(true);
    Base::DescribeBlanks(t);
    Base::DescribeColours(t);
  }
  static void DescribeStepping(vcl::TPropertyTable& t) {
    Base::DescribeEditorEnabled(t);
    t.Int("Interval", &Self::GetInterval, &Self::SetInterval).Default(400);
  }
  static void DescribeSwitches(vcl::TPropertyTable& t) {
    Base::DescribeReadOnly(t);
    Base::DescribeTabStop(t);
    t.Bool("Wrap", &Self::GetWrap, &Self::SetWrap).Default(false);
  }
  static void DescribeEvents(vcl::TPropertyTable& t) {
    Base::DescribeOnChange(t);
    t.Event("OnDownClick", &Self::OnDownClick);
    t.Event("OnUpClick", &Self::OnUpClick);
    Base::DescribeOnNull(t);
  }
  // Every property of a spin edit over a fixed range that wraps by default
  // (month, day of the week); formatPart declares the inner edit's own.
  template <typename FormatPart>
  static void DescribeFixedRange(vcl::TPropertyTable& t, int width, TValue pageStep,
                                 FormatPart formatPart) {
    DescribeSpinPanel(t, width);
    DescribeLook(t);
    Base::DescribeData(t);
    DescribeStepping(t);
    formatPart(t);
    Base::DescribeNullStr(t);
    t.Int("PageStep", &Self::GetPageStep, &Self::SetPageStep).Default(pageStep);
    t.Int("Step", &Self::GetStep, &Self::SetStep).Default(1);
    DescribeSwitches(t);
    t.template Redeclare<bool>("Wrap").Default(true);
    DescribeEvents(t);
  }

  static constexpr int kButtonWidth = 16;

 private:
  TQEVSpeedBtn* CreateSpinButton(const char* name, int top, int height,
                                 void (*loadGlyph)(vcl::TBitmap&)) {
    auto* button = this->template CreateButton<TQEVSpeedBtn>(name, InnerEdit()->Width(), top,
                                                             kButtonWidth, height);
    vcl::TBitmap glyph;
    loadGlyph(glyph);
    button->SetGlyph(&glyph);
    button->SetRepeating(true);
    button->SetRepeatInterval(interval_);
    return button;
  }

  // A button step: the record into edit mode, the click event, the step.
  void ButtonStep(vcl::TObject* sender, const vcl::TNotifyEvent& event, int direction) {
    if (this->GetReadOnly()) return;
    this->FocusInnerEdit();
    this->EnterEditMode();
    if (event) event(sender);
    const TValue v = GetValue();
    SetInnerValue(Stepped(v, direction > 0 ? TWide{step_} : -static_cast<TWide>(step_)));
    if (ChangeAfterStep()) InnerEdit()->NotifyChange();
  }

  void SaveArrows() {
    if (arrowsSaved_) return;
    savedArrows_ = QEVArrowsAsTab;
    arrowsSaved_ = true;
    QEVArrowsAsTab = false;
  }
  void RestoreArrows() {
    if (!arrowsSaved_) return;
    QEVArrowsAsTab = savedArrows_;
    arrowsSaved_ = false;
  }

  bool arrows_ = true;
  bool savedArrows_ = false;
  bool arrowsSaved_ = false;  // QEVArrowsAsTab is switched off by this panel
  std::uint32_t interval_ = 400;
  TValue min_;
  TValue max_;
  TValue pageStep_;
  TValue step_;
  bool wrap_;
  TQEVSpeedBtn* upButton_ = nullptr;
  TQEVSpeedBtn* downButton_ = nullptr;
};

// The spin machinery on lyrcore's edit panel.
template <class TEdit, typename TValue>
using TQEVSpinPanel = TQEVSpinPanelOf<TQEVEditPanel<TEdit>, TValue>;

}  // namespace lyrcore
