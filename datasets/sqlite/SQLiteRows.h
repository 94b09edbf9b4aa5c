// The rows a TSQLiteDataSet has read: every value in one flat array (no
// allocation per row), with each row's rowid and the hash of its values as
// stored, kept in rowid order for a table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vcl/db/DBTypes.h"

namespace vcl::sqlite {

struct TRow {
  std::int64_t Rowid = 0;
  std::int64_t Hash = 0;  // of the values as stored when read
  TRecordBuffer Values;
};

class TRowStore {
 public:
  void Reset(std::size_t width) {
    width_ = width;
    keys_.clear();
    keys_.shrink_to_fit();
    cells_.clear();
    cells_.shrink_to_fit();
  }
  void Reserve(std::size_t rows) {
    keys_.reserve(rows);
    cells_.reserve(rows * width_);
  }
  int Count() const { return static_cast<int>(keys_.size()); }
  std::int64_t Rowid(int index) const { return keys_[Pos(index)].Rowid; }
  std::int64_t Hash(int index) const { return keys_[Pos(index)].Hash; }
  const TFieldValue& Cell(int index, std::size_t column) const { return cells_[Pos(index) * width_ + column]; }
  void CopyValues(int index, TRecordBuffer& out) const {
    auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Pos(index) * width_);
    out.assign(first, first + static_cast<std::ptrdiff_t>(width_));
  }

  // Moves the row's values in.
  void Append(TRow& row) {
    keys_.push_back({row.Rowid, row.Hash});
    std::move(row.Values.begin(), row.Values.end(), std::back_inserter(cells_));
  }
  void Replace(int index, TRow& row) {
    keys_[Pos(index)] = {row.Rowid, row.Hash};
    std::move(row.Values.begin(), row.Values.end(), cells_.begin() + static_cast<std::ptrdiff_t>(Pos(index) * width_));
  }
  // Inserts in rowid order; answers the row's index.
  int Place(TRow& row) {
    int index = LowerBound(row.Rowid);
    keys_.insert(keys_.begin() + index, {row.Rowid, row.Hash});
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(Pos(index) * width_),
                  std::make_move_iterator(row.Values.begin()), std::make_move_iterator(row.Values.end()));
    return index;
  }
  void Erase(int index) {
    keys_.erase(keys_.begin() + index);
    auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Pos(index) * width_);
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(width_));
  }
  // The index of the first row whose rowid is not below `rowid`.
  int LowerBound(std::int64_t rowid) const {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), rowid,
                               [](const TKey& key, std::int64_t r) { return key.Rowid < r; });
    return static_cast<int>(it - keys_.begin());
  }
  void Swap(TRowStore& other) {
    std::swap(width_, other.width_);
    keys_.swap(other.keys_);
    cells_.swap(other.cells_);
  }

 private:
  struct TKey {
    std::int64_t Rowid;
    std::int64_t Hash;
  };
  static std::size_t Pos(int index) { return static_cast<std::size_t>(index); }
  std::size_t width_ = 0;
  std::vector<TKey> keys_;
  std::vector<TFieldValue> cells_;
};

}  // namespace vcl::sqlite
