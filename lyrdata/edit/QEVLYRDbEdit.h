// The data-aware edit core: TQEVLYRCustomDbEdit, the single-line edit every
// data-aware edit stands on; TQEVLYRDbEdit, the plain text edit; and
// TQEVDbBaseEdit, the validating base of the typed edits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lyrcore/QEVCharSet.h"
#include "lyrcore/QEVTypes.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/db/DB.h"

namespace lyrdata {

using lyrcore::TQEVCharSet;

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

  // During the exit chain (a bounds message, a conversion error) taking the
  // focus back ends the exit there: the control stays focused.
  void SetFocus() override;

  bool ExecuteAction(vcl::TBasicAction* action) override;
  bool UpdateAction(vcl::TBasicAction* action) override;
  bool UseRightToLeftAlignment() const override;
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
  // Inside a catch block: reports the error of a stored value the control
  // cannot show or hold to the application, once while the same one stays.
  void ReportUnreadable(const vcl::TField& field);
  // A readable value was loaded: the next unreadable one is reported again.
  void ForgetUnreadable() { reportedUnreadable_.clear(); }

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
  bool exiting_ = false;         // inside CMExit
  bool focusTakenBack_ = false;  // SetFocus ran during this exit
  bool flat_;
  vcl::TColor colorBorderFocus_;
  vcl::TColor colorBorderUnfocus_;
  vcl::TColor colorDisabled_;
  bool updating_;
  std::string reportedUnreadable_;  // field and text of the last one reported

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

 protected:
  // Shows the field's edit text instead of its display text, unless the
  // user's change is still pending.
  void DoEnter() override;

 private:
  bool properAdjust_ = false;
  bool trimTrailing_ = false;
  bool trimLeading_ = false;
};

