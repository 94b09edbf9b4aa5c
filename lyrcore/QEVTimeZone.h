// Time zones and RFC 5322 date-time texts, over the C library's zone
// database (localtime_r and tm_gmtoff; TZ is honoured and re-read on every
// call). lyrcore/README.md ("Time zones and RFC 822 texts") gives the forms.
//
// A bias is in minutes, UTC minus local time, as the platform's zone bias:
// -330 in Kolkata (UTC+05:30), 300 in New York in winter (UTC-05:00).
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace lyrcore
