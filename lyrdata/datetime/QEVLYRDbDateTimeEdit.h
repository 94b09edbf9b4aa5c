// The date and time edits: the month, day-of-week and year edits over
// integer fields, the date and time edits over date, time and date-time
// fields, and the date-time edit that binds the composite date-and-time
// control to a date-time field.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVTypes.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"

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
  void DisplayText() override;
  void SetDataField(const std::string& value) override;
  void ActiveChange(vcl::TObject* sender) override;
  // A stored number above 12 leaves the month shown before.
  void DataChange(vcl::TObject* sender) override;
  void UpdateData(vcl::TObject* sender) override;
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
  void DisplayText() override;
  void SetDataField(const std::string& value) override;
  void ActiveChange(vcl::TObject* sender) override;
  // Only the low byte of the stored number counts; above 7 it leaves the
  // day shown before.
  void DataChange(vcl::TObject* sender) override;
  void UpdateData(vcl::TObject* sender) override;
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
  void DisplayText() override;
  void SetDataField(const std::string& value) override;
  void ActiveChange(vcl::TObject* sender) override;
  void DataChange(vcl::TObject* sender) override;
  void UpdateData(vcl::TObject* sender) override;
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

}  // namespace lyrdata
