// The suite's plain labels: TQEVLYRLabel (a label with a 3-D text effect),
// TQEVDateTimeLabel (a date-time value in a format), TQEVMathLabel (a
// number) and TQEVUrlLabel (an address opened on a click).
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVCustomLabel.h"
#include "lyrcore/QEVTypes.h"
#include "vcl/classes/TypInfo.h"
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

// The format settings both date-time labels keep, and the text they show.
struct TQEVDateTimeLabelFormat {
  // The default type with its format and the machine's bias.
  TQEVDateTimeLabelFormat();

  // Empty text within one second of zero.
  bool BlankWhenZero = true;
  TQEVDateTimeFormatType Type = dtfShortDateShortTime;
  // The format string of the custom types (kept while another type is set).
  std::string CustomFormat;
  // Minutes east of UTC for the RFC 5322 types.
  std::int32_t Bias = 0;
  // The machine's bias rather than a stored one.
  bool UseLocal = true;

  // The custom types take a format string of their own.
  bool IsCustom() const { return Type <= dtfCustomRFC822Zone; }
  // What the Format property reads: the custom types' format string, the
  // locale's formats of the standard types, rsNA for the RFC 5322 types.
  std::string Format() const;
  // Each answers whether anything changed. Another type of the standard
  // ones takes their format as the custom format; another bias turns
  // UseLocal off; turning UseLocal on takes the machine's bias.
  bool SetType(TQEVDateTimeFormatType value);
  bool SetBias(std::int32_t value);
  bool SetUseLocal(bool value);
  // The text for value: custom types format it with CustomFormat
  // (dtfCustomRFC822Zone adds the machine's RFC 5322 zone), the standard
  // types with the locale's formats, the RFC 5322 types with Bias.
  std::string Text(vcl::TDateTime value) const;
};

// BlankWhenZero, FormatType, Format, BIAS and UseLocal of a date-time label C.
template <class C>
void DescribeDateTimeLabelFormat(vcl::TPropertyTable& t) {
  t.Bool("BlankWhenZero", &C::GetBlankWhenZero, &C::SetBlankWhenZero).Default(true);
  t.Enum("FormatType", &C::GetFormatType, &C::SetFormatType).Default(dtfShortDateShortTime);
  t.String("Format", &C::GetFormat, &C::SetFormat).Stored(&C::StoreFormat);
  t.Int("BIAS", &C::GetBias, &C::SetBias).NoDefault().Stored(&C::StoreBias);
  t.Bool("UseLocal", &C::GetUseLocal, &C::SetUseLocal).Default(true);
}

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
  bool GetBlankWhenZero() const { return format_.BlankWhenZero; }
  void SetBlankWhenZero(bool value);
  TQEVDateTimeFormatType GetFormatType() const { return format_.Type; }
  void SetFormatType(TQEVDateTimeFormatType value);
  // The format string of the custom types; for the other types it reads as
  // their format and writing it changes nothing.
  std::string GetFormat() const { return format_.Format(); }
  void SetFormat(const std::string& value);
  bool StoreFormat() const { return format_.IsCustom(); }
  // Minutes east of UTC for the RFC 5322 types; setting it turns UseLocal off.
  std::int32_t GetBias() const { return format_.Bias; }
  void SetBias(std::int32_t value);
  bool StoreBias() const { return !format_.UseLocal; }
  // On: the machine's bias.
  bool GetUseLocal() const { return format_.UseLocal; }
  void SetUseLocal(bool value);

 protected:
  // The caption for the current settings; a value no text can show leaves
  // it empty and reports the error to the application once, until a text
  // can be shown again.
  void DisplayText();

 private:
  vcl::TDateTime value_ = 0;
  TQEVDateTimeLabelFormat format_;
  bool failing_ = false;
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
