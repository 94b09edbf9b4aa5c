// Advice to back a large array with huge pages where the system offers
// them: filling it then takes a few page faults instead of one per 4 KiB
// page, which on a virtual machine is most of the cost of fresh memory.
#pragma once

#include <cstddef>

namespace vcl {

// Below this an array is left to the ordinary pages.
inline constexpr std::size_t kHugePageAdviceBytes = std::size_t{4} << 20;

// Advises the whole 2 MiB pages inside [data, data + bytes). Only advice:
// nothing changes in what the memory holds, and it may do nothing.
void AdviseHugePages(const void* data, std::size_t bytes) noexcept;

// Reserves room for `count` elements in a vector and advises its memory.
template <typename Vector>
void ReserveLarge(Vector& vector, std::size_t count) {
  vector.reserve(count);
  AdviseHugePages(vector.data(), vector.capacity() * sizeof(typename Vector::value_type));
}

}  // namespace vcl
