/*
 * Backs four labels: one paints its caption with a 3-D effect, two build their caption from a
 * value, and one opens its caption as an address. In the value labels a setter stores its setting
 * and calls DisplayText, which turns the value into text and passes it to SetCaption, so the
 * caption is a result and not a source. The date-time rules sit in TQEVDateTimeLabelFormat, whose
 * setters answer whether anything changed and leave the redisplay to the label. The address label
 * hands its caption to ExeURL.
 */
#include "lyrcore/QEVLabels.h"

#include <cmath>
#include <exception>

#include "lyrcore/QEVLaunch.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVTimeZone.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Forms.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER(TQEVLYRLabel);
VCL_REGISTER(TQEVDateTimeLabel);
VCL_REGISTER(TQEVMathLabel);
VCL_REGISTER(TQEVUrlLabel);

// ---- TQEVLYRLabel ----------------------------------------------------------------

TQEVLYRLabel::TQEVLYRLabel(TComponent* owner) : TQEVCustomLabel(owner) {}

void TQEVLYRLabel::DescribeProperties(TPropertyTable& t) {
  t.Enum("LabelStyle", &Self::GetLabelStyle, &Self::SetLabelStyle).Default(lsNormal);
}

// The style affects only what Paint draws, so a repaint is enough and the caption stays as it is.
void TQEVLYRLabel::SetLabelStyle(TQEVLabelStyle value) {
  if (labelStyle_ == value) return;
  labelStyle_ = value;
  Invalidate();
}

// Draws back to front: the background unless transparent, the two offset copies, then the text
// itself. The text must come last, or the copies would cover it.
void TQEVLYRLabel::Paint() {
  TCanvas* canvas = Canvas();
  if (!Transparent()) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, Width(), Height()));
  }
  const TRect text = CaptionRect(*canvas);
  auto draw = [&](int dx, int dy, TColor color) {
    TRect r = text;
    OffsetRect(r, dx, dy);
    canvas->Font()->SetColor(color);
    canvas->TextRect(r, Caption(), DrawFormat());
  };
  if (Enabled() && labelStyle_ != lsNormal) {
    const TColor upperLeft = labelStyle_ == lsRaised ? clBtnHighlight : clBtnShadow;
    const TColor lowerRight = labelStyle_ == lsRaised ? clBtnShadow : clBtnHighlight;
    draw(-1, -1, upperLeft);
    draw(1, 1, lowerRight);
  }
  draw(0, 0, Enabled() ? Font()->Color() : clGrayText);
}

// ---- Date-time texts ---------------------------------------------------------------

std::string QEVStandardDateTimeFormat(TQEVDateTimeFormatType type) {
  // Date and time are chosen separately: dtfLongDateShortTime gives LongDateFormat, a blank and
  // ShortTimeFormat. The settings are read on each call, so changed locale formats show at the
  // next redisplay.
  const TFormatSettings& settings = FormatSettings();
  const bool longDate = type == dtfLongDateShortTime || type == dtfLongDateLongTime;
  const bool longTime = type == dtfShortDateLongTime || type == dtfLongDateLongTime;
  return (longDate ? settings.LongDateFormat : settings.ShortDateFormat) + " " +
         (longTime ? settings.LongTimeFormat : settings.ShortTimeFormat);
}

namespace {
// A TDateTime counts days, so one second is 1/86400, about 0.0000116.
constexpr double kOneSecond = 1.0 / 86400;
}  // namespace

TQEVDateTimeLabelFormat::TQEVDateTimeLabelFormat()
    : CustomFormat(QEVStandardDateTimeFormat(dtfShortDateShortTime)), Bias(GetLocalTZBias()) {}

// The range tests here, in SetType and in IsCustom depend on the order of the enumerators; a new
// type has to be placed in the matching group.
std::string TQEVDateTimeLabelFormat::Format() const {
  if (Type >= dtfShortDateShortTime && Type <= dtfLongDateLongTime)
    return QEVStandardDateTimeFormat(Type);
  if (Type >= dtfRFC822) return rsNA;
  return CustomFormat;
}

// A standard type overwrites CustomFormat, so a later switch to a custom type starts from that
// standard format. The RFC types leave CustomFormat untouched.
bool TQEVDateTimeLabelFormat::SetType(TQEVDateTimeFormatType value) {
  if (Type == value) return false;
  Type = value;
  if (value >= dtfShortDateShortTime && value <= dtfLongDateLongTime)
    CustomFormat = QEVStandardDateTimeFormat(value);
  return true;
}

bool TQEVDateTimeLabelFormat::SetBias(std::int32_t value) {
  if (Bias == value) return false;
  Bias = value;
  UseLocal = false;
  return true;
}

bool TQEVDateTimeLabelFormat::SetUseLocal(bool value) {
  if (UseLocal == value) return false;
  UseLocal = value;
  // Turning UseLocal off skips this and keeps the current Bias as the stored one.
  if (value) Bias = GetLocalTZBias();
  return true;
}

