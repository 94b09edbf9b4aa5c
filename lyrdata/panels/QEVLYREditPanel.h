// The data-aware edit panel (spin and calculator edits): the panel of
// lyrcore/QEVEditPanel.h over a data-aware inner edit, which owns the data
// link and does all binding, null handling, conversion and write-back; the
// panel adds the binding, the null state and the data-aware settings, and
// passes them on. TEdit is the inner edit's class.
#pragma once

#include <string>

#include "lyrcore/QEVEditPanel.h"
#include "vcl/db/DB.h"

namespace lyrdata {

template <class TEdit>
class TQEVEditPanel : public lyrcore::TQEVEditPanel<TEdit> {
  using Base = lyrcore::TQEVEditPanel<TEdit>;

 public:
  using Self = TQEVEditPanel;
  using Base::InnerEdit;

  // The inner edit hears nothing of the panel's null event any more.
  ~TQEVEditPanel() override { InnerEdit()->OnNull = nullptr; }

  vcl::TField* GetField() const { return InnerEdit()->GetField(); }
  vcl::TField* Field() const { return GetField(); }
  bool IsNull() const { return InnerEdit()->IsNull(); }
  // Calls the inner edit's SetNull only when value differs from the last
  // request made through the panel.
  void SetNull(bool value) {
    if (nullRequest_ == value) return;
    nullRequest_ = value;
    InnerEdit()->SetNull(value);
  }

  // ---- Cached settings: forwarded to the inner edit when they change ----
  bool GetFlatEdit() const { return flatEdit_; }
  void SetFlatEdit(bool value) { this->Forward(flatEdit_, value, &TEdit::SetFlat); }
  vcl::TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value) {
    this->Forward(alignment_, value, &TEdit::SetAlignment);
  }
  bool GetAllowKbdNull() const { return allowKbdNull_; }
  void SetAllowKbdNull(bool value) { this->Forward(allowKbdNull_, value, &TEdit::SetAllowKbdNull); }
  bool GetBlankWhenNull() const { return blankWhenNull_; }
  void SetBlankWhenNull(bool value) {
    this->Forward(blankWhenNull_, value, &TEdit::SetBlankWhenNull);
  }
  vcl::TColor GetColorBorderFocus() const { return colorBorderFocus_; }
  void SetColorBorderFocus(vcl::TColor value) {
    this->Forward(colorBorderFocus_, value, &TEdit::SetColorBorderFocus);
  }
  vcl::TColor GetColorBorderUnfocus() const { return colorBorderUnfocus_; }
  void SetColorBorderUnfocus(vcl::TColor value) {
    this->Forward(colorBorderUnfocus_, value, &TEdit::SetColorBorderUnfocus);
  }
  const std::string& GetNullStr() const { return nullStr_; }
  void SetNullStr(const std::string& value) { this->Forward(nullStr_, value, &TEdit::SetNullStr); }
  bool StoreNullStr() const { return nullStr_ != lyrcore::QEVNullStr && !blankWhenNull_; }

  // ---- Passed through ----
  std::string GetDataField() const { return InnerEdit()->GetDataField(); }
  void SetDataField(const std::string& value) { InnerEdit()->SetDataField(value); }
  vcl::TDataSource* GetDataSource() const { return InnerEdit()->GetDataSource(); }
  void SetDataSource(vcl::TDataSource* value) { InnerEdit()->SetDataSource(value); }

  bool CompositeIsNull() const override { return InnerEdit()->IsNull(); }

  // Data-aware actions act on the inner edit's link.
  bool ExecuteAction(vcl::TBasicAction* action) override {
    return InnerEdit()->ExecuteAction(action);
  }
  bool UpdateAction(vcl::TBasicAction* action) override {
    return InnerEdit()->UpdateAction(action);
  }
  bool UseRightToLeftAlignment() const override { return InnerEdit()->UseRightToLeftAlignment(); }

