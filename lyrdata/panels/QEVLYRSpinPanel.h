// The machinery every spin edit shares: a panel holding a data-aware inner
// edit and two repeating buttons, the forwarding of the inner edit's
// settings, the range with its clamp, stepping by buttons and keys, and the
// arrow-key switch while the inner edit has the focus. TEdit is the inner
// edit's class; TValue the type of the value, the range and the steps.
//
// A descendant says how the inner edit's value is read and written
// (InnerValue, SetInnerValue), and whether a button step ends with the inner
// edit's change notification (ChangeAfterStep).
//
// The data is never changed by looking at it: a null inner edit stays null
// when the value is read or the edit is left, and a stored value outside the
// range stays as it is until the user steps or types, or the application
// reads Value. A step from null starts from 0 (clamped into the range).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVGlyphs.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/db/DB.h"

namespace lyrdata {

// What tells one spin edit's construction from another's.
template <typename TValue>
struct TQEVSpinLayout {
  int editWidth;  // the inner edit's width; the buttons stand right of it
  TValue min, max, step, pageStep;
  bool wrap;
};

template <class TEdit, typename TValue>
class TQEVSpinPanel : public lyrcore::TQEVCustomPanel {
 public:
  using Self = TQEVSpinPanel;
  // Sums and values read from the field, in a type wide enough for both.
  using TWide = std::conditional_t<std::is_integral_v<TValue>, std::int64_t, TValue>;

  // The children go first, hearing nothing more of the panel.
  ~TQEVSpinPanel() override {
    RestoreArrows();
    DestroyChildren();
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
    if (inner_->IsNull()) return Clamped(0);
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

  TEdit* InnerEdit() const { return inner_; }
  lyrcore::TQEVSpeedBtn* UpButton() const { return upButton_; }
  lyrcore::TQEVSpeedBtn* DownButton() const { return downButton_; }
  vcl::TField* GetField() const { return inner_->GetField(); }
  vcl::TField* Field() const { return GetField(); }
  bool IsNull() const { return inner_->IsNull(); }
  // Calls the inner edit's SetNull only when value differs from the last
  // request made through the panel.
  void SetNull(bool value) {
    if (nullRequest_ == value) return;
    nullRequest_ = value;
    inner_->SetNull(value);
  }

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
    if (!inner_->IsNull() && InnerValue() > max_) SetInnerValue(max_);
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
    if (!inner_->IsNull() && InnerValue() < min_) SetInnerValue(min_);
  }
  TValue GetStep() const { return step_; }
  void SetStep(TValue value) { step_ = value; }
  TValue GetPageStep() const { return pageStep_; }
  void SetPageStep(TValue value) { pageStep_ = value; }
  bool GetWrap() const { return wrap_; }
  void SetWrap(bool value) { wrap_ = value; }
  bool GetArrows() const { return arrows_; }
  void SetArrows(bool value) { arrows_ = value; }
  bool GetEditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool value) { editorEnabled_ = value; }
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

