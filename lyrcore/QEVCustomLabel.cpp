/*
 * Registers the label base as abstract, hands the owner on and publishes Version as a property.
 */
#include "lyrcore/QEVCustomLabel.h"

namespace lyrcore {

VCL_REGISTER_ABSTRACT(TQEVCustomLabel);

TQEVCustomLabel::TQEVCustomLabel(vcl::TComponent* owner) : vcl::TCustomLabel(owner) {}

void TQEVCustomLabel::DescribeProperties(vcl::TPropertyTable& t) {
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

}  // namespace lyrcore
