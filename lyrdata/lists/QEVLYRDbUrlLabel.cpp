#include "lyrdata/lists/QEVLYRDbUrlLabel.h"

#include <iterator>

#include "lyrcore/QEVLaunch.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER(TQEVDbUrlLabel);

void TQEVDbUrlLabel::DescribeProperties(TPropertyTable& t) {
  t.Bool("SingleClick", &Self::GetSingleClick, &Self::SetSingleClick).Default(true);
  t.Enum("URLType", &Self::GetURLType, &Self::SetURLType).Default(lyrcore::utHTTP);
  t.Redeclare<TCursor>("Cursor").Default(crHandPoint);
}

TQEVDbUrlLabel::TQEVDbUrlLabel(TComponent* owner) : TQEVDBLabel(owner) {
  Font()->SetColor(clHighlight);
  Font()->SetStyle(TFontStyles{fsUnderline});
  SetCursor(crHandPoint);
  singleClick_ = true;
}

void TQEVDbUrlLabel::Click() {
  TQEVDBLabel::Click();
  if (singleClick_) DoURL();
}

void TQEVDbUrlLabel::DblClick() {
  TQEVDBLabel::DblClick();
  if (!singleClick_) DoURL();
}

void TQEVDbUrlLabel::DoURL() {
  using Routine = bool (*)(const std::string&);
  // Indexed by the URLType ordinal.
  static constexpr Routine kRoutines[] = {
      lyrcore::ExeHTTP, lyrcore::ExeMailTo,  lyrcore::ExeFTP,     lyrcore::ExeHTTPS,
      lyrcore::ExeNews, lyrcore::ExeNNTP,    lyrcore::ExeTelnet,  lyrcore::ExeGopher,
      lyrcore::ExeWAIS, lyrcore::ExeFileURL, lyrcore::ExeProspero};
  if (urlType_ < std::size(kRoutines)) kRoutines[urlType_](Caption());
}

}  // namespace lyrdata
