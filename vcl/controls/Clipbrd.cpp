#include "vcl/controls/Clipbrd.h"

namespace vcl {

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace vcl
