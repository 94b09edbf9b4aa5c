// The values a TSQLiteDataSet over a table holds of it: a few windows of
// consecutive records, read when a record of theirs is asked for and dropped
// when others are needed, so memory stays bounded whatever the table's size.
// Which rowid stands at each position is kept by a TRowidMap (vcl/db).
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "datasets/sqlite/SQLiteRows.h"
#include "vcl/db/RowidMap.h"

namespace vcl::sqlite {

// Record values in windows of WindowRows() consecutive positions; window k
// holds positions k*WindowRows() up to the next window's first. At most
// Capacity() windows are kept, the least recently used dropped first.
class TWindowCache {
 public:
  struct Window {
    int Number = -1;
    TRowStore Rows;          // row i is position Number*size + i
    std::vector<bool> Gone;  // rows deleted elsewhere since they were mapped
  };
  void Reset(int windowRows, int capacity);
  int WindowRows() const { return windowRows_; }
  int WindowOf(int index) const { return index / windowRows_; }
  // The window, or null when it is not held.
  Window* Find(int number);
  // A fresh window for `number`, evicting the oldest when the cache is full.
  Window& Make(int number, std::size_t width);
  void Clear() { windows_.clear(); }

 private:
  int windowRows_ = 512, capacity_ = 8;
  std::list<Window> windows_;  // most recently used first
};

}  // namespace vcl::sqlite
