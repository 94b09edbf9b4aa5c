#include "apps/lyr/FormHandlers.h"

#include <memory>
#include <string>

#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "lyrdata/stats/QEVLYRDBHypAnal.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/db/DB.h"

namespace lyr {

namespace {

// One line per result; "label<TAB>value" reads as "label: value".
std::string Lines(const vcl::TStrings& lines) {
  std::string text;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line = lines.Strings(i);
    if (auto tab = line.find('\t'); tab != std::string::npos) line.replace(tab, 1, ": ");
    text += (i ? "\n" : "") + line;
  }
  return text;
}

// Reading the values walks the dataset to its end; the person stays on the
// record they were on.
template <typename Stats>
void RefreshInPlace(Stats& stats) {
  vcl::TDataSet* ds = stats.GetDataSource() ? stats.GetDataSource()->DataSet() : nullptr;
  if (!ds || !ds->Active()) return stats.RefreshStats();
  ds->CheckBrowseMode();
  const vcl::TBookmark place = ds->GetBookmark();
  ds->DisableControls();
  try {
    stats.RefreshStats();
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  if (ds->BookmarkValid(place)) ds->GotoBookmark(place);
  ds->EnableControls();
}

// The results of a statistics component over its dataset as it is now, or
// nothing for another component.
std::unique_ptr<vcl::TStringList> StatisticsOf(vcl::TComponent& component) {
  if (auto* stats = dynamic_cast<lyrdata::TQEVDBDescStats*>(&component)) {
    RefreshInPlace(*stats);
    return stats->DescStats();
  }
  if (auto* test = dynamic_cast<lyrdata::TQEVDBHypMean*>(&component)) {
    RefreshInPlace(*test);
    return test->AnalysisDetails();
  }
  return nullptr;
}

void ShowStatistics(vcl::TObject* sender) {
  auto* control = dynamic_cast<vcl::TControl*>(sender);
  vcl::TCustomForm* form = control ? vcl::GetParentForm(control) : nullptr;
  if (!form) return;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    vcl::TComponent* component = form->Components(i);
    auto* view = dynamic_cast<vcl::TCustomLabel*>(form->FindComponent(component->Name() + "View"));
    if (!view) continue;
    if (std::unique_ptr<vcl::TStringList> results = StatisticsOf(*component))
      view->SetCaption(Lines(*results));
  }
}

}  // namespace

TFormHandlers::TFormHandlers() : vcl::TComponent(nullptr) {
  RegisterHandler<vcl::TNotifyEvent>("ShowStatistics", &ShowStatistics);
}

}  // namespace lyr
