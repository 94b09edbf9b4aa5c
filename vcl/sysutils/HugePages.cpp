/*
 * Rounds a large array inward to 2 MiB boundaries and advises huge pages for that part.
 */
#include "vcl/sysutils/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace vcl {

void AdviseHugePages(const void* data, std::size_t bytes) noexcept {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (!data || bytes < kHugePageAdviceBytes) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Rounding the start up and the end down keeps the advice off neighbouring memory.
  const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t end = (start + bytes) / kHugePage * kHugePage;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace vcl
