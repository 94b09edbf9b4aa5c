/*
 * Checks the string, number and locale helpers. The first tests call plain functions with fixed
 * text; the later ones fill format settings from a named locale or from the environment. Those
 * need control over process state, so a scope object sets and restores variables, and a fixture
 * compiles a few locales into the build tree and points the C library at them. Where the locales
 * cannot be built, the tests that depend on them are skipped.
 */
#include "vcl/sysutils/SysUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

// glibc's newlocale keeps the list it splits LOCPATH into (the compiled
// test locales below need LOCPATH); that is the C library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  // The leak checker calls this function by name at run time; each line of the result names a
  // function whose leaks are ignored.
  return "leak:__argz_add_sep\n";
}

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
  // Upper case can be longer than its source, as one sharp s turns into two letters, so the result
  // cannot be written over the input.
  EXPECT_EQ(AnsiUpperCase("stra\u00dfe"), "STRASSE");
  EXPECT_EQ(AnsiUpperCase("\u00e4\u00f6\u00fc \u00e9t\u00e9"), "\u00c4\u00d6\u00dc \u00c9T\u00c9");
  EXPECT_EQ(AnsiLowerCase("\u00c4RGER \u0394"), "\u00e4rger \u03b4");
  EXPECT_EQ(AnsiUpperCase("abc-123"), "ABC-123");
  // The literals are split because a hex escape takes in every hex digit that follows, and "b" is
  // one.
  EXPECT_EQ(AnsiUpperCase("a\xff"
                          "b"),
            "A\xff"
            "B");  // ill-formed bytes are kept
  // UpperCase changes ASCII letters and leaves the rest as they are.
  EXPECT_EQ(UpperCase("stra\u00dfe"), "STRA\u00dfE");
}

TEST(CaseMapping, CompareText) {
  EXPECT_EQ(AnsiCompareText("abc", "ABC"), 0);
  EXPECT_LT(AnsiCompareText("abc", "abd"), 0);
  EXPECT_GT(AnsiCompareText("abcd", "ABC"), 0);
  EXPECT_TRUE(SameText("M\u00c4RZ", "m\u00e4rz"));
  EXPECT_TRUE(SameText("STRASSE", "stra\u00dfe"));
  EXPECT_FALSE(SameText("Mai", "May"));
  // This comparison respects case and puts "B" before "a", the reverse of alphabetical order.
  EXPECT_LT(AnsiCompareStr("B", "a"), 0);
}

TEST(Integers, ParseAndFormat) {
  // Written as a subtraction because 9223372036854775808 does not fit a long long before the minus
  // sign is applied.
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(StrToInt("  -42"), -42);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("$ff"), 255);
  EXPECT_EQ(StrToInt("0x10"), 16);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  // 2147483648 is one more than an int can hold, and the last entry is one more than 64 signed
  // bits can hold.
  for (const char* bad :
       {"", " ", "-", "12a", "2147483648", "1.5", "$", "0x", "9223372036854775808"})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
  EXPECT_EQ(StrToIntDef("x", -1), -1);
}

TEST(Floats, GeneralForm) {
  TFormatSettings german;
  german.DecimalSeparator = U',';
  EXPECT_EQ(FloatToStr(1.5L), "1.5");
  EXPECT_EQ(FloatToStr(1.5L, german), "1,5");
  // The exponent is written without a plus sign or padding zeros.
  EXPECT_EQ(FloatToStr(1e20L), "1E20");
  EXPECT_EQ(FloatToStr(-2.5e-7L), "-2.5E-7");
  EXPECT_EQ(FloatToStr(0.1L), "0.1");
  EXPECT_EQ(FloatToStr(100.0L), "100");
}

TEST(LocaleSettings, CLocalesGiveTheUsDefaults) {
  const TFormatSettings defaults;
  for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
    TFormatSettings settings;
    // A value no locale would supply, so the check below shows that the call really wrote the
    // field.
    settings.DecimalSeparator = U'#';
    ASSERT_TRUE(TryGetLocaleFormatSettings(name, settings)) << name;
    EXPECT_EQ(settings.DecimalSeparator, defaults.DecimalSeparator);
    EXPECT_EQ(settings.ShortDateFormat, defaults.ShortDateFormat);
    EXPECT_EQ(settings.LongMonthNames, defaults.LongMonthNames);
  }
  TFormatSettings untouched;
  untouched.CurrencyString = "kept";
  // An unknown locale reports false and leaves the caller's settings as they were.
  EXPECT_FALSE(TryGetLocaleFormatSettings("xx_NOWHERE.UTF-8", untouched));
  EXPECT_EQ(untouched.CurrencyString, "kept");
}