// The validating base of every typed edit: keeps the value's text mirror
// (StrValue), converts on every change and strictly at exit, and offers the
// exit-start, conversion-error and bounds-error hooks and the field-kind tests.
//
// It owns the data protocol of every typed edit: it checks the field's kind,
// loads the field, saves the value and shows null. A new typed edit overrides
//   FieldKind      the fields it takes: {field-kind test, refusal text};
//   ReadValue      its value from the field, the empty value when null; it
//                  raises for a stored value the edit cannot hold;
//   WriteValue     its value into the field (never called while null);
//   Convert2Value  text to value: lenient, raising only in a strict
//                  conversion (GetStrictConvert);
//   ShowValue      the value's text through SetStrValue (never while null);
// and, to check bounds, DoBoundsValidation (compute the code, ReportBounds).
// Its value writers use StoreValue / StoreAndShow / StoreOption.
//
// The data-safety rules live here: an edit whose text is still what it showed
// for the loaded value writes nothing; text that the strict conversion
// rejects never reaches the field; a stored value the edit cannot hold shows
// as the field's raw text, is reported once to the application and is never
// written back unless the user enters a new valid value.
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
  // The null text while null, else ShowValue.
  void DisplayText() override;
  // While the dataset is open a field of another kind raises
  // EInvalidFieldType naming the control and the field; the old name stays.
  void SetDataField(const std::string& value) override;
  // Refuses a bound field of another kind when the dataset opens.
  void ActiveChange(vcl::TObject* sender) override;
  // Loads the field through ReadValue and shows it.
  void DataChange(vcl::TObject* sender) override;
  // Writes null, or the strictly converted value through WriteValue; an
  // untouched edit writes nothing.
  void UpdateData(vcl::TObject* sender) override;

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
  // True only while Convert2Value runs as the strict conversion: at exit with
  // validation on, and before a write-back.
  bool GetStrictConvert() const { return strictConvert_; }
  // True while the edit shows the raw text of a stored value it cannot hold.
  bool ShowsUnreadableValue() const { return unreadable_; }

  int GetMaxLength() const;
  // Redisplays the value when the length changes.
  void SetMaxLength(int value);

 protected:
  using FieldKindTest = bool (TQEVDbBaseEdit::*)(const std::string&) const;
  // The fields an edit takes: those `test` accepts; refusal is the text of
  // the EInvalidFieldType for others. Without a test every field is taken.
  struct TFieldKind {
    FieldKindTest test = nullptr;
    const char* refusal = nullptr;
  };
  virtual TFieldKind FieldKind() const { return {}; }
  // Here the field's text, as the custom edit shows it.
  virtual void ReadValue(const vcl::TField& field);
  // Here the text through the field's parser.
  virtual void WriteValue(vcl::TField& field);
  // Here the text as it is.
  virtual void ShowValue();

  void DoEnter() override;
  void DoExit() override;
  void KeyPress(char32_t& key) override;
  void Change() override;
  void CMExit(vcl::TMessage& message) override;

  void SetBoundsErrorCode(std::uint8_t code) { boundsErrorCode_ = code; }
  // Nothing unless BoundsEnabled or YearValidation. Sets the code and, when
  // it is not 0, reports it: OnBoundsError when assigned, else a message
  // naming the bound (boundText formats bound 1 or 2, with blank-for-zero
  // and the plus sign off), after which the edit takes the focus back.
  void ReportBounds(std::uint8_t code, const std::function<std::string(std::uint8_t)>& boundText);
  // Marks the link modified when the field can take a write.
  void MarkModified();
  // Convert2Value of the text as it changes or as an option re-reads it
  // (FullAccuracy off): what it stores is no value write.
  void ConvertText();
  // A change of the value other than by typing or a writer helper (a sign
  // key, a renumbering): the exit writes it back.
  void MarkValueChanged() {
    valueWritten_ = true;
    MarkModified();
  }
  // The font colour of a negative or other value (ColorFontNeg, ColorFontPos).
  void ColourBySign(bool negative);

  // The writer pattern of the value properties: nothing when the value is
  // unchanged and the edit not null; otherwise store, mark the link modified
  // (when the field can take it) and clear the null state. True when it stored.
  template <typename T>
  bool StoreValue(T& slot, T value) {
    if (value == slot && !IsNull()) return false;
    slot = value;
    if (!converting_) valueWritten_ = true;
    unreadable_ = false;
    MarkModified();
    SetNull(false);
    return true;
  }
  // The writer pattern, then the redisplay when it stored.
  template <typename T>
  void StoreAndShow(T& slot, T value) {
    if (StoreValue(slot, value)) DisplayText();
  }
  // The rest of the writer pattern for a writer that stored the value itself.
  void ShowWrittenValue() {
    valueWritten_ = true;
    unreadable_ = false;
    MarkModified();
    SetNull(false);
    DisplayText();
  }
  // Stores a display option and redisplays when it changed.
  template <typename T>
  void StoreOption(T& slot, T value) {
    if (slot == value) return;
    slot = value;
    DisplayText();
  }

  // ReadValue's pattern: slot := read(field), the empty value when null. The
  // empty value comes first, so a read that raises keeps nothing of the
  // record before.
  template <typename T, typename Read>
  static void ReadInto(T& slot, const vcl::TField& field, Read read) {
    slot = T{};
    if (!field.IsNull()) slot = static_cast<T>(read(field));
  }

  // DataChange without a field: the component's name in the designer, else
  // an empty text; the text is shown as it is, not as a value.
  void ShowUnbound();
  // Shows text as it is, not read as a value.
  void ShowUnconverted(const std::string& text);
  void SetYearValidation(bool value) { yearValidation_ = value; }

 private:
  // The field of that name when the link's dataset is open, else none;
  // raises the dataset's error for a name it does not have.
  vcl::TField* FieldOfKind(const std::string& name) const;
  // Raises EInvalidFieldType when the open dataset's field `name` is not of
  // the edit's kind; errors name the control and the field.
  void CheckFieldKind(const std::string& name) const;
  // Convert2Value with StrictConvert set to `strict`.
  void ConvertStrictly(bool strict);
  // The loaded value cannot be held: shows the field's raw text and reports
  // the error to the application, once for the same value.
  void ShowUnreadable(const vcl::TField& field);
  // DisplayText: the null text, ShowValue, or the raw text left as it is.
  void ShowNullOrValue();
  // Remembers what the edit shows for the value now in the field.
  void RememberLoaded();
  // The text is what the edit showed for the loaded value and no value was
  // written since.
  bool Untouched() const;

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
  // The untouched-exit rule: what the edit showed for the loaded value.
  std::string loadedText_;
  bool loadedNull_ = false;
  bool loaded_ = false;        // loadedText_ and loadedNull_ hold a load
  bool touched_ = false;       // an exit found the text changed since the load
  bool valueWritten_ = false;  // a value writer stored since the load
  bool converting_ = false;    // inside ConvertText or ConvertStrictly
  bool unreadable_ = false;    // showing the raw text of a value it cannot hold
  // The text an exit let through without the strict conversion (validation
  // off in OnExitStart, or IgnoreConvertError).
  std::optional<std::string> waivedText_;
  bool exitRejected_ = false;  // this exit's conversion failed and OnConvertError had it

 protected:
  // Protected so that a descendant can publish the event (the IP edit does).
  lyrcore::TQEVConvertErrorEvent onConvertError_;

 public:
  lyrcore::TQEVExitStartEvent OnExitStart;
};

}  // namespace lyrdata
