// The data-aware spin machinery: lyrcore's spin panel on the data-aware
// edit panel. The data is never changed by looking at it: a null inner edit
// stays null when the value is read or the edit is left, and a stored value
// outside the range stays as it is until the user steps or types, or the
// application reads Value. A step from null starts from 0 (clamped into the
// range).
#pragma once

#include "lyrcore/QEVSpinPanel.h"
#include "lyrdata/panels/QEVLYREditPanel.h"

namespace lyrdata {

using lyrcore::TQEVSpinLayout;

template <class TEdit, typename TValue>
using TQEVSpinPanel = lyrcore::TQEVSpinPanelOf<TQEVEditPanel<TEdit>, TValue>;

}  // namespace lyrdata
