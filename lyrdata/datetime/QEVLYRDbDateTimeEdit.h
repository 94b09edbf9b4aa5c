// The date and time edits: the month, day-of-week and year edits over
// integer fields, the date and time edits over date, time and date-time
// fields, and the date-time edit that binds the composite date-and-time
// control to a date-time field.
#pragma once

#include <cstdint>
#include <string>

#include <memory>

#include "lyrcore/QEVBaseDateTimeEdit.h"
#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVTypes.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/db/DB.h"

namespace lyrdata {

using lyrcore::TDateTime;

// The month, 1..12 (0: none), as a number or the locale's short or long
// name. Typing accepts numbers (above 12 reads as 12) and names.
class TQEVDbMonthEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbMonthEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbMonthEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;
  virtual void SetBlankWhenZero(bool value);

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  std::uint16_t GetBoundLower() const { return boundLower_; }
  void SetBoundLower(std::uint16_t value) { boundLower_ = value; }
  std::uint16_t GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(std::uint16_t value) { boundUpper_ = value; }
  lyrcore::TQEVMonthFormatType GetMonthFormat() const { return monthFormat_; }
  void SetMonthFormat(lyrcore::TQEVMonthFormatType value);

  std::uint16_t GetMonth() const { return month_; }
  // Nothing for a month above 12.
  void SetMonth(std::uint16_t value);
  // The names of the month; empty for month 0.
  std::string GetMonthShort() const;
  void SetMonthShort(const std::string& name);
  std::string GetMonthLong() const;
  void SetMonthLong(const std::string& name);
  void Today();

 protected:
  TFieldKind FieldKind() const override;
  // A stored number above 12 leaves the month shown before.
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  bool blankWhenZero_ = false;
  std::uint16_t boundLower_;
  std::uint16_t boundUpper_;
  std::uint16_t month_;
  lyrcore::TQEVMonthFormatType monthFormat_ = lyrcore::mfmNumber;
};

// The day of the week, 1..7 (0: none), Sunday-based or, with ISO8601,
// Monday-based; as a number or the locale's short or long day name.
class TQEVDbDOWEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbDOWEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbDOWEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;
  virtual void SetBlankWhenZero(bool value);

  bool GetISO8601() const { return iso8601_; }
  // Reads the text again under the new numbering.
  void SetISO8601(bool value);
  lyrcore::TQEVDOWFormatType GetDOWFormat() const { return dowFormat_; }
  void SetDOWFormat(lyrcore::TQEVDOWFormatType value);
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  std::uint16_t GetBoundLower() const { return boundLower_; }
  void SetBoundLower(std::uint16_t value) { boundLower_ = value; }
  std::uint16_t GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(std::uint16_t value) { boundUpper_ = value; }

  std::uint8_t GetDOW() const { return day_; }
  // Nothing for a day above 7.
  void SetDOW(std::uint8_t value);
  // The names of the day under the current numbering; empty for day 0.
  std::string GetDOWShort() const;
  void SetDOWShort(const std::string& name);
  std::string GetDOWLong() const;
  void SetDOWLong(const std::string& name);
  void Today();

 protected:
  TFieldKind FieldKind() const override;
  // Only the low byte of the stored number counts; above 7 it leaves the
  // day shown before.
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  // A day name as a day number of the current numbering (0: no name).
  std::uint8_t DayOfName(const std::string& name) const;

  bool blankWhenZero_ = false;
  std::uint16_t boundLower_;
  std::uint16_t boundUpper_;
  std::uint8_t day_;
  lyrcore::TQEVDOWFormatType dowFormat_ = lyrcore::wfmNumber;
  bool iso8601_ = false;
};

