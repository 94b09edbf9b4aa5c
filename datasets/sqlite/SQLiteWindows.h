// What a TSQLiteDataSet over a table holds of it: which rowid stands at each
// record position (TRowidMap), learned in rowid order as far as the dataset
// has read, and the values of a few windows of consecutive records
// (TWindowCache), read when a record of theirs is asked for and dropped when
// others are needed. Memory stays bounded by the window cache, whatever the
// table's size; the map costs nothing for a run of consecutive rowids.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "datasets/sqlite/SQLiteRows.h"

namespace vcl::sqlite {

// Record positions 0 .. Count()-1 and their rowids, ascending.
class TRowidMap {
 public:
  void Clear();
  int Count() const { return count_; }
  // True once the dataset has read past the table's last row.
  bool Complete() const { return complete_; }
  void SetComplete() { complete_ = true; }
  // The last rowid mapped; meaningless while Count() is 0.
  std::int64_t LastRowid() const;
  std::int64_t Rowid(int index) const;
  // The position of the first rowid not below `rowid` (Count() when none is).
  int LowerBound(std::int64_t rowid) const;
  // The position of `rowid`, or -1 when it is not mapped.
  int IndexOf(std::int64_t rowid) const;
  // A rowid above LastRowid() at the end.
  void Append(std::int64_t rowid);
  void Insert(int index, std::int64_t rowid);
  void Erase(int index);

 private:
  // Up to kBlock consecutive positions: a run of consecutive rowids from
  // First (Rowids empty) or the rowids themselves.
  struct Block {
    int FirstIndex = 0;
    int Size = 0;
    std::int64_t First = 0;
    std::vector<std::int64_t> Rowids;
    bool Dense() const { return Rowids.empty(); }
    std::int64_t At(int offset) const {
      return Dense() ? First + offset : Rowids[static_cast<std::size_t>(offset)];
    }
    std::int64_t Last() const { return At(Size - 1); }
    void Spell();  // a dense block turned into its rowids
  };
  static constexpr int kBlock = 4096;
  std::size_t BlockOf(int index) const;
  void Renumber(std::size_t from);

  std::vector<Block> blocks_;
  int count_ = 0;
  bool complete_ = false;
};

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
