// The values a TSQLiteDataSet over a table holds of it: windows of
// consecutive records, read when a record of theirs is asked for and dropped,
// least recently used first, once they take more memory than the cache's
// budget, so memory stays bounded whatever the table's size. Which rowid
// stands at each position is kept by a TRowidMap (vcl/db).
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "datasets/sqlite/SQLiteRows.h"
#include "vcl/db/RowidMap.h"

namespace vcl::sqlite {

// Record values in windows of WindowRows() consecutive positions; window k
// holds positions k*WindowRows() up to the next window's first. Windows are
// kept while their memory fits BudgetBytes(); the two used last are always
// kept, so stepping across a window boundary reads nothing again.
class TWindowCache {
 public:
  struct Window {
    int Number = -1;
    int First = 0;           // the position of row 0
    TRowStore Rows;          // row i is position First + i
    std::vector<bool> Gone;  // rows deleted elsewhere since they were mapped
    std::size_t Bytes = 0;   // memory counted against the budget
  };
  void Reset(int windowRows, std::size_t budgetBytes);
  int WindowRows() const { return windowRows_; }
  int WindowOf(int index) const { return index / windowRows_; }
  std::size_t BudgetBytes() const { return budget_; }
  void SetBudgetBytes(std::size_t bytes) { budget_ = bytes; }
  std::size_t HeldBytes() const { return held_; }
  int Count() const { return static_cast<int>(windows_.size()); }
  // The window, or null when it is not held.
  Window* Find(int number);
  // Whether `window` holds position `index`.
  bool Holds(const Window& window, int index) const {
    return index >= window.First && index - window.First < windowRows_;
  }
  // A fresh window for `number`, reusing the least recently used one's memory
  // when another window would exceed the budget.
  Window& Make(int number, std::size_t width);
  // After the newest window was filled: counts its memory and drops the
  // least recently used windows beyond the budget.
  void Filled(Window& window);
  void Clear() {
    windows_.clear();
    held_ = 0;
  }

 private:
  int windowRows_ = 512;
  std::size_t budget_ = 0, held_ = 0;
  std::list<Window> windows_;  // most recently used first
};

}  // namespace vcl::sqlite
