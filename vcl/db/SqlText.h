// SQL text shared by the datasets over SQL databases: identifiers, always
// written quoted so no table or column name can change what a statement
// does, and exact decimal texts of BCD amounts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

// A name as a quoted SQL identifier: "a""b" for a"b. Raises EDatabaseError
// for a name holding a NUL character, which no identifier may hold.
std::string QuoteIdentifier(std::string_view name);

// An exact decimal text ("-12.3456", "7", ".5") as an amount x 10000;
// nullopt when the text is no such number, has more than 4 decimals or is
// out of range.
std::optional<std::int64_t> ParseScaledDecimal(std::string_view text);
// The shortest exact text of an amount x 10000 ("-12.5").
std::string FormatScaledDecimal(std::int64_t amount);

}  // namespace vcl
