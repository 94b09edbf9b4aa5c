/*
 * Launches the caption of a data label on a click or a double click: both handlers run the
 * inherited one first, then singleClick_ decides which of them goes on to DoURL.
 */
#include "lyrdata/lists/QEVLYRDbUrlLabel.h"

#include "lyrcore/QEVLaunch.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER(TQEVDbUrlLabel);

void TQEVDbUrlLabel::DescribeProperties(TPropertyTable& t) {
  t.Bool("SingleClick", &Self::GetSingleClick, &Self::SetSingleClick).Default(true);
  t.Enum("URLType", &Self::GetURLType, &Self::SetURLType).Default(lyrcore::utHTTP);
  // Redeclared so that the default is the cursor the constructor sets.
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
  lyrcore::ExeURL(urlType_, Caption());
}

}  // namespace lyrdata