  vcl::TNotifyEvent OnNull;  // fires after the inner edit's OnNull (Ctrl+N)

 protected:
  // The inner edit right-aligned; see the base.
  TQEVEditPanel(vcl::TComponent* owner, int editWidth, int buttonsWidth)
      : Base(owner, editWidth, buttonsWidth) {
    InnerEdit()->SetAlignment(vcl::taRightJustify);
    InnerEdit()->OnNull = [this](vcl::TObject*) {
      if (OnNull) OnNull(this);
    };
    colorBorderFocus_ = lyrcore::QEVBorderFocusColor;
    colorBorderUnfocus_ = lyrcore::QEVBorderNonFocusColor;
    nullStr_ = lyrcore::QEVNullStr;
  }

  void KeyGoingDown() override { nullAtKeyDown_ = InnerEdit()->IsNull(); }

  // The inner edit has already left the null state for the character: a
  // dropped one puts it back, so no value replaces the null.
  void KeyDropped() override {
    if (!nullAtKeyDown_ || InnerEdit()->IsNull()) return;
    if (InnerEdit()->GetField())
      InnerEdit()->DataLink()->Reset();
    else
      InnerEdit()->SetNull(true);
  }

  // Puts the record into edit mode before a change by a button or key,
  // raising on a closed or read-only dataset; an unbound edit has none.
  void EnterEditMode() override {
    if (vcl::TDataSource* source = InnerEdit()->GetDataSource())
      if (vcl::TDataSet* dataSet = source->DataSet()) dataSet->Edit();
  }

  // ---- Property tables ----
  static void DescribeFlatEdit(vcl::TPropertyTable& t) {
    t.Bool("FlatEdit", &Self::GetFlatEdit, &Self::SetFlatEdit).Default(false);
  }
  // The same setting as the calculator edits name it.
  static void DescribeFlat(vcl::TPropertyTable& t) {
    t.Bool("Flat", &Self::GetFlatEdit, &Self::SetFlatEdit).Default(false);
  }
  static void DescribeAlignmentAndNulls(vcl::TPropertyTable& t) {
    t.Enum("Alignment", &Self::GetAlignment, &Self::SetAlignment).Default(vcl::taRightJustify);
    t.Bool("AllowKbdNull", &Self::GetAllowKbdNull, &Self::SetAllowKbdNull).Default(true);
  }
  static void DescribeBlanks(vcl::TPropertyTable& t) {
    Base::DescribeBlanks(t);
    t.Bool("BlankWhenNull", &Self::GetBlankWhenNull, &Self::SetBlankWhenNull).Default(false);
  }
  static void DescribeColours(vcl::TPropertyTable& t) {
    t.Color("ColorBorderFocus", &Self::GetColorBorderFocus, &Self::SetColorBorderFocus)
        .Default(vcl::clWindowText);
    t.Color("ColorBorderUnfocus", &Self::GetColorBorderUnfocus, &Self::SetColorBorderUnfocus)
        .Default(vcl::clWindow);
    Base::DescribeColours(t);
  }
  static void DescribeData(vcl::TPropertyTable& t) {
    t.String("DataField", &Self::GetDataField, &Self::SetDataField);
    t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
  }
  static void DescribeNullStr(vcl::TPropertyTable& t) {
    t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
  }
  static void DescribeOnNull(vcl::TPropertyTable& t) { t.Event("OnNull", &Self::OnNull); }

 private:
  bool allowKbdNull_ = true;
  vcl::TAlignment alignment_ = vcl::taRightJustify;
  bool blankWhenNull_ = false;
  bool nullAtKeyDown_ = false;  // the inner edit's null state when the key went down
  bool nullRequest_ = false;
  std::string nullStr_;
  bool flatEdit_ = false;
  vcl::TColor colorBorderFocus_;
  vcl::TColor colorBorderUnfocus_;
};

}  // namespace lyrdata
