#include <gtest/gtest.h>

#include "lyrcore/QEVText.h"

namespace lyrcore {
namespace {

TEST(ProperStr, CapitalisesEveryWord) {
  struct Case {
    const char* text;
    const char* proper;
  };
  const Case cases[] = {
      {"", ""},
      {"hello world", "Hello World"},
      {"HELLO wORLD", "Hello World"},
      {"  two  blanks ", "  Two  Blanks "},
      {"jean-luc o'neil 3rd", "Jean-Luc O'neil 3rd"},
      {"x", "X"},
      {"\xC3\xA9"
       "mile \xC3\x89"
       "COLE",
       "\xC3\x89"
       "mile \xC3\x89"
       "cole"},                                                  // émile ÉCOLE
      {"\xD0\xBC\xD0\x98\xD0\xA0", "\xD0\x9C\xD0\xB8\xD1\x80"},  // мИР -> Мир
      {"stra\xC3\x9F"
       "e",
       "Stra\xC3\x9F"
       "e"},                                                     // ß has no capital here
      {"\xC5\x82\xC3\xB3\xC5\xBA", "\xC5\x81\xC3\xB3\xC5\xBA"},  // łóź -> Łóź
      {"bad \xFF byte", "Bad \xFF Byte"},
      {"\xCE\xB1\xCE\x92\xCE\x93", "\xCE\x91\xCE\xB2\xCE\xB3"},  // αΒΓ -> Αβγ
      {"\xC3\x9F"
       "x",
       "\xC3\x9F"
       "x"},  // ß keeps itself
  };
  for (const Case& c : cases) EXPECT_EQ(QEVProperStr(c.text), c.proper) << c.text;
}

TEST(RightAfterStr, CountsCharactersNotBytes) {
  EXPECT_EQ(RightAfterStr("-00042", 1), "00042");
  EXPECT_EQ(RightAfterStr("abc", 0), "abc");
  EXPECT_EQ(RightAfterStr("abc", -2), "abc");
  EXPECT_EQ(RightAfterStr("abc", 3), "");
  EXPECT_EQ(RightAfterStr("abc", 10), "");
  EXPECT_EQ(RightAfterStr("\xE2\x82\xAC"
                          "12",
                          1),
            "12");
}

TEST(PadChLeftStr, FillsUpToTheLength) {
  EXPECT_EQ(PadChLeftStr("42", U'0', 6), "000042");
  EXPECT_EQ(PadChLeftStr("123456", U'0', 4), "123456");
  EXPECT_EQ(PadChLeftStr("", U'*', 3), "***");
  EXPECT_EQ(PadChLeftStr("x", U'0', 0), "x");
  EXPECT_EQ(PadChLeftStr("\xC3\xA9", U'\u00B7', 3), "\xC2\xB7\xC2\xB7\xC3\xA9");
}

}  // namespace
}  // namespace lyrcore