// The year, 0..65535. A year below 100 is widened when it is shown, by the
// cut-off or past rule of YearDigitType.
class TQEVDbYearEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbYearEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbYearEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;
  virtual void SetBlankWhenZero(bool value);
  virtual std::uint16_t GetYearValue() const;
  virtual void SetYearValue(std::uint16_t value);
  virtual void Today();

  bool GetBlankWhenZero() const { return blankWhenZero_; }
  std::uint16_t GetBoundLowerYear() const { return boundLowerYear_; }
  void SetBoundLowerYear(std::uint16_t value) { boundLowerYear_ = value; }
  std::uint16_t GetBoundUpperYear() const { return boundUpperYear_; }
  void SetBoundUpperYear(std::uint16_t value) { boundUpperYear_ = value; }
  std::uint16_t GetYearCutoff() const { return yearCutoff_; }
  void SetYearCutoff(std::uint16_t value);
  lyrcore::TQEV2DigitYr GetYearDigitType() const { return yearDigitType_; }
  void SetYearDigitType(lyrcore::TQEV2DigitYr value);

  bool IsLeapYear() const;

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;
  std::uint16_t& YearSlot() { return year_; }
  std::uint16_t YearSlot() const { return year_; }
  void StoreBlankWhenZero(bool value) { blankWhenZero_ = value; }
  // The bounds check of the year against BoundLowerYear..BoundUpperYear.
  void CheckYearBounds();

 private:
  bool blankWhenZero_ = false;
  std::uint16_t boundLowerYear_;
  std::uint16_t boundUpperYear_;
  std::uint16_t year_;
  std::uint16_t yearCutoff_;
  lyrcore::TQEV2DigitYr yearDigitType_;
};

// A date in a date or date-time field, shown in the locale's short or long
// date format or in its own. The year value, its two-digit rule and the year
// bounds are the year edit's. In a date-time field only the date part of
// the stored value changes.
class TQEVDbDateEdit : public TQEVDbYearEdit {
  VCL_CLASS(TQEVDbDateEdit, TQEVDbYearEdit)

 public:
  explicit TQEVDbDateEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // dfmShort parses by the short date format, dfmCustom by Format (not
  // while read-only), dfmLong not at all.
  void Convert2Value() override;
  // The year bounds with BoundsYearEnable, else the date bounds.
  void DoBoundsValidation() override;
  // Turning it on turns BoundsYearEnable off.
  void SetBoundsValidation(bool value) override;
  // Turning it on turns BlankWhenFileTimeIsZero off.
  void SetBlankWhenZero(bool value) override;
  std::uint16_t GetYearValue() const override;
  void SetYearValue(std::uint16_t value) override;
  void Today() override;

  lyrcore::TQEVDateFormatType GetFormatType() const { return formatType_; }
  void SetFormatType(lyrcore::TQEVDateFormatType value);
  bool GetBlankWhenFileTimeIsZero() const { return blankWhenFileTimeIsZero_; }
  // Turning it on turns BlankWhenZero off.
  void SetBlankWhenFileTimeIsZero(bool value);
  TDateTime GetBoundLower() const { return boundLower_; }
  void SetBoundLower(TDateTime value) { boundLower_ = value; }
  TDateTime GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(TDateTime value) { boundUpper_ = value; }
  bool GetBoundsYearEnable() const { return GetYearValidation(); }
  // Turning it on turns BoundsEnabled off.
  void SetBoundsYearEnable(bool value);
  // The locale's format for the standard types, the own one for dfmCustom.
  std::string GetFormat() const;
  // Takes effect only while FormatType is dfmCustom (an empty format: the
  // locale's short one); otherwise a warning in the designer.
  void SetFormat(const std::string& value);

