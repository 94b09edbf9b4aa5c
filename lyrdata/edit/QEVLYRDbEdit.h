// The data-aware edit core: TQEVLYRCustomDbEdit, the single-line edit every
// data-aware edit stands on; TQEVLYRDbEdit, the plain text edit; and
// TQEVDbBaseEdit, the validating base of the typed edits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lyrcore/QEVTypes.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/db/DB.h"

namespace lyrdata {

// The 256 byte characters an edit accepts from the keyboard. A code point
// above 255 counts as a member exactly when every character 128-255 is one,
// so text edits accept every script and numeric edits refuse them.
class TQEVCharSet {
 public:
  constexpr TQEVCharSet() = default;
  static TQEVCharSet Range(unsigned first, unsigned last);
  static TQEVCharSet Of(std::string_view ascii);

  bool Contains(char32_t ch) const;
  bool Empty() const;
  TQEVCharSet& Include(char32_t ch);
  TQEVCharSet& Exclude(char32_t ch);
  TQEVCharSet& operator+=(const TQEVCharSet& other);
  bool operator==(const TQEVCharSet&) const = default;

 private:
  bool HasAllHigh() const;
  std::array<std::uint64_t, 4> bits_{};
};

// The data-aware custom edit: binds to one field of a dataset's current
// record, keeps the field's null state apart from its text, enters edit mode
// before any change, writes back on exit (retrying once) and colours itself
// by state, optionally with a flat two-pixel border.
class TQEVLYRCustomDbEdit : public vcl::TCustomEdit {
  VCL_CLASS(TQEVLYRCustomDbEdit, vcl::TCustomEdit)

 public:
  explicit TQEVLYRCustomDbEdit(vcl::TComponent* owner);
  ~TQEVLYRCustomDbEdit() override;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // ---- Virtual operations, in slot order ----
  // First step of the exit chain; nothing here.
  virtual void DoExitStart() {}
  // Turns the text into the typed value; nothing here.
  virtual void Convert2Value() {}
  // Shows the current value; here only the null text.
  virtual void DisplayText();
  virtual void FlattenControl();
  virtual void UpdateColors();
  virtual std::string GetDataField() const;
  virtual void SetDataField(const std::string& value);
  virtual vcl::TDataSource* GetDataSource() const;
  virtual void SetDataSource(vcl::TDataSource* value);
  // Sets or clears the null state. Setting it clears the field (never a
  // required one); when the field cannot be cleared the control keeps
  // showing the field's value and beeps. Without a bound field the null
  // state is the control's own and nothing is written.
  virtual void SetNull(bool value);
  // The ReadOnly property (the link's); the window-level style is
  // TCustomEdit::SetReadOnly.
  virtual void SetReadOnly(bool value);
  // Link callbacks.
  virtual void ActiveChange(vcl::TObject* sender);
  virtual void DataChange(vcl::TObject* sender);
  // Drops a MaxLength that merely repeats the string field's size.
  virtual void ResetMaxLength();
  virtual void UpdateData(vcl::TObject* sender);

  // ---- Designer-visible properties ----
  bool GetFlat() const { return flat_; }
  void SetFlat(bool value);
  vcl::TFont* GetFont() const { return Font(); }
  void SetFont(const vcl::TFont* value);
  bool GetAllowKbdNull() const { return allowKbdNull_; }
  void SetAllowKbdNull(bool value) { allowKbdNull_ = value; }
  vcl::TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value);
  bool GetBlankWhenNull() const { return blankWhenNull_; }
  void SetBlankWhenNull(bool value);
  vcl::TColor GetColorBorderFocus() const { return colorBorderFocus_; }
  void SetColorBorderFocus(vcl::TColor value);
  vcl::TColor GetColorBorderUnfocus() const { return colorBorderUnfocus_; }
  void SetColorBorderUnfocus(vcl::TColor value);
  vcl::TColor GetColorDisabled() const { return colorDisabled_; }
  void SetColorDisabled(vcl::TColor value);
  vcl::TColor GetColorFocus() const { return colorFocus_; }
  void SetColorFocus(vcl::TColor value);
  vcl::TColor GetColorRO() const { return colorRO_; }
  void SetColorRO(vcl::TColor value);
  vcl::TColor GetColorRW() const { return colorRW_; }
  void SetColorRW(vcl::TColor value);
  const std::string& GetNullStr() const { return nullStr_; }
  void SetNullStr(const std::string& value);
  // NullStr is stored only when it differs from QEVNullStr and BlankWhenNull is off.
  bool StoreNullStr() const;
  bool GetReadOnly() const;
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

