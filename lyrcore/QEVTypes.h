// Types shared by the suite: float and money types, the one-byte
// enumerations and the event types.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

#include "vcl/classes/TypInfo.h"
#include "vcl/sysutils/Currency.h"

namespace lyrcore {

// The 80-bit float in which values, amounts, bounds and statistics are held.
using Extended = long double;

// The platform's fixed-point money: amount x 10000 in 64 bits.
using vcl::Currency;

// A colour: 0x00BBGGRR, or a system colour when the top bit is set.
using vcl::TColor;

// Whole-cent money amounts (amount x 100). A struct rather than a plain
// integer so that the published-property type info, and overloads such as
// Currency2EStr, tell them apart from int32/int64 and from Currency: the
// same 64-bit integer means x100 in TQEVLongCurrency and x10000 in Currency.
// Construct explicitly, read the raw count through Value.
struct TQEVCurrency {
  static constexpr std::int32_t Scale = 100;
  std::int32_t Value = 0;  // amount x 100

  constexpr TQEVCurrency() = default;
  constexpr explicit TQEVCurrency(std::int32_t cents) : Value(cents) {}
  constexpr auto operator<=>(const TQEVCurrency&) const = default;
};

struct TQEVLongCurrency {
  static constexpr std::int64_t Scale = 100;
  std::int64_t Value = 0;  // amount x 100

