/*
 * Walks UTF-8 text one code point at a time and builds counting, lookup, slicing and editing on
 * that walk. DecodeAt judges the bytes at a position, Utf8Next steps by the length it reports, and
 * the index-based functions repeat that step from the start of the text, so their cost grows with
 * the index. Encoding goes the other way, through Utf8Append. Slices and edits copy raw bytes, so
 * ill-formed bytes they keep stay as they were.
 */
#include "vcl/sysutils/Utf8.h"

namespace vcl {

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes at `pos`; sets `length` to the bytes used and `valid` to whether
// they formed a well-formed sequence (otherwise one byte, U+FFFD).
char32_t DecodeAt(std::string_view text, std::size_t pos, std::size_t& length, bool& valid) {
  // The caller must ensure pos < text.size(). The cast matters where char is signed: 0xE2 would be
  // negative and miss every range below.
  const auto lead = static_cast<unsigned char>(text[pos]);
  length = 1;
  valid = true;
  if (lead < 0x80) return lead;

  std::size_t need;
  char32_t cp;
  char32_t min;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    valid = false;
    return kReplacementChar;
  }
  // The lead byte counts in the remainder: with need = 2 and two bytes left, 2 <= 2 means
  // truncated.
  if (text.size() - pos <= need) {
    valid = false;
    return kReplacementChar;
  }
  for (std::size_t i = 1; i <= need; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      valid = false;
      // length is still 1, so decoding resumes right after the lead: E2 41 gives U+FFFD, then 'A'.
      return kReplacementChar;
    }
    // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (byte & 0x3F);
  }
  // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    valid = false;
    return kReplacementChar;
  }
  length = need + 1;
  return cp;
}

}  // namespace

char32_t Utf8Next(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) {
    pos = text.size();
    // A NUL in the text also decodes to 0, so loops test pos, not the result.
    return 0;
  }
  std::size_t length;
  bool valid;
  const char32_t cp = DecodeAt(text, pos, length, valid);
  pos += length;
  return cp;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    // ASCII runs are the common case.
    if (static_cast<unsigned char>(text[pos]) < 0x80)
      ++pos;
    else
      Utf8Next(text, pos);
  }
  return count;
}

std::size_t Utf8ByteOffset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < text.size(); ++i) Utf8Next(text, pos);
  return pos;
}

char32_t Utf8At(std::string_view text, std::size_t index) {
  std::size_t pos = Utf8ByteOffset(text, index);
  return Utf8Next(text, pos);
}

std::string Utf8Substr(std::string_view text, std::size_t index, std::size_t count) {
  const std::size_t begin = Utf8ByteOffset(text, index);
  std::size_t end = begin;
  // With the default count of npos, the end test is what stops this loop.
  for (std::size_t i = 0; i < count && end < text.size(); ++i) Utf8Next(text, end);
  return std::string(text.substr(begin, end - begin));
}

std::string Utf8Insert(std::string_view text, std::size_t index, std::string_view insert) {
  const std::size_t at = Utf8ByteOffset(text, index);
  std::string out;
  out.reserve(text.size() + insert.size());
  out.append(text.substr(0, at)).append(insert).append(text.substr(at));
  return out;
}

std::string Utf8Erase(std::string_view text, std::size_t index, std::size_t count) {
  const std::size_t begin = Utf8ByteOffset(text, index);
  std::size_t end = begin;
  for (std::size_t i = 0; i < count && end < text.size(); ++i) Utf8Next(text, end);
  std::string out(text.substr(0, begin));
  out.append(text.substr(end));
  return out;
}

void Utf8Append(std::string& out, char32_t cp) {
  // The substitute then takes the three-byte branch and is written as EF BF BD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8Encode(char32_t cp) {
  std::string out;
  Utf8Append(out, cp);
  return out;
}

std::string Utf8Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) Utf8Append(out, cp);
  return out;
}

std::u32string Utf8Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out += Utf8Next(text, pos);
  return out;
}

bool Utf8IsValid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length;
    bool valid;
    // Utf8Next would not do here: a properly encoded U+FFFD returns the same value as an error,
    // and only the valid flag tells them apart.
    DecodeAt(text, pos, length, valid);
    if (!valid) return false;
    pos += length;
  }
  return true;
}

}  // namespace vcl