  TDateTime GetDateValue() const { return date_; }
  void SetDateValue(TDateTime value);
  std::uint16_t GetMonthValue() const { return month_; }
  void SetMonthValue(std::uint16_t value);
  std::uint16_t GetDayValue() const { return day_; }
  void SetDayValue(std::uint16_t value);
  // The value without its time part; setting drops the time part.
  TDateTime GetDTValue() const { return date_; }
  void SetDTValue(TDateTime value);
  TDateTime GetFloat() const { return date_; }
  void SetFloat(TDateTime value) { SetDTValue(value); }
  lyrcore::FILETIME GetFileTime() const;
  void SetFileTime(const lyrcore::FILETIME& value);
  std::uint8_t GetDOW() const;      // 1 = Sunday
  std::uint8_t GetISO_DOW() const;  // 1 = Monday
  std::string GetShortMonth() const;
  std::string GetLongMonth() const;
  std::string GetShortDOW() const;
  std::string GetLongDOW() const;

  // Calendar arithmetic on the value, then the display.
  void AddDays(std::int32_t n);
  void SubtractDays(std::int32_t n);
  void AddWeeks(std::int32_t n);
  void SubtractWeeks(std::int32_t n);
  void AddMonths(std::int32_t n);
  void SubtractMonths(std::int32_t n);
  void AddQuarters(std::int32_t n);
  void SubtractQuarters(std::int32_t n);
  void AddSemesters(std::int32_t n);
  void SubtractSemesters(std::int32_t n);
  void AddYears(std::int32_t n);
  void SubtractYears(std::int32_t n);

  // The text the value shows as (the empty text at or before 1601-01-01
  // with BlankWhenFileTimeIsZero).
  std::string ValueText() const;

 protected:
  TFieldKind FieldKind() const override;
  void ReadValue(const vcl::TField& field) override;
  // In a date-time field the stored time of day stays.
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  bool StoreFormat() const { return formatType_ == lyrcore::dfmCustom; }
  void DecodeParts();
  // Sets a part and the value encoded from the parts.
  void StorePart(std::uint16_t year, std::uint16_t month, std::uint16_t day);
  void Shift(TDateTime (*routine)(TDateTime, std::int32_t), std::int32_t n);

  bool blankWhenFileTimeIsZero_ = false;
  TDateTime boundLower_;
  TDateTime boundUpper_;
  std::uint16_t day_ = 0;
  TDateTime date_;
  std::string format_;
  lyrcore::TQEVDateFormatType formatType_ = lyrcore::dfmShort;
  std::uint16_t month_ = 0;
};

// A time of day in a time or date-time field, shown in the locale's short or
// long time format or in its own. In a date-time field only the time part
// of the stored value changes.
class TQEVDbTimeEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQEVDbTimeEdit, TQEVDbBaseEdit)

 public:
  explicit TQEVDbTimeEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void Convert2Value() override;
  void DoBoundsValidation() override;

  lyrcore::TQEVTimeFormatType GetFormatType() const { return formatType_; }
  void SetFormatType(lyrcore::TQEVTimeFormatType value);
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  TDateTime GetBoundLower() const { return boundLower_; }
  void SetBoundLower(TDateTime value) { boundLower_ = value; }
  TDateTime GetBoundUpper() const { return boundUpper_; }
  void SetBoundUpper(TDateTime value) { boundUpper_ = value; }
  std::string GetFormat() const;
  void SetFormat(const std::string& value);
  bool GetNumericOnly() const { return numericOnly_; }
  // Digits and separators only, or any character; not while read-only.
  void SetNumericOnly(bool value);

  TDateTime GetTimeValue() const { return time_; }
  void SetTimeValue(TDateTime value);
  std::uint16_t GetHourValue() const { return hour_; }
  void SetHourValue(std::uint16_t value);
  std::uint16_t GetMinuteValue() const { return minute_; }
  void SetMinuteValue(std::uint16_t value);
  std::uint16_t GetSecondValue() const { return second_; }
  void SetSecondValue(std::uint16_t value);
  std::uint16_t GetMillisecondValue() const { return millisecond_; }
  void SetMillisecondValue(std::uint16_t value);
  // The time of day of a date-time; setting drops the date part.
  TDateTime GetDTValue() const { return time_; }
  void SetDTValue(TDateTime value);
  TDateTime GetFloat() const { return time_; }
  void SetFloat(TDateTime value) { SetDTValue(value); }
  void Now();

  // Clock arithmetic on the value, wrapped into one day, then the display.
  void AddHours(lyrcore::Extended n);
  void SubtractHours(lyrcore::Extended n);
  void AddMinutes(lyrcore::Extended n);
  void SubtractMinutes(lyrcore::Extended n);
  void AddSeconds(lyrcore::Extended n);
  void SubtractSeconds(lyrcore::Extended n);

  // The text the value shows as.
  std::string ValueText() const;

 protected:
  TFieldKind FieldKind() const override;
  // From a date-time field only the time of day.
  void ReadValue(const vcl::TField& field) override;
  // In a date-time field the stored date stays.
  void WriteValue(vcl::TField& field) override;
  void ShowValue() override;

 private:
  bool StoreFormat() const { return formatType_ == lyrcore::tfmCustom; }
  void DecodeParts();
  void StoreParts(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                  std::uint16_t millisecond);
  void Shift(TDateTime (*routine)(TDateTime, lyrcore::Extended), lyrcore::Extended n);

  bool blankWhenZero_ = false;
  TDateTime boundLower_;
  TDateTime boundUpper_;
  std::string format_;
  lyrcore::TQEVTimeFormatType formatType_ = lyrcore::tfmShort;
  std::uint16_t hour_ = 0;
  std::uint16_t millisecond_ = 0;
  std::uint16_t minute_ = 0;
  bool numericOnly_ = true;
  std::uint16_t second_ = 0;
  TDateTime time_;
};

