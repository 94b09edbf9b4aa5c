/*
 * Quotes identifiers and converts between decimal text and integers scaled by 10000, without going
 * through floating point. Both conversions work on an unsigned magnitude and apply the sign last,
 * so the lowest int64 value passes too.
 */
#include "vcl/db/SqlText.h"

#include <limits>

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

std::optional<std::int64_t> ParseScaledDecimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (negative || text.front() == '+')) text.remove_prefix(1);
  auto point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // "5." and ".5" pass; an empty text, a lone sign or a lone point does not.
  if ((whole.empty() && fraction.empty()) || fraction.size() > 4) return std::nullopt;
  std::uint64_t amount = 0;
  // A negative amount reaches one further: -922337203685477.5808.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  auto append = [&](char c) {
    if (c < '0' || c > '9') return false;
    // Tests amount * 10 + digit <= limit in a form that cannot overflow.
    if (amount > (limit - static_cast<unsigned>(c - '0')) / 10) return false;
    amount = amount * 10 + static_cast<unsigned>(c - '0');
    return true;
  };
  for (char c : whole)
    if (!append(c)) return std::nullopt;
  // Pads to four decimals: "7" becomes 70000 and "1.25" becomes 12500. A second point fails here
  // as a non-digit.
  for (std::size_t i = 0; i < 4; ++i)
    if (!append(i < fraction.size() ? fraction[i] : '0')) return std::nullopt;
  return static_cast<std::int64_t>(negative ? 0 - amount : amount);  // wraps to the lowest exactly
}

std::string FormatScaledDecimal(std::int64_t amount) {
  bool negative = amount < 0;
  auto magnitude =
      negative ? 0ULL - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string text = std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(magnitude % 10000);
  // Restores the leading zeros a number loses: 5 gives "0005" and so 0.0005, while 125000 ends as
  // 12.5.
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return negative ? "-" + text : text;
}

}  // namespace vcl
