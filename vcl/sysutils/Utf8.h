// UTF-8 text by code points. Text is UTF-8 std::string everywhere; edit
// positions and lengths count code points. A byte that does not start a
// well-formed sequence (stray continuation byte, overlong form, surrogate,
// value above U+10FFFF, truncated sequence) counts as one code point,
// U+FFFD, so every index is defined and no text is rejected.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Decodes the code point that starts at byte `pos` and moves `pos` past it.
// At or past the end it returns 0 and leaves `pos` at the end.
char32_t Utf8Next(std::string_view text, std::size_t& pos);

// Number of code points.
std::size_t Utf8Length(std::string_view text);

// Byte offset of code point `index`; text.size() when index >= Utf8Length.
std::size_t Utf8ByteOffset(std::string_view text, std::size_t index);

// Code point at `index`; 0 when index is out of range.
char32_t Utf8At(std::string_view text, std::size_t index);

// Up to `count` code points starting at code point `index` (clamped).
std::string Utf8Substr(std::string_view text, std::size_t index,
                       std::size_t count = std::string_view::npos);

// Inserts `insert` before code point `index` (at the end when beyond it).
std::string Utf8Insert(std::string_view text, std::size_t index, std::string_view insert);
// Removes up to `count` code points starting at code point `index`.
std::string Utf8Erase(std::string_view text, std::size_t index, std::size_t count);

// Appends the UTF-8 form of `cp`; a surrogate or a value above U+10FFFF
// appends U+FFFD.
void Utf8Append(std::string& out, char32_t cp);

std::string Utf8Encode(char32_t cp);
std::string Utf8Encode(std::u32string_view text);
std::u32string Utf8Decode(std::string_view text);

// True when every byte sequence in `text` is well-formed UTF-8.
bool Utf8IsValid(std::string_view text);

}  // namespace vcl
