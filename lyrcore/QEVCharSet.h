// The characters an edit accepts from the keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lyrcore {

// The 256 byte characters an edit accepts from the keyboard. A code point
// above 255 counts as a member exactly when every character 128-255 is one,
// so text edits accept every script and numeric edits refuse them.
class TQEVCharSet {
 public:
  constexpr TQEVCharSet() = default;
  static TQEVCharSet Range(unsigned first, unsigned last);
  static TQEVCharSet Of(std::string_view ascii);

  bool Contains(char32_t ch) const;
  bool Empty() const;
  TQEVCharSet& Include(char32_t ch);
  TQEVCharSet& Exclude(char32_t ch);
  TQEVCharSet& operator+=(const TQEVCharSet& other);
  bool operator==(const TQEVCharSet&) const = default;

 private:
  bool HasAllHigh() const;
  std::array<std::uint64_t, 4> bits_{};
};

// The given characters plus the locale's thousand separator (and decimal
// separator) as they are now.
TQEVCharSet NumberChars(std::string_view chars, bool withDecimalSeparator);

}  // namespace lyrcore
