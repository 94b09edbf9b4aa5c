// The date-time label: shows a date, time or date-time field in one of ten
// formats (a format string, the locale's short and long date and time
// formats, or an RFC 5322 form with a time-zone bias). It never writes to
// its field.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVLabels.h"
#include "lyrcore/QEVTypes.h"
#include "lyrdata/lists/QEVLYRDbLabel.h"
#include "vcl/sysutils/DateUtils.h"

namespace lyrdata {

class TQEVDbDateTimeLabel : public TQEVCustomDBLabel {
  VCL_CLASS(TQEVDbDateTimeLabel, TQEVCustomDBLabel)

 public:
  explicit TQEVDbDateTimeLabel(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // While the dataset is open only a date, time or date-time field is
  // accepted (EInvalidFieldType with rsDateTimeOnly; the old name stays).
  void SetDataField(const std::string& value) override;
  // value := the field's date-time (0 when null), then its parts and the text.
  void DataChange(vcl::TObject* sender) override;
  // Refuses a bound field of another kind when the dataset opens.
  void ActiveChange(vcl::TObject* sender) override;

  // ---- Virtual operations introduced, in slot order ----
  // The text for the value and FormatType; empty within one second of zero
  // while BlankWhenZero. Without a field, as DataChange shows it.
  virtual void DisplayText();
  // A different bias turns UseLocal off.
  virtual void SetBias(std::int32_t value);
  // Turning it on takes the machine's bias.
  virtual void SetUseLocal(bool value);

  // ---- Designer-visible properties ----
  bool GetBlankWhenZero() const { return format_.BlankWhenZero; }
  void SetBlankWhenZero(bool value);
  lyrcore::TQEVDateTimeFormatType GetFormatType() const { return format_.Type; }
  void SetFormatType(lyrcore::TQEVDateTimeFormatType value);
  // The format string for custom types, the locale combination for types 2
  // to 5, rsNA for the RFC 5322 types. Writing is for the custom types only
  // (a warning at design time, nothing at run time otherwise).
  std::string GetFormat() const { return format_.Format(); }
  void SetFormat(const std::string& value);
  bool StoreFormat() const { return format_.IsCustom(); }
  std::int32_t GetBias() const { return format_.Bias; }
  bool StoreBias() const { return !format_.UseLocal; }
  bool GetUseLocal() const { return format_.UseLocal; }

  // ---- Run-time, read-only ----
  vcl::TDateTime Value() const { return value_; }
  int GetDOW() const;      // 1 = Sunday
  int GetISO_DOW() const;  // 1 = Monday
  std::string GetShortMonth() const;
  std::string GetLongMonth() const;
  std::string GetShortDOW() const;
  std::string GetLongDOW() const;

 protected:
  // The value into its seven parts, and back.
  void SplitDateTime();
  void MakeDateTime();

 private:
  static bool IsDateTimeKind(const vcl::TField* field);

  vcl::TDateTime value_ = 0;
  std::uint16_t day_ = 0, month_ = 0, year_ = 0;
  std::uint16_t hour_ = 0, minute_ = 0, second_ = 0, millisecond_ = 0;
  lyrcore::TQEVDateTimeLabelFormat format_;
  bool showingUnreadable_ = false;  // the field's stored text shows instead of a value
};

}  // namespace lyrdata
