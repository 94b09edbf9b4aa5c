// The data-aware calculator machinery: lyrcore's calculator panel on the
// data-aware edit panel.
#pragma once

#include "lyrcore/QEVCalcPanel.h"
#include "lyrdata/panels/QEVLYREditPanel.h"

namespace lyrdata {

template <class TEdit>
using TQEVCalcPanel = lyrcore::TQEVCalcPanelOf<TQEVEditPanel<TEdit>>;

}  // namespace lyrdata
