// The field text conversions on arbitrary texts, formats and values, under
// three locales: no crash, bounded output, parsed dates and times valid.
// Round trips: a general text with 17 digits reads back to the same double;
// a fixed text of at most 15 digits reads back and formats to itself; a day
// written in the short date format and a time written to the millisecond
// read back unchanged; an integer text reads back as the same number, also
// through the float reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vcl/db/FieldText.h"
#include "vcl/sysutils/DateUtils.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/SysUtils.h"

namespace {

namespace ft = vcl::fieldtext;

void Check(bool condition) {
  if (!condition) std::abort();
}

void ApplyLocale(std::uint8_t choice) {
  vcl::ResetFormatSettings();
  vcl::TFormatSettings& fs = vcl::FormatSettings();
  switch (choice % 3) {
    case 1:  // German
      fs.DecimalSeparator = U',';
      fs.ThousandSeparator = U'.';
      fs.DateSeparator = U'.';
      fs.ShortDateFormat = "dd.MM.yyyy";
      break;
    case 2:  // ISO dates, a multi-byte thousands separator
      fs.ThousandSeparator = U'\u00a0';
      fs.DateSeparator = U'-';
      fs.ShortDateFormat = "yyyy-MM-dd";
      break;
    default:
      break;  // US English
  }
}

void CheckParsersOn(const std::string& text) {
  auto integer = ft::ParseInteger(text);
  if (integer && std::llabs(*integer) < (std::int64_t{1} << 53)) {
    auto real = ft::ParseFloat(text);
    Check(real && *real == static_cast<double>(*integer));
  }
  if (auto day = ft::ParseDate(text)) Check(vcl::IsValidDateTime(*day) && std::trunc(*day) == *day);
  if (auto time = ft::ParseTime(text)) Check(*time >= 0 && *time < 1);
  if (auto moment = ft::ParseDateTime(text)) Check(vcl::IsValidDateTime(*moment));
}

void CheckNumberRoundTrips(double value, std::uint8_t digits, bool thousands) {
  if (std::isfinite(value)) {
    auto general = ft::ParseFloat(ft::FloatToGeneral(value, 17));
    Check(general && *general == value);
  }
  std::int64_t whole = 0;
  std::memcpy(&whole, &value, sizeof whole);
  Check(ft::ParseInteger(vcl::IntToStr(whole)) == whole);

  const int decimals = digits % 16;
  if (std::isfinite(value) && std::fabs(value) < std::pow(10.0, 15 - decimals)) {
    const std::string fixed = ft::FloatToFixed(value, decimals, thousands);
    auto back = ft::ParseFloat(fixed);
    Check(back && ft::FloatToFixed(*back, decimals, thousands) == fixed);
  }
  Check(ft::FloatToCurrency(value, digits % 20).size() < 2048);  // 309 digits, grouped
}

void CheckDateRoundTrips(double value) {
  if (!std::isfinite(value)) return;
  // A day from 0001-01-01 to 9999-12-31, a time to the millisecond.
  const double firstDay = -693593, lastDay = 2958465;
  const double day = std::trunc(firstDay + std::fmod(std::fabs(value), lastDay - firstDay + 1));
  auto date = ft::ParseDate(vcl::FormatDateTime("ddddd", day));
  Check(date && *date == day);

  const auto ms = static_cast<std::int64_t>(std::fmod(std::fabs(value), 86400.0) * 1000) % 86400000;
  vcl::TDateTime time = 0;
  Check(vcl::TryEncodeTime(static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                           static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000), time));
  auto read = ft::ParseTime(vcl::FormatDateTime("hh:nn:ss.zzz", time));
  Check(read && *read == time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool clockFixed = (vcl::SetClock([] { return 46000.5; }), true);  // in 2025
  (void)clockFixed;
  if (size < 10) return 0;
  ApplyLocale(data[0]);
  double value;
  std::memcpy(&value, data + 2, sizeof value);
  const std::string text(reinterpret_cast<const char*>(data + 10), size - 10);

  CheckParsersOn(text);
  CheckNumberRoundTrips(value, data[1], data[1] & 0x80);
  CheckDateRoundTrips(value);
  // Picture formats: any format, any value; output bounded by the format
  // and the widest fixed double (309 digits with grouping).
  Check(ft::FormatFloat(text, value).size() < 2048 + 8 * text.size());
  return 0;
}
