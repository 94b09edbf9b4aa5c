// Controls made of inner controls that a person reads and uses as one: a
// date and a time editor, an edit with spin or calculator buttons.
#pragma once

#include <string>

#include "vcl/controls/Controls.h"

namespace lyrcore {

// What a composite control tells those who drive a form (lyr form, tests).
// Its inner controls that a person clicks or holds are published as
// read-only, unstored properties holding the control (DateEdit, UpButton,
// CalcButton), so that they are found by the property's name.
class IQEVComposite {
 public:
  virtual ~IQEVComposite() = default;
  // The inner edit that takes the focus when the control is focused.
  virtual vcl::TWinControl* FirstInnerEdit() const = 0;
  // What a person reads across the control.
  virtual std::string CompositeText() const = 0;
  // The control's own null state.
  virtual bool CompositeIsNull() const = 0;
};

}  // namespace lyrcore
