// Process-wide settings shared by every control. Read when used; a control
// that needs a formatting switch for one call sets it with TQEVSettingGuard.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "lyrcore/QEVTypes.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrcore {

// Text shown for a null value.
extern std::string QEVNullStr;

// Starting colours of new controls.
extern TColor QEVROColor;              // read-only background
extern TColor QEVRWColor;              // read-write background
extern TColor QEVFocusColor;           // focused background
extern TColor QEVBorderFocusColor;     // flat border, focused or hovered
extern TColor QEVBorderNonFocusColor;  // flat border otherwise
extern TColor QEVDisabledColor;        // disabled background
extern TColor QEVCBListColor;          // combo box list background
extern TColor QEVCBListFontColor;      // combo box list text
extern TColor QEVCBHighColor;          // combo box highlighted item background
extern TColor QEVCBHighFontColor;      // combo box highlighted item text

// Keyboard switches.
extern bool QEVEnterAsTab;           // Enter moves to the next control
extern bool QEVESCAsUndo;            // Esc undoes the last edit (else reloads the field)
extern bool QEVArrowsAsTab;          // Up/Down move to the previous/next control
extern bool QEVNoTabStopOnReadOnly;  // read-only controls leave the tab order

// Formatting switches read by the conversion routines.
extern bool QEVBlankWhenZero;                      // zero formats as an empty text
extern bool QEVNumPosSign;                         // positive numbers get a leading +
extern bool QEVUseCurrencySymbol;                  // money texts carry the currency symbol
extern TCurrencyFormatType QEVCurrencyFormatType;  // symbol position of positive amounts
extern TNegativeFormatType QEVNegativeFormatType;  // layout of negative amounts
extern bool QEVRaiseIPError;                       // IPStr2LWord raises on a bad address
extern bool QEVRaiseDateError;                     // date and time parsers raise on bad text
extern bool QEVRaiseFractionError;                 // Str2MixedFraction raises on bad text
extern TQEV2DigitYr QEV2DigitYr;                   // how two-digit years are widened
extern std::uint16_t QEV2DigitCutOff;  // years yy with 1900+yy below this become 2000+yy

// Puts every global above back to its starting value.
void ResetQEVGlobals();

// Saves a global, optionally sets it, and restores the saved value when the
// scope ends, also when an exception passes:
//   TQEVSettingGuard blank(QEVBlankWhenZero, BlankWhenZero());
template <typename T>
class TQEVSettingGuard : public vcl::TValueGuard<T> {
 public:
  using vcl::TValueGuard<T>::TValueGuard;
};
template <typename T>
TQEVSettingGuard(T&) -> TQEVSettingGuard<T>;
template <typename T>
TQEVSettingGuard(T&, std::type_identity_t<T>) -> TQEVSettingGuard<T>;

}  // namespace lyrcore
