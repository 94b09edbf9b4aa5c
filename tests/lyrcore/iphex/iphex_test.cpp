/*
 * Pins the conversion of dotted IPv4 addresses and hexadecimal text to 32-bit words and back.
 * QEVRaiseIPError selects between a strict address reader that raises EConvertError and a lenient
 * one that salvages what it can. The lenient test does not set that switch, so it needs the
 * fixture to start it as false.
 */
#include <gtest/gtest.h>

#include <random>

#include "lyrcore/Locales.h"
#include "lyrcore/QEVIPHex.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {
namespace {

class IPAddress : public testing::LyrcoreTest {};

TEST_F(IPAddress, StrictReadingRaisesOnAnythingButFourParts) {
  QEVRaiseIPError = true;
  // The first part is the highest byte: 192 * 2^24 + 168 * 2^16 + 1 * 2^8 + 1 = 3232235777.
  EXPECT_EQ(IPStr2LWord("192.168.1.1"), 3232235777u);
  EXPECT_EQ(IPStr2LWord(" 0.0.0.0 "), 0u);
  EXPECT_EQ(IPStr2LWord("255.255.255.255"), 4294967295u);
  EXPECT_EQ(IPStr2LWord("010.1.1.1"), 0x0A010101u);  // decimal, not octal
  // Outer spaces are trimmed but inner ones are refused, and a part may have at most three digits:
  // "010" passes above, "0001" does not.
  for (const char* bad : {"", "192.168", "192.168.1.", "192.168.1.256", "1.2.3.4.5", "1..2.3",
                          "a.b.c.d", "1.2.3.4x", "0001.2.3.4", "-1.2.3.4", "1. 2.3.4"})
    EXPECT_THROW(IPStr2LWord(bad), vcl::EConvertError) << '"' << bad << '"';
}

TEST_F(IPAddress, LenientReadingNeverRaises) {
  struct Case {
    const char* text;
    std::uint32_t value;
  };
  // Absent parts count as zero and a part above 255 becomes 255, even when it has too many digits
  // for 32 bits. Reading stops at the first unusable character, so "10.x" keeps only the 10.
  const Case cases[] = {
      {"", 0},
      {"192.168", 0xC0A80000u},
      {"192.168.", 0xC0A80000u},
      {"192.168.1", 0xC0A80100u},
      {"192.168.1.1", 0xC0A80101u},
      {"300.1.1.1", 0xFF010101u},
      {"1.2.3.4.5", 0x01020304u},
      {"abc", 0},
      {"10.x", 0x0A000000u},
      {"99999999999.1", 0xFF010000u},
  };
  for (const Case& c : cases) EXPECT_EQ(IPStr2LWord(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(IPAddress, FormatsAndReadsBack) {
  EXPECT_EQ(LWord2IPStr(3232235777u), "192.168.1.1");
  EXPECT_EQ(LWord2IPStr(0), "0.0.0.0");
  QEVBlankWhenZero = true;
  EXPECT_EQ(LWord2IPStr(0), "");
  std::mt19937 random(5);
  for (bool raise : {false, true}) {
    QEVRaiseIPError = raise;
    for (int i = 0; i < 1000; ++i) {
      const std::uint32_t value = random();
      ASSERT_EQ(IPStr2LWord(LWord2IPStr(value)), value);
    }
  }
}

class Hex : public testing::LyrcoreTest {};

TEST_F(Hex, ReadsPartialInputAndSaturatesBeyondEightDigits) {
  struct Case {
    const char* text;
    std::uint32_t value;
  };
  // Saturation depends on the value and not on the length: "000000001" has nine digits and is
  // still 1, while "100000000" needs 33 bits and is clamped.
  const Case cases[] = {
      {"", 0},
      {"ff", 255},
      {"FF", 255},
      {"0000000F", 15},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"12345678", 0x12345678u},
      {"123456789", 0xFFFFFFFFu},
      {"000000001", 1},
      {"100000000", 0xFFFFFFFFu},
      {" 1A ", 26},
      {"1G", 1},
      {"G1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex2LWord(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(Hex, FormatsUpperCaseWithAndWithoutFilling) {
  EXPECT_EQ(Int2ZHex(std::uint32_t{255}, 8), "000000FF");
  EXPECT_EQ(Int2ZHex(std::uint32_t{255}, 4), "00FF");
  EXPECT_EQ(Int2ZHex(std::uint32_t{0x12345}, 2), "12345");  // never cut
  EXPECT_EQ(Int2ZHex(std::uint64_t{0xABCDEF0123456789}, 20), "0000ABCDEF0123456789");
  EXPECT_EQ(Int2EHex(std::uint32_t{255}), "FF");
  EXPECT_EQ(Int2EHex(std::uint64_t{0}), "0");
  EXPECT_EQ(Int2EHex(std::uint64_t{0xFFFFFFFFFFFFFFFF}), "FFFFFFFFFFFFFFFF");
  QEVBlankWhenZero = true;
  EXPECT_EQ(Int2EHex(std::uint32_t{0}), "");
  // Blanking takes precedence over the fill width, so eight zeros are not written.
  EXPECT_EQ(Int2ZHex(std::uint32_t{0}, 8), "");
  std::mt19937 random(9);
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t value = random();
    ASSERT_EQ(Hex2LWord(Int2ZHex(value, 8)), value);
    ASSERT_EQ(Hex2LWord(Int2EHex(value)), value);
  }
}

}  // namespace
}  // namespace lyrcore
