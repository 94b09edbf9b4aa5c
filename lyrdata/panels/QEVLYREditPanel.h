// What every composite edit panel shares (spin and calculator edits): a panel
// holding one data-aware inner edit, which owns the data link and does all
// binding, null handling, conversion and write-back; the panel forwards the
// inner edit's settings, its events and the focus, and the typing switch.
// TEdit is the inner edit's class. A descendant adds its buttons and
// answers the inner edit's key-down (EditKeyDown).
#pragma once

#include <string>

#include "lyrcore/QEVComposite.h"
#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVGlobals.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"

namespace lyrdata {

template <class TEdit>
class TQEVEditPanel : public lyrcore::TQEVCustomPanel, public lyrcore::IQEVComposite {
 public:
  using Self = TQEVEditPanel;

  ~TQEVEditPanel() override { DestroyInnerEdit(); }

  TEdit* InnerEdit() const { return inner_; }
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

  // ---- Passed through ----
  std::string GetDataField() const { return inner_->GetDataField(); }
  void SetDataField(const std::string& value) { inner_->SetDataField(value); }
  vcl::TDataSource* GetDataSource() const { return inner_->GetDataSource(); }
  void SetDataSource(vcl::TDataSource* value) { inner_->SetDataSource(value); }

  // As a composite control: the inner edit is what a person reads and types in.
  vcl::TWinControl* FirstInnerEdit() const override { return inner_; }
  std::string CompositeText() const override { return inner_->Text(); }
  bool CompositeIsNull() const override { return inner_->IsNull(); }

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
  bool UseRightToLeftAlignment() const override { return inner_->UseRightToLeftAlignment(); }

  // Events of the panel; the sender is the panel.
  vcl::TNotifyEvent OnChange;
  vcl::TNotifyEvent OnNull;  // fires after the inner edit's OnNull (Ctrl+N)

 protected:
  // The inner edit at the left, editWidth x 21, right-aligned, first in the
  // tab order; the panel editWidth + buttonsWidth wide and 21 high.
  TQEVEditPanel(vcl::TComponent* owner, int editWidth, int buttonsWidth)
      : lyrcore::TQEVCustomPanel(owner) {
    CreateInnerEdit(editWidth);
    SetBounds(Left(), Top(), editWidth + buttonsWidth, 21);
    SetCaption(" ");
    SetBevelOuter(vcl::bvNone);
    TWinControl::SetTabStop(false);
    colorFocus_ = lyrcore::QEVFocusColor;
    colorRO_ = lyrcore::QEVROColor;
    colorRW_ = lyrcore::QEVRWColor;
    colorBorderFocus_ = lyrcore::QEVBorderFocusColor;
    colorBorderUnfocus_ = lyrcore::QEVBorderNonFocusColor;
    colorDisabled_ = lyrcore::QEVDisabledColor;
    nullStr_ = lyrcore::QEVNullStr;
  }

  // The inner edit's key-down, run inside its KeyDown (after its own
  // arrows-as-tab test): the descendant's keys.
  virtual void EditKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) = 0;
  // ReadOnly has just changed.
  virtual void ReadOnlyChanged() {}

  // The panel got the focus: it goes on to the inner edit.
  void DoEnter() override {
    if (!inner_->Focused() && inner_->CanFocus()) inner_->SetFocus();
    lyrcore::TQEVCustomPanel::DoEnter();
  }

  // Fires the panel's OnKeyDown; false when the panel is read-only, which
  // ignores keys (and does not fire it).
  bool PanelKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
    nullAtKeyDown_ = inner_->IsNull();
    if (readOnly_) return false;
    if (OnKeyDown) OnKeyDown(sender, key, shift);
    return true;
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

  // Focuses the inner edit unless it has the focus (or cannot take it).
  void FocusInnerEdit() {
    if (!inner_->Focused() && inner_->CanFocus()) inner_->SetFocus();
  }

  // Puts the record into edit mode before a change by a button or key,
  // raising on a closed or read-only dataset; an unbound edit has none.
  void EnterEditMode() {
    if (vcl::TDataSource* source = inner_->GetDataSource())
      if (vcl::TDataSet* dataSet = source->DataSet()) dataSet->Edit();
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
  static void DescribeAlignmentAndNulls(vcl::TPropertyTable& t) {
    t.Enum("Alignment", &Self::GetAlignment, &Self::SetAlignment).Default(vcl::taRightJustify);
    t.Bool("AllowKbdNull", &Self::GetAllowKbdNull, &Self::SetAllowKbdNull).Default(true);
  }
  static void DescribeBlanks(vcl::TPropertyTable& t) {
    t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
    t.Bool("BlankWhenNull", &Self::GetBlankWhenNull, &Self::SetBlankWhenNull).Default(false);
  }
  static void DescribeColours(vcl::TPropertyTable& t) {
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
  static void DescribeEditorEnabled(vcl::TPropertyTable& t) {
    t.Bool("EditorEnabled", &Self::GetEditorEnabled, &Self::SetEditorEnabled).Default(true);
  }
  static void DescribeNullStr(vcl::TPropertyTable& t) {
    t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
  }
  static void DescribeReadOnly(vcl::TPropertyTable& t) {
    t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  }
  static void DescribeTabStop(vcl::TPropertyTable& t) {
    t.Bool("TabStop", &Self::GetTabStop, &Self::SetTabStop).Default(true);
  }
  static void DescribeOnChange(vcl::TPropertyTable& t) { t.Event("OnChange", &Self::OnChange); }
  static void DescribeOnNull(vcl::TPropertyTable& t) { t.Event("OnNull", &Self::OnNull); }

 private:
  void CreateInnerEdit(int editWidth) {
    inner_ = new TEdit(this);
    inner_->SetName("InnerEdit");
    inner_->SetParent(this);
    inner_->SetBounds(0, 0, editWidth, 21);
    inner_->SetAlignment(vcl::taRightJustify);
    inner_->SetTabOrder(0);
    inner_->OnChange = [this](vcl::TObject*) {
      if (OnChange) OnChange(this);
    };
    inner_->OnNull = [this](vcl::TObject*) {
      if (OnNull) OnNull(this);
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
    inner->OnEnter = inner->OnExit = inner->OnChange = inner->OnNull = nullptr;
    inner->OnKeyDown = nullptr;
    inner->OnKeyPress = nullptr;
    delete inner;
  }

  template <typename T, typename Setter>
  void Forward(T& member, const T& value, Setter setter) {
    if (member == value) return;
    member = value;
    (inner_->*setter)(value);
  }

  bool allowKbdNull_ = true;
  vcl::TAlignment alignment_ = vcl::taRightJustify;
  bool blankWhenZero_ = false;
  bool blankWhenNull_ = false;
  vcl::TColor colorFocus_;
  vcl::TColor colorRO_;
  vcl::TColor colorRW_;
  bool editorEnabled_ = true;
  bool nullAtKeyDown_ = false;  // the inner edit's null state when the key went down
  bool nullRequest_ = false;
  std::string nullStr_;
  bool readOnly_ = false;
  bool tabStop_ = true;
  bool flatEdit_ = false;
  vcl::TColor colorBorderFocus_;
  vcl::TColor colorBorderUnfocus_;
  vcl::TColor colorDisabled_;
  TEdit* inner_ = nullptr;
};

}  // namespace lyrdata