  // ---- Run-time members ----
  vcl::TField* GetField() const;
  vcl::TField* Field() const { return GetField(); }
  bool IsNull() const { return isNull_; }
  void BeginUpdate() { updating_ = true; }
  void EndUpdate();
  vcl::TFieldDataLink* DataLink() const { return dataLink_.get(); }
  const TQEVCharSet& AllowedChars() const { return allowedChars_; }
  // True between entering the control and a completed exit.
  bool FocusState() const { return focused_; }
  bool MouseOver() const { return mouseOver_; }

  bool ExecuteAction(vcl::TBasicAction* action) override;
  bool UpdateAction(vcl::TBasicAction* action) override;
  virtual bool UseRightToLeftAlignment() const;
  // Runs the change notification as a change of the text does (a composite
  // control that stepped the value calls it).
  void NotifyChange() { Change(); }

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  void CreateParams(vcl::TCreateParams& params) override;
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void Change() override;

  void CMEnabledChanged(vcl::TMessage& message) override;
  void CMMouseEnter(vcl::TMessage& message) override;
  void CMMouseLeave(vcl::TMessage& message) override;
  void CMFontChanged(vcl::TMessage& message) override;
  void WMNCPaint(vcl::TMessage& message) override;
  void CMEnter(vcl::TMessage& message) override;
  void CMExit(vcl::TMessage& message) override;
  void CMGetDataLink(vcl::TMessage& message) override;
  void WMCut(vcl::TMessage& message) override;
  void WMPaste(vcl::TMessage& message) override;
  void WMUndo(vcl::TMessage& message) override;

  void SetFocused(bool value);
  void EditingChange(vcl::TObject* sender);
  void SetAllowedChars(const TQEVCharSet& chars) { allowedChars_ = chars; }
  // When the control shows null, makes the field null (a required field
  // stays as it is) instead of writing a value, and answers true. Every
  // UpdateData starts with it, so no null text is ever saved as a value.
  bool SaveNullToField();

 private:
  // Puts the field into edit mode and clears it; false when it still holds a value.
  bool ClearField(vcl::TField& field);
  // Sends WM_NEXTDLGCTL to the form: 0 the next control, 1 the previous one.
  void MoveFocus(vcl::WPARAM direction);

  vcl::TAlignment alignment_;
  bool allowKbdNull_;
  bool blankWhenNull_;
  vcl::TColor colorFocus_;
  vcl::TColor colorRO_;
  vcl::TColor colorRW_;
  bool focused_ = false;
  std::string nullStr_;
  bool mouseOver_ = false;
  bool flat_;
  vcl::TColor colorBorderFocus_;
  vcl::TColor colorBorderUnfocus_;
  vcl::TColor colorDisabled_;
  bool updating_;

 public:
  // Events of this class; the inherited OnEnter and OnExit are not fired.
  vcl::TNotifyEvent OnEnter;
  vcl::TNotifyEvent OnExit;
  vcl::TNotifyEvent OnNull;  // after Ctrl+N
  vcl::TNotifyEvent OnMouseEnter;
  vcl::TNotifyEvent OnMouseExit;

 private:
  bool isNull_;
  std::unique_ptr<vcl::TFieldDataLink> dataLink_;
  TQEVCharSet allowedChars_;
};

// The plain data-aware text edit: writes the text back through the field's
// text parser, optionally trimmed and in proper case.
class TQEVLYRDbEdit : public TQEVLYRCustomDbEdit {
  VCL_CLASS(TQEVLYRDbEdit, TQEVLYRCustomDbEdit)

 public:
  explicit TQEVLYRDbEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void UpdateData(vcl::TObject* sender) override;

  bool GetProperAdjust() const { return properAdjust_; }
  void SetProperAdjust(bool value) { properAdjust_ = value; }
  bool GetTrimTrailing() const { return trimTrailing_; }
  void SetTrimTrailing(bool value) { trimTrailing_ = value; }
  bool GetTrimLeading() const { return trimLeading_; }
  void SetTrimLeading(bool value) { trimLeading_ = value; }

  // Read-only transforms of the text, without side effects.
  std::string LowerText() const;
  std::string TrimmedText() const;
  std::string UpperText() const;
  std::string ProperText() const;

 private:
  bool properAdjust_ = false;
  bool trimTrailing_ = false;
  bool trimLeading_ = false;
};

// The validating base of every typed edit: keeps the value's text mirror
// (StrValue), converts on every change and strictly at exit, and offers the
// exit-start, conversion-error and bounds-error hooks and the field-kind tests.
class TQEVDbBaseEdit : public TQEVLYRCustomDbEdit {
  VCL_CLASS(TQEVDbBaseEdit, TQEVLYRCustomDbEdit)

