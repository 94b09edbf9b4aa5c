// The URL label: shows its field's text as a hyperlink (underlined, in the
// highlight colour, with the hand cursor) and opens it with the system's
// handler for its URLType on a click, or on a double click.
#pragma once

#include "lyrcore/QEVTypes.h"
#include "lyrdata/lists/QEVLYRDbLabel.h"

namespace lyrdata {

class TQEVDbUrlLabel : public TQEVDBLabel {
  VCL_CLASS(TQEVDbUrlLabel, TQEVDBLabel)

 public:
  explicit TQEVDbUrlLabel(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // True: a single click opens the address; false: a double click does.
  bool GetSingleClick() const { return singleClick_; }
  void SetSingleClick(bool value) { singleClick_ = value; }
  lyrcore::TQEVUrlType GetURLType() const { return urlType_; }
  void SetURLType(lyrcore::TQEVUrlType value) { urlType_ = value; }

  // OnClick, then the address when SingleClick.
  void Click() override;
  // OnDblClick, then the address unless SingleClick.
  void DblClick() override;

 protected:
  // Hands the label's text, unchanged, to the launch routine of URLType;
  // another ordinal opens nothing.
  void DoURL();

 private:
  bool singleClick_;
  lyrcore::TQEVUrlType urlType_ = lyrcore::utHTTP;
};

}  // namespace lyrdata
