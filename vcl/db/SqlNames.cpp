/*
 * Quotes an identifier by doubling each quote inside it, so that no quote in the name can end it
 * early.
 */
#include "vcl/db/SqlNames.h"

#include "vcl/sysutils/Exceptions.h"

namespace vcl {

std::string QuoteIdentifier(std::string_view name) {
  if (name.find('\0') != std::string_view::npos)
    throw EDatabaseError("A table or column name cannot hold a NUL character");
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace vcl