 public:
  explicit TQEVDbBaseEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // Virtual operations, in slot order after those of the custom edit.
  virtual void DoBoundsValidation();
  virtual bool IsIntegerField(const std::string& name) const;
  virtual bool IsQEVCurrencyField(const std::string& name) const;
  virtual bool IsFloatField(const std::string& name) const;
  virtual bool IsCurrencyField(const std::string& name) const;
  virtual bool IsDateField(const std::string& name) const;
  virtual bool IsTimeField(const std::string& name) const;
  virtual bool IsStringField(const std::string& name) const;
  virtual bool IsDateTimeField(const std::string& name) const;
  virtual void SetBoundsValidation(bool value);

  void DoExitStart() override;
  void DisplayText() override;

  bool GetBoundsEnabled() const { return boundsEnabled_; }
  std::string GetStrValue() const;
  void SetStrValue(const std::string& value);
  bool GetConvertOK() const { return convertOK_; }
  bool GetYearValidation() const { return yearValidation_; }
  bool GetIgnoreConvertError() const { return ignoreConvertError_; }
  void SetIgnoreConvertError(bool value) { ignoreConvertError_ = value; }
  const lyrcore::TQEVConvertErrorEvent& GetOnConvertError() const { return onConvertError_; }
  void SetOnConvertError(lyrcore::TQEVConvertErrorEvent handler) {
    onConvertError_ = std::move(handler);
  }
  vcl::TColor GetColorFontNeg() const { return colorFontNeg_; }
  void SetColorFontNeg(vcl::TColor value);
  vcl::TColor GetColorFontPos() const { return colorFontPos_; }
  void SetColorFontPos(vcl::TColor value);
  std::uint8_t GetBoundsErrorCode() const { return boundsErrorCode_; }
  // True only while Convert2Value runs from the exit chain with validation on.
  bool GetStrictConvert() const { return strictConvert_; }

  int GetMaxLength() const;
  // Redisplays the value when the length changes.
  void SetMaxLength(int value);

 protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(char32_t& key) override;
  void Change() override;

  void SetBoundsErrorCode(std::uint8_t code) { boundsErrorCode_ = code; }
  // DataChange without a field: the component's name in the designer, else
  // an empty text; the text is shown as it is, not as a value.
  void ShowUnbound();
  // Shows text as it is, not read as a value.
  void ShowUnconverted(const std::string& text);
  // DataChange of a typed edit: without a field ShowUnbound; otherwise the
  // null state from the field, slot := read(field) (the empty value when
  // null) and DisplayText. A value the edit cannot hold still raises, but
  // only once the slot is empty and the field's own text shows: nothing of
  // the record before stays on display.
  template <typename T, typename Read>
  void LoadValue(T& slot, Read read) {
    vcl::TField* field = Field();
    if (!field) return ShowUnbound();
    SetNull(field->IsNull());
    try {
      slot = IsNull() ? T{} : static_cast<T>(read(*field));
    } catch (...) {
      slot = T{};
      ShowUnconverted(field->AsString());
      throw;
    }
    DisplayText();
  }

  using FieldKindTest = bool (TQEVDbBaseEdit::*)(const std::string&) const;
  // SetDataField of a typed edit: while the dataset is open a field that
  // isKind refuses raises lyrcore::EInvalidFieldType(refusal) and the old
  // name stays.
  void SetFieldOfKind(const std::string& name, FieldKindTest isKind, const char* refusal);
  // ActiveChange of a typed edit: refuses a bound field of another kind when
  // the dataset opens.
  void CheckFieldOfKind(FieldKindTest isKind, const char* refusal) const;
  void SetYearValidation(bool value) { yearValidation_ = value; }

 private:
  // The field of that name when the link's dataset is open, else none;
  // raises the dataset's error for a name it does not have.
  vcl::TField* FieldOfKind(const std::string& name) const;

  mutable int maxLengthMirror_ = 0;
  mutable std::string strValue_;

 public:
  lyrcore::TQEVBoundsValidationEvent OnBoundsError;

 private:
  vcl::TColor colorFontNeg_;
  vcl::TColor colorFontPos_;
  bool boundsEnabled_ = false;
  std::uint8_t boundsErrorCode_ = 0;
  bool strictConvert_ = false;
  bool convertOK_ = true;
  bool ignoreConvertError_ = false;
  bool yearValidation_ = false;
  bool showingUnconverted_ = false;  // the text is not to be read as a value

 protected:
  // Protected so that a descendant can publish the event (the IP edit does).
  lyrcore::TQEVConvertErrorEvent onConvertError_;

 public:
  lyrcore::TQEVExitStartEvent OnExitStart;
};

}  // namespace lyrdata
