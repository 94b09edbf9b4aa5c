// Time zones and RFC 5322 date-time texts, over the C library's zone
// database (localtime_r and tm_gmtoff; TZ is honoured and re-read on every
// call). lyrcore/README.md ("Time zones and RFC 822 texts") gives the forms.
//
// A bias is in minutes, UTC minus local time, as the platform's zone bias:
// -330 in Kolkata (UTC+05:30), 300 in New York in winter (UTC-05:00).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/classes/Strings.h"
#include "vcl/sysutils/DateUtils.h"

namespace lyrcore {

using vcl::TDateTime;

// The machine's bias at the moment of the clock (vcl::Now).
std::int32_t GetLocalTZBias();
// The machine's offset from UTC at that moment as RFC 5322 zone text: "+0530".
std::string GetRFC822Difference();
// The zone text of a bias: 0 -> "+0000", -330 -> "+0530", 300 -> "-0500".
// EConvertError (rsBiasOutOfRange) beyond -5999..5999.
std::string RFC822Zone(std::int32_t bias);

// A UTC value shown in the zone of bias: "Wed, 28 Feb 2024 15:45:00 +0530"
// for 10:15 UTC and bias -330. The long form adds the offset as a comment:
// "Wed, 28 Feb 2024 15:45:00 +0530 (UTC+05:30)", "(UTC)" at bias 0.
std::string RFC822DateTime2Str(TDateTime utc, std::int32_t bias);
std::string RFC822DateTime2LongStr(TDateTime utc, std::int32_t bias);
// A value already in the zone of bias, shown as it is with that zone.
std::string LocalRFC822DateTime2Str(TDateTime local, std::int32_t bias);
std::string LocalRFC822DateTime2LongStr(TDateTime local, std::int32_t bias);

// ---- The zones of the system's time-zone database ----
//
// The zones are the canonical ones of the tz database the C library reads
// ($TZDIR, else /usr/share/zoneinfo): the Zone entries of its tzdata.zi
// named Area/Location, plus Etc/UTC; links (Asia/Calcutta, US/Eastern) and
// the fixed-offset Etc/GMT+N zones are left out. Names, offsets and
// abbreviations are those of the current year of the system clock:
// January 1 and July 1 at noon UTC; of the two the lower offset is standard
// time and the higher daylight time (so Europe/Dublin is GMT and IST). The database is scanned once
// per process; TZ is set for each zone during the scan and restored (with tzset) before it returns.
// Without a readable tzdata.zi the lists are empty.

struct TQEVTimeZoneRec {
  std::string KeyName;            // "Europe/Berlin"
  std::string DisplayName;        // "(UTC+01:00) Europe/Berlin"
  std::string StandardName;       // "CET" (may be numeric: "+0530" zones read "+0530")
  std::string DaylightName;       // "CEST"; the standard name when the zone keeps none
  std::int32_t Bias = 0;          // standard time: UTC minus local, minutes (-60 in Berlin)
  std::int32_t DaylightBias = 0;  // added to Bias in daylight time (-60 in Berlin, 0 without)
  bool HasDaylight() const { return DaylightBias != 0; }
};
using TQEVTimeZoneArray = std::vector<TQEVTimeZoneRec>;

// Every zone, ordered by standard offset from UTC (west first) and then by key name.
TQEVTimeZoneArray GetTimeZoneArray();
// The zone of a key name; nullptr when the database has none of that name.
const TQEVTimeZoneRec* FindTimeZone(const std::string& keyName);
// The position in GetTimeZoneArray of the first zone whose name (the member
// given: &TQEVTimeZoneRec::DisplayName ...) is value; -1 when none is.
int TimeZoneIndex(std::string TQEVTimeZoneRec::*name, const std::string& value);
// The zone at that position of GetTimeZoneArray; nullptr outside it.
const TQEVTimeZoneRec* TimeZoneAt(int index);

// Each list is cleared first. The key names, sorted.
void GetTimeZoneStrings(vcl::TStrings& list);
// The standard and the daylight abbreviations, each once, sorted. A zone
// without daylight time contributes its standard abbreviation to the
// daylight list.
void GetTimeZoneStandardStrings(vcl::TStrings& list);
void GetTimeZoneDaylightStrings(vcl::TStrings& list);
// The display names of zones, in the array's order.
void GetTimeZoneDisplayStrings(const TQEVTimeZoneArray& zones, vcl::TStrings& list);
// "(UTC+01:00)", "(UTC-03:30)", "(UTC+00:00)" for a bias in minutes.
std::string UTCOffsetText(std::int32_t bias);

// The wall-clock time in a zone at a UTC moment and the abbreviation in force
// then (EConvertError for an unknown key name).
struct TQEVZoneTime {
  TDateTime Local = 0;
  std::string Abbreviation;
  bool Daylight = false;
};
TQEVZoneTime ZoneTimeAt(const std::string& keyName, TDateTime utc);
// The same in the machine's zone (TZ as it is).
TQEVZoneTime LocalZoneTime(TDateTime utc);

}  // namespace lyrcore
