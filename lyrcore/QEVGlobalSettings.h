// TQEVGlobalSettings: a non-visual component that shows the process-wide
// settings of lyrcore/QEVGlobals.h as published properties.
//
// Each property reads and writes its global directly: there is no copy. So
// a form file applies its settings while it is read, in the order of the
// properties, and every control created or painted afterwards sees them.
// Every property is stored (a form file written from the component holds
// the whole set); a hand-written form file sets only the ones it lists.
// Freeing the component leaves the globals as they are; with two of them,
// the one read last wins.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "lyrcore/QEVGlobals.h"
#include "vcl/classes/Classes.h"

namespace vcl {
class TPropertyTable;
}

namespace lyrcore {

class TQEVGlobalSettings : public vcl::TComponent {
  VCL_CLASS(TQEVGlobalSettings, vcl::TComponent)

 public:
  using vcl::TComponent::TComponent;
  // NullStr, the ten colours (ROColor ... CBHighFontColor), the keyboard
  // switches (EnterAsTab, ESCAsUndo, ArrowsAsTab, NoTabStopOnReadOnly), the
  // formatting switches (BlankWhenZero, NumPosSign, UseCurrencySymbol,
  // CurrencyFormatType, NegativeFormatType, RaiseIPError, RaiseDateError,
  // RaiseFractionError, TwoDigitYr, TwoDigitCutOff) and Version.
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

 private:
  // The getter and setter of one global.
  template <auto& Global>
  std::remove_reference_t<decltype(Global)> Get() const {
    return Global;
  }
  template <auto& Global>
  void Set(std::remove_reference_t<decltype(Global)> value) {
    Global = value;
  }
};

}  // namespace lyrcore
