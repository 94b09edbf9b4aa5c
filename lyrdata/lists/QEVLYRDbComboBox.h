// The data-aware combo boxes: TQEVCustomDbComboBox, the base of every combo
// box of the suite (data link, colours, item drawing, flat look, keys and
// focus), and TQEVDBComboBox, whose items come from the designer's list.
#pragma once

#include <memory>
#include <string>

#include "vcl/controls/StdCtrls.h"
#include "vcl/db/DB.h"

namespace lyrdata {

// A drop-down list bound to one field; the selection is the field's value.
//
// Data safety: loading never enters edit mode or marks the link modified;
// only a choice or typing by the user (or a programmatic selection with
// ItemIndexChange) is written back, so an untouched control never writes.
// A stored value that matches no item shows as its raw text with nothing
// selected; a control that cannot show it otherwise reports it once to the
// application and leaves the field alone.
class TQEVCustomDbComboBox : public vcl::TCustomComboBox {
  VCL_CLASS(TQEVCustomDbComboBox, vcl::TCustomComboBox)

 public:
  explicit TQEVCustomDbComboBox(vcl::TComponent* owner);
  ~TQEVCustomDbComboBox() override;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // ---- Virtual operations, in slot order ----
  // Fills Items and shows the field's value; here only the latter.
  virtual void LoadItems();
  // Runs LoadItems once in the control's life.
  virtual void SetupItems();
  virtual void SetDataField(const std::string& value);
  // Link callbacks: load the field's value, write the selection.
  virtual void DataChange(vcl::TObject* sender);
  virtual void UpdateData(vcl::TObject* sender);
  // The dataset opened or closed; descendants check the field's kind.
  virtual void ActiveChange(vcl::TObject*) {}

  // Selects (-1: none); runs Change when ItemIndexChange is set and the index differs.
  void SetItemIndex(int value) override;

  void BeginUpdate() { updating_ = true; }
  void EndUpdate();
  void UpdateColors();
  void FlattenControl();

  // ---- Properties ----
  bool GetFlat() const { return flat_; }
  void SetFlat(bool value);
  vcl::TColor GetColorFocus() const { return colorFocus_; }
  void SetColorFocus(vcl::TColor value);
  vcl::TColor GetColorBorderFocus() const { return colorBorderFocus_; }
  void SetColorBorderFocus(vcl::TColor value);
  vcl::TColor GetColorBorderUnfocus() const { return colorBorderUnfocus_; }
  void SetColorBorderUnfocus(vcl::TColor value);
  vcl::TColor GetColorDisabled() const { return colorDisabled_; }
  void SetColorDisabled(vcl::TColor value);
  vcl::TColor GetColorFontHighlight() const { return colorFontHighlight_; }
  void SetColorFontHighlight(vcl::TColor value);
  vcl::TColor GetColorFontList() const { return colorFontList_; }
  void SetColorFontList(vcl::TColor value);
  vcl::TColor GetColorHighlight() const { return colorHighlight_; }
  void SetColorHighlight(vcl::TColor value);
  vcl::TColor GetColorList() const { return colorList_; }
  void SetColorList(vcl::TColor value);
  vcl::TColor GetColorRO() const { return colorRO_; }
  void SetColorRO(vcl::TColor value);
  vcl::TColor GetColorRW() const { return colorRW_; }
  void SetColorRW(vcl::TColor value);
  std::string GetDataField() const;
  vcl::TDataSource* GetDataSource() const;
  void SetDataSource(vcl::TDataSource* value);
  bool GetReadOnly() const;
  void SetReadOnly(bool value);
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}
  bool GetItemIndexChange() const { return itemIndexChange_; }
  void SetItemIndexChange(bool value) { itemIndexChange_ = value; }
  vcl::TFont* GetFont() const { return Font(); }
  void SetFont(const vcl::TFont* value);

  // ---- Run-time members ----
  vcl::TField* Field() const;
  vcl::TFieldDataLink* DataLink() const { return dataLink_.get(); }
  bool ItemsSetUp() const { return itemsSetUp_; }
  bool FocusState() const { return focused_; }
  bool MouseInside() const { return mouseInside_; }
  // The text with leading and trailing blanks removed, then converted.
  std::string LowerText() const;
  std::string UpperText() const;
  std::string ProperText() const;
  std::string TrimmedText() const;
  // Whether the active dataset's field of that name is an integer (string) field.
  bool IsIntegerField(const std::string& name) const;
  bool IsStringField(const std::string& name) const;

  bool ExecuteAction(vcl::TBasicAction* action) override;
  bool UpdateAction(vcl::TBasicAction* action) override;
  bool UseRightToLeftAlignment() const override;

  void Click() override;
  void SetParent(vcl::TWinControl* parent) override;

