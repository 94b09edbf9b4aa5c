// The suite's plain labels: TQEVLYRLabel (a label with a 3-D text effect),
// TQEVDateTimeLabel (a date-time value in a format), TQEVMathLabel (a
// number) and TQEVUrlLabel (an address opened on a click).
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVCustomLabel.h"
#include "lyrcore/QEVTypes.h"
#include "vcl/sysutils/DateUtils.h"

namespace lyrcore {

// How TQEVLYRLabel draws its caption. Raised: a highlight copy one pixel up
// and left and a shadow copy one pixel down and right behind the text, so it
// stands out of the surface; sunken: the other way round, so it looks
// engraved. A disabled label draws no effect.
enum TQEVLabelStyle : std::uint8_t { lsNormal, lsRaised, lsSunken };
VCL_ENUM_NAMES(TQEVLabelStyle, "lsNormal", "lsRaised", "lsSunken")

class TQEVLYRLabel : public TQEVCustomLabel {
  VCL_CLASS(TQEVLYRLabel, TQEVCustomLabel)

 public:
  explicit TQEVLYRLabel(vcl::TComponent* owner);
  // Publishes the label's properties (Caption, Alignment, Layout, WordWrap,
  // AutoSize, ShowAccelChar, Transparent, FocusControl, Color, Font) and
  // LabelStyle.
  static void DescribeProperties(vcl::TPropertyTable& t);

  TQEVLabelStyle GetLabelStyle() const { return labelStyle_; }
  void SetLabelStyle(TQEVLabelStyle value);

 protected:
  void Paint() override;

 private:
  TQEVLabelStyle labelStyle_ = lsNormal;
};

// The text both date-time labels show for value: custom types format it
// with format (dtfCustomRFC822Zone adds the machine's RFC 5322 zone), the
// standard types with the locale's formats, the RFC 5322 types with bias.
std::string QEVDateTimeLabelText(vcl::TDateTime value, TQEVDateTimeFormatType type,
                                 const std::string& format, std::int32_t bias);
// The locale's date and time formats of a standard type (dtfShortDateShortTime
// to dtfLongDateLongTime), joined by a blank.
std::string QEVStandardDateTimeFormat(TQEVDateTimeFormatType type);

// A date-time value shown in one of the date-time label formats (a format
// string, the locale's short and long date and time formats, or an RFC 5322
// form with a time-zone bias in minutes). The caption follows the value and
// is not stored.
class TQEVDateTimeLabel : public TQEVCustomLabel {
  VCL_CLASS(TQEVDateTimeLabel, TQEVCustomLabel)

 public:
  explicit TQEVDateTimeLabel(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  vcl::TDateTime GetValue() const { return value_; }
  void SetValue(vcl::TDateTime value);
  // Empty text within one second of zero.
  bool GetBlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool value);
  TQEVDateTimeFormatType GetFormatType() const { return formatType_; }
  void SetFormatType(TQEVDateTimeFormatType value);
  // The format string of the custom types; for the other types it reads as
  // their format and writing it changes nothing.
  std::string GetFormat() const;
  void SetFormat(const std::string& value);
  bool StoreFormat() const { return formatType_ <= dtfCustomRFC822Zone; }
  // Minutes east of UTC for the RFC 5322 types; setting it turns UseLocal off.
  std::int32_t GetBias() const { return bias_; }
  void SetBias(std::int32_t value);
  bool StoreBias() const { return !useLocal_; }
  // On: the machine's bias.
  bool GetUseLocal() const { return useLocal_; }
  void SetUseLocal(bool value);

 protected:
  // The caption for the current settings; a value no text can show leaves
  // it empty and reports the error to the application once.
  void DisplayText();

 private:
  vcl::TDateTime value_ = 0;
  bool blankWhenZero_ = true;
  TQEVDateTimeFormatType formatType_ = dtfShortDateShortTime;
  std::string format_;
  std::int32_t bias_ = 0;
  bool useLocal_ = true;
};

// A number shown with a fixed number of decimals, in plain or scientific
// notation (the suite's number texts: Float2EStr, SciFloat2EStr). The
// caption follows the value and is not stored.
class TQEVMathLabel : public TQEVCustomLabel {
  VCL_CLASS(TQEVMathLabel, TQEVCustomLabel)

 public:
  explicit TQEVMathLabel(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  Extended GetValue() const { return value_; }
  void SetValue(Extended value);
  std::uint8_t GetDecimals() const { return decimals_; }
  void SetDecimals(std::uint8_t value);
  bool GetScientific() const { return scientific_; }
  void SetScientific(bool value);

 private:
  void DisplayText();

  Extended value_ = 0;
  std::uint8_t decimals_ = 2;
  bool scientific_ = false;
};

// A label showing an address as a hyperlink (underlined, highlight colour,
// hand cursor) that opens its caption with the launch routine of URLType on
// a click (SingleClick) or a double click.
class TQEVUrlLabel : public TQEVCustomLabel {
  VCL_CLASS(TQEVUrlLabel, TQEVCustomLabel)

 public:
  explicit TQEVUrlLabel(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  bool GetSingleClick() const { return singleClick_; }
  void SetSingleClick(bool value) { singleClick_ = value; }
  TQEVUrlType GetURLType() const { return urlType_; }
  void SetURLType(TQEVUrlType value) { urlType_ = value; }

  void Click() override;
  void DblClick() override;

 private:
  bool singleClick_ = true;
  TQEVUrlType urlType_ = utHTTP;
};

}  // namespace lyrcore
