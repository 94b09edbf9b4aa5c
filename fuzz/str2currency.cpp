// Str2Currency and Str2QEVLongCurrency on any text; every money formatter reads back under every
// symbol position and negative layout.
#include <cmath>
#include <string>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVMoney.h"

using namespace lyrcore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lyrfuzz::Input input(data, size);
  lyrfuzz::ApplySettings(input.Take<std::uint8_t>());
  const auto layouts = input.Take<std::uint8_t>();
  QEVCurrencyFormatType = static_cast<TCurrencyFormatType>(layouts % 4);
  QEVNegativeFormatType = static_cast<TNegativeFormatType>(layouts / 4 % 16);
  const auto raw = input.Take<std::int64_t>();

  const Currency money(raw);
  const std::string four = Currency2CEStr(money, 4);
  if (Str2Currency(four) != money) lyrfuzz::Fail(four.c_str());
  const TQEVLongCurrency cents(raw);
  const std::string two = Currency2EStr(cents, 2);
  if (Str2QEVLongCurrency(two) != cents) lyrfuzz::Fail(two.c_str());
  const TQEVCurrency small(static_cast<std::int32_t>(raw));
  if (Str2QEVCurrency(Currency2CEStr(small, 2)) != small) lyrfuzz::Fail("TQEVCurrency");
  // Fewer decimals: the text reads back as the rounded amount, which formats to the same text.
  const std::string rounded = Currency2CEStr(money, 1);
  if (Currency2CEStr(Str2Currency(rounded), 1) != rounded) lyrfuzz::Fail(rounded.c_str());

  // Amounts with more places than Currency keeps: a text read back formats to itself.
  const auto places = input.Take<std::uint8_t>() % 20;
  const Extended amount = input.Take<double>();
  bool overflow = false;
  if (std::isfinite(amount)) {
    const std::string text = Currency2EStr(amount, places);
    if (Currency2EStr(Str2CurrencyFloat(text, overflow), places) != text)
      lyrfuzz::Fail(text.c_str());
  }
  Str2CurrencyFloat(input.Rest(), overflow);

  const Currency parsed = Str2Currency(input.Rest());
  if (Str2Currency(Currency2EStr(parsed, 4)) != parsed) lyrfuzz::Fail("reparse");
  const TQEVLongCurrency parsedCents = Str2QEVLongCurrency(input.Rest());
  if (Str2QEVLongCurrency(Currency2EStr(parsedCents, 2)) != parsedCents)
    lyrfuzz::Fail("reparse cents");
  return 0;
}
