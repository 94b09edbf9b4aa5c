// The event handlers every form lyr runs may name in its form file.
#pragma once

#include "vcl/classes/Classes.h"

namespace lyr {

// Owns the forms it reads (read them with it as owner):
//   ShowStatistics (TNotifyEvent): each statistics component on the sender's
//   form (TQEVDBDescStats, TQEVDBHypMean) writes its results, one per line,
//   into the caption of the label named after it with "View" appended
//   (LengthStats -> LengthStatsView); a component without one is skipped.
class TFormHandlers : public vcl::TComponent {
 public:
  TFormHandlers();
};

}  // namespace lyr
