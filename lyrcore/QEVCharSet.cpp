/*
 * A 256-bit set in four 64-bit words: character ch is bit ch % 64 of word ch / 64, so 'A' (65) is
 * bit 1 of word 1.
 */
#include "lyrcore/QEVCharSet.h"

#include "vcl/sysutils/FormatSettings.h"

namespace lyrcore {

TQEVCharSet TQEVCharSet::Range(unsigned first, unsigned last) {
  TQEVCharSet set;
  // Both ends belong to the range, and first above last gives an empty set. The test against 256
  // also ends the loop when last is the largest unsigned value.
  for (unsigned ch = first; ch <= last && ch < 256; ++ch) set.Include(ch);
  return set;
}

TQEVCharSet TQEVCharSet::Of(std::string_view ascii) {
  TQEVCharSet set;
  for (char ch : ascii) set.Include(static_cast<unsigned char>(ch));
  return set;
}

bool TQEVCharSet::HasAllHigh() const {
  // Words 2 and 3 hold 128-255, so excluding just one of those characters shuts out every code
  // point above 255.
  return bits_[2] == ~0ULL && bits_[3] == ~0ULL;
}

bool TQEVCharSet::Contains(char32_t ch) const {
  if (ch > 255) return HasAllHigh();
  return (bits_[ch / 64] >> (ch % 64)) & 1;
}

bool TQEVCharSet::Empty() const {
  return (bits_[0] | bits_[1] | bits_[2] | bits_[3]) == 0;
}

TQEVCharSet& TQEVCharSet::Include(char32_t ch) {
  if (ch < 256) bits_[ch / 64] |= 1ULL << (ch % 64);
  return *this;
}

TQEVCharSet& TQEVCharSet::Exclude(char32_t ch) {
  if (ch < 256) bits_[ch / 64] &= ~(1ULL << (ch % 64));
  return *this;
}

TQEVCharSet& TQEVCharSet::operator+=(const TQEVCharSet& other) {
  for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
  return *this;
}

TQEVCharSet NumberChars(std::string_view chars, bool withDecimalSeparator) {
  TQEVCharSet set = TQEVCharSet::Of(chars);
  set.Include(vcl::FormatSettings().ThousandSeparator);
  if (withDecimalSeparator) set.Include(vcl::FormatSettings().DecimalSeparator);
  return set;
}

}  // namespace lyrcore