// The composite date-and-time control bound to a date-time field through
// its own data link. Loading never marks the link modified; a part's exit
// writes only what the user changed, retrying once in edit mode.
class TQEVDbDateTimeEdit : public lyrcore::TQEVBaseDateTimeEdit {
  VCL_CLASS(TQEVDbDateTimeEdit, lyrcore::TQEVBaseDateTimeEdit)

 public:
  explicit TQEVDbDateTimeEdit(vcl::TComponent* owner);
  ~TQEVDbDateTimeEdit() override;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // A required field is never made null; a field that cannot be cleared
  // keeps the control showing its value.
  void SetNull(bool value) override;
  // The link's read-only flag.
  bool GetReadOnly() const override;
  void SetReadOnly(bool value) override;

  virtual void SetDataField(const std::string& value);
  virtual void ActiveChange(vcl::TObject* sender);
  virtual void DataChange(vcl::TObject* sender);
  virtual void UpdateData(vcl::TObject* sender);

  std::string GetDataField() const;
  vcl::TDataSource* GetDataSource() const;
  void SetDataSource(vcl::TDataSource* value);
  vcl::TField* Field() const;
  vcl::TFieldDataLink* DataLink() const { return dataLink_.get(); }

  bool ExecuteAction(vcl::TBasicAction* action) override;
  bool UpdateAction(vcl::TBasicAction* action) override;
  bool UseRightToLeftAlignment() const override;

 protected:
  void DoChange(vcl::TObject* sender) override;
  void DoDateExit(vcl::TObject* sender) override;
  void DoTimeExit(vcl::TObject* sender) override;
  // Puts the record into edit mode before the user's first change.
  bool DoBeginChange(vcl::TObject* sender) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  void CMGetDataLink(vcl::TMessage& message) override;
  void Loaded() override;

 private:
  void EditingChange(vcl::TObject* sender);
  // UpdateRecord, once more in edit mode when it fails; a second failure
  // selects the part, keeps the focus there and propagates.
  void WriteAtExit(vcl::TCustomEdit& part);
  // The field's DataType must be ftDateTime.
  bool IsDateTimeField(const std::string& name) const;

  std::unique_ptr<vcl::TFieldDataLink> dataLink_;
};

}  // namespace lyrdata
