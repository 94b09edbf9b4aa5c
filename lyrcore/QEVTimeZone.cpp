#include "lyrcore/QEVTimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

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
  const std::int64_t total = days * kMsPerDay + msOfDay + minutes * kMsPerMinute;
  std::int64_t newDays = total / kMsPerDay;
  std::int64_t newMs = total % kMsPerDay;
  if (newMs < 0) {
    newMs += kMsPerDay;
    --newDays;
  }
  return vcl::CombineDateTime(static_cast<double>(newDays),
                              static_cast<double>(newMs) / static_cast<double>(kMsPerDay));
}

void CheckBias(std::int32_t bias) {
  if (bias < -kLargestBias || bias > kLargestBias)
    throw vcl::EConvertError(rsBiasOutOfRange + std::to_string(bias));
}

std::string Text(TDateTime local, std::int32_t bias) {
  CheckBias(bias);
  const TParts p = Decode(local);
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d ",
                kDayNames[vcl::DayOfWeek(local) - 1], p.day, kMonthNames[p.month - 1], p.year,
                p.hour, p.minute, p.second);
  return text + RFC822Zone(bias);
}

std::string LongText(TDateTime local, std::int32_t bias) {
  std::string text = Text(local, bias);
  if (bias == 0) return text + " (UTC)";
  const std::string zone = RFC822Zone(bias);
  return text + " (UTC" + zone.substr(0, 3) + ":" + zone.substr(3) + ")";
}

// The offset of local time from UTC, in seconds, at a local wall-clock time.
long LocalOffsetAt(TDateTime local) {
  tzset();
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

}  // namespace

std::int32_t GetLocalTZBias() {
  return static_cast<std::int32_t>(-LocalOffsetAt(vcl::Now()) / 60);
}

std::string GetRFC822Difference() {
  return RFC822Zone(GetLocalTZBias());
}

std::string RFC822Zone(std::int32_t bias) {
  CheckBias(bias);
  const std::int32_t offset = -bias;
  const std::int32_t magnitude = std::abs(offset);
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d%02d", offset < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return text;
}

std::string RFC822DateTime2Str(TDateTime utc, std::int32_t bias) {
  CheckBias(bias);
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
