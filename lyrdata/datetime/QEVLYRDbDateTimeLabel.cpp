#include "lyrdata/datetime/QEVLYRDbDateTimeLabel.h"

#include <cmath>
#include <exception>

#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVLabels.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVTimeZone.h"
#include "vcl/controls/Forms.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrdata {

using namespace vcl;
using namespace lyrcore;

VCL_REGISTER(TQEVDbDateTimeLabel);

namespace {
constexpr double kOneSecond = 1.0 / 86400;
}

void TQEVDbDateTimeLabel::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(true);
  t.Enum("FormatType", &Self::GetFormatType, &Self::SetFormatType).Default(dtfShortDateShortTime);
  t.String("Format", &Self::GetFormat, &Self::SetFormat).Stored(&Self::StoreFormat);
  t.Int("BIAS", &Self::GetBias, &Self::SetBias).NoDefault().Stored(&Self::StoreBias);
  t.Bool("UseLocal", &Self::GetUseLocal, &Self::SetUseLocal).Default(true);
}

TQEVDbDateTimeLabel::TQEVDbDateTimeLabel(TComponent* owner) : TQEVCustomDBLabel(owner) {
  blankWhenZero_ = true;
  formatType_ = dtfShortDateShortTime;
  format_ = QEVStandardDateTimeFormat(dtfShortDateShortTime);
  bias_ = GetLocalTZBias();
  useLocal_ = true;
  SplitDateTime();
  DisplayText();
}

// ---- Field kind ----------------------------------------------------------------

bool TQEVDbDateTimeLabel::IsDateTimeKind(const TField* field) {
  return field && (field->DataType() == ftDate || field->DataType() == ftTime ||
                   field->DataType() == ftDateTime);
}

void TQEVDbDateTimeLabel::SetDataField(const std::string& value) {
  TDataSet* dataSet = GetDataSource() ? GetDataSource()->DataSet() : nullptr;
  if (!value.empty() && dataSet && dataSet->Active() &&
      !IsDateTimeKind(dataSet->FieldByName(value)))
    throw EInvalidFieldType(rsDateTimeOnly);
  TQEVCustomDBLabel::SetDataField(value);
}

void TQEVDbDateTimeLabel::ActiveChange(TObject*) {
  TDataSet* dataSet = GetDataSource() ? GetDataSource()->DataSet() : nullptr;
  if (DataLink()->Active() && dataSet && !GetDataField().empty() &&
      !IsDateTimeKind(dataSet->FieldByName(GetDataField())))
    throw EInvalidFieldType(rsDateTimeOnly);
}

// ---- Loading and showing ----------------------------------------------------------

void TQEVDbDateTimeLabel::DataChange(TObject*) {
  showingUnreadable_ = false;
  TField* field = Field();
  if (!field) {
    value_ = 0;
    SplitDateTime();
    return ShowUnbound();
  }
  try {
    value_ = field->AsDateTime();
  } catch (const std::exception&) {
    value_ = 0;
    SplitDateTime();
    showingUnreadable_ = true;
    return ShowUnreadable(*field);
  }
  SplitDateTime();
  DisplayText();
}

void TQEVDbDateTimeLabel::DisplayText() {
  if (showingUnreadable_) return;
  if (!Field()) return ShowUnbound();  // no value to show, whatever the format
  if (blankWhenZero_ && std::fabs(value_) < kOneSecond) return SetCaption(std::string());
  try {
    SetCaption(FormattedText());
  } catch (const std::exception&) {
    // A value or bias no text can show: the stored text, and the error reported.
    if (Field()) return ShowUnreadable(*Field());
    SetCaption(std::string());
    Application.HandleException(this);
  }
}

std::string TQEVDbDateTimeLabel::FormattedText() const {
  return QEVDateTimeLabelText(value_, formatType_, format_, bias_);
}

// ---- Properties ----------------------------------------------------------------------

void TQEVDbDateTimeLabel::SetBlankWhenZero(bool value) {
  if (blankWhenZero_ == value) return;
  blankWhenZero_ = value;
  DisplayText();
}

void TQEVDbDateTimeLabel::SetFormatType(TQEVDateTimeFormatType value) {
  if (formatType_ == value) return;
  formatType_ = value;
  if (value >= dtfShortDateShortTime && value <= dtfLongDateLongTime)
    format_ = QEVStandardDateTimeFormat(value);
  DisplayText();
}

std::string TQEVDbDateTimeLabel::GetFormat() const {
  if (formatType_ >= dtfShortDateShortTime && formatType_ <= dtfLongDateLongTime)
    return QEVStandardDateTimeFormat(formatType_);
  if (formatType_ >= dtfRFC822) return rsNA;
  return format_;
}

void TQEVDbDateTimeLabel::SetFormat(const std::string& value) {
  if (value == format_) return;
  if (formatType_ <= dtfCustomRFC822Zone) {
    format_ = value;
    DisplayText();
  } else if (IsDesigning()) {
    WarningMsg(rsCustomFormat);
  }
}

void TQEVDbDateTimeLabel::SetBias(std::int32_t value) {
  if (bias_ == value) return;
  bias_ = value;
  useLocal_ = false;
  DisplayText();
}

void TQEVDbDateTimeLabel::SetUseLocal(bool value) {
  if (useLocal_ == value) return;
  useLocal_ = value;
  if (value) bias_ = GetLocalTZBias();
  DisplayText();
}

// ---- Parts and names -------------------------------------------------------------------

void TQEVDbDateTimeLabel::SplitDateTime() {
  QEVDecodeDate(value_, year_, month_, day_);
  QEVDecodeTime(value_, hour_, minute_, second_, millisecond_);
}

void TQEVDbDateTimeLabel::MakeDateTime() {
  // Joined as parts, so dates before 30 December 1899 keep their time of day.
  value_ = CombineDateTime(QEVEncodeDate(year_, month_, day_),
                           QEVEncodeTime(hour_, minute_, second_, millisecond_));
}

int TQEVDbDateTimeLabel::GetDOW() const {
  return DayOfWeek(value_);
}

int TQEVDbDateTimeLabel::GetISO_DOW() const {
  return ISODayOfWeek(value_);
}

std::string TQEVDbDateTimeLabel::GetShortMonth() const {
  return month_ >= 1 && month_ <= 12 ? FormatSettings().ShortMonthNames[month_ - 1u] : "";
}

std::string TQEVDbDateTimeLabel::GetLongMonth() const {
  return month_ >= 1 && month_ <= 12 ? FormatSettings().LongMonthNames[month_ - 1u] : "";
}

std::string TQEVDbDateTimeLabel::GetShortDOW() const {
  const int dow = GetDOW();
  return dow >= 1 ? FormatSettings().ShortDayNames[static_cast<std::size_t>(dow - 1)] : "";
}

std::string TQEVDbDateTimeLabel::GetLongDOW() const {
  const int dow = GetDOW();
  return dow >= 1 ? FormatSettings().LongDayNames[static_cast<std::size_t>(dow - 1)] : "";
}

}  // namespace lyrdata
