// The date-part spin edits: a year with two-digit widening, a month and a
// day of the week, each stepped within its range.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVTypes.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeEdit.h"
#include "lyrdata/panels/QEVLYRDBSpinEdit.h"

namespace lyrdata {

// The integer spin edit over years 1900..2100 (starting at the current
// year). A typed year below 100 is widened by YearDigitType and YearCutoff
// when the inner edit is left.
class TQEVDBYearSpinEdit : public TQEVDBBaseSpinEdit {
  VCL_CLASS(TQEVDBYearSpinEdit, TQEVDBBaseSpinEdit)

 public:
  explicit TQEVDBYearSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  void EditExit(vcl::TObject* sender) override;

  // The value clamped into the range (GetValue).
  std::uint16_t GetYear() { return static_cast<std::uint16_t>(GetValue()); }
  // Nothing when the value is y already; else the widened y, clamped.
  void SetYear(std::uint16_t y);
  void Today();
  std::uint16_t GetYearCutoff() const { return yearCutoff_; }
  // A changed setting widens the held value again.
  void SetYearCutoff(std::uint16_t value);
  lyrcore::TQEV2DigitYr GetYearDigitType() const { return yearDigitType_; }
  void SetYearDigitType(lyrcore::TQEV2DigitYr value);

  // A year below 100 widened by the edit's rule; others as they are.
  std::int32_t AdjustYear(std::int32_t y) const;

 private:
  // Year as the form file holds it, without writing a clamp.
  std::uint16_t GetYearProp() const { return static_cast<std::uint16_t>(HeldValue()); }
  void Rewiden();

  std::uint16_t yearCutoff_;
  lyrcore::TQEV2DigitYr yearDigitType_;
};

// A month 1..12 in an integer field, shown by name (short by default);
// stepping wraps from the ends by default.
class TQEVDBMonthSpinEdit : public TQEVSpinPanel<TQEVDbMonthEdit, std::int32_t> {
  VCL_CLASS(TQEVDBMonthSpinEdit, lyrcore::TQEVCustomPanel)

 public:
  explicit TQEVDBMonthSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // The month clamped into 1..12 (a stored 0 becomes 1); see GetValue.
  std::uint16_t GetMonth() { return static_cast<std::uint16_t>(GetValue()); }
  void SetMonth(std::uint16_t m) { SetValue(m); }
  lyrcore::TQEVMonthFormatType GetMonthFormat() const { return InnerEdit()->GetMonthFormat(); }
  void SetMonthFormat(lyrcore::TQEVMonthFormatType value) { InnerEdit()->SetMonthFormat(value); }
  std::string GetMonthShort() const { return InnerEdit()->GetMonthShort(); }
  void SetMonthShort(const std::string& name) { InnerEdit()->SetMonthShort(name); }
  std::string GetMonthLong() const { return InnerEdit()->GetMonthLong(); }
  void SetMonthLong(const std::string& name) { InnerEdit()->SetMonthLong(name); }
  void Today() { InnerEdit()->Today(); }

 protected:
  TWide InnerValue() override { return InnerEdit()->GetMonth(); }
  void SetInnerValue(std::int32_t value) override {
    InnerEdit()->SetMonth(static_cast<std::uint16_t>(value));
  }
};

// A day of the week 1..7 (Sunday-based, or Monday-based with ISO8601) in an
// integer field, shown by name (short by default).
class TQEVDBDOWSpinEdit : public TQEVSpinPanel<TQEVDbDOWEdit, std::int32_t> {
  VCL_CLASS(TQEVDBDOWSpinEdit, lyrcore::TQEVCustomPanel)

 public:
  explicit TQEVDBDOWSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint8_t GetDOW() { return static_cast<std::uint8_t>(GetValue()); }
  void SetDOW(std::uint8_t day) { SetValue(day); }
  lyrcore::TQEVDOWFormatType GetDOWFormat() const { return InnerEdit()->GetDOWFormat(); }
  void SetDOWFormat(lyrcore::TQEVDOWFormatType value) { InnerEdit()->SetDOWFormat(value); }
  bool GetISO8601() const { return InnerEdit()->GetISO8601(); }
  void SetISO8601(bool value) { InnerEdit()->SetISO8601(value); }
  std::string GetDOWShort() const { return InnerEdit()->GetDOWShort(); }
  void SetDOWShort(const std::string& name) { InnerEdit()->SetDOWShort(name); }
  std::string GetDOWLong() const { return InnerEdit()->GetDOWLong(); }
  void SetDOWLong(const std::string& name) { InnerEdit()->SetDOWLong(name); }
  void Today() { InnerEdit()->Today(); }

 protected:
  TWide InnerValue() override { return InnerEdit()->GetDOW(); }
  void SetInnerValue(std::int32_t value) override {
    InnerEdit()->SetDOW(static_cast<std::uint8_t>(value));
  }
};

}  // namespace lyrdata
