// The zone lists from the system's tz database (Debian tzdata).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "lyrcore/QEVTimeZone.h"
#include "vcl/classes/Strings.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/testing/ScopedEnv.h"

namespace lyrcore {
namespace {

std::vector<std::string> Lines(const vcl::TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

const TQEVTimeZoneRec& Zone(const std::string& key) {
  const TQEVTimeZoneRec* zone = FindTimeZone(key);
  if (!zone) throw std::runtime_error("no zone " + key);
  return *zone;
}

TEST(ZoneListTest, BerlinHasItsAbbreviationsOffsetAndDisplayName) {
  const TQEVTimeZoneRec& berlin = Zone("Europe/Berlin");
  EXPECT_EQ(berlin.StandardName, "CET");
  EXPECT_EQ(berlin.DaylightName, "CEST");
  EXPECT_EQ(berlin.Bias, -60);
  EXPECT_EQ(berlin.DaylightBias, -60);
  EXPECT_EQ(berlin.DisplayName, "(UTC+01:00) Europe/Berlin");
}

TEST(ZoneListTest, ZonesWestHalfHourSouthAndWithoutDaylightTime) {
  struct Case {
    const char* key;
    const char* display;
    const char* standard;
    const char* daylight;
  };
  const Case cases[] = {
      {"America/New_York", "(UTC-05:00) America/New_York", "EST", "EDT"},
      {"Asia/Kolkata", "(UTC+05:30) Asia/Kolkata", "IST", "IST"},            // no daylight time
      {"Australia/Sydney", "(UTC+10:00) Australia/Sydney", "AEST", "AEDT"},  // summer in January
      {"Etc/UTC", "(UTC+00:00) Etc/UTC", "UTC", "UTC"},
      // Winter time is standard time although the database calls it daylight time.
      {"Europe/Dublin", "(UTC+00:00) Europe/Dublin", "GMT", "IST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const TQEVTimeZoneRec& zone = Zone(c.key);
    EXPECT_EQ(zone.DisplayName, c.display);
    EXPECT_EQ(zone.StandardName, c.standard);
    EXPECT_EQ(zone.DaylightName, c.daylight);
    EXPECT_EQ(zone.HasDaylight(), std::string(c.standard) != c.daylight);
  }
}

TEST(ZoneListTest, LinksAndFixedOffsetZonesAreLeftOut) {
  EXPECT_EQ(FindTimeZone("Asia/Calcutta"), nullptr);  // a link to Asia/Kolkata
  EXPECT_EQ(FindTimeZone("US/Eastern"), nullptr);
  EXPECT_EQ(FindTimeZone("Etc/GMT+5"), nullptr);
  EXPECT_EQ(FindTimeZone("CET"), nullptr);
}

TEST(ZoneListTest, TheArrayRunsWestToEastThenByNameAndTheDisplayListFollowsIt) {
  const TQEVTimeZoneArray zones = GetTimeZoneArray();
  ASSERT_GT(zones.size(), 300u);
  for (std::size_t i = 1; i < zones.size(); ++i) {
    const TQEVTimeZoneRec& a = zones[i - 1];
    const TQEVTimeZoneRec& b = zones[i];
    ASSERT_TRUE(a.Bias > b.Bias || (a.Bias == b.Bias && a.KeyName < b.KeyName))
        << a.KeyName << " before " << b.KeyName;
  }
  vcl::TStringList display;
  display.Add("stale");
  GetTimeZoneDisplayStrings(zones, display);
  ASSERT_EQ(display.Count(), static_cast<int>(zones.size()));
  for (std::size_t i = 0; i < zones.size(); ++i)
    EXPECT_EQ(display.Strings(static_cast<int>(i)), zones[i].DisplayName);
  // Not sorted by text: "(UTC-...)" of the west comes before "(UTC+...)".
  EXPECT_NE(Lines(display), [&] {
    auto sorted = Lines(display);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }());
}

TEST(ZoneListTest, TheNameListsAreSortedWithEachNameOnce) {
  vcl::TStringList keys, standard, daylight;
  GetTimeZoneStrings(keys);
  GetTimeZoneStandardStrings(standard);
  GetTimeZoneDaylightStrings(daylight);
  for (const vcl::TStringList* list : {&keys, &standard, &daylight}) {
    const std::vector<std::string> lines = Lines(*list);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
  }
  EXPECT_EQ(keys.Count(), static_cast<int>(GetTimeZoneArray().size()));
  EXPECT_GE(keys.IndexOf("Europe/Berlin"), 0);
  EXPECT_GE(standard.IndexOf("CET"), 0);
  EXPECT_GE(daylight.IndexOf("CEST"), 0);
  EXPECT_GE(daylight.IndexOf("JST"), 0);  // Tokyo has no daylight time
}

TEST(ZoneListTest, TheCallerKeepsItsOwnZone) {
  vcl::testing::TScopedEnv tz("TZ", "Asia/Tokyo");
  const TQEVZoneTime berlin = ZoneTimeAt("Europe/Berlin", vcl::EncodeDate(2024, 7, 1) + 0.5);
  EXPECT_EQ(berlin.Abbreviation, "CEST");
  EXPECT_TRUE(berlin.Daylight);
  EXPECT_DOUBLE_EQ(berlin.Local, vcl::EncodeDate(2024, 7, 1) + 14.0 / 24);
  EXPECT_STREQ(std::getenv("TZ"), "Asia/Tokyo");
  EXPECT_EQ(GetLocalTZBias(), -540);
  EXPECT_THROW(ZoneTimeAt("Mars/Olympus_Mons", 45000), vcl::EConvertError);
}

TEST(ZoneListTest, UtcOffsetTexts) {
  EXPECT_EQ(UTCOffsetText(0), "(UTC+00:00)");
  EXPECT_EQ(UTCOffsetText(-330), "(UTC+05:30)");
  EXPECT_EQ(UTCOffsetText(210), "(UTC-03:30)");
}

}  // namespace
}  // namespace lyrcore
