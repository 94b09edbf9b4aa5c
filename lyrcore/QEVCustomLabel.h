// The suite's label base: the platform's label (text drawing, AutoSize,
// alignment, layout, word wrap, accelerators) with the suite's Version.
#pragma once

#include <string>

#include "vcl/controls/StdCtrls.h"

namespace lyrcore {

class TQEVCustomLabel : public vcl::TCustomLabel {
  VCL_CLASS(TQEVCustomLabel, vcl::TCustomLabel)

 public:
  explicit TQEVCustomLabel(vcl::TComponent* owner);
  // Adds Version (always "1.5.0", not stored).
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}
};

}  // namespace lyrcore
