#include "lyrcore/QEVText.h"

#include "vcl/sysutils/SysUtils.h"

namespace lyrcore {

namespace {

// One code point in proper case: upper case at the start of a word, lower
// case inside. Answers false for a character without case, which is copied
// as it was. ASCII is mapped here; everything else by the platform's
// Unicode case mapping.
bool MapCase(char32_t c, bool wordStart, std::string& out) {
  if (c < 0x80) {
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    if (!upper && !lower) return false;
    out += static_cast<char>(wordStart ? (lower ? c - 0x20 : c) : (upper ? c + 0x20 : c));
    return true;
  }
  const std::string original = vcl::Utf8Encode(c);
  const std::string upper = vcl::AnsiUpperCase(original);
  const std::string lower = vcl::AnsiLowerCase(original);
  if (upper == original && lower == original) return false;
  // A capital that is more than one letter (German sharp s) keeps the original.
  if (wordStart)
    out += vcl::Utf8Length(upper) == 1 ? upper : original;
  else
    out += lower;
  return true;
}

}  // namespace

std::string QEVProperStr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inWord = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = vcl::Utf8Next(text, pos);
    if (MapCase(c, !inWord, out)) {
      inWord = true;
    } else {
      out.append(text.substr(start, pos - start));  // as it was, malformed bytes included
      // Digits continue a word ("3rd"), and so does an apostrophe inside one ("o'neil").
      const bool digit = c >= '0' && c <= '9';
      const bool apostrophe = c == '\'' || c == 0x2019;
      inWord = digit || (apostrophe && inWord);
    }
  }
  return out;
}

std::string RightAfterStr(std::string_view text, int count) {
  if (count <= 0) return std::string(text);
  return std::string(text.substr(vcl::Utf8ByteOffset(text, static_cast<std::size_t>(count))));
}

std::string PadChLeftStr(std::string_view text, char32_t fill, int length) {
  const std::size_t have = vcl::Utf8Length(text);
  if (length <= 0 || have >= static_cast<std::size_t>(length)) return std::string(text);
  std::string out;
  for (std::size_t i = have; i < static_cast<std::size_t>(length); ++i) vcl::Utf8Append(out, fill);
  out += text;
  return out;
}

}  // namespace lyrcore
