// The composite date-and-time control: an inner date editor and an inner
// time editor side by side, holding one date-time value with a null state.
#pragma once

#include <string>

#include "lyrcore/QEVComposite.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/sysutils/DateUtils.h"

namespace lyrcore {

class TQEVBaseDateTimeEdit;

// One part of a TQEVBaseDateTimeEdit: the date (the locale's short date
// format) or the time of day (its long time format). Reads the text
// leniently on every change and strictly when it loses the focus.
class TQEVDateTimePartEdit : public vcl::TCustomEdit {
  VCL_CLASS(TQEVDateTimePartEdit, vcl::TCustomEdit)

 public:
  enum TPart { ptDate, ptTime };
  TQEVDateTimePartEdit(TQEVBaseDateTimeEdit& owner, TPart part);
  TPart Part() const { return part_; }

 protected:
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void Change() override;
  void CMEnter(vcl::TMessage& message) override;
  void CMExit(vcl::TMessage& message) override;
  void WMCut(vcl::TMessage& message) override;
  void WMPaste(vcl::TMessage& message) override;
  void WMUndo(vcl::TMessage& message) override;

 private:
  // Before a change by the user: false when it may not go ahead.
  bool BeginChange();

  TQEVBaseDateTimeEdit& owner_;
  TPart part_;
};

// The value is a date (whole days) and a time of day (the fraction), shown
// in two inner edits and changed by the user in either. While the null
// state is set the date editor shows NullStr (blank with BlankWhenNull) and
// the time editor nothing; typing into a null control starts from today at
// midnight. Ctrl+N sets the null state. Focusing the control focuses the
// date editor.
class TQEVBaseDateTimeEdit : public vcl::TCustomControl, public IQEVComposite {
  VCL_CLASS(TQEVBaseDateTimeEdit, vcl::TCustomControl)

 public:
  explicit TQEVBaseDateTimeEdit(vcl::TComponent* owner);
  ~TQEVBaseDateTimeEdit() override;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // The combined value; 0 while null.
  vcl::TDateTime GetDateTime() const;
  // Shows a value and clears the null state; no change notification.
  void SetDateTime(vcl::TDateTime value);
  // Shows a text that is no value (a stored value the control cannot hold,
  // the component's name in the designer) in the date part; the value is
  // 0 and must be typed anew before it is read.
  void ShowText(const std::string& text);
  // Reads the texts the user changed strictly into the value
  // (EConvertError for a text that is no date or time); nothing while null.
  void ValidateParts();

  bool IsNull() const { return isNull_; }
  // Sets or clears the null state and updates the display.
  virtual void SetNull(bool value);
  virtual bool GetReadOnly() const;
  // Makes the inner editors read-only or writable.
  virtual void SetReadOnly(bool value);

  vcl::TCustomEdit* DateEdit() const;
  vcl::TCustomEdit* TimeEdit() const;
  const std::string& GetNullStr() const { return nullStr_; }
  void SetNullStr(const std::string& value);
  // Stored only when it differs from QEVNullStr and BlankWhenNull is off.
  bool StoreNullStr() const;
  bool GetBlankWhenNull() const { return blankWhenNull_; }
  void SetBlankWhenNull(bool value);
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

  // Focuses the date editor.
  void SetFocus() override;

  vcl::TWinControl* FirstInnerEdit() const override;
  // The date text, a blank and the time text.
  std::string CompositeText() const override;
  bool CompositeIsNull() const override { return isNull_; }

  // After every change of either part by the user.
  vcl::TNotifyEvent OnChange;

 protected:
  friend class TQEVDateTimePartEdit;

  // A part changed by the user; fires OnChange.
  virtual void DoChange(vcl::TObject* sender);
  // A part lost the focus after its text read as a date or time: shows it
  // in its format again.
  virtual void DoDateExit(vcl::TObject* sender);
  virtual void DoTimeExit(vcl::TObject* sender);
  // The user is about to change a part (typing, paste, cut, undo, Delete):
  // whether the change may go ahead. Here: when the control is not read-only.
  virtual bool DoBeginChange(vcl::TObject* sender);

  void Resize() override;

 private:
  // Reads a part's text into the value, raising on bad text when strict.
  void ReadPart(const TQEVDateTimePartEdit& part, bool strict);
  // Shows the value (or the null text) in both parts, as the program's
  // text rather than the user's.
  void ShowValue();
  void ShowPart(TQEVDateTimePartEdit& part, const std::string& text);
  std::string PartText(TQEVDateTimePartEdit::TPart part) const;
  // Leaves the null state before the user types a value.
  void LeaveNullForTyping();
  void UpdateColors();
  void LayOut();

  TQEVDateTimePartEdit* dateEdit_ = nullptr;
  TQEVDateTimePartEdit* timeEdit_ = nullptr;
  vcl::TDateTime date_ = 0;  // whole days
  vcl::TDateTime time_ = 0;  // fraction of a day
  bool isNull_ = false;
  bool readOnly_ = false;
  bool blankWhenNull_ = false;
  std::string nullStr_;
  bool showing_ = false;    // the parts' texts are being set by the program
  bool showsText_ = false;  // ShowText's text stands in place of a value
};

}  // namespace lyrcore
