// IPv4 dotted texts and hexadecimal texts of unsigned values.
// See lyrcore/README.md, "IP and hex".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lyrcore {

// Dotted address (a.b.c.d, each part 0-255 in at most three decimal digits,
// blanks around the whole allowed) to its 32-bit value, a the high byte.
// While QEVRaiseIPError is true, any other text raises vcl::EConvertError.
// While it is false, nothing raises: the parts read so far count from the
// high byte, a missing or empty part is 0 ("192.168" is 192.168.0.0), a part
// above 255 counts as 255, and reading stops at the first other character.
std::uint32_t IPStr2LWord(std::string_view text);
// a.b.c.d of a value; 0 gives an empty text while QEVBlankWhenZero.
std::string LWord2IPStr(std::uint32_t value);

// Hexadecimal text (digits 0-9, A-F, a-f; blanks around allowed) to a value.
// Never raises: an empty text gives 0, reading stops at the first other
// character, and a value above FFFFFFFF gives FFFFFFFF.
std::uint32_t Hex2LWord(std::string_view text);

// Upper-case hexadecimal without leading zeros; 0 gives "0", or an empty
// text while QEVBlankWhenZero.
std::string Int2EHex(std::uint64_t value);
std::string Int2EHex(std::uint32_t value);
// The same, filled with zeros on the left to digits digits (never cut).
std::string Int2ZHex(std::uint64_t value, std::uint8_t digits);
std::string Int2ZHex(std::uint32_t value, std::uint8_t digits);

}  // namespace lyrcore