  constexpr TQEVLongCurrency() = default;
  constexpr explicit TQEVLongCurrency(std::int64_t cents) : Value(cents) {}
  constexpr auto operator<=>(const TQEVLongCurrency&) const = default;
};

// Type infos of the two types for published properties: vcl::TypeInfo<TQEVCurrency>()
// finds them, so property tables take accessors of these types directly.
const vcl::TTypeInfo& QEVCurrencyTypeInfo();      // "TQEVCurrency" over int32
const vcl::TTypeInfo& QEVLongCurrencyTypeInfo();  // "TQEVLongCurrency" over int64
inline const vcl::TTypeInfo& VclTypeInfo(TQEVCurrency*) {
  return QEVCurrencyTypeInfo();
}
inline const vcl::TTypeInfo& VclTypeInfo(TQEVLongCurrency*) {
  return QEVLongCurrencyTypeInfo();
}

// One-byte enumerations. Unscoped with prefixed enumerators, as the
// controls name them bare (mfmShort, tdyCutoff) and store out-of-range
// ordinals as they come from form files.

enum TQEVMonthFormatType : std::uint8_t { mfmNumber, mfmShort, mfmLong };

enum TQEVDOWFormatType : std::uint8_t { wfmNumber, wfmShort, wfmLong };

// Widening of two-digit years: none, by the cut-off year, or into the past.
enum TQEV2DigitYr : std::uint8_t { tdyNone, tdyCutoff, tdyPast };

enum TQEVDateFormatType : std::uint8_t { dfmShort, dfmLong, dfmCustom };

enum TQEVTimeFormatType : std::uint8_t { tfmShort, tfmLong, tfmCustom };

enum TQEVDateTimeFormatType : std::uint8_t {
  dtfCustom,
  dtfCustomRFC822Zone,
  dtfShortDateShortTime,
  dtfLongDateShortTime,
  dtfShortDateLongTime,
  dtfLongDateLongTime,
  dtfRFC822,
  dtfRFC822Long,
  dtfLocalRFC822,
  dtfLocalRFC822Long
};

// Where a currency edit takes its symbol and layouts from.
enum TQEVCurrencyFormatType : std::uint8_t {
  qcfNoSymbol,  // amount without a currency symbol
  qcfSystem,    // the application's current currency format
  qcfCustom     // the control's own symbol and layouts
};

// Position of the currency symbol in a positive amount ("$" stands for the symbol).
enum TCurrencyFormatType : std::uint8_t {
  cfSymbolAmount,       // 0  $1
  cfAmountSymbol,       // 1  1$
  cfSymbolSpaceAmount,  // 2  $ 1
  cfAmountSpaceSymbol   // 3  1 $
};

// Layout of a negative amount.
enum TNegativeFormatType : std::uint8_t {
  nfParenSymbolAmount,       // 0  ($1)
  nfMinusSymbolAmount,       // 1  -$1
  nfSymbolMinusAmount,       // 2  $-1
  nfSymbolAmountMinus,       // 3  $1-
  nfParenAmountSymbol,       // 4  (1$)
  nfMinusAmountSymbol,       // 5  -1$
  nfAmountMinusSymbol,       // 6  1-$
  nfAmountSymbolMinus,       // 7  1$-
  nfMinusAmountSpaceSymbol,  // 8  -1 $
  nfMinusSymbolSpaceAmount,  // 9  -$ 1
  nfAmountSpaceSymbolMinus,  // 10 1 $-
  nfSymbolSpaceAmountMinus,  // 11 $ 1-
  nfSymbolSpaceMinusAmount,  // 12 $ -1
  nfAmountMinusSpaceSymbol,  // 13 1- $
  nfParenSymbolSpaceAmount,  // 14 ($ 1)
  nfParenAmountSpaceSymbol   // 15 (1 $)
};

enum TQEVCalcGlyphType : std::uint8_t { cgtCalculator1, cgtCalculator2 };

// Rectangular parts, or absolute value and amplitude.
enum TQEVComplexType : std::uint8_t { cxtRectangular, cxtPolar };

enum TQEVFractionDisplay : std::uint8_t { fdFraction, fdDecimal };

enum TQEVUrlType : std::uint8_t {
  utHTTP,
  utMailTo,
  utFTP,
  utHTTPS,
  utNews,
  utNNTP,
  utTelnet,
  utGopher,
  utWAIS,
  utFileURL,
  utProspero
};

// Enumerator names for the form files and the designer.
VCL_ENUM_NAMES(TQEVMonthFormatType, "mfmNumber", "mfmShort", "mfmLong")
VCL_ENUM_NAMES(TQEVDOWFormatType, "wfmNumber", "wfmShort", "wfmLong")
VCL_ENUM_NAMES(TQEV2DigitYr, "tdyNone", "tdyCutoff", "tdyPast")
VCL_ENUM_NAMES(TQEVDateFormatType, "dfmShort", "dfmLong", "dfmCustom")
VCL_ENUM_NAMES(TQEVTimeFormatType, "tfmShort", "tfmLong", "tfmCustom")
VCL_ENUM_NAMES(TQEVDateTimeFormatType, "dtfCustom", "dtfCustomRFC822Zone", "dtfShortDateShortTime",
               "dtfLongDateShortTime", "dtfShortDateLongTime", "dtfLongDateLongTime", "dtfRFC822",
               "dtfRFC822Long", "dtfLocalRFC822", "dtfLocalRFC822Long")
VCL_ENUM_NAMES(TQEVCurrencyFormatType, "qcfNoSymbol", "qcfSystem", "qcfCustom")
VCL_ENUM_NAMES(TCurrencyFormatType, "cfSymbolAmount", "cfAmountSymbol", "cfSymbolSpaceAmount",
               "cfAmountSpaceSymbol")
VCL_ENUM_NAMES(TNegativeFormatType, "nfParenSymbolAmount", "nfMinusSymbolAmount",
               "nfSymbolMinusAmount", "nfSymbolAmountMinus", "nfParenAmountSymbol",
               "nfMinusAmountSymbol", "nfAmountMinusSymbol", "nfAmountSymbolMinus",
               "nfMinusAmountSpaceSymbol", "nfMinusSymbolSpaceAmount", "nfAmountSpaceSymbolMinus",
               "nfSymbolSpaceAmountMinus", "nfSymbolSpaceMinusAmount", "nfAmountMinusSpaceSymbol",
               "nfParenSymbolSpaceAmount", "nfParenAmountSpaceSymbol")
VCL_ENUM_NAMES(TQEVCalcGlyphType, "cgtCalculator1", "cgtCalculator2")
VCL_ENUM_NAMES(TQEVComplexType, "cxtRectangular", "cxtPolar")
VCL_ENUM_NAMES(TQEVFractionDisplay, "fdFraction", "fdDecimal")
VCL_ENUM_NAMES(TQEVUrlType, "utHTTP", "utMailTo", "utFTP", "utHTTPS", "utNews", "utNNTP",
               "utTelnet", "utGopher", "utWAIS", "utFileURL", "utProspero")

// Event types. The sender is the control that fires the event.
using TQEVExitStartEvent =
    std::function<void(vcl::TObject* sender, std::string& value, bool& validate)>;
using TQEVConvertErrorEvent = std::function<void(vcl::TObject* sender, const std::string& text)>;
using TQEVBoundsValidationEvent =
    std::function<void(vcl::TObject* sender, const std::string& value, std::uint8_t errorCode)>;
using TQEVCalcEvent = std::function<void(vcl::TObject* sender, Extended& value)>;
using TQEVChangeEvent = std::function<void(vcl::TObject* sender, int element)>;

}  // namespace lyrcore
