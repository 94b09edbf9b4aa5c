// How lyr form sees controls made of inner controls (lyrcore::IQEVComposite):
// the inner control a name such as "Spin.UpButton" names, where the focus
// goes, and what the dump shows.
#pragma once

#include <string>

#include "vcl/controls/Forms.h"

namespace lyr {

// The control held by the published property `property` of `owner` (a
// composite's inner control), or null when there is no such control.
vcl::TControl* InnerControl(const vcl::TComponent& owner, const std::string& property);

// Where focusing the control puts the focus: a composite's first inner edit.
vcl::TWinControl& FocusTarget(vcl::TWinControl& control);

// The dump's view of a control: what a person reads across it, its null
// state, and whether the focus is in it (for a composite: anywhere inside).
std::string ShownText(const vcl::TControl& control);
bool ShowsNull(const vcl::TControl& control);
bool HoldsFocus(const vcl::TCustomForm& form, const vcl::TControl& control);

}  // namespace lyr
