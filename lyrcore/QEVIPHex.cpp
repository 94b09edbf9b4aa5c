/*
 * Converts 32-bit values to and from dotted addresses, and unsigned values to and from hexadecimal
 * text. IPStr2LWord picks a strict or a lenient reader by QEVRaiseIPError, while the hexadecimal
 * formatters share HexText. Nothing is kept between calls, but the global switches are read each
 * time and change the results.
 */
#include "lyrcore/QEVIPHex.h"

#include <array>
#include <charconv>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

using namespace numtext;

namespace {

// Strict reading: exactly four parts of one to three digits, each 0-255.
bool ReadAddress(std::string_view text, std::uint32_t& value) {
  std::uint32_t result = 0;
  std::size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
    unsigned number = 0;
    std::size_t digits = 0;
    // The run of digits is not limited here; a long one may wrap number, but the digit count then
    // refuses it.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits)
      number = number * 10 + static_cast<unsigned>(text[pos] - '0');
    if (digits == 0 || digits > 3 || number > 255) return false;
    result = (result << 8) | number;
  }
  if (pos != text.size()) return false;
  value = result;
  return true;
}

// Lenient reading for partial input (see the header).
std::uint32_t ReadAddressPrefix(std::string_view text) {
  std::uint32_t result = 0;
  std::size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos < text.size() && text[pos] == '.')
        ++pos;
      else {
        // Moves the parts read so far to the top: "192.168" stops at part 2 with C0A8, and a shift
        // by 16 gives C0A80000. Part is at least 1 here, so the shift is at most 24.
        result <<= 8 * (4 - part);
        return result;
      }
    }
    unsigned number = 0;
    // Digits are still consumed once number exceeds 255 but no longer added, so it cannot
    // overflow; "300" ends as 255.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
      if (number <= 255) number = number * 10 + static_cast<unsigned>(text[pos] - '0');
    result = (result << 8) | (number > 255 ? 255 : number);
  }
  return result;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string HexText(std::uint64_t value, unsigned digits) {
  // Comes before the padding, so a blanked zero is empty and not a row of zeros.
  if (value == 0 && QEVBlankWhenZero) return {};
  // A 64-bit value needs at most 16 hexadecimal digits, so to_chars cannot run out of room.
  std::array<char, 17> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value, 16);
  std::string text(buf.data(), result.ptr);
  for (char& c : text)
    if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
  // 1F with four digits becomes 001F; a longer text is left whole.
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

}  // namespace

std::uint32_t IPStr2LWord(std::string_view text) {
  const std::string_view address = TrimBlanks(text);
  if (QEVRaiseIPError) {
    std::uint32_t value = 0;
    if (!ReadAddress(address, value))
      throw vcl::EConvertError(std::string(rsInvalidIPAddress) + "'" + std::string(text) + "'");
    return value;
  }
  return ReadAddressPrefix(address);
}

std::string LWord2IPStr(std::uint32_t value) {
  if (value == 0 && QEVBlankWhenZero) return {};
  std::string text;
  // The counter is signed because the loop ends when it falls to -8.
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (shift != 24) text += '.';
    text += std::to_string((value >> shift) & 0xFF);
  }
  return text;
}

std::uint32_t Hex2LWord(std::string_view text) {
  text = TrimBlanks(text);
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    value = (value << 4) | static_cast<unsigned>(digit);
    // Checked after each digit, so value never needs more than 36 bits before the limit is
    // returned.
    if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
  }
  return static_cast<std::uint32_t>(value);
}

std::string Int2EHex(std::uint64_t value) {
  return HexText(value, 0);
}
std::string Int2EHex(std::uint32_t value) {
  return HexText(value, 0);
}
std::string Int2ZHex(std::uint64_t value, std::uint8_t digits) {
  return HexText(value, digits);
}
std::string Int2ZHex(std::uint32_t value, std::uint8_t digits) {
  return HexText(value, digits);
}

}  // namespace lyrcore
