// Names in SQL text, for the datasets over SQL databases: an identifier is
// always written quoted, so no table or column name can change what a
// statement does.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// A name as a quoted SQL identifier: "a""b" for a"b. Raises EDatabaseError
// for a name holding a NUL character, which no identifier may hold.
std::string QuoteIdentifier(std::string_view name);

}  // namespace vcl
