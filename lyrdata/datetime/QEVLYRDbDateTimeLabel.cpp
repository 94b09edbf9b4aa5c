/*
 * Shows a date, time or date-time field as label text. DataChange loads the field into value_,
 * splits it into calendar and clock parts and has format_ build the caption. The property writers
 * change format_ and redisplay the held value without reading the field again. After a failed
 * read, showingUnreadable_ holds redisplays back until the next DataChange. The month and weekday
 * getters work from the parts and from value_, so the two must be kept in step.
 */
#include "lyrdata/datetime/QEVLYRDbDateTimeLabel.h"

#include <exception>

#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVLabels.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/controls/Forms.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrdata {

using namespace vcl;
using namespace lyrcore;

VCL_REGISTER(TQEVDbDateTimeLabel);

void TQEVDbDateTimeLabel::DescribeProperties(TPropertyTable& t) {
  DescribeDateTimeLabelFormat<Self>(t);
}

TQEVDbDateTimeLabel::TQEVDbDateTimeLabel(TComponent* owner) : TQEVCustomDBLabel(owner) {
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
  // A closed dataset cannot say what kind the field is, so the name is taken unchecked and
  // ActiveChange tests it on opening. An empty name skips the test, which lets the binding be
  // cleared.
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
  // Cleared before the read, or one bad record would leave DisplayText returning early for the
  // readable ones after it.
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
    // The value and its parts go back to zero, so the getters do not go on answering for the
    // record shown before.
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
  try {
    SetCaption(format_.Text(value_));
  } catch (const std::exception&) {
    // A value or bias no text can show: the stored text, and the error reported.
    if (Field()) return ShowUnreadable(*Field());
    SetCaption(std::string());
    Application.HandleException(this);
  }
}

// ---- Properties ----------------------------------------------------------------------

void TQEVDbDateTimeLabel::SetBlankWhenZero(bool value) {
  if (format_.BlankWhenZero == value) return;
  format_.BlankWhenZero = value;
  DisplayText();
}

void TQEVDbDateTimeLabel::SetFormatType(TQEVDateTimeFormatType value) {
  if (format_.SetType(value)) DisplayText();
}

void TQEVDbDateTimeLabel::SetFormat(const std::string& value) {
  // This test comes before the type test, so assigning the current string again raises no
  // design-time warning.
  if (value == format_.CustomFormat) return;
  if (format_.IsCustom()) {
    format_.CustomFormat = value;
    DisplayText();
  } else if (IsDesigning()) {
    WarningMsg(rsCustomFormat);
  }
}

void TQEVDbDateTimeLabel::SetBias(std::int32_t value) {
  if (format_.SetBias(value)) DisplayText();
}

void TQEVDbDateTimeLabel::SetUseLocal(bool value) {
  if (format_.SetUseLocal(value)) DisplayText();
}

// ---- Parts and names -------------------------------------------------------------------

void TQEVDbDateTimeLabel::SplitDateTime() {
  // Must follow each change of value_, because the parts are plain copies.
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
  // Month 3 reads entry 2 of the zero-based table; a month outside 1..12 gives an empty name
  // instead of an index out of range.
  return month_ >= 1 && month_ <= 12 ? FormatSettings().ShortMonthNames[month_ - 1u] : "";
}

std::string TQEVDbDateTimeLabel::GetLongMonth() const {
  return month_ >= 1 && month_ <= 12 ? FormatSettings().LongMonthNames[month_ - 1u] : "";
}

std::string TQEVDbDateTimeLabel::GetShortDOW() const {
  const int dow = GetDOW();
  // Sunday is 1 and reads entry 0. A result below 1 gives an empty name.
  return dow >= 1 ? FormatSettings().ShortDayNames[static_cast<std::size_t>(dow - 1)] : "";
}

std::string TQEVDbDateTimeLabel::GetLongDOW() const {
  const int dow = GetDOW();
  return dow >= 1 ? FormatSettings().LongDayNames[static_cast<std::size_t>(dow - 1)] : "";
}

}  // namespace lyrdata
