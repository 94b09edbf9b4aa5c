/*
 * Formats UTC or local date-times as RFC 5322 text for a bias in minutes, and answers questions
 * about named zones and local time through the C library. The fixed-bias texts pass a range check,
 * a shift in calendar parts and the formatter, without consulting TZ. Zone queries rest on one
 * table, built on first use from the database's name list and a January and a July sample of each
 * zone. The scan and ZoneTimeAt set the process-wide TZ for a while, so code that needs the
 * machine's own zone must run outside them.
 */
#include "lyrcore/QEVTimeZone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kMsPerMinute = 60000;
constexpr std::int32_t kLargestBias = 99 * 60 + 59;  // what four zone digits can write

// RFC 5322 names, whatever the locale.
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct TParts {
  int year, month, day, hour, minute, second, millisecond;
};

// Throws instead of returning a failure, so callers can use month - 1 as a table index without a
// check of their own.
TParts Decode(TDateTime value) {
  TParts p{};
  if (!vcl::TryDecodeDateTime(value, p.year, p.month, p.day, p.hour, p.minute, p.second,
                              p.millisecond))
    throw vcl::EConvertError("Invalid date-time value: " + std::to_string(value));
  return p;
}

// The value moved by a number of minutes on the time line (the serial
// number is not linear before 1899-12-30, so the move goes through parts).
TDateTime ShiftMinutes(TDateTime value, std::int64_t minutes) {
  const TParts p = Decode(value);
  const auto days = static_cast<std::int64_t>(vcl::EncodeDate(p.year, p.month, p.day));
  const std::int64_t msOfDay = ((p.hour * 60 + p.minute) * 60 + p.second) * 1000LL + p.millisecond;
  // For 28 Feb 2024 22:00 and +330 minutes the time of day grows to 99,000,000 ms, which is one
  // day and 12,600,000 ms: 29 Feb 03:30.
  const std::int64_t total = days * kMsPerDay + msOfDay + minutes * kMsPerMinute;
  std::int64_t newDays = total / kMsPerDay;
  std::int64_t newMs = total % kMsPerDay;
  // Integer division rounds toward zero, so a negative total needs a borrowed day. One minute
  // before serial 0 gives day 0 and -60,000 ms, corrected to day -1 and 86,340,000 ms, or 23:59.
  if (newMs < 0) {
    newMs += kMsPerDay;
    --newDays;
  }
  // Day and time are handed over apart because a plain sum fails before day 0, where the fraction
  // still counts forward: -1.25 is 06:00 on 1899-12-29.
  return vcl::CombineDateTime(static_cast<double>(newDays),
                              static_cast<double>(newMs) / static_cast<double>(kMsPerDay));
}

// Both limits are accepted: 5999 still prints as "-9959", while 6000 would need three hour digits.
void CheckBias(std::int32_t bias) {
  if (bias < -kLargestBias || bias > kLargestBias)
    throw vcl::EConvertError(rsBiasOutOfRange + std::to_string(bias));
}

// The bias only labels the value here; a caller holding UTC must shift it first.
std::string Text(TDateTime local, std::int32_t bias) {
  CheckBias(bias);
  const TParts p = Decode(local);
  char text[64];
  // DayOfWeek counts from 1 for Sunday, hence the - 1. Milliseconds are dropped, not rounded, so
  // 10:15:59.900 prints as 10:15:59.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d ",
                kDayNames[vcl::DayOfWeek(local) - 1], p.day, kMonthNames[p.month - 1], p.year,
                p.hour, p.minute, p.second);
  return text + RFC822Zone(bias);
}

std::string LongText(TDateTime local, std::int32_t bias) {
  std::string text = Text(local, bias);
  return text + " " + (bias == 0 ? std::string("(UTC)") : UTCOffsetText(bias));
}

// The offset of local time from UTC, in seconds, at a local wall-clock time.
long LocalOffsetAt(TDateTime local) {
  // localtime_r is not required to look at TZ itself, so a changed TZ is picked up here.
  tzset();
  // The present moment stands in when the value cannot be decoded or mktime cannot convert it.
  std::time_t moment = std::time(nullptr);
  int year, month, day, hour, minute, second, ms;
  if (vcl::TryDecodeDateTime(local, year, month, day, hour, minute, second, ms)) {
    std::tm wall{};
    wall.tm_year = year - 1900;
    wall.tm_mon = month - 1;
    wall.tm_mday = day;
    wall.tm_hour = hour;
    wall.tm_min = minute;
    wall.tm_sec = second;
    wall.tm_isdst = -1;  // the zone database decides
    const std::time_t converted = std::mktime(&wall);
    if (converted != static_cast<std::time_t>(-1)) moment = converted;
  }
  std::tm parts{};
  if (!localtime_r(&moment, &parts)) return 0;
  return parts.tm_gmtoff;
}

// ---- The zone database ----

