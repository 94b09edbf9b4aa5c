/*
 * Keeps a label's caption at the current time in a chosen zone. Accepted property changes and a
 * one-second timer all lead to Refresh, which rebuilds the caption from the zone key and format.
 * The display name has no field: reading looks it up from the key, writing turns it back into one.
 */
#include "lyrcore/QEVTimeStatusLabel.h"

#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVTimeZone.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER(TQEVTimeStatusLabel);

void TQEVTimeStatusLabel::DescribeProperties(TPropertyTable& t) {
  // Refresh overwrites the caption on every tick, so a value set by hand would not last.
  t.Hide("Caption");
  t.String("KeyName", &Self::GetKeyName, &Self::SetKeyName).Default(std::string());
  t.String("DisplayName", &Self::GetDisplayName, &Self::SetDisplayName).Stored(false);
  t.String("TimeFormat", &Self::GetTimeFormat, &Self::SetTimeFormat).Default(std::string());
}

TQEVTimeStatusLabel::TQEVTimeStatusLabel(TComponent* owner)
    : TQEVCustomLabel(owner), timer_(new TTimer(this)) {
  timer_->SetInterval(1000);
  timer_->OnTimer = [this](TObject*) { Refresh(); };
  Refresh();
}

void TQEVTimeStatusLabel::SetKeyName(const std::string& value) {
  // Checked before the assignment, so an unknown name leaves the current zone in place.
  if (!value.empty() && !FindTimeZone(value)) throw EConvertError(rsUnknownTimeZone + value);
  keyName_ = value;
  Refresh();
}

std::string TQEVTimeStatusLabel::GetDisplayName() const {
  const TQEVTimeZoneRec* zone = FindTimeZone(keyName_);
  return zone ? zone->DisplayName : std::string();
}

void TQEVTimeStatusLabel::SetDisplayName(const std::string& value) {
  if (value.empty()) return SetKeyName(std::string());
  const int index = TimeZoneIndex(&TQEVTimeZoneRec::DisplayName, value);
  if (index < 0) throw EConvertError(rsUnknownTimeZone + value);
  SetKeyName(TimeZoneAt(index)->KeyName);
}

void TQEVTimeStatusLabel::SetTimeFormat(const std::string& value) {
  timeFormat_ = value;
  Refresh();
}

void TQEVTimeStatusLabel::Refresh() {
  const TDateTime local = Now();
  // The bias is UTC minus local time in minutes, and a TDateTime counts days of 1440 minutes: at
  // -60, 15:05 local gives 14:05 UTC.
  const TDateTime utc = local + GetLocalTZBias() / 1440.0;
  const TQEVZoneTime zoned = keyName_.empty() ? LocalZoneTime(utc) : ZoneTimeAt(keyName_, utc);
  const std::string format = timeFormat_.empty() ? std::string("t") : timeFormat_;
  SetCaption(FormatDateTime(format, zoned.Local) + " " + zoned.Abbreviation);
}

}  // namespace lyrcore
