#include "lyrcore/QEVText.h"

#include "lyrcore/QEVNumberText.h"

namespace lyrcore {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the code point at pos and advances pos; a byte that starts no
// valid sequence is returned as -1 and skipped alone.
long DecodeAt(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return -1;
  }
  long cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      ++pos;
      return -1;
    }
    cp = (cp << 6) | (byte & 0x3F);
  }
  pos += length;
  return cp;
}

// Latin Extended-A pairs upper/lower as even/odd, except 0x139-0x148 and
// 0x179-0x17E, which pair as odd/even.
bool OddUpperRange(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    const bool lower = OddUpperRange(c) ? (c % 2 == 0) : (c % 2 == 1);
    if (lower) return c - 1;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
    const bool upper = OddUpperRange(c) ? (c % 2 == 1) : (c % 2 == 0);
    if (upper) return c + 1;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool IsCasedLetter(char32_t c) {
  return ToUpper(c) != c || ToLower(c) != c || c == 0xDF || c == 0x131 || c == 0x138 || c == 0x149;
}

}  // namespace

std::string QEVProperStr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inWord = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const long decoded = DecodeAt(text, pos);
    if (decoded < 0) {
      out.append(text.substr(start, pos - start));
      inWord = false;
      continue;
    }
    const auto c = static_cast<char32_t>(decoded);
    if (IsCasedLetter(c)) {
      numtext::AppendUtf8(out, inWord ? ToLower(c) : ToUpper(c));
      inWord = true;
    } else {
      out.append(text.substr(start, pos - start));
      // Digits continue a word ("3rd"), and so does an apostrophe inside one ("o'neil").
      const bool digit = c >= '0' && c <= '9';
      const bool apostrophe = c == '\'' || c == 0x2019;
      inWord = digit || (apostrophe && inWord);
    }
  }
  return out;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) DecodeAt(text, pos);
  return count;
}

std::string RightAfterStr(std::string_view text, int count) {
  std::size_t pos = 0;
  for (int i = 0; i < count && pos < text.size(); ++i) DecodeAt(text, pos);
  return std::string(text.substr(pos));
}

std::string PadChLeftStr(std::string_view text, char32_t fill, int length) {
  const std::size_t have = Utf8Length(text);
  if (length <= 0 || have >= static_cast<std::size_t>(length)) return std::string(text);
  std::string out;
  for (std::size_t i = have; i < static_cast<std::size_t>(length); ++i) numtext::AppendUtf8(out, fill);
  out += text;
  return out;
}

}  // namespace lyrcore
