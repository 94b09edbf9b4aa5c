/*
 * Looks through controls built from inner controls. The functions that take a control ask it for
 * IQEVComposite by dynamic_cast and otherwise treat it as an ordinary control; InnerControl goes
 * the other way, from an owner's published property to the control it holds.
 */
#include "apps/lyr/Composites.h"

#include <variant>

#include "lyrcore/QEVComposite.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/classes/TypInfo.h"

namespace lyr {

vcl::TControl* InnerControl(const vcl::TComponent& owner, const std::string& property) {
  const vcl::TPropInfo* info = vcl::FindPropInfo(owner, property);
  if (!info || info->Type().Kind() != vcl::TTypeKind::tkClass) return nullptr;
  const vcl::TPropValue value = info->GetValue(owner);
  vcl::TObject* const* object = std::get_if<vcl::TObject*>(&value);
  auto* control = object ? dynamic_cast<vcl::TControl*>(*object) : nullptr;
  // A property may also refer to a control that something else owns; only one owned by `owner`
  // counts as its inner control.
  return control && control->Owner() == &owner ? control : nullptr;
}

vcl::TWinControl& FocusTarget(vcl::TWinControl& control) {
  if (auto* composite = dynamic_cast<lyrcore::IQEVComposite*>(&control))
    if (vcl::TWinControl* inner = composite->FirstInnerEdit()) return *inner;
  return control;
}

std::string ShownText(const vcl::TControl& control) {
  if (auto* composite = dynamic_cast<const lyrcore::IQEVComposite*>(&control))
    return composite->CompositeText();
  return control.Text();
}

bool ShowsNull(const vcl::TControl& control) {
  if (auto* composite = dynamic_cast<const lyrcore::IQEVComposite*>(&control))
    return composite->CompositeIsNull();
  if (auto* edit = dynamic_cast<const lyrdata::TQEVLYRCustomDbEdit*>(&control))
    return edit->IsNull();
  return false;
}

bool HoldsFocus(const vcl::TCustomForm& form, const vcl::TControl& control) {
  const vcl::TWinControl* focused = form.FocusedControl();
  if (focused == &control) return true;
  auto* window = dynamic_cast<const vcl::TWinControl*>(&control);
  // An ordinary container does not count as focused when a control inside it is; only a composite
  // does.
  return focused && window && dynamic_cast<const lyrcore::IQEVComposite*>(&control) &&
         window->ContainsControl(focused);
}

}  // namespace lyr