std::string TQEVDateTimeLabelFormat::Text(TDateTime value) const {
  // The sign does not matter: 0.00001 (0.86 s) and -0.00001 both give an empty text, while 0.00002
  // (1.7 s) is formatted.
  if (BlankWhenZero && std::fabs(value) < kOneSecond) return std::string();
  switch (Type) {
    case dtfCustomRFC822Zone:
      // The zone comes from GetRFC822Difference, so Bias has no effect on this type.
      return FormatDateTime(CustomFormat, value) + " " + GetRFC822Difference();
    case dtfShortDateShortTime:
    case dtfLongDateShortTime:
    case dtfShortDateLongTime:
    case dtfLongDateLongTime:
      return FormatDateTime(QEVStandardDateTimeFormat(Type), value);
    case dtfRFC822:
      return RFC822DateTime2Str(value, Bias);
    case dtfRFC822Long:
      return RFC822DateTime2LongStr(value, Bias);
    case dtfLocalRFC822:
      return LocalRFC822DateTime2Str(value, Bias);
    case dtfLocalRFC822Long:
      return LocalRFC822DateTime2LongStr(value, Bias);
    default:
      return FormatDateTime(CustomFormat, value);
  }
}

// ---- TQEVDateTimeLabel ---------------------------------------------------------------

TQEVDateTimeLabel::TQEVDateTimeLabel(TComponent* owner) : TQEVCustomLabel(owner) {
  // The value starts at 0 with BlankWhenZero on, so the first caption is empty.
  DisplayText();
}

void TQEVDateTimeLabel::DescribeProperties(TPropertyTable& t) {
  t.Hide("Caption");
  t.DateTime("Value", &Self::GetValue, &Self::SetValue).Default(0.0);
  DescribeDateTimeLabelFormat<Self>(t);
}

void TQEVDateTimeLabel::SetValue(TDateTime value) {
  if (value == value_) return;
  value_ = value;
  DisplayText();
}

void TQEVDateTimeLabel::SetBlankWhenZero(bool value) {
  if (format_.BlankWhenZero == value) return;
  format_.BlankWhenZero = value;
  DisplayText();
}

void TQEVDateTimeLabel::SetFormatType(TQEVDateTimeFormatType value) {
  if (format_.SetType(value)) DisplayText();
}

void TQEVDateTimeLabel::SetFormat(const std::string& value) {
  // A format written while the type is not custom is dropped, so a caller sets the custom type
  // first and the format after it.
  if (value == format_.CustomFormat || !format_.IsCustom()) return;
  format_.CustomFormat = value;
  DisplayText();
}

void TQEVDateTimeLabel::SetBias(std::int32_t value) {
  if (format_.SetBias(value)) DisplayText();
}

void TQEVDateTimeLabel::SetUseLocal(bool value) {
  if (format_.SetUseLocal(value)) DisplayText();
}

void TQEVDateTimeLabel::DisplayText() {
  try {
    SetCaption(format_.Text(value_));
    // Reached only when a text could be made; clearing the flag lets the next failure be reported
    // again.
    failing_ = false;
  } catch (const std::exception&) {
    // Emptied before the report, so the label does not go on showing the text of an earlier value.
    SetCaption(std::string());
    // Once per failure, not again for each setting read after the value.
    if (!failing_) Application.HandleException(this);
    failing_ = true;
  }
}

// ---- TQEVMathLabel -------------------------------------------------------------------

TQEVMathLabel::TQEVMathLabel(TComponent* owner) : TQEVCustomLabel(owner) {
  DisplayText();
}

void TQEVMathLabel::DescribeProperties(TPropertyTable& t) {
  t.Hide("Caption");
  t.Float("Value", &Self::GetValue, &Self::SetValue).Default(Extended{0});
  // The defaults repeat the initial values of the fields in the class; change both together, since
  // a property at its default is normally not stored.
  t.Int("Decimals", &Self::GetDecimals, &Self::SetDecimals).Default(std::uint8_t{2});
  t.Bool("Scientific", &Self::GetScientific, &Self::SetScientific).Default(false);
}

void TQEVMathLabel::SetValue(Extended value) {
  value_ = value;
  DisplayText();
}

void TQEVMathLabel::SetDecimals(std::uint8_t value) {
  if (decimals_ == value) return;
  decimals_ = value;
  DisplayText();
}

void TQEVMathLabel::SetScientific(bool value) {
  if (scientific_ == value) return;
  scientific_ = value;
  DisplayText();
}

void TQEVMathLabel::DisplayText() {
  SetCaption(scientific_ ? SciFloat2EStr(value_, decimals_) : Float2EStr(value_, decimals_));
}

// ---- TQEVUrlLabel --------------------------------------------------------------------

TQEVUrlLabel::TQEVUrlLabel(TComponent* owner) : TQEVCustomLabel(owner) {
  Font()->SetColor(clHighlight);
  Font()->SetStyle(TFontStyles{fsUnderline});
  SetCursor(crHandPoint);
}

void TQEVUrlLabel::DescribeProperties(TPropertyTable& t) {
  t.Bool("SingleClick", &Self::GetSingleClick, &Self::SetSingleClick).Default(true);
  t.Enum("URLType", &Self::GetURLType, &Self::SetURLType).Default(utHTTP);
  // Matches the cursor set in the constructor, so an unchanged hand cursor counts as the default.
  t.Redeclare<TCursor>("Cursor").Default(crHandPoint);
}

void TQEVUrlLabel::Click() {
  // The inherited click runs first and the caption is read after it, so a caption changed there is
  // the address that is opened.
  TQEVCustomLabel::Click();
  if (singleClick_) ExeURL(urlType_, Caption());
}

void TQEVUrlLabel::DblClick() {
  TQEVCustomLabel::DblClick();
  // Click and DblClick test the flag in opposite ways, so a double click does not open the address
  // a second time.
  if (!singleClick_) ExeURL(urlType_, Caption());
}

}  // namespace lyrcore
