// What every composite edit panel shares (spin and calculator edits): a panel
// holding one inner edit, which does all conversion; the panel forwards the
// inner edit's settings, its events and the focus, and the typing switch.
// TEdit is the inner edit's class. A descendant adds its buttons and
// answers the inner edit's key-down (EditKeyDown). The data-aware panels
// add the data binding and the null state on top (lyrdata/panels).
#pragma once

#include <string>

#include "lyrcore/QEVComposite.h"
#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVGlobals.h"
#include "vcl/controls/Forms.h"

namespace lyrcore {

template <class TEdit>
class TQEVEditPanel : public TQEVCustomPanel, public IQEVComposite {
 public:
  using Self = TQEVEditPanel;
  using TInnerEdit = TEdit;

  ~TQEVEditPanel() override { DestroyInnerEdit(); }

  TEdit* InnerEdit() const { return inner_; }
  // Without a null state of its own the panel is never null.
  bool IsNull() const { return false; }

  // ---- Cached settings: forwarded to the inner edit when they change ----
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { Forward(blankWhenZero_, value, &TEdit::SetBlankWhenZero); }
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
  bool GetReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) {
    if (readOnly_ == value) return;
    Forward(readOnly_, value, &TEdit::SetReadOnly);
    ReadOnlyChanged();
  }
  // The inner edit's tab stop; the panel itself never is one.
  bool GetTabStop() const { return tabStop_; }
  void SetTabStop(bool value) { Forward(tabStop_, value, &TEdit::SetTabStop); }
  bool GetEditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool value) { editorEnabled_ = value; }
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

  // As a composite control: the inner edit is what a person reads and types in.
  vcl::TWinControl* FirstInnerEdit() const override { return inner_; }
  std::string CompositeText() const override { return inner_->Text(); }
  bool CompositeIsNull() const override { return false; }

  // Focusing the panel focuses the inner edit, also when it has the focus
  // already (the panel itself would take it from it and keep the keys).
  void SetFocus() override {
    if (inner_->CanFocus())
      inner_->SetFocus();
    else
      TQEVCustomPanel::SetFocus();
  }

  // Events of the panel; the sender is the panel.
  vcl::TNotifyEvent OnChange;

 protected:
  // The inner edit at the left, editWidth x 21, first in the tab order; the
  // panel editWidth + buttonsWidth wide and 21 high.
  TQEVEditPanel(vcl::TComponent* owner, int editWidth, int buttonsWidth) : TQEVCustomPanel(owner) {
    CreateInnerEdit(editWidth);
    SetBounds(Left(), Top(), editWidth + buttonsWidth, 21);
    SetCaption(" ");
    SetBevelOuter(vcl::bvNone);
    TWinControl::SetTabStop(false);
    colorFocus_ = QEVFocusColor;
    colorRO_ = QEVROColor;
    colorRW_ = QEVRWColor;
    colorDisabled_ = QEVDisabledColor;
  }

  // The inner edit's key-down, run inside its KeyDown: the descendant's keys.
  virtual void EditKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) = 0;
  // ReadOnly has just changed.
  virtual void ReadOnlyChanged() {}
  // Before a change by a button or key; here nothing (the data-aware
  // panels put the record into edit mode).
  virtual void EnterEditMode() {}
  // A character the editor switch dropped; here nothing.
  virtual void KeyDropped() {}

  // The panel got the focus: it goes on to the inner edit.
  void DoEnter() override {
    if (!inner_->Focused() && inner_->CanFocus()) inner_->SetFocus();
    TQEVCustomPanel::DoEnter();
  }

  // Fires the panel's OnKeyDown; false when the panel is read-only, which
  // ignores keys (and does not fire it).
  bool PanelKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
    KeyGoingDown();
    if (readOnly_) return false;
    if (OnKeyDown) OnKeyDown(sender, key, shift);
    return true;
  }
  // At the start of every key-down; here nothing.
  virtual void KeyGoingDown() {}

  // With the editor off, characters are dropped silently; control
  // characters (Backspace, Ctrl+V, Ctrl+X, Ctrl+N) still reach the edit.
  void EditKeyPress(vcl::TObject* sender, char32_t& key) {
    if (OnKeyPress) OnKeyPress(sender, key);
    if (editorEnabled_ || key < 32) return;
    key = 0;
    KeyDropped();
  }

  // Focuses the inner edit unless it has the focus (or cannot take it).
  void FocusInnerEdit() {
    if (!inner_->Focused() && inner_->CanFocus()) inner_->SetFocus();
  }

  // A button of the panel whose mouse moves the panel's OnMouseMove hears.
  template <typename TButton>
  TButton* CreateButton(const char* name, int left, int top, int width, int height) {
    auto* button = new TButton(this);
    button->SetName(name);
    button->SetParent(this);
    button->SetBounds(left, top, width, height);
    button->OnMouseMove = [this](vcl::TObject* sender, vcl::TShiftState shift, int x, int y) {
      if (OnMouseMove) OnMouseMove(sender, shift, x, y);
    };
    return button;
  }

  // ---- Property tables ----
  // The panel's standard properties as every edit panel shows them.
  static void DescribePanel(vcl::TPropertyTable& t, int width) {
    for (const char* hidden :
         {"Caption", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "Alignment"})
      t.Hide(hidden);
    t.template Redeclare<int>("Height").Default(21);
    t.template Redeclare<int>("Width").Default(width);
    // The inner controls, for those who drive the form (not stored).
    t.Reference("InnerEdit", &Self::InnerEdit, nullptr).Stored(false);
  }
  // The groups a descendant lists in its order. Those of the data-aware
  // panels (flat edit, alignment and nulls, null text, data, OnNull) are
  // empty here.
  static void DescribeFlatEdit(vcl::TPropertyTable&) {}
  static void DescribeAlignmentAndNulls(vcl::TPropertyTable&) {}
  static void DescribeBlanks(vcl::TPropertyTable& t) {
    t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  }
  static void DescribeColours(vcl::TPropertyTable& t) {
    t.Color("ColorDisabled", &Self::GetColorDisabled, &Self::SetColorDisabled)
        .Default(vcl::clBtnFace);
    t.Color("ColorFocus", &Self::GetColorFocus, &Self::SetColorFocus).Default(vcl::clWindow);
    t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
    t.Color("ColorRW", &Self::GetColorRW, &Self::SetColorRW).Default(vcl::clWindow);
  }
  static void DescribeData(vcl::TPropertyTable&) {}
  static void DescribeNullStr(vcl::TPropertyTable&) {}
  static void DescribeOnNull(vcl::TPropertyTable&) {}
  static void DescribeEditorEnabled(vcl::TPropertyTable& t) {
    t.Bool("EditorEnabled", &Self::GetEditorEnabled, &Self::SetEditorEnabled).Default(true);
  }
  static void DescribeReadOnly(vcl::TPropertyTable& t) {
    t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  }
  static void DescribeTabStop(vcl::TPropertyTable& t) {
    t.Bool("TabStop", &Self::GetTabStop, &Self::SetTabStop).Default(true);
  }
  static void DescribeOnChange(vcl::TPropertyTable& t) { t.Event("OnChange", &Self::OnChange); }
  static void DescribeVersion(vcl::TPropertyTable& t) {
    t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
  }

  // Stores a setting and hands it to the inner edit when it changed.
  template <typename T, typename Setter>
  void Forward(T& member, const T& value, Setter setter) {
    if (member == value) return;
    member = value;
    (inner_->*setter)(value);
  }

 private:
  void CreateInnerEdit(int editWidth) {
    inner_ = new TEdit(this);
    inner_->SetName("InnerEdit");
    inner_->SetParent(this);
    inner_->SetBounds(0, 0, editWidth, 21);
    inner_->SetTabOrder(0);
    inner_->OnChange = [this](vcl::TObject*) {
      if (OnChange) OnChange(this);
    };
    inner_->OnKeyDown = [this](vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
      EditKeyDown(sender, key, shift);
    };
    inner_->OnKeyPress = [this](vcl::TObject* sender, char32_t& key) { EditKeyPress(sender, key); };
    ForwardEvents();
  }

  // The panel's click, mouse and key-up handlers also answer the inner edit.
  void ForwardEvents() {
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

  // The inner edit hears nothing of the panel any more before it goes.
  void DestroyInnerEdit() {
    TEdit* inner = inner_;
    inner_ = nullptr;
    inner->OnEnter = inner->OnExit = inner->OnChange = nullptr;
    inner->OnKeyDown = nullptr;
    inner->OnKeyPress = nullptr;
    delete inner;
  }

  bool blankWhenZero_ = false;
  vcl::TColor colorFocus_;
  vcl::TColor colorRO_;
  vcl::TColor colorRW_;
  vcl::TColor colorDisabled_;
  bool editorEnabled_ = true;
  bool readOnly_ = false;
  bool tabStop_ = true;
  TEdit* inner_ = nullptr;
};

}  // namespace lyrcore
