/*
 * Offers time-zone names as drop-down values for string properties. The shared GetValues has the
 * derived editor fill a fresh list at each call and passes the entries on unchanged, so both
 * content and order are decided in FillList.
 */
#include "lyrdesign/QEVLYRDesignTZ.h"

#include "lyrcore/QEVTimeZone.h"
#include "vcl/classes/Strings.h"

namespace lyrdesign {

vcl::TPropertyAttributes TTZNameProperty::GetAttributes() const {
  return {vcl::paValueList, vcl::paMultiSelect, vcl::paAutoUpdate};
}

void TTZNameProperty::GetValues(const vcl::TGetStrProc& proc) const {
  vcl::TStringList list;
  FillList(list);
  for (int i = 0; i < list.Count(); ++i) proc(list[i]);
}

void TTZKeyNameProperty::FillList(vcl::TStringList& list) const {
  lyrcore::GetTimeZoneStrings(list);
  list.Sort();
}

void TTZDisplayNameProperty::FillList(vcl::TStringList& list) const {
  // Not sorted, unlike the other three lists: sorting would lose the zone array's order.
  lyrcore::GetTimeZoneDisplayStrings(lyrcore::GetTimeZoneArray(), list);
}

void TTZStandardNameProperty::FillList(vcl::TStringList& list) const {
  lyrcore::GetTimeZoneStandardStrings(list);
  list.Sort();
}

void TTZDaylightNameProperty::FillList(vcl::TStringList& list) const {
  lyrcore::GetTimeZoneDaylightStrings(list);
  list.Sort();
}

}  // namespace lyrdesign