constexpr double kUnixEpoch = 25569;  // 1970-01-01 as a TDateTime

// TZ set to a zone for the life of the object, then restored; tzset runs at
// both ends so the C library follows.
class TZoneScope {
 public:
  explicit TZoneScope(const std::string& zone) {
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  ~TZoneScope() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TZoneScope(const TZoneScope&) = delete;
  TZoneScope& operator=(const TZoneScope&) = delete;

 private:
  // Empty means TZ was not set at all, which differs from being set to an empty string; the
  // destructor unsets it in that case.
  std::optional<std::string> old_;
};

std::string ZoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  // An empty TZDIR counts as unset.
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

bool IsListedZone(const std::string& name) {
  if (name == "Etc/UTC") return true;
  return name.find('/') != std::string::npos && name.rfind("Etc/", 0) != 0;
}

// The names of the Zone lines ("Z NAME ...") of tzdata.zi.
std::vector<std::string> ZoneNames() {
  // If the file cannot be opened, the loop ends at once and the result is empty.
  std::ifstream file(ZoneDirectory() + "/tzdata.zi");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(file, line)) {
    if (line.size() < 2 || line[0] != 'Z' || line[1] != ' ') continue;
    std::istringstream words(line.substr(2));
    std::string name;
    if (words >> name && IsListedZone(name)) names.push_back(name);
  }
  // Sorting brings duplicates together for unique, and supplies the name order that Zones keeps
  // among equal offsets.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::time_t NoonUTC(int year, int month) {
  const auto days = static_cast<double>(vcl::EncodeDate(year, month, 1)) - kUnixEpoch;
  // For January 2024 the day count is 45292 - 25569 = 19723, giving 1704067200 for midnight and
  // 1704110400 for noon.
  return static_cast<std::time_t>(days) * 86400 + 12 * 3600;
}

struct TMomentInfo {
  long offset;  // seconds east of UTC
  bool daylight;
  std::string abbreviation;
};

// Under the zone scope of the zone in question.
TMomentInfo InfoAt(std::time_t moment) {
  std::tm parts{};
  if (!localtime_r(&moment, &parts)) return {0, false, "UTC"};
  // The abbreviation is copied into a string because tm_zone points to the C library's storage,
  // which a later tzset may change.
  return {parts.tm_gmtoff, parts.tm_isdst > 0, parts.tm_zone ? parts.tm_zone : ""};
}

TQEVTimeZoneRec ScanZone(const std::string& name, int year) {
  TZoneScope scope(name);
  const TMomentInfo january = InfoAt(NoonUTC(year, 1));
  const TMomentInfo july = InfoAt(NoonUTC(year, 7));
  // The lower offset is standard time, also where the database calls the
  // winter time daylight time (Europe/Dublin's negative daylight saving).
  const bool julyIsStandard = july.offset < january.offset;
  // Sydney has 39600 seconds in January and 36000 in July, so July is standard there. With equal
  // offsets January fills both roles.
  const TMomentInfo& standard = julyIsStandard ? july : january;
  const TMomentInfo& other = julyIsStandard ? january : july;
  TQEVTimeZoneRec zone;
  zone.KeyName = name;
  zone.StandardName = standard.abbreviation;
  // The sign turns because a bias is UTC minus local: 3600 seconds in Berlin become -60, -18000 in
  // New York become 300.
  zone.Bias = static_cast<std::int32_t>(-standard.offset / 60);
  if (other.offset != standard.offset) {
    zone.DaylightName = other.abbreviation;
    zone.DaylightBias = static_cast<std::int32_t>(-(other.offset - standard.offset) / 60);
  } else {
    zone.DaylightName = standard.abbreviation;
  }
  zone.DisplayName = UTCOffsetText(zone.Bias) + " " + name;
  return zone;
}

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  return parts.tm_year + 1900;
}

// The table is built on the first call and never changed, so references and pointers into it stay
// valid, and its year stays that of the first call.
const TQEVTimeZoneArray& Zones() {
  static const TQEVTimeZoneArray zones = [] {
    const int year = CurrentYear();
    TQEVTimeZoneArray result;
    for (const std::string& name : ZoneNames()) result.push_back(ScanZone(name, year));
    // The sort must be stable, or zones of equal bias would lose their order by name.
    std::stable_sort(result.begin(), result.end(),
                     [](const TQEVTimeZoneRec& a, const TQEVTimeZoneRec& b) {
                       return a.Bias > b.Bias;  // the bias is UTC minus local: west first
                     });
    return result;
  }();
  return zones;
}

// The set has already sorted the names and removed duplicates, so they are added as they come.
void FillSorted(vcl::TStrings& list, const std::set<std::string>& names) {
  list.BeginUpdate();
  list.Clear();
  for (const std::string& name : names) list.Add(name);
  list.EndUpdate();
}

}  // namespace

