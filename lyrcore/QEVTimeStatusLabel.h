// A label showing the time of day in a time zone.
#pragma once

#include <string>

#include "lyrcore/QEVCustomLabel.h"
#include "vcl/controls/ExtCtrls.h"

namespace lyrcore {

// Shows the current time in the zone KeyName (empty: the machine's zone)
// in TimeFormat (empty: the locale's short time format) followed by the
// abbreviation in force, "3:05 PM CET"; it refreshes every second of the
// application's clock and on Refresh. DisplayName is the zone's display
// name, "(UTC+01:00) Europe/Berlin"; writing it chooses the zone. A name no
// zone has raises EConvertError. KeyName alone is stored.
class TQEVTimeStatusLabel : public TQEVCustomLabel {
  VCL_CLASS(TQEVTimeStatusLabel, TQEVCustomLabel)

 public:
  explicit TQEVTimeStatusLabel(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  const std::string& GetKeyName() const { return keyName_; }
  void SetKeyName(const std::string& value);
  std::string GetDisplayName() const;
  void SetDisplayName(const std::string& value);
  const std::string& GetTimeFormat() const { return timeFormat_; }
  void SetTimeFormat(const std::string& value);
  // Shows the time now.
  void Refresh();

 private:
  std::string keyName_;
  std::string timeFormat_;
  vcl::TTimer* timer_;
};

}  // namespace lyrcore
