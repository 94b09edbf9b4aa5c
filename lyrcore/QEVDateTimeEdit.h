// The non-data-aware date and time edits: year, month and day-of-week
// numbers, and date, time and date-time values.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVLYREdit.h"
#include "vcl/sysutils/DateUtils.h"

namespace lyrcore {

// A whole number of a date part (year, month or day of the week) with
// bounds and blank-for-zero; the strict reading refuses a text that is not
// a number in 0..Highest() (or, where the edit has names, a name).
class TQEVDatePartEdit : public TQEVValueEdit<std::uint16_t> {
  VCL_CLASS(TQEVDatePartEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVDatePartEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint16_t GetPart() const { return TQEVValueEdit::GetValue(); }
  // Beyond Highest() gives Highest().
  void SetPart(std::uint16_t value);
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { StoreOption(blankWhenZero_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override;

 protected:
  virtual std::uint16_t Highest() const = 0;
  // The part a name stands for, 0 for none; here none.
  virtual std::uint16_t PartOfName(const std::string& /*name*/) const { return 0; }
  // The shown text of the part; here its number.
  virtual std::string PartText(std::uint16_t value) const;
  // The error text of a refused text.
  virtual const char* Refusal() const = 0;

 private:
  bool blankWhenZero_ = false;
};

// A year 0..9999; a two-digit year widens by YearDigitType and YearCutoff
// when it is shown.
class TQEVYearEdit : public TQEVDatePartEdit {
  VCL_CLASS(TQEVYearEdit, TQEVDatePartEdit)

 public:
  explicit TQEVYearEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint16_t GetValue() const { return GetPart(); }
  void SetValue(std::uint16_t value) { SetPart(value); }
  TQEV2DigitYr GetYearDigitType() const { return yearDigitType_; }
  void SetYearDigitType(TQEV2DigitYr value) { StoreOption(yearDigitType_, value); }
  std::uint16_t GetYearCutoff() const { return yearCutoff_; }
  void SetYearCutoff(std::uint16_t value) { StoreOption(yearCutoff_, value); }

  void DisplayText() override;

 protected:
  std::uint16_t Highest() const override { return 9999; }
  const char* Refusal() const override;

 private:
  TQEV2DigitYr yearDigitType_ = tdyNone;
  std::uint16_t yearCutoff_ = 1950;
};

// A month 1..12 (0: none), shown as a number or a short or long name;
// typing takes a number or a name.
class TQEVMonthEdit : public TQEVDatePartEdit {
  VCL_CLASS(TQEVMonthEdit, TQEVDatePartEdit)

 public:
  explicit TQEVMonthEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint16_t GetValue() const { return GetPart(); }
  void SetValue(std::uint16_t value) { SetPart(value); }
  TQEVMonthFormatType GetMonthFormat() const { return monthFormat_; }
  void SetMonthFormat(TQEVMonthFormatType value) { StoreOption(monthFormat_, value); }

 protected:
  std::uint16_t Highest() const override { return 12; }
  std::uint16_t PartOfName(const std::string& name) const override;
  std::string PartText(std::uint16_t value) const override;
  const char* Refusal() const override;

 private:
  TQEVMonthFormatType monthFormat_ = mfmNumber;
};

// A day of the week 1..7 (0: none), Sunday-based or, with ISO8601,
// Monday-based; shown as a number or a short or long name.
class TQEVDOWEdit : public TQEVDatePartEdit {
  VCL_CLASS(TQEVDOWEdit, TQEVDatePartEdit)

 public:
  explicit TQEVDOWEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint8_t GetValue() const { return static_cast<std::uint8_t>(GetPart()); }
  void SetValue(std::uint8_t value) { SetPart(value); }
  bool GetISO8601() const { return iso8601_; }
  // Keeps the day: its number changes to the other numbering.
  void SetISO8601(bool value);
  TQEVDOWFormatType GetDOWFormat() const { return dowFormat_; }
  void SetDOWFormat(TQEVDOWFormatType value) { StoreOption(dowFormat_, value); }

 protected:
  std::uint16_t Highest() const override { return 7; }
  std::uint16_t PartOfName(const std::string& name) const override;
  std::string PartText(std::uint16_t value) const override;
  const char* Refusal() const override;

 private:
  bool iso8601_ = false;
  TQEVDOWFormatType dowFormat_ = wfmNumber;
};

// A TDateTime shown in a format (empty: the locale's), with date bounds.
// The strict reading refuses text that is no value (EConvertError); an
// empty text is 0, which shows empty with BlankWhenZero.
class TQEVBaseDateEdit : public TQEVValueEdit<vcl::TDateTime> {
  VCL_CLASS(TQEVBaseDateEdit, TQEVLYRCustomEdit)

 public:
  explicit TQEVBaseDateEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // EConvertError for a value outside the years 1..9999.
  void SetValue(vcl::TDateTime value);
  const std::string& GetFormat() const { return format_; }
  void SetFormat(const std::string& value) { StoreOption(format_, value); }
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value) { StoreOption(blankWhenZero_, value); }

  void Convert2Value(bool strict) override;
  void DisplayText() override;
  std::string BoundText(std::uint8_t code) const override;

 protected:
  // The value of a text (raising while QEVRaiseDateError) and its text.
  virtual vcl::TDateTime Parse(const std::string& text) const = 0;
  virtual std::string Format(vcl::TDateTime value) const = 0;
  void SetDefaultBlankWhenZero(bool value) { blankWhenZero_ = value; }

 private:
  std::string ShownText(vcl::TDateTime value) const;

  std::string format_;
  bool blankWhenZero_ = true;
};

// A date (whole days) in the short date format.
class TQEVDateEdit : public TQEVBaseDateEdit {
  VCL_CLASS(TQEVDateEdit, TQEVBaseDateEdit)

 public:
  explicit TQEVDateEdit(vcl::TComponent* owner);

 protected:
  vcl::TDateTime Parse(const std::string& text) const override;
  std::string Format(vcl::TDateTime value) const override;
};

// A time of day in the long time format; midnight shows (BlankWhenZero off).
class TQEVTimeEdit : public TQEVBaseDateEdit {
  VCL_CLASS(TQEVTimeEdit, TQEVBaseDateEdit)

 public:
  explicit TQEVTimeEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

 protected:
  vcl::TDateTime Parse(const std::string& text) const override;
  std::string Format(vcl::TDateTime value) const override;
};

// A date and a time of day: the short date, a blank and the long time (or
// Format); a text of a date alone is that date at midnight.
class TQEVDateTimeEdit : public TQEVBaseDateEdit {
  VCL_CLASS(TQEVDateTimeEdit, TQEVBaseDateEdit)

 public:
  explicit TQEVDateTimeEdit(vcl::TComponent* owner);

 protected:
  vcl::TDateTime Parse(const std::string& text) const override;
  std::string Format(vcl::TDateTime value) const override;
};

}  // namespace lyrcore