std::string UTCOffsetText(std::int32_t bias) {
  const std::string zone = RFC822Zone(bias);
  // The zone text is always a sign and four digits, so "+0530" splits into "+05" and "30".
  return "(UTC" + zone.substr(0, 3) + ":" + zone.substr(3) + ")";
}

TQEVTimeZoneArray GetTimeZoneArray() {
  return Zones();
}

// A linear search through the chosen member; abbreviations are shared by many zones, and the first
// in table order wins.
int TimeZoneIndex(std::string TQEVTimeZoneRec::*name, const std::string& value) {
  const TQEVTimeZoneArray& zones = Zones();
  const auto found = std::find_if(zones.begin(), zones.end(),
                                  [&](const TQEVTimeZoneRec& zone) { return zone.*name == value; });
  return found == zones.end() ? -1 : static_cast<int>(found - zones.begin());
}

const TQEVTimeZoneRec* TimeZoneAt(int index) {
  const TQEVTimeZoneArray& zones = Zones();
  // The negative test comes first, since a negative index cast to size_t would become a huge
  // number.
  return index < 0 || static_cast<std::size_t>(index) >= zones.size()
             ? nullptr
             : &zones[static_cast<std::size_t>(index)];
}

const TQEVTimeZoneRec* FindTimeZone(const std::string& keyName) {
  // A missing name gives -1, which TimeZoneAt turns into nullptr.
  return TimeZoneAt(TimeZoneIndex(&TQEVTimeZoneRec::KeyName, keyName));
}

void GetTimeZoneStrings(vcl::TStrings& list) {
  std::set<std::string> names;
  for (const TQEVTimeZoneRec& zone : Zones()) names.insert(zone.KeyName);
  FillSorted(list, names);
}

void GetTimeZoneStandardStrings(vcl::TStrings& list) {
  std::set<std::string> names;
  for (const TQEVTimeZoneRec& zone : Zones()) names.insert(zone.StandardName);
  FillSorted(list, names);
}

void GetTimeZoneDaylightStrings(vcl::TStrings& list) {
  std::set<std::string> names;
  for (const TQEVTimeZoneRec& zone : Zones()) names.insert(zone.DaylightName);
  FillSorted(list, names);
}

void GetTimeZoneDisplayStrings(const TQEVTimeZoneArray& zones, vcl::TStrings& list) {
  list.BeginUpdate();
  list.Clear();
  // Nothing is sorted or merged here, so line i of the list belongs to zones[i].
  for (const TQEVTimeZoneRec& zone : zones) list.Add(zone.DisplayName);
  list.EndUpdate();
}

TQEVZoneTime ZoneTimeAt(const std::string& keyName, TDateTime utc) {
  // The name is checked first because the C library reports no error for an unknown TZ value. The
  // check also finishes a first scan before this scope begins.
  if (!FindTimeZone(keyName)) throw vcl::EConvertError(rsUnknownTimeZone + keyName);
  TZoneScope scope(keyName);
  return LocalZoneTime(utc);
}

TQEVZoneTime LocalZoneTime(TDateTime utc) {
  tzset();
  // A day fraction seldom hits a whole second exactly, so the value is rounded to the nearest one;
  // a bare cast could turn 35999.9999 into 35999.
  const double seconds = std::floor((utc - kUnixEpoch) * 86400.0 + 0.5);
  const TMomentInfo info = InfoAt(static_cast<std::time_t>(seconds));
  return {utc + static_cast<double>(info.offset) / 86400.0, info.abbreviation, info.daylight};
}

std::int32_t GetLocalTZBias() {
  return static_cast<std::int32_t>(-LocalOffsetAt(vcl::Now()) / 60);
}

std::string GetRFC822Difference() {
  return RFC822Zone(GetLocalTZBias());
}

std::string RFC822Zone(std::int32_t bias) {
  CheckBias(bias);
  // Zone text counts local minus UTC, the reverse of a bias: 210 becomes -210 and prints as
  // "-0330". The sign is written apart so that hours and minutes are both taken from the
  // magnitude.
  const std::int32_t offset = -bias;
  const std::int32_t magnitude = std::abs(offset);
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d%02d", offset < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return text;
}

std::string RFC822DateTime2Str(TDateTime utc, std::int32_t bias) {
  CheckBias(bias);
  // Subtracting the bias turns UTC into local time: at bias 300, 02:00 UTC becomes 21:00 the day
  // before, and the weekday follows because Text works from the shifted value.
  return Text(ShiftMinutes(utc, -bias), bias);
}

std::string RFC822DateTime2LongStr(TDateTime utc, std::int32_t bias) {
  CheckBias(bias);
  return LongText(ShiftMinutes(utc, -bias), bias);
}

std::string LocalRFC822DateTime2Str(TDateTime local, std::int32_t bias) {
  return Text(local, bias);
}

std::string LocalRFC822DateTime2LongStr(TDateTime local, std::int32_t bias) {
  return LongText(local, bias);
}

}  // namespace lyrcore
