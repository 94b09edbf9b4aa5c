// Drop-down lists of the system's time-zone names for the string properties
// of the time-zone components.
#pragma once

#include "vcl/classes/Strings.h"
#include "vcl/design/DesignEditors.h"

namespace lyrdesign {

// The common part: the value-list attributes and the list handed out.
class TTZNameProperty : public vcl::TStringProperty {
 public:
  vcl::TPropertyAttributes GetAttributes() const override;
  void GetValues(const vcl::TGetStrProc& proc) const override;

 protected:
  // Fills the list the editor offers, in the order it is offered.
  virtual void FillList(vcl::TStringList& list) const = 0;
};

// The zones' key names ("Europe/Berlin"), sorted.
class TTZKeyNameProperty : public TTZNameProperty {
  VCL_PROPERTY_EDITOR(TTZKeyNameProperty)

 protected:
  void FillList(vcl::TStringList& list) const override;
};

// The display names ("(UTC+01:00) Europe/Berlin") in the order of the zone table.
class TTZDisplayNameProperty : public TTZNameProperty {
  VCL_PROPERTY_EDITOR(TTZDisplayNameProperty)

 protected:
  void FillList(vcl::TStringList& list) const override;
};

// The standard-time abbreviations ("CET"), sorted.
class TTZStandardNameProperty : public TTZNameProperty {
  VCL_PROPERTY_EDITOR(TTZStandardNameProperty)

 protected:
  void FillList(vcl::TStringList& list) const override;
};

// The daylight-time abbreviations ("CEST"), sorted.
class TTZDaylightNameProperty : public TTZNameProperty {
  VCL_PROPERTY_EDITOR(TTZDaylightNameProperty)

 protected:
  void FillList(vcl::TStringList& list) const override;
};

}  // namespace lyrdesign
