// Set<E>: the platform's "set of enumeration" over enumerations of at most 64
// members, with ordinals 0..63.
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>

namespace vcl {

// Keeps a set of enumeration members in one 64-bit word, where the member with ordinal n is bit n:
// a set of ordinals 0 and 3 has bits 9. The operators work on whole words: + is union, - is
// difference and * is intersection. Include, Exclude and the compound forms change the set in
// place and return it for chaining.
template <typename E>
class Set {
 public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }
  static constexpr Set FromBits(std::uint64_t bits) {
    Set s;
    s.bits_ = bits;
    return s;
  }

  constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint64_t Bits() const { return bits_; }

  constexpr Set& Include(E m) {
    bits_ |= Bit(m);
    return *this;
  }
  constexpr Set& Exclude(E m) {
    bits_ &= ~Bit(m);
    return *this;
  }

  constexpr Set operator+(Set o) const { return FromBits(bits_ | o.bits_); }
  constexpr Set operator-(Set o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr Set operator*(Set o) const { return FromBits(bits_ & o.bits_); }
  constexpr Set operator+(E m) const { return FromBits(bits_ | Bit(m)); }
  constexpr Set operator-(E m) const { return FromBits(bits_ & ~Bit(m)); }
  constexpr Set& operator+=(Set o) {
    bits_ |= o.bits_;
    return *this;
  }
  constexpr Set& operator-=(Set o) {
    bits_ &= ~o.bits_;
    return *this;
  }
  constexpr Set& operator+=(E m) { return Include(m); }
  constexpr Set& operator-=(E m) { return Exclude(m); }
  constexpr bool operator==(const Set&) const = default;

 private:
  // A negative ordinal turns into a large unsigned value and fails the same assertion as one above
  // 63.
  static constexpr std::uint64_t Bit(E m) {
    assert(static_cast<unsigned>(m) < 64);
    // The 1 must be 64 bits wide, or ordinals from 32 up would shift past an int.
    return std::uint64_t{1} << static_cast<unsigned>(m);
  }
  std::uint64_t bits_ = 0;
};

}  // namespace vcl
