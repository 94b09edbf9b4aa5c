/*
 * Checks the UTF-8 helpers that address a string by code point instead of by byte. One string
 * mixing four encoded widths serves the counting, indexing, slicing and editing calls, a round
 * trip covers encoding and decoding, and a table of malformed byte strings pins how broken input
 * is counted and reported.
 */
#include "vcl/sysutils/Utf8.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(Utf8, CountsAndIndexesCodePoints) {
  const std::string text = "a\u00e9\u20ac\U0001F600z";  // 1-, 2-, 3- and 4-byte forms
  EXPECT_EQ(Utf8Length(text), 5u);
  EXPECT_EQ(Utf8At(text, 0), U'a');
  EXPECT_EQ(Utf8At(text, 1), U'\u00e9');
  EXPECT_EQ(Utf8At(text, 2), U'\u20ac');
  EXPECT_EQ(Utf8At(text, 3), U'\U0001F600');
  EXPECT_EQ(Utf8At(text, 4), U'z');
  EXPECT_EQ(Utf8At(text, 5), 0u);
  // The code points before index 3 take 1 + 2 + 3 bytes, so the fourth one starts at byte 6. An
  // index past the end gives the byte size.
  EXPECT_EQ(Utf8ByteOffset(text, 3), 6u);
  EXPECT_EQ(Utf8ByteOffset(text, 99), text.size());
  EXPECT_EQ(Utf8Substr(text, 1, 2), "\u00e9\u20ac");
  EXPECT_EQ(Utf8Substr(text, 3), "\U0001F600z");
  EXPECT_EQ(Utf8Substr(text, 9, 2), "");
  EXPECT_EQ(Utf8Insert(text, 2, "--"), "a\u00e9--\u20ac\U0001F600z");
  EXPECT_EQ(Utf8Insert(text, 99, "!"), text + "!");
  // The arguments are a start index and a count, not an end index: three code points from index 1
  // leave only "a" and "z".
  EXPECT_EQ(Utf8Erase(text, 1, 3), "az");
  EXPECT_EQ(Utf8Erase(text, 4, 99), "a\u00e9\u20ac\U0001F600");
  EXPECT_EQ(Utf8Erase(text, 99, 1), text);
}

TEST(Utf8, EncodeDecodeRoundTrip) {
  const std::u32string points = U"x\u00df\u4e2d\U0010FFFF";
  EXPECT_EQ(Utf8Decode(Utf8Encode(points)), points);
  EXPECT_EQ(Utf8Encode(U'\u00e4'), "\xc3\xa4");
  // Surrogates and values beyond Unicode cannot be encoded.
  EXPECT_EQ(Utf8Encode(char32_t{0xD800}), "\xef\xbf\xbd");
  EXPECT_EQ(Utf8Encode(char32_t{0x110000}), "\xef\xbf\xbd");
}

TEST(Utf8, IllFormedBytesCountAsOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::size_t length;
  };
  const Case cases[] = {
      {"\x80", 1},              // stray continuation
      {"\xc3", 1},              // truncated at the end
      {"\xc3(", 2},             // lead without continuation
      {"\xc0\xaf", 2},          // overlong '/'
      {"\xed\xa0\x80", 3},      // encoded surrogate
      {"\xf4\x90\x80\x80", 4},  // above U+10FFFF
      {"\xff", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8Length(c.bytes), c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Utf8At(c.bytes, 0), kReplacementChar);
    EXPECT_FALSE(Utf8IsValid(c.bytes));
  }
  EXPECT_TRUE(Utf8IsValid("stra\u00dfe"));
  std::size_t pos = 0;
  // At the end of the text Utf8Next returns 0 and must leave the position where it was.
  EXPECT_EQ(Utf8Next("", pos), 0u);
  EXPECT_EQ(pos, 0u);
}

}  // namespace
}  // namespace vcl
