#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "vcl/sysutils/HugePages.h"

namespace {

// Advice changes nothing a program can see: small, unaligned and large
// ranges keep their values, and a reserved vector fills as any other.
TEST(HugePages, AdviceLeavesEveryRangeAsItWas) {
  std::vector<double> values;
  vcl::ReserveLarge(values, 3 * vcl::kHugePageAdviceBytes / sizeof(double));
  EXPECT_GE(values.capacity() * sizeof(double), 3 * vcl::kHugePageAdviceBytes);
  values.resize(values.capacity());
  std::iota(values.begin(), values.end(), 0.0);
  const std::size_t bytes = values.size() * sizeof(double);
  vcl::AdviseHugePages(values.data(), bytes);
  vcl::AdviseHugePages(reinterpret_cast<const char*>(values.data()) + 3, bytes - 3);
  vcl::AdviseHugePages(values.data(), 16);
  vcl::AdviseHugePages(nullptr, bytes);
  for (std::size_t i = 0; i < values.size(); i += 4099)
    EXPECT_EQ(values[i], static_cast<double>(i));
  EXPECT_EQ(values.back(), static_cast<double>(values.size() - 1));
}

}  // namespace