// Sets (or with null unsets) an environment variable for one scope.
class ScopedEnvironment {
 public:
  // The name is kept as a pointer and used again in the destructor, so it must outlive the object;
  // string literals do. The old value is copied before the change because setenv may invalidate
  // what getenv returned.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) saved_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (had_)
      setenv(name_, saved_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string saved_;
  // Tells a variable that was unset from one that was set but empty, so that each is restored as
  // it was.
  bool had_ = false;
};

TEST(LocaleSettings, CLocaleFromTheEnvironment) {
  // LC_ALL overrides the other locale variables, and the empty name below asks for the
  // environment's choice.
  ScopedEnvironment all("LC_ALL", "C.UTF-8");
  TFormatSettings settings;
  settings.DecimalSeparator = U'#';
  EXPECT_TRUE(TryGetLocaleFormatSettings("", settings));
  EXPECT_EQ(settings.DecimalSeparator, U'.');
}

// Builds de_DE, de_CH, en_US (and de_DE in Latin-1) from the system's locale sources into the
// build tree and points LOCPATH at them; the tests skip where localedef or
// the sources are missing.
class CompiledLocales : public testing::Test {
 protected:
  // Runs once before the first test of the suite, since compiling locales is slow.
  static void SetUpTestSuite() {
    const std::string dir = std::string(LYR_BINARY_DIR) + "/test-locales";
    available_ = true;
    const std::pair<const char*, const char*> locales[] = {
        {"de_DE", "UTF-8"}, {"de_CH", "UTF-8"}, {"en_US", "UTF-8"}, {"de_DE", "ISO-8859-1"}};
    for (const auto& [name, charset] : locales) {
      const std::string target = dir + "/" + name + "." + charset;
      // Built aside and renamed, so test processes running in parallel never
      // see a half-written locale.
      // The shell's $$ stays outside the quotes so that each process has its
      // own scratch folder; a locale counts as built once it has LC_CTYPE.
      const std::string built = "[ -f '" + target + "/LC_CTYPE' ]";
      const std::string scratch = "'" + target + "'.$$";
      // If the target is already built, the part after || is skipped. Otherwise localedef writes
      // to the scratch folder, which is renamed only if it has LC_CTYPE. The exit codes of
      // localedef and mv do not count: the rename may fail because another process got there
      // first, so the last test for the target decides the outcome.
      const std::string command =
          "mkdir -p '" + dir + "' && " + built + " || { " + "localedef -i " + name + " -f " +
          charset + " " + scratch + " >/dev/null 2>&1; [ -f " + scratch + "/LC_CTYPE ] && mv -T " +
          scratch + " '" + target + "' 2>/dev/null; rm -rf " + scratch + "; " + built + "; }";
      if (std::system(command.c_str()) != 0) available_ = false;
    }
    // Lives on the heap so that LOCPATH stays set for the whole suite; deleting it in
    // TearDownTestSuite restores the old value.
    locpath_ = new ScopedEnvironment("LOCPATH", dir.c_str());
  }
  static void TearDownTestSuite() {
    delete locpath_;
    locpath_ = nullptr;
  }
  void SetUp() override {
    if (!available_) GTEST_SKIP() << "localedef cannot build the test locales";
  }

