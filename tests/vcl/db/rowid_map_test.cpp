// The position map of datasets that read their records in key order.
#include <gtest/gtest.h>

#include <vector>

#include "vcl/db/RowidMap.h"

namespace vcl {
namespace {

TEST(RowidMap, DenseRunsGapsInsertsAndErasures) {
  TRowidMap map;
  std::vector<std::int64_t> expected;
  for (std::int64_t r = 1; r <= 10000; ++r) {
    std::int64_t rowid = r < 5000 ? r : r * 3;  // dense, then sparse
    map.Append(rowid);
    expected.push_back(rowid);
  }
  map.Insert(5100, 5100 * 3 + 1);  // between two sparse rowids
  expected.insert(expected.begin() + 5100, 5100 * 3 + 1);
  map.Erase(0);
  expected.erase(expected.begin());
  map.Erase(7000);
  expected.erase(expected.begin() + 7000);
  ASSERT_EQ(map.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < map.Count(); i += 97)
    ASSERT_EQ(map.Rowid(i), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(map.IndexOf(5001 * 3), 5001 - 2);  // the first row went
  EXPECT_EQ(map.IndexOf(5001 * 3 + 1), -1);
  EXPECT_EQ(map.LastRowid(), 30000);
}

}  // namespace
}  // namespace vcl
