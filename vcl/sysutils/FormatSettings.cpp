/*
 * Holds the shared settings, built on first use and reset in place.
 */
#include "vcl/sysutils/FormatSettings.h"

namespace vcl {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

void ResetFormatSettings() {
  FormatSettings() = TFormatSettings{};
}

}  // namespace vcl
