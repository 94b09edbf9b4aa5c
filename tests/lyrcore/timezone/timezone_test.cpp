// Time-zone bias and RFC 5322 texts from the C library's zone database,
// under TZ=UTC, a half-hour zone and a zone with daylight saving time.
#include "lyrcore/QEVTimeZone.h"

#include <gtest/gtest.h>

#include "vcl/sysutils/Exceptions.h"
#include "vcl/testing/ScopedEnv.h"

namespace lyrcore {
namespace {

// 28 February 2024 10:15:30.
const TDateTime kMoment = vcl::EncodeDate(2024, 2, 28) + vcl::EncodeTime(10, 15, 30, 0);

TEST(TimeZoneTest, UtcHasBiasZeroAndTheZoneTextPlusZero) {
  vcl::testing::TScopedEnv tz("TZ", "UTC");
  EXPECT_EQ(GetLocalTZBias(), 0);
  EXPECT_EQ(GetRFC822Difference(), "+0000");
  EXPECT_EQ(RFC822DateTime2Str(kMoment, 0), "Wed, 28 Feb 2024 10:15:30 +0000");
  EXPECT_EQ(RFC822DateTime2LongStr(kMoment, 0), "Wed, 28 Feb 2024 10:15:30 +0000 (UTC)");
  EXPECT_EQ(LocalRFC822DateTime2Str(kMoment, 0), "Wed, 28 Feb 2024 10:15:30 +0000");
}

TEST(TimeZoneTest, KolkataIsAHalfHourZoneWithANegativeBias) {
  vcl::testing::TScopedEnv tz("TZ", "Asia/Kolkata");
  EXPECT_EQ(GetLocalTZBias(), -330);
  EXPECT_EQ(GetRFC822Difference(), "+0530");
  // A UTC value moves into the zone; a local one is shown as it is.
  EXPECT_EQ(RFC822DateTime2Str(kMoment, -330), "Wed, 28 Feb 2024 15:45:30 +0530");
  EXPECT_EQ(RFC822DateTime2LongStr(kMoment, -330), "Wed, 28 Feb 2024 15:45:30 +0530 (UTC+05:30)");
  EXPECT_EQ(LocalRFC822DateTime2Str(kMoment, -330), "Wed, 28 Feb 2024 10:15:30 +0530");
  EXPECT_EQ(LocalRFC822DateTime2LongStr(kMoment, -330),
            "Wed, 28 Feb 2024 10:15:30 +0530 (UTC+05:30)");
}

TEST(TimeZoneTest, TheBiasFollowsTheClockThroughDaylightSavingTime) {
  vcl::testing::TScopedEnv tz("TZ", "America/New_York");
  {
    vcl::TScopedClock winter(vcl::EncodeDate(2024, 1, 15) + 0.5);
    EXPECT_EQ(GetLocalTZBias(), 300);
    EXPECT_EQ(GetRFC822Difference(), "-0500");
  }
  vcl::TScopedClock summer(vcl::EncodeDate(2024, 7, 15) + 0.5);
  EXPECT_EQ(GetLocalTZBias(), 240);
  EXPECT_EQ(GetRFC822Difference(), "-0400");
}

TEST(TimeZoneTest, ShiftingCrossesDaysLeapDaysAndTheEpoch) {
  // 1 March 2024 02:00 UTC is 29 February 21:00 in New York.
  EXPECT_EQ(RFC822DateTime2LongStr(vcl::EncodeDate(2024, 3, 1) + 2.0 / 24, 300),
            "Thu, 29 Feb 2024 21:00:00 -0500 (UTC-05:00)");
  // -1.25 is 29 December 1899 06:00: before the epoch the fraction still runs forward.
  EXPECT_EQ(RFC822DateTime2Str(-1.25, -330), "Fri, 29 Dec 1899 11:30:00 +0530");
  EXPECT_EQ(RFC822DateTime2Str(0.1, 180), "Fri, 29 Dec 1899 23:24:00 -0300");
  EXPECT_EQ(RFC822Zone(-45), "+0045");
  EXPECT_EQ(RFC822Zone(5999), "-9959");
}

TEST(TimeZoneTest, ValuesAndBiasesNoTextCanHoldRaise) {
  EXPECT_THROW(RFC822Zone(6000), vcl::EConvertError);
  EXPECT_THROW(RFC822DateTime2Str(kMoment, -6000), vcl::EConvertError);
  EXPECT_THROW(LocalRFC822DateTime2Str(1e9, 0), vcl::EConvertError);
  // Midnight of 1 January 0001 in UTC is still in year 0 west of Greenwich.
  EXPECT_THROW(RFC822DateTime2Str(vcl::kMinDateTime, 60), vcl::EConvertError);
  EXPECT_EQ(RFC822DateTime2Str(vcl::kMinDateTime, -60), "Mon, 01 Jan 0001 01:00:00 +0100");
}

}  // namespace
}  // namespace lyrcore
