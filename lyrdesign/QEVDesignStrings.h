// The design-time package's texts, in one place.
#pragma once

namespace lyrdesign {

// Followed directly by the quoted text the user typed.
inline constexpr const char* rsInvalidMoney = "Not a money amount of this property's type: ";
inline constexpr const char* rsCalcCaption = "QEV Calc";
// Followed directly by the property's name.
inline constexpr const char* rsFloatTooLarge = "The calculator's result is too large for ";
inline constexpr const char* rsAboutVerb = "Abo&ut/Config QEVLYR";

}  // namespace lyrdesign
