// Text routines. Texts are UTF-8; lengths and positions count code points.
#pragma once

#include <string>
#include <string_view>

namespace lyrcore {

// Proper case: the first letter of every word upper case, the other letters
// lower case. A word starts at a letter that follows neither a letter, a
// digit nor an apostrophe: "jean-luc o'neil 3rd" gives "Jean-Luc O'neil 3rd".
// Case follows Unicode (vcl::AnsiUpperCase); characters without case, and
// bytes that are no UTF-8, stay as they are.
std::string QEVProperStr(std::string_view text);

// The part of text after its first count characters; empty when text is
// shorter, the whole text when count is 0 or negative.
std::string RightAfterStr(std::string_view text, int count);

// text filled on the left with fill up to length characters; a text that is
// already as long or longer is returned unchanged.
std::string PadChLeftStr(std::string_view text, char32_t fill, int length);

}  // namespace lyrcore