  // ---- Cached settings: forwarded to the inner edit when they change ----
  bool GetFlatEdit() const { return flatEdit_; }
  void SetFlatEdit(bool value) { Forward(flatEdit_, value, &TEdit::SetFlat); }
  vcl::TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value) { Forward(alignment_, value, &TEdit::SetAlignment); }
  bool GetAllowKbdNull() const { return allowKbdNull_; }
  void SetAllowKbdNull(bool value) { Forward(allowKbdNull_, value, &TEdit::SetAllowKbdNull); }
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { Forward(blankWhenZero_, value, &TEdit::SetBlankWhenZero); }
  bool GetBlankWhenNull() const { return blankWhenNull_; }
  void SetBlankWhenNull(bool value) { Forward(blankWhenNull_, value, &TEdit::SetBlankWhenNull); }
  vcl::TColor GetColorBorderFocus() const { return colorBorderFocus_; }
  void SetColorBorderFocus(vcl::TColor value) {
    Forward(colorBorderFocus_, value, &TEdit::SetColorBorderFocus);
  }
  vcl::TColor GetColorBorderUnfocus() const { return colorBorderUnfocus_; }
  void SetColorBorderUnfocus(vcl::TColor value) {
    Forward(colorBorderUnfocus_, value, &TEdit::SetColorBorderUnfocus);
  }
  vcl::TColor GetColorDisabled() const { return colorDisabled_; }
  void SetColorDisabled(vcl::TColor value) {
    Forward(colorDisabled_, value, &TEdit::SetColorDisabled);
  }
  vcl::TColor GetColorFocus() const { return colorFocus_; }
  void SetColorFocus(vcl::TColor value) { Forward(colorFocus_, value, &TEdit::SetColorFocus); }
  vcl::TColor GetColorRO() const { return colorRO_; }
  void SetColorRO(vcl::TColor value) { Forward(colorRO_, value, &TEdit::SetColorRO); }
  vcl::TColor GetColorRW() const { return colorRW_; }
  void SetColorRW(vcl::TColor value) { Forward(colorRW_, value, &TEdit::SetColorRW); }
  const std::string& GetNullStr() const { return nullStr_; }
  void SetNullStr(const std::string& value) { Forward(nullStr_, value, &TEdit::SetNullStr); }
  bool StoreNullStr() const { return nullStr_ != lyrcore::QEVNullStr && !blankWhenNull_; }
  // Also stops stepping; the buttons stay enabled.
  bool GetReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { Forward(readOnly_, value, &TEdit::SetReadOnly); }
  // The inner edit's tab stop; the panel itself never is one.
  bool GetTabStop() const { return tabStop_; }
  void SetTabStop(bool value) { Forward(tabStop_, value, &TEdit::SetTabStop); }

  // ---- Passed through ----
  std::string GetDataField() const { return inner_->GetDataField(); }
  void SetDataField(const std::string& value) { inner_->SetDataField(value); }
  vcl::TDataSource* GetDataSource() const { return inner_->GetDataSource(); }
  void SetDataSource(vcl::TDataSource* value) { inner_->SetDataSource(value); }

  // Enabled is the buttons' and the inner edit's; the panel's own stays.
  bool GetEnabled() const override {
    return upButton_ ? upButton_->Enabled() : lyrcore::TQEVCustomPanel::GetEnabled();
  }
  void SetEnabled(bool value) override {
    if (!upButton_) return lyrcore::TQEVCustomPanel::SetEnabled(value);
    upButton_->SetEnabledProp(value);
    downButton_->SetEnabledProp(value);
    inner_->SetEnabledProp(value);
  }

  // Focusing the panel focuses the inner edit, also when it has the focus
  // already (the panel itself would take it from it and keep the keys).
  void SetFocus() override {
    if (inner_->CanFocus())
      inner_->SetFocus();
    else
      lyrcore::TQEVCustomPanel::SetFocus();
  }

  // Data-aware actions act on the inner edit's link.
  bool ExecuteAction(vcl::TBasicAction* action) override { return inner_->ExecuteAction(action); }
  bool UpdateAction(vcl::TBasicAction* action) override { return inner_->UpdateAction(action); }
  bool UseRightToLeftAlignment() const { return inner_->UseRightToLeftAlignment(); }

  // Events of the panel; the sender is the panel.
  vcl::TNotifyEvent OnChange;
  vcl::TNotifyEvent OnDownClick;
  vcl::TNotifyEvent OnNull;  // fires after the inner edit's OnNull (Ctrl+N)
  vcl::TNotifyEvent OnUpClick;

 protected:
  TQEVSpinPanel(vcl::TComponent* owner, const TQEVSpinLayout<TValue>& layout)
      : lyrcore::TQEVCustomPanel(owner) {
    interval_ = 400;
    CreateChildren(layout.editWidth);
    min_ = layout.min;
    max_ = layout.max;
    step_ = layout.step;
    pageStep_ = layout.pageStep;
    wrap_ = layout.wrap;
    colorFocus_ = lyrcore::QEVFocusColor;
    colorRO_ = lyrcore::QEVROColor;
    colorRW_ = lyrcore::QEVRWColor;
    colorBorderFocus_ = lyrcore::QEVBorderFocusColor;
    colorBorderUnfocus_ = lyrcore::QEVBorderNonFocusColor;
    colorDisabled_ = lyrcore::QEVDisabledColor;
    nullStr_ = lyrcore::QEVNullStr;
  }

  // ---- What a descendant supplies ----
  // The inner edit's value (0 while null), in the wide type.
  virtual TWide InnerValue() = 0;
  virtual void SetInnerValue(TValue value) = 0;
  // Whether a button step ends with the inner edit's change notification.
  virtual bool ChangeAfterStep() const { return true; }

  // True when the user changed the inner edit's text since it gained the
  // focus (typing, paste, cut, undo).
  bool UserTyped() const { return inner_->Modified(); }
  bool Loading() const { return ComponentState().Contains(vcl::csLoading); }

  // The panel got the focus: it goes on to the inner edit.
  void DoEnter() override {
    if (!inner_->Focused() && inner_->CanFocus()) inner_->SetFocus();
    lyrcore::TQEVCustomPanel::DoEnter();
  }

  void Loaded() override {
    lyrcore::TQEVCustomPanel::Loaded();
    if (max_ < min_) max_ = min_;
    Resize();
  }

  // The inner edit fills the height left of the buttons; the down button
  // is half the height rounded down, the up button the rest.
  void Resize() override {
    if (inner_ && upButton_ && downButton_) {
      const int width = ClientWidth(), height = ClientHeight();
      inner_->SetBounds(inner_->Left(), inner_->Top(), width - kButtonWidth, height);
      const int downHeight = height / 2, upHeight = height - downHeight;
      upButton_->SetBounds(inner_->Width(), 0, kButtonWidth, upHeight);
      downButton_->SetBounds(inner_->Width(), upHeight, kButtonWidth, downHeight);
    }
    lyrcore::TQEVCustomPanel::Resize();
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

  void EditKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
    nullAtKeyDown_ = inner_->IsNull();
    if (readOnly_) return;
    if (OnKeyDown) OnKeyDown(sender, key, shift);
    const bool ctrl = shift.Contains(vcl::ssCtrl);
    switch (key) {
      case vcl::VK_PRIOR:
        BeginStep();
        SetInnerValue(ctrl ? max_ : Stepped(GetValue(), pageStep_));
        break;
      case vcl::VK_NEXT:
        BeginStep();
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

  // With the editor off, characters are dropped silently; control
  // characters (Backspace, Ctrl+V, Ctrl+X, Ctrl+N) still reach the edit.
  // The inner edit has already left the null state for the character: a
  // dropped one puts it back, so no value replaces the null.
  void EditKeyPress(vcl::TObject* sender, char32_t& key) {
    if (OnKeyPress) OnKeyPress(sender, key);
    if (editorEnabled_ || key < 32) return;
    key = 0;
    if (!nullAtKeyDown_ || inner_->IsNull()) return;
    if (inner_->GetField())
      inner_->DataLink()->Reset();
    else
      inner_->SetNull(true);
  }

  void DoChange(vcl::TObject*) {
    if (OnChange) OnChange(this);
  }

  TValue Clamped(TWide v) const {
    if (v < min_) return min_;
    if (v > max_) return max_;
    return static_cast<TValue>(v);
  }

  // The panel's standard properties as every spin edit shows them, and the
  // settings they all have, in the order the form file holds them.
  static void DescribePanel(vcl::TPropertyTable& t, int width) {
    for (const char* hidden :
         {"Caption", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "Alignment"})
      t.Hide(hidden);
    t.template Redeclare<int>("Height").Default(21);
    t.template Redeclare<int>("Width").Default(width);
  }
  static void DescribeLook(vcl::TPropertyTable& t) {
    t.Bool("FlatEdit", &Self::GetFlatEdit, &Self::SetFlatEdit).Default(false);
    t.Bool("FlatSpinBtns", &Self::GetFlatSpinBtns, &Self::SetFlatSpinBtns).Default(false);
    t.Enum("Alignment", &Self::GetAlignment, &Self::SetAlignment).Default(vcl::taRightJustify);
    t.Bool("AllowKbdNull", &Self::GetAllowKbdNull, &Self::SetAllowKbdNull).Default(true);
    t.Bool("Arrows", &Self::GetArrows, &Self::SetArrows).Default(true);
    t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
    t.Bool("BlankWhenNull", &Self::GetBlankWhenNull, &Self::SetBlankWhenNull).Default(false);
    t.Color("ColorBorderFocus", &Self::GetColorBorderFocus, &Self::SetColorBorderFocus)
        .Default(vcl::clWindowText);
    t.Color("ColorBorderUnfocus", &Self::GetColorBorderUnfocus, &Self::SetColorBorderUnfocus)
        .Default(vcl::clWindow);
    t.Color("ColorDisabled", &Self::GetColorDisabled, &Self::SetColorDisabled)
        .Default(vcl::clBtnFace);
    t.Color("ColorFocus", &Self::GetColorFocus, &Self::SetColorFocus).Default(vcl::clWindow);
    t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
    t.Color("ColorRW", &Self::GetColorRW, &Self::SetColorRW).Default(vcl::clWindow);
  }
  static void DescribeData(vcl::TPropertyTable& t) {
    t.String("DataField", &Self::GetDataField, &Self::SetDataField);
    t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
  }
  static void DescribeStepping(vcl::TPropertyTable& t) {
    t.Bool("EditorEnabled", &Self::GetEditorEnabled, &Self::SetEditorEnabled).Default(true);
    t.Int("Interval", &Self::GetInterval, &Self::SetInterval).Default(400);
  }
  static void DescribeTail(vcl::TPropertyTable& t) {
    t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
  }
  static void DescribeSwitches(vcl::TPropertyTable& t) {
    t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
    t.Bool("TabStop", &Self::GetTabStop, &Self::SetTabStop).Default(true);
    t.Bool("Wrap", &Self::GetWrap, &Self::SetWrap).Default(false);
  }
  static void DescribeEvents(vcl::TPropertyTable& t) {
    t.Event("OnChange", &Self::OnChange);
    t.Event("OnDownClick", &Self::OnDownClick);
    t.Event("OnUpClick", &Self::OnUpClick);
    t.Event("OnNull", &Self::OnNull);
  }

  static constexpr int kButtonWidth = 16;

 private:
  void CreateChildren(int editWidth) {
    inner_ = new TEdit(this);
    inner_->SetName("InnerEdit");
    inner_->SetParent(this);
    inner_->SetBounds(0, 0, editWidth, 21);
    inner_->SetAlignment(vcl::taRightJustify);
    inner_->SetTabOrder(0);
    inner_->OnChange = [this](vcl::TObject* sender) { DoChange(sender); };
    inner_->OnEnter = [this](vcl::TObject* sender) { EditEnter(sender); };
    inner_->OnExit = [this](vcl::TObject* sender) { EditExit(sender); };
    inner_->OnNull = [this](vcl::TObject*) {
      if (OnNull) OnNull(this);
    };
    inner_->OnKeyDown = [this](vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
      EditKeyDown(sender, key, shift);
    };
    inner_->OnKeyPress = [this](vcl::TObject* sender, char32_t& key) { EditKeyPress(sender, key); };
    ForwardMouseEvents();
    upButton_ = CreateButton("UpButton", 0, 11, lyrcore::LoadUpBtn);
    upButton_->OnClick = [this](vcl::TObject* sender) { UpClick(sender); };
    downButton_ = CreateButton("DownButton", 11, 10, lyrcore::LoadDownBtn);
    downButton_->OnClick = [this](vcl::TObject* sender) { DownClick(sender); };
    SetBounds(Left(), Top(), editWidth + kButtonWidth, 21);
    SetCaption(" ");
    SetBevelOuter(vcl::bvNone);
    TWinControl::SetTabStop(false);
  }

  lyrcore::TQEVSpeedBtn* CreateButton(const char* name, int top, int height,
                                      void (*loadGlyph)(vcl::TBitmap&)) {
    auto* button = new lyrcore::TQEVSpeedBtn(this);
    button->SetName(name);
    button->SetParent(this);
    button->SetBounds(inner_->Width(), top, kButtonWidth, height);
    vcl::TBitmap glyph;
    loadGlyph(glyph);
    button->SetGlyph(&glyph);
    button->SetRepeating(true);
    button->SetRepeatInterval(interval_);
    button->OnMouseMove = [this](vcl::TObject* sender, vcl::TShiftState shift, int x, int y) {
      if (OnMouseMove) OnMouseMove(sender, shift, x, y);
    };
    return button;
  }

  // The panel's click, mouse and key-up handlers also answer the inner edit.
  void ForwardMouseEvents() {
    inner_->OnClick = [this](vcl::TObject* sender) {
      if (OnClick) OnClick(sender);
    };
    inner_->OnDblClick = [this](vcl::TObject* sender) {
      if (OnDblClick) OnDblClick(sender);
    };
    inner_->OnMouseDown = [this](vcl::TObject* sender, vcl::TMouseButton button,
                                 vcl::TShiftState shift, int x, int y) {
      if (OnMouseDown) OnMouseDown(sender, button, shift, x, y);
    };
    inner_->OnMouseUp = [this](vcl::TObject* sender, vcl::TMouseButton button,
                               vcl::TShiftState shift, int x, int y) {
      if (OnMouseUp) OnMouseUp(sender, button, shift, x, y);
    };
    inner_->OnMouseMove = [this](vcl::TObject* sender, vcl::TShiftState shift, int x, int y) {
      if (OnMouseMove) OnMouseMove(sender, shift, x, y);
    };
    inner_->OnKeyUp = [this](vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
      if (OnKeyUp) OnKeyUp(sender, key, shift);
    };
  }

  // Every step puts the record into edit mode before it changes anything,
  // raising on a closed or read-only dataset; an unbound edit just steps.
  void BeginStep() {
    if (vcl::TDataSource* source = inner_->GetDataSource())
      if (vcl::TDataSet* dataSet = source->DataSet()) dataSet->Edit();
  }

  void ButtonStep(vcl::TObject* sender, const vcl::TNotifyEvent& event, int direction) {
    if (readOnly_) return;
    if (!inner_->Focused() && inner_->CanFocus()) inner_->SetFocus();
    BeginStep();
    if (event) event(sender);
    const TValue v = GetValue();
    SetInnerValue(Stepped(v, direction > 0 ? TWide{step_} : -static_cast<TWide>(step_)));
    if (ChangeAfterStep()) inner_->NotifyChange();
  }

  template <typename T, typename Setter>
  void Forward(T& member, const T& value, Setter setter) {
    if (member == value) return;
    member = value;
    (inner_->*setter)(value);
  }

  void SaveArrows() {
    if (arrowsSaved_) return;
    savedArrows_ = lyrcore::QEVArrowsAsTab;
    arrowsSaved_ = true;
    lyrcore::QEVArrowsAsTab = false;
  }
  void RestoreArrows() {
    if (!arrowsSaved_) return;
    lyrcore::QEVArrowsAsTab = savedArrows_;
    arrowsSaved_ = false;
  }
  // The children hear nothing of the panel any more, and Enabled stops
  // asking the buttons before they go.
  void DestroyChildren() {
    TEdit* inner = inner_;
    lyrcore::TQEVSpeedBtn* buttons[] = {upButton_, downButton_};
    inner_ = nullptr;
    upButton_ = downButton_ = nullptr;
    inner->OnEnter = inner->OnExit = inner->OnChange = inner->OnNull = nullptr;
    inner->OnKeyDown = nullptr;
    inner->OnKeyPress = nullptr;
    for (lyrcore::TQEVSpeedBtn* button : buttons) delete button;
    delete inner;
  }

  bool allowKbdNull_ = true;
  vcl::TAlignment alignment_ = vcl::taRightJustify;
  bool arrows_ = true;
  bool blankWhenZero_ = false;
  bool blankWhenNull_ = false;
  vcl::TColor colorFocus_;
  vcl::TColor colorRO_;
  vcl::TColor colorRW_;
  bool editorEnabled_ = true;
  bool nullAtKeyDown_ = false;  // the inner edit's null state when the key went down
  bool savedArrows_ = false;
  bool arrowsSaved_ = false;  // QEVArrowsAsTab is switched off by this panel
  std::uint32_t interval_;
  bool nullRequest_ = false;
  std::string nullStr_;
  TValue max_{};
  TValue min_{};
  TValue pageStep_{};
  bool readOnly_ = false;
  bool tabStop_ = true;
  TValue step_{};
  bool wrap_ = false;
  bool flatEdit_ = false;
  vcl::TColor colorBorderFocus_;
  vcl::TColor colorBorderUnfocus_;
  vcl::TColor colorDisabled_;
  TEdit* inner_ = nullptr;
  lyrcore::TQEVSpeedBtn* upButton_ = nullptr;
  lyrcore::TQEVSpeedBtn* downButton_ = nullptr;
};

}  // namespace lyrdata
