#include "vcl/sysutils/SysUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace vcl {
namespace {

TEST(Trim, BlanksAndControlCharacters) {
  EXPECT_EQ(Trim(" \t\r\n ab c\x01\x1f "), "ab c");
  EXPECT_EQ(TrimLeft("\t ab "), "ab ");
  EXPECT_EQ(TrimRight("\t ab \n"), "\t ab");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("\u00a0x\u00a0"), "\u00a0x\u00a0");  // no-break space is text
}

TEST(CaseMapping, UnicodeAware) {
  EXPECT_EQ(AnsiUpperCase("stra\u00dfe"), "STRASSE");
  EXPECT_EQ(AnsiUpperCase("\u00e4\u00f6\u00fc \u00e9t\u00e9"), "\u00c4\u00d6\u00dc \u00c9T\u00c9");
  EXPECT_EQ(AnsiLowerCase("\u00c4RGER \u0394"), "\u00e4rger \u03b4");
  EXPECT_EQ(AnsiUpperCase("abc-123"), "ABC-123");
  EXPECT_EQ(AnsiUpperCase("a\xff" "b"), "A\xff" "B");  // ill-formed bytes are kept
  EXPECT_EQ(UpperCase("stra\u00dfe"), "STRA\u00dfE");
}

TEST(CaseMapping, CompareText) {
  EXPECT_EQ(AnsiCompareText("abc", "ABC"), 0);
  EXPECT_LT(AnsiCompareText("abc", "abd"), 0);
  EXPECT_GT(AnsiCompareText("abcd", "ABC"), 0);
  EXPECT_TRUE(SameText("M\u00c4RZ", "m\u00e4rz"));
  EXPECT_TRUE(SameText("STRASSE", "stra\u00dfe"));
  EXPECT_FALSE(SameText("Mai", "May"));
  EXPECT_LT(AnsiCompareStr("B", "a"), 0);
}

TEST(Integers, ParseAndFormat) {
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(StrToInt("  -42"), -42);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("$ff"), 255);
  EXPECT_EQ(StrToInt("0x10"), 16);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  for (const char* bad : {"", " ", "-", "12a", "2147483648", "1.5", "$", "0x", "9223372036854775808"})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
  EXPECT_EQ(StrToIntDef("x", -1), -1);
}

TEST(Floats, GeneralForm) {
  TFormatSettings german;
  german.DecimalSeparator = U',';
  EXPECT_EQ(FloatToStr(1.5L), "1.5");
  EXPECT_EQ(FloatToStr(1.5L, german), "1,5");
  EXPECT_EQ(FloatToStr(1e20L), "1E20");
  EXPECT_EQ(FloatToStr(-2.5e-7L), "-2.5E-7");
  EXPECT_EQ(FloatToStr(0.1L), "0.1");
  EXPECT_EQ(FloatToStr(100.0L), "100");
}

TEST(LocaleSettings, CLocalesGiveTheUsDefaults) {
  const TFormatSettings defaults;
  for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
    TFormatSettings settings;
    settings.DecimalSeparator = U'#';
    ASSERT_TRUE(TryGetLocaleFormatSettings(name, settings)) << name;
    EXPECT_EQ(settings.DecimalSeparator, defaults.DecimalSeparator);
    EXPECT_EQ(settings.ShortDateFormat, defaults.ShortDateFormat);
    EXPECT_EQ(settings.LongMonthNames, defaults.LongMonthNames);
  }
  TFormatSettings untouched;
  untouched.CurrencyString = "kept";
  EXPECT_FALSE(TryGetLocaleFormatSettings("xx_NOWHERE.UTF-8", untouched));
  EXPECT_EQ(untouched.CurrencyString, "kept");
}

TEST(LocaleSettings, InstalledLocaleIsReadWithoutTouchingTheGlobalLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_CH.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"}) {
    TFormatSettings settings;
    if (!TryGetLocaleFormatSettings(name, settings)) continue;
    EXPECT_NE(settings.LongMonthNames[0], "") << name;
    EXPECT_NE(settings.DecimalSeparator, settings.ThousandSeparator) << name;
    // The short date format reads back as day, month and year.
    const std::string text = FormatDateTime(settings.ShortDateFormat, 45000.0, settings);
    EXPECT_NE(text.find("15"), std::string::npos) << name << ": " << text;
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(LocaleSettings, EnvironmentIsReadPerCategory) {
  const char* saved = std::getenv("LC_ALL");
  const std::string savedValue = saved ? saved : "";
  setenv("LC_ALL", "C.UTF-8", 1);
  TFormatSettings settings;
  settings.DecimalSeparator = U'#';
  EXPECT_TRUE(TryGetLocaleFormatSettings("", settings));
  EXPECT_EQ(settings.DecimalSeparator, U'.');
  if (saved)
    setenv("LC_ALL", savedValue.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST(LocaleSettings, PosixPatternsBecomeFormats) {
  struct Case {
    const char* pattern;
    char kind;
    const char* format;
    char32_t separator;
  };
  const Case cases[] = {
      {"%d.%m.%Y", '/', "dd/mm/yyyy", U'.'},
      {"%m/%d/%Y", '/', "mm/dd/yyyy", U'/'},
      {"%Y-%m-%d", '/', "yyyy/mm/dd", U'-'},
      {"%e %b %Y", '/', "d mmm yyyy", U'?'},
      {"%H:%M:%S", ':', "hh:nn:ss", U':'},
      {"%I:%M:%S %p", ':', "hh:nn:ss ampm", U':'},
      {"%Hh%M", ':', "hh'h'nn", U'?'},
  };
  for (const Case& c : cases) {
    char32_t separator = U'?';
    EXPECT_EQ(PosixToDateTimeFormat(c.pattern, separator, c.kind), c.format) << c.pattern;
    EXPECT_EQ(separator, c.separator) << c.pattern;
  }
}

}  // namespace
}  // namespace vcl
