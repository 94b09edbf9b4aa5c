/*
 * Pins how amounts of money become text and how text becomes amounts. TQEVCurrency counts
 * hundredths in 32 bits, TQEVLongCurrency hundredths in 64 bits and Currency ten-thousandths in 64
 * bits, so a raw 12345 is 123.45 in the first two and 1.2345 in the last. Formatting depends on
 * the global layouts and switches and on the locale's symbol and separators, which tests change
 * freely and the shared fixture must bring back to a known start. The Str2 readers salvage a
 * leading amount and clamp it, while the TryStr2 readers refuse text that is not one complete
 * amount in range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "lyrcore/Locales.h"
#include "lyrcore/QEVMoney.h"

namespace lyrcore {
namespace {

using testing::LyrcoreTest;

class Money : public LyrcoreTest {};

TEST_F(Money, EveryNegativeLayout) {
  // The index is the layout's ordinal, so the order must follow TNegativeFormatType: entry 15,
  // "(1.50 $)", is nfParenAmountSpaceSymbol.
  const char* expected[16] = {"($1.50)", "-$1.50",  "$-1.50",   "$1.50-",  "(1.50$)", "-1.50$",
                              "1.50-$",  "1.50$-",  "-1.50 $",  "-$ 1.50", "1.50 $-", "$ 1.50-",
                              "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
  for (int layout = 0; layout < 16; ++layout) {
    QEVNegativeFormatType = static_cast<TNegativeFormatType>(layout);
    EXPECT_EQ(Currency2EStr(-1.5L, 2), expected[layout]) << layout;
  }
}

TEST_F(Money, EverySymbolPositionAndTheSwitches) {
  const char* expected[4] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $"};
  for (int position = 0; position < 4; ++position) {
    QEVCurrencyFormatType = static_cast<TCurrencyFormatType>(position);
    EXPECT_EQ(Currency2CEStr(1234.5L, 2), expected[position]);
  }
  QEVCurrencyFormatType = static_cast<TCurrencyFormatType>(9);  // unknown ordinals lay out as 0
  EXPECT_EQ(Currency2EStr(1.0L, 0), "$1");
  QEVUseCurrencySymbol = false;
  // With the symbol switched off, a negative amount gets a plain leading minus.
  EXPECT_EQ(Currency2EStr(-1234.5L, 2), "-1234.50");
  EXPECT_EQ(Currency2EStr(-0.001L, 2), "0.00");  // no sign on a zero amount
  QEVBlankWhenZero = true;
  EXPECT_EQ(Currency2EStr(0.004L, 2), "");
  EXPECT_EQ(Currency2EStr(Currency(40), 2), "");  // 0.004 shown at 2 decimals is zero
  // Currency(50) is 0.0050, a half at two decimals; it rounds up to 0.01 and therefore is not
  // blanked.
  EXPECT_EQ(Currency2EStr(Currency(50), 2), "0.01");
}

TEST_F(Money, IntegerTypesFormatExactlyAndRoundHalfAwayFromZero) {
  QEVUseCurrencySymbol = false;
  struct Case {
    std::string text;
    const char* expected;
  };
  // Rounding works on the integer count: -5 hundredths is -0.05 and gives "-0.1" at one decimal,
  // while -4 gives "0.0" and loses its sign. The smallest 64-bit value has no positive counterpart
  // in its own type, so a formatter that merely negated it would overflow.
  const Case cases[] = {
      {Currency2EStr(TQEVCurrency(12345), 2), "123.45"},
      {Currency2EStr(TQEVCurrency(-5), 1), "-0.1"},
      {Currency2EStr(TQEVCurrency(-4), 1), "0.0"},
      {Currency2EStr(TQEVCurrency(7), 4), "0.0700"},
      {Currency2EStr(TQEVCurrency(150), 0), "2"},
      {Currency2CEStr(TQEVLongCurrency(std::numeric_limits<std::int64_t>::min()), 2),
       "-92,233,720,368,547,758.08"},
      {Currency2EStr(Currency(12345), 4), "1.2345"},
      {Currency2EStr(Currency(12345), 2), "1.23"},
      {Currency2EStr(Currency(-12350), 2), "-1.24"},
      {Currency2EStr(Currency(19999), 0), "2"},
      {Currency2EStr(Currency(1), 6), "0.000100"},
      {Currency2CEStr(Currency(std::numeric_limits<std::int64_t>::max()), 4),
       "922,337,203,685,477.5807"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST_F(Money, ParseAcceptsPartialAndForeignInput) {
  struct Case {
    const char* text;
    std::int64_t raw;
  };
  // The reader stops at the first character that cannot continue the amount, so "12abc" is 12 and
  // "1 2" is 1. A minus or an opening parenthesis makes the amount negative, and spaces may stand
  // between sign, symbol and digits. The fifth decimal decides the rounding: "1.23456" becomes
  // 12346 ten-thousandths and "-1.00005" becomes -10001.
  const Case cases[] = {
      {"", 0},
      {"$", 0},
      {"-", 0},
      {"(", 0},
      {"$-", 0},
      {"1.", 10000},
      {".5", 5000},
      {"$1,234.56", 12345600},
      {"($1.50)", -15000},
      {"1.50-", -15000},
      {"- $ 3", -30000},
      {"1.23456", 12346},
      {"1.23454", 12345},
      {"-1.00005", -10001},
      {"12abc", 120000},
      {"1 2", 10000},
      {"\xC2\xA0"
       "5",
       50000},
      {"+4", 40000},
      {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(Str2Currency(c.text).Value, c.raw) << '"' << c.text << '"';
  EXPECT_EQ(Str2QEVCurrency("$12.345").Value, 1235);
  // 99999999999 needs far more hundredths than 32 bits can count, so the result is the type's
  // maximum.
  EXPECT_EQ(Str2QEVCurrency("99999999999").Value, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Str2QEVLongCurrency("(0.5)").Value, -50);
}

TEST_F(Money, RoundTripUnderEveryLayoutAndSeparatorSet) {
  std::mt19937_64 random(3);
  // Up to 100 million either way, which leaves ample room in 64 bits for the factors 100 and 37
  // used below.
  std::uniform_int_distribution<std::int64_t> cents(-10'000'000'000, 10'000'000'000);
  for (const auto& locale : testing::SeparatorSets()) {
    testing::Apply(locale);
    for (int position = 0; position < 4; ++position) {
      for (int layout = 0; layout < 16; ++layout) {
        QEVCurrencyFormatType = static_cast<TCurrencyFormatType>(position);
        QEVNegativeFormatType = static_cast<TNegativeFormatType>(layout);
        for (int i = 0; i < 20; ++i) {
          // The differing periods of 4, 3 and 2 mix the switches and the grouping. At i = 0 the
          // amount is zero with blanking on, so the text is empty and must read back as 0.
          QEVUseCurrencySymbol = i % 4 != 0;
          QEVBlankWhenZero = i % 3 == 0;
          const std::int64_t raw = i == 0 ? 0 : cents(random);
          const TQEVLongCurrency amount(raw);
          const std::string context = std::string(locale.Name) + " " + std::to_string(position) +
                                      "/" + std::to_string(layout) + " ";
          const std::string text = i % 2 ? Currency2CEStr(amount, 2) : Currency2EStr(amount, 2);
          ASSERT_EQ(Str2QEVLongCurrency(text).Value, raw) << context << text;
          // Hundredths become ten-thousandths, hence the factor of 100.
          ASSERT_EQ(Str2Currency(text).Value, raw * 100) << context << text;

          // The factor 37 brings the third and fourth decimals into play: a raw 1 turns into
          // 0.0037.
          const Currency money(raw * 37);  // four decimals
          const std::string four = Currency2CEStr(money, 4);
          ASSERT_EQ(Str2Currency(four), money) << context << four;
          // At fewer decimals the parser reads the rounded amount.
          ASSERT_EQ(Str2Currency(Currency2EStr(money, 1)),
                    Str2Currency(Currency2EStr(Str2Currency(Currency2EStr(money, 1)), 4)));

          const Extended value = Currency2Float(amount);
          const std::string fromFloat = Currency2CEStr(value, 2);
          ASSERT_EQ(Str2QEVLongCurrency(fromFloat).Value, raw) << context << fromFloat;
          // The remainder stays below 2,000,000,000 in size and keeps its sign, so the cast to 32
          // bits loses nothing.
          const auto small = TQEVCurrency(static_cast<std::int32_t>(raw % 2'000'000'000));
          ASSERT_EQ(Str2QEVCurrency(Currency2EStr(small, 2)), small) << context;
        }
      }
    }
  }
}

TEST_F(Money, ConversionsRoundAndSaturate) {
  // 12.345 has no exact binary form, yet it must count as a half and move away from zero, to 1235
  // hundredths.
  EXPECT_EQ(Float2QEVCurrency(12.345L).Value, 1235);
  EXPECT_EQ(Float2QEVCurrency(-12.345L).Value, -1235);
  EXPECT_EQ(Float2QEVCurrency(1e12L).Value, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Float2QEVCurrency(-1e12L).Value, std::numeric_limits<std::int32_t>::min());
  // Not-a-number has no nearest amount and is turned into zero.
  EXPECT_EQ(Float2QEVCurrency(std::nanl("")).Value, 0);
  EXPECT_EQ(Float2Currency(1.23456L).Value, 12346);
  EXPECT_EQ(Float2Currency(1e300L).Value, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Float2QEVLongCurrency(-0.005L).Value, -1);
  EXPECT_EQ(Currency2Float(TQEVCurrency(-250)), -2.5L);
  EXPECT_EQ(Currency2Float(TQEVLongCurrency(1)), 0.01L);
  EXPECT_EQ(Currency2Float(Currency(12345)), 1.2345L);
}

TEST_F(Money, SettingsFollowTheLocaleAndTheFormatGlobals) {
  vcl::FormatSettings().CurrencyString = "kr.";
  QEVCurrencyFormatType = cfAmountSpaceSymbol;
  QEVNegativeFormatType = nfMinusAmountSpaceSymbol;
  std::string symbol;
  TCurrencyFormatType position{};
  TNegativeFormatType layout{};
  // The symbol comes from the locale settings, the two layouts from the globals.
  GetCurrencySettings(symbol, position, layout);
  EXPECT_EQ(symbol, "kr.");
  EXPECT_EQ(position, cfAmountSpaceSymbol);
  EXPECT_EQ(layout, nfMinusAmountSpaceSymbol);
  // A symbol holding the thousand separator still reads back.
  vcl::FormatSettings().DecimalSeparator = U',';
  vcl::FormatSettings().ThousandSeparator = U'.';
  EXPECT_EQ(Currency2CEStr(-1234.5L, 2), "-1.234,50 kr.");
  EXPECT_EQ(Str2Currency("-1.234,50 kr.").Value, -12345000);
  // With the symbol in front the text is "kr.1.234,50": its own dot directly precedes the digits
  // and must not be read as a separator.
  QEVCurrencyFormatType = cfSymbolAmount;
  EXPECT_EQ(Str2Currency(Currency2CEStr(1234.5L, 2)).Value, 12345000);
}

TEST_F(Money, HalvesRoundAwayFromZeroWithoutTouchingOtherDigits) {
  QEVUseCurrencySymbol = false;
  // The literal without the L suffix is a double just below 2.675, so it gives "2.67" where a true
  // half would go up.
  const struct {
    Extended amount;
    int decimals;
    const char* text;
  } cases[] = {{1.005L, 2, "1.01"},
               {0.125L, 2, "0.13"},
               {-2.5L, 0, "-3"},
               {9.995L, 2, "10.00"},
               {2.675, 2, "2.67"},
               {12.5L, 19, "12.5000000000000000000"},
               {1e20L, 9, "100000000000000000000.000000000"}};
  for (const auto& c : cases) EXPECT_EQ(Currency2EStr(c.amount, c.decimals), c.text) << c.text;
  // Text read back formats to the same text, however many places.
  bool overflow = true;
  for (Extended amount : {1e20L, 123456789.123456789L, 0.1L}) {
    const std::string text = Currency2EStr(amount, 12);
    EXPECT_EQ(Currency2EStr(Str2CurrencyFloat(text, overflow), 12), text);
    EXPECT_FALSE(overflow);
  }
}

TEST_F(Money, ReadersTellWhenTheAmountIsBeyondTheirRange) {
  // Starts as true so that the first check shows the reader clearing the flag, not just leaving it
  // alone.
  bool overflow = true;
  // This is exactly the largest Currency, so the flag stays false; only the flag tells it apart
  // from a clamped result.
  EXPECT_EQ(Str2Currency("922337203685477.5807", overflow).Value,
            std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(overflow);
  // One ten-thousandth below the smallest value, which ends in 5808, so it is clamped and flagged.
  EXPECT_EQ(Str2Currency("-922337203685477.5809", overflow).Value,
            std::numeric_limits<std::int64_t>::min());
  EXPECT_TRUE(overflow);
  EXPECT_EQ(Str2Currency("99999999999999999999", overflow).Value,
            std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(overflow);
  EXPECT_EQ(Str2Currency("$", overflow).Value, 0);
  EXPECT_FALSE(overflow);

  EXPECT_EQ(Str2CurrencyFloat("($1,234.567891234)", overflow), -1234.567891234L);
  EXPECT_FALSE(overflow);
  EXPECT_EQ(Str2CurrencyFloat("99999999999999999999.5", overflow), 99999999999999999999.5L);
  EXPECT_FALSE(overflow);
  EXPECT_EQ(Str2CurrencyFloat("-", overflow), 0);
  EXPECT_EQ(Str2CurrencyFloat(".", overflow), 0);
  // A 1 followed by 5000 zeros lies beyond Extended, and the result is the largest finite value
  // instead of infinity.
  EXPECT_EQ(Str2CurrencyFloat("1" + std::string(5000, '0'), overflow),
            std::numeric_limits<Extended>::max());
  EXPECT_TRUE(overflow);
}

TEST_F(Money, StrictReadersRefuseWhatIsNotOneAmount) {
  struct Case {
    const char* text;
    bool readable;
    std::int64_t cents;  // as TQEVCurrency and TQEVLongCurrency read it
  };
  const Case cases[] = {
      {"$1,234.50", true, 123450},
      {"(1.50 $)", true, -150},
      {" -2 ", true, -200},
      {"1.005", true, 101},
      {"", false, 0},
      {"$", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"12abc", false, 0},
      {"1 2", false, 0},
      {"1.2.3", false, 0},
      {"one", false, 0},
  };
  for (const Case& c : cases) {
    // The 7 is a marker: text that is refused must leave the output variable as it was.
    TQEVCurrency small(7);
    TQEVLongCurrency large(7);
    Currency currency(7);
    EXPECT_EQ(TryStr2QEVCurrency(c.text, small), c.readable) << c.text;
    EXPECT_EQ(TryStr2QEVLongCurrency(c.text, large), c.readable) << c.text;
    EXPECT_EQ(TryStr2Currency(c.text, currency), c.readable) << c.text;
    EXPECT_EQ(small.Value, c.readable ? c.cents : 7) << c.text;
    EXPECT_EQ(large.Value, c.readable ? c.cents : 7) << c.text;
    // For text the strict reader accepts, it has to agree with the lenient one.
    EXPECT_EQ(currency.Value, c.readable ? Str2Currency(c.text).Value : 7) << c.text;
  }
  // Beyond the type's range is refused, not clamped.
  TQEVCurrency small;
  // 21474836.48 is 2147483648 hundredths, one more than a signed 32-bit count can hold; the next
  // line is the last amount that fits.
  EXPECT_FALSE(TryStr2QEVCurrency("21474836.48", small));
  EXPECT_TRUE(TryStr2QEVCurrency("21474836.47", small));
  Currency currency;
  EXPECT_FALSE(TryStr2Currency("99999999999999999999", currency));
}

}  // namespace
}  // namespace lyrcore
