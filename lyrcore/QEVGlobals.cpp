/*
 * Defines the process-wide settings and gives them their starting values. The definitions have no
 * initialisers of their own: ResetQEVGlobals holds the values, and the constant at the end calls
 * it during static initialisation. A new setting therefore needs both a definition and a line in
 * the reset.
 */
#include "lyrcore/QEVGlobals.h"

namespace lyrcore {

namespace {
// System colours: top bit set, system colour index in the low bits.
constexpr TColor kWindow = 0x80000005;
constexpr TColor kWindowText = 0x80000008;
constexpr TColor kBtnFace = 0x8000000F;
constexpr TColor kHighlightText = 0x8000000E;
constexpr TColor kReadOnlyBlue = 13417909;  // 0x00CCBDB5
// Plain colours hold blue, green and red from the higher byte down, so 0x000000FF is red and
// 0x00FFFF00 is blue plus green.
constexpr TColor kRed = 0x000000FF;
constexpr TColor kAqua = 0x00FFFF00;
}  // namespace

// Must stay above globalsInitialised: initialisation follows the order of definition within a
// file, and a string constructed after the reset would lose its "(null)".
std::string QEVNullStr;
TColor QEVROColor;
TColor QEVRWColor;
TColor QEVFocusColor;
TColor QEVBorderFocusColor;
TColor QEVBorderNonFocusColor;
TColor QEVDisabledColor;
TColor QEVCBListColor;
TColor QEVCBListFontColor;
TColor QEVCBHighColor;
TColor QEVCBHighFontColor;
bool QEVEnterAsTab;
bool QEVESCAsUndo;
bool QEVArrowsAsTab;
bool QEVNoTabStopOnReadOnly;
bool QEVBlankWhenZero;
bool QEVNumPosSign;
bool QEVUseCurrencySymbol;
TCurrencyFormatType QEVCurrencyFormatType;
TNegativeFormatType QEVNegativeFormatType;
bool QEVRaiseIPError;
bool QEVRaiseDateError;
bool QEVRaiseFractionError;
TQEV2DigitYr QEV2DigitYr;
std::uint16_t QEV2DigitCutOff;

void ResetQEVGlobals() {
  QEVNullStr = "(null)";
  QEVROColor = kReadOnlyBlue;
  QEVRWColor = kWindow;
  QEVFocusColor = kWindow;
  QEVBorderFocusColor = kWindowText;
  QEVBorderNonFocusColor = kWindow;
  QEVDisabledColor = kBtnFace;
  QEVCBListColor = kAqua;
  QEVCBListFontColor = kWindowText;
  QEVCBHighColor = kRed;
  QEVCBHighFontColor = kHighlightText;
  QEVEnterAsTab = true;
  QEVESCAsUndo = true;
  QEVArrowsAsTab = true;
  QEVNoTabStopOnReadOnly = false;
  QEVBlankWhenZero = false;
  QEVNumPosSign = false;
  QEVUseCurrencySymbol = true;
  QEVCurrencyFormatType = cfSymbolAmount;  // the US layouts: $1 and ($1)
  QEVNegativeFormatType = nfParenSymbolAmount;
  QEVRaiseIPError = false;
  QEVRaiseDateError = false;
  QEVRaiseFractionError = false;
  QEV2DigitYr = tdyCutoff;
  QEV2DigitCutOff = 1950;
}

namespace {
// Starting values are set before main, in this library's static initialisation.
[[maybe_unused]] const bool globalsInitialised = (ResetQEVGlobals(), true);
}  // namespace

}  // namespace lyrcore