  vcl::TNotifyEvent OnEnter;
  vcl::TNotifyEvent OnExit;
  vcl::TNotifyEvent OnMouseEnter;
  vcl::TNotifyEvent OnMouseExit;

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  void DrawItem(int index, const vcl::TRect& rect, vcl::TOwnerDrawState state) override;
  void Change() override;
  void DropDown() override;
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void Resize() override;
  void CMMouseEnter(vcl::TMessage& message) override;
  void CMMouseLeave(vcl::TMessage& message) override;
  void WMPaint(vcl::TMessage& message) override;
  void WMNCPaint(vcl::TMessage& message) override;
  void CMEnabledChanged(vcl::TMessage& message) override;
  void CMFontChanged(vcl::TMessage& message) override;
  void CMEnter(vcl::TMessage& message) override;
  void CMExit(vcl::TMessage& message) override;
  void CMGetDataLink(vcl::TMessage& message) override;
  // The shown text: a stored value that matches no item shows as it is.
  std::string GetText() const override;

  void SetFocused(bool value);

  // While a scope lives the control is loading: selections run no Change,
  // enter no edit mode and mark nothing modified.
  class TLoadScope {
   public:
    explicit TLoadScope(TQEVCustomDbComboBox& combo)
        : combo_(combo), wasLoading_(combo.loadingValue_) {
      combo.loadingValue_ = true;
    }
    ~TLoadScope() { combo_.loadingValue_ = wasLoading_; }
    TLoadScope(const TLoadScope&) = delete;
    TLoadScope& operator=(const TLoadScope&) = delete;

   private:
    TQEVCustomDbComboBox& combo_;
    bool wasLoading_;
  };
  bool LoadingValue() const { return loadingValue_; }

  // Shows a loaded value: the item at index, or (index -1) no selection with
  // rawText shown. A non-empty rawText that the control cannot show as an
  // item is reported once (holdable false). Remembers the state for the
  // read-only snap-back.
  void ShowLoaded(int index, const std::string& rawText, bool holdable);
  // Without a field: the component's name in the designer, else no text.
  void ShowUnbound();
  // True when the user (or a programmatic selection) chose the shown value
  // since it was loaded: only then does UpdateData write.
  bool UserChanged() const { return userChanged_; }
  // The field's text for reading, never raising: its AsString, else empty.
  static std::string RawText(const vcl::TField& field);
  // A selection made from code: SetItemIndex, and with no item nothing shown.
  void SelectByProgram(int index);

  using FieldKindTest = bool (TQEVCustomDbComboBox::*)(const std::string&) const;
  // SetDataField of a typed combo box: while the dataset is open a field
  // that isKind refuses raises lyrcore::EInvalidFieldType(refusal) and the
  // old name stays.
  void SetFieldOfKind(const std::string& name, FieldKindTest isKind, const char* refusal);
  // ActiveChange of a typed combo box: refuses a bound field of another kind.
  void CheckFieldOfKind(FieldKindTest isKind, const char* refusal) const;

 private:
  // Puts back the selection and text last loaded (or saved at drop-down).
  void RestoreShown();
  // Reports a stored value the control cannot show, once per value.
  void ReportUnholdable(const std::string& rawText);
  // Sends WM_NEXTDLGCTL (next control) to the parent form.
  void MoveFocusToNext();
  bool RecordCanChange();

  vcl::TColor colorRO_;
  vcl::TColor colorRW_;
  vcl::TColor colorFontList_;
  vcl::TColor colorFontHighlight_;
  vcl::TColor colorList_;
  vcl::TColor colorHighlight_;
  vcl::TColor colorFocus_;
  vcl::TColor colorBorderFocus_;
  vcl::TColor colorBorderUnfocus_;
  vcl::TColor colorDisabled_;
  bool focused_ = false;
  int savedItemIndex_ = 0;
  bool flat_ = false;
  bool mouseInside_ = false;
  bool itemIndexChange_ = false;
  int scrollBarWidth_;
  bool updating_ = false;
  std::unique_ptr<vcl::TFieldDataLink> dataLink_;
  bool itemsSetUp_ = false;

  bool loadingValue_ = false;
  bool userChanged_ = false;
  std::string unmatchedText_;  // shown while nothing is selected
  std::string savedUnmatchedText_;
  std::string reportedText_;  // the last unholdable value reported
};

// The general data-aware combo box: its items are the designer's Items list
// and the field holds the selected item's text.
class TQEVDBComboBox : public TQEVCustomDbComboBox {
  VCL_CLASS(TQEVDBComboBox, TQEVCustomDbComboBox)

 public:
  explicit TQEVDBComboBox(vcl::TComponent* owner) : TQEVCustomDbComboBox(owner) {}
  static void DescribeProperties(vcl::TPropertyTable& t);

 protected:
  // Text written from code selects the item of that text (and enters edit
  // mode); a text that is no item changes nothing.
  void SetTextBuf(const std::string& value) override;
};

}  // namespace lyrdata