  static bool available_;
  static ScopedEnvironment* locpath_;
};
bool CompiledLocales::available_ = false;
ScopedEnvironment* CompiledLocales::locpath_ = nullptr;

TEST_F(CompiledLocales, GermanSwissAndUsSettings) {
  // With a null argument setlocale only reports the current locale. The text is copied because a
  // later call may overwrite it, and the final check compares it to show that reading settings
  // left the process locale alone.
  const std::string globalBefore = std::setlocale(LC_ALL, nullptr);
  TFormatSettings de;
  ASSERT_TRUE(TryGetLocaleFormatSettings("de_DE.UTF-8", de));
  EXPECT_EQ(de.DecimalSeparator, U',');
  EXPECT_EQ(de.ThousandSeparator, U'.');
  EXPECT_EQ(de.CurrencyString, "\u20ac");
  EXPECT_EQ(de.CurrencyFormat, 3);  // 1 EUR
  EXPECT_EQ(de.NegCurrFormat, 8);   // -1 EUR
  EXPECT_EQ(de.DateSeparator, U'.');
  EXPECT_EQ(de.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(de.ShortTimeFormat, "hh:nn");
  EXPECT_EQ(de.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(de.LongMonthNames[2], "M\u00e4rz");
  EXPECT_EQ(de.LongDayNames[0], "Sonntag");
  // 45000.75 is 18:00 on 2023-03-15; the US format below prints the same moment on the 12-hour
  // clock.
  EXPECT_EQ(FormatDateTime("c", 45000.75, de), "15.03.2023 18:00:00");

  TFormatSettings ch;
  ASSERT_TRUE(TryGetLocaleFormatSettings("de_CH.UTF-8", ch));
  EXPECT_EQ(ch.DecimalSeparator, U'.');
  EXPECT_EQ(ch.ThousandSeparator, U'\u2019');
  EXPECT_EQ(ch.CurrencyString, "CHF");
  EXPECT_EQ(ch.CurrencyFormat, 2);  // CHF 1

  TFormatSettings us;
  ASSERT_TRUE(TryGetLocaleFormatSettings("en_US.UTF-8", us));
  EXPECT_EQ(us.ShortDateFormat, "mm/dd/yyyy");
  EXPECT_EQ(us.ShortTimeFormat, "hh:nn ampm");
  EXPECT_EQ(us.NegCurrFormat, 1);  // -$1
  EXPECT_EQ(FormatDateTime("c", 45000.75, us), "03/15/2023 06:00:00 PM");

  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), globalBefore);
}

TEST_F(CompiledLocales, TextOfOtherCharacterSetsBecomesUtf8) {
  TFormatSettings latin1;
  ASSERT_TRUE(TryGetLocaleFormatSettings("de_DE.ISO-8859-1", latin1));
  // In Latin-1 the umlaut is the single byte 0xE4, so it has to be converted to two bytes of
  // UTF-8.
  EXPECT_EQ(latin1.LongMonthNames[2], "M\u00e4rz");
  EXPECT_EQ(latin1.CurrencyString, "EUR");  // the euro sign is outside Latin-1
}

TEST_F(CompiledLocales, EnvironmentIsReadPerCategory) {
  // A value in LC_ALL would hide the category variables. With it unset, each category uses its own
  // variable first and LANG otherwise, so the currency comes from LANG.
  ScopedEnvironment all("LC_ALL", nullptr);
  ScopedEnvironment numeric("LC_NUMERIC", "de_DE.UTF-8");
  ScopedEnvironment monetary("LC_MONETARY", nullptr);
  ScopedEnvironment time("LC_TIME", "C");
  ScopedEnvironment lang("LANG", "de_CH.UTF-8");
  ASSERT_TRUE(LoadFormatSettingsFromLocale());
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',');                              // LC_NUMERIC
  EXPECT_EQ(FormatSettings().ShortDateFormat, TFormatSettings().ShortDateFormat);  // LC_TIME
  EXPECT_EQ(FormatSettings().CurrencyString, "CHF");                               // LANG
  // The load above changed the process-wide settings, and this fixture does not reset them itself.
  ResetFormatSettings();
}

TEST(LocaleSettings, PosixPatternsBecomeFormats) {
  struct Case {
    const char* pattern;
    char kind;
    const char* format;
    char32_t separator;
  };
  // The pattern's separator is replaced by the given kind and returned separately: "%d.%m.%Y"
  // becomes "dd/mm/yyyy" with a dot. A literal "h" is quoted, since bare it would read as an hour.
  const Case cases[] = {
      {"%d.%m.%Y", '/', "dd/mm/yyyy", U'.'}, {"%m/%d/%Y", '/', "mm/dd/yyyy", U'/'},
      {"%Y-%m-%d", '/', "yyyy/mm/dd", U'-'}, {"%e %b %Y", '/', "d mmm yyyy", U'?'},
      {"%H:%M:%S", ':', "hh:nn:ss", U':'},   {"%I:%M:%S %p", ':', "hh:nn:ss ampm", U':'},
      {"%Hh%M", ':', "hh'h'nn", U'?'},
  };
  for (const Case& c : cases) {
    // The question mark stays in place when the pattern supplies no separator, as with "%e %b %Y".
    char32_t separator = U'?';
    EXPECT_EQ(PosixToDateTimeFormat(c.pattern, separator, c.kind), c.format) << c.pattern;
    EXPECT_EQ(separator, c.separator) << c.pattern;
  }
}

}  // namespace
}  // namespace vcl
