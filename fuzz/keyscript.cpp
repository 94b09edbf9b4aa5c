// The key-script parser of lyr on any text: it raises EUsageError only, and
// every action it returns is complete (a key for key, a name for focus and
// click, a text for type and paste, a component and a property for set) and
// comes from a later line than the one before.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/KeyScript.h"

namespace {

using TKind = lyr::TScriptAction::TKind;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Complete(const lyr::TScriptAction& a) {
  switch (a.Kind) {
    case TKind::Focus:
    case TKind::Click:
    case TKind::DoubleClick:
      return !a.Name.empty() && a.Name.find(' ') == std::string::npos;
    case TKind::Press:
      return !a.Name.empty() && a.Ms >= 0;
    case TKind::Type:
    case TKind::Paste:
      return !a.Text.empty();
    case TKind::Key:
      return a.Key != 0;
    case TKind::Set:
      return !a.Name.empty() && !a.Property.empty();
    case TKind::DataSet:
      return a.Name.find(' ') == std::string::npos;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    int previous = 0;
    for (const lyr::TScriptAction& a : lyr::ParseKeyScript(text, "fuzz")) {
      Check(a.Line > previous);
      Check(Complete(a));
      previous = a.Line;
    }
  } catch (const lyr::EUsageError& e) {
    Check(std::string(e.what()).rfind("fuzz:", 0) == 0);  // names the script and the line
  }
  // Each line also as a key name.
  vcl::Word key = 0;
  vcl::TShiftState shift;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (lyr::ParseKeyName(text.substr(start, end - start), key, shift)) Check(key != 0);
    start = end + 1;
  }
  return 0;
}
