/*
 * Publishes the process-wide settings as component properties, so that a form file can carry them.
 * Each row of the table ties a property name to the Get and Set templates instantiated with the
 * global itself, so reading or writing a property acts on the global at once. A further setting
 * needs a global and a row here, but no field or accessor.
 */
#include "lyrcore/QEVGlobalSettings.h"

#include "vcl/classes/TypInfo.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER(TQEVGlobalSettings);

// NoDefault matters because these values outlive the component. Were EnterAsTab given a default of
// true, a file saved with true would leave it out, and reading that file while the global is false
// would not switch it back on.
void TQEVGlobalSettings::DescribeProperties(TPropertyTable& t) {
  t.String("NullStr", &Self::Get<QEVNullStr>, &Self::Set<QEVNullStr>).NoDefault();
  // TQEVLYRCustomEdit copies the read-only, read-write, focus and disabled colours in its
  // constructor, so a change here does not reach edits that already exist.
  t.Color("ROColor", &Self::Get<QEVROColor>, &Self::Set<QEVROColor>).NoDefault();
  t.Color("RWColor", &Self::Get<QEVRWColor>, &Self::Set<QEVRWColor>).NoDefault();
  t.Color("FocusColor", &Self::Get<QEVFocusColor>, &Self::Set<QEVFocusColor>).NoDefault();
  t.Color("BorderFocusColor", &Self::Get<QEVBorderFocusColor>, &Self::Set<QEVBorderFocusColor>)
      .NoDefault();
  t.Color("BorderNonFocusColor", &Self::Get<QEVBorderNonFocusColor>,
          &Self::Set<QEVBorderNonFocusColor>)
      .NoDefault();
  t.Color("DisabledColor", &Self::Get<QEVDisabledColor>, &Self::Set<QEVDisabledColor>).NoDefault();
  t.Color("CBListColor", &Self::Get<QEVCBListColor>, &Self::Set<QEVCBListColor>).NoDefault();
  t.Color("CBListFontColor", &Self::Get<QEVCBListFontColor>, &Self::Set<QEVCBListFontColor>)
      .NoDefault();
  t.Color("CBHighColor", &Self::Get<QEVCBHighColor>, &Self::Set<QEVCBHighColor>).NoDefault();
  t.Color("CBHighFontColor", &Self::Get<QEVCBHighFontColor>, &Self::Set<QEVCBHighFontColor>)
      .NoDefault();
  // KeyPress reads this switch at each key, so a change reaches existing edits too.
  t.Bool("EnterAsTab", &Self::Get<QEVEnterAsTab>, &Self::Set<QEVEnterAsTab>).NoDefault();
  t.Bool("ESCAsUndo", &Self::Get<QEVESCAsUndo>, &Self::Set<QEVESCAsUndo>).NoDefault();
  t.Bool("ArrowsAsTab", &Self::Get<QEVArrowsAsTab>, &Self::Set<QEVArrowsAsTab>).NoDefault();
  t.Bool("NoTabStopOnReadOnly", &Self::Get<QEVNoTabStopOnReadOnly>,
         &Self::Set<QEVNoTabStopOnReadOnly>)
      .NoDefault();
  t.Bool("BlankWhenZero", &Self::Get<QEVBlankWhenZero>, &Self::Set<QEVBlankWhenZero>).NoDefault();
  t.Bool("NumPosSign", &Self::Get<QEVNumPosSign>, &Self::Set<QEVNumPosSign>).NoDefault();
  t.Bool("UseCurrencySymbol", &Self::Get<QEVUseCurrencySymbol>, &Self::Set<QEVUseCurrencySymbol>)
      .NoDefault();
  t.Enum("CurrencyFormatType", &Self::Get<QEVCurrencyFormatType>, &Self::Set<QEVCurrencyFormatType>)
      .NoDefault();
  t.Enum("NegativeFormatType", &Self::Get<QEVNegativeFormatType>, &Self::Set<QEVNegativeFormatType>)
      .NoDefault();
  t.Bool("RaiseIPError", &Self::Get<QEVRaiseIPError>, &Self::Set<QEVRaiseIPError>).NoDefault();
  t.Bool("RaiseDateError", &Self::Get<QEVRaiseDateError>, &Self::Set<QEVRaiseDateError>)
      .NoDefault();
  t.Bool("RaiseFractionError", &Self::Get<QEVRaiseFractionError>, &Self::Set<QEVRaiseFractionError>)
      .NoDefault();
  t.Enum("TwoDigitYr", &Self::Get<QEV2DigitYr>, &Self::Set<QEV2DigitYr>).NoDefault();
  t.Int("TwoDigitCutOff", &Self::Get<QEV2DigitCutOff>, &Self::Set<QEV2DigitCutOff>).NoDefault();
  // Kept out of form files; the setter ignores its argument, so a Version found in one has no
  // effect.
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

}  // namespace lyrcore
