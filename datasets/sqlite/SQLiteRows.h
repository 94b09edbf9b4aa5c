// The rows a TSQLiteDataSet has read, every value kept as SQLite stored it
// (see TCell): the cells of all rows in one flat array and the bytes of their
// texts and blobs in one buffer, so that storing a row allocates nothing.
// Rows keep their rowids, in rowid order for a table. Values become field
// values only when read, and a row's hash is taken from its cells when a
// write needs it: they are the values as read, whatever the file holds now.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datasets/sqlite/SQLiteTypes.h"

namespace vcl::sqlite {

class TRowStore {
 public:
  void Reset(std::size_t width) {
    width_ = width;
    rowids_.clear();
    rowids_.shrink_to_fit();
    cells_.clear();
    cells_.shrink_to_fit();
    bytes_.clear();
    bytes_.shrink_to_fit();
    unused_ = 0;
  }
  // Empty again with the given width, keeping the memory for the next rows.
  void Clear(std::size_t width) {
    width_ = width;
    rowids_.clear();
    cells_.clear();
    bytes_.clear();
    unused_ = 0;
  }
  void Reserve(std::size_t rows) {
    rowids_.reserve(rows);
    cells_.reserve(rows * width_);
  }
  std::size_t Width() const { return width_; }
  // The memory the store holds, used or reserved.
  std::size_t HeldBytes() const {
    return rowids_.capacity() * sizeof(std::int64_t) + cells_.capacity() * sizeof(TCell) +
           bytes_.capacity();
  }
  int Count() const { return static_cast<int>(rowids_.size()); }
  std::int64_t Rowid(int index) const { return rowids_[Pos(index)]; }
  const TCell& Cell(int index, std::size_t column) const {
    return cells_[Pos(index) * width_ + column];
  }
  // The text or blob bytes of a cell of this store.
  std::string_view Bytes(const TCell& cell) const {
    return cell.HasBytes() ? std::string_view(bytes_).substr(cell.Bits, cell.Size)
                           : std::string_view();
  }
  // The hash of the row's values as they were read.
  std::int64_t Hash(int index) const {
    TRowHash hash;
    for (std::size_t i = 0; i < width_; ++i) hash.Add(Cell(index, i), Bytes(Cell(index, i)));
    return hash.Value();
  }

  // Appends a row of Width() cells made by read(column, bytes), which appends
  // a text's or blob's bytes to `bytes` and answers the cell saying where.
  template <typename Read>
  void Append(std::int64_t rowid, Read&& read) {
    rowids_.push_back(rowid);
    for (std::size_t i = 0; i < width_; ++i) cells_.push_back(read(i, bytes_));
  }
  void SetRowid(int index, std::int64_t rowid) { rowids_[Pos(index)] = rowid; }

  // Rows taken from another store of the same width.
  void Replace(int index, const TRowStore& from, int row) {
    Release(index);
    rowids_[Pos(index)] = from.Rowid(row);
    for (std::size_t i = 0; i < width_; ++i) cells_[Pos(index) * width_ + i] = Own(from, row, i);
    CompactIfSparse();
  }
  // Inserts in rowid order; answers the row's index.
  int Place(const TRowStore& from, int row) {
    int index = LowerBound(from.Rowid(row));
    rowids_.insert(rowids_.begin() + index, from.Rowid(row));
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(Pos(index) * width_), width_,
                  TCell());
    for (std::size_t i = 0; i < width_; ++i) cells_[Pos(index) * width_ + i] = Own(from, row, i);
    return index;
  }
  void Erase(int index) {
    Release(index);
    rowids_.erase(rowids_.begin() + index);
    auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Pos(index) * width_);
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(width_));
    CompactIfSparse();
  }
  // The index of the first row whose rowid is not below `rowid`.
  int LowerBound(std::int64_t rowid) const {
    return static_cast<int>(std::lower_bound(rowids_.begin(), rowids_.end(), rowid) -
                            rowids_.begin());
  }
  void Swap(TRowStore& other) {
    std::swap(width_, other.width_);
    rowids_.swap(other.rowids_);
    cells_.swap(other.cells_);
    bytes_.swap(other.bytes_);
    std::swap(unused_, other.unused_);
  }

 private:
  static std::size_t Pos(int index) { return static_cast<std::size_t>(index); }
  // A cell of another store, its bytes copied into this one.
  TCell Own(const TRowStore& from, int row, std::size_t column) {
    TCell cell = from.Cell(row, column);
    if (cell.HasBytes()) {
      cell.Bits = bytes_.size();
      bytes_.append(from.Bytes(from.Cell(row, column)));
    }
    return cell;
  }
  // The bytes of a row about to be overwritten or erased are no longer used.
  void Release(int index) {
    for (std::size_t i = 0; i < width_; ++i) unused_ += Cell(index, i).Size;
  }
  // Written and deleted rows leave their old bytes behind; once those are
  // most of the buffer, the live bytes are copied into a fresh one.
  void CompactIfSparse() {
    if (unused_ < 4096 || unused_ * 2 < bytes_.size()) return;
    std::string live;
    live.reserve(bytes_.size() - unused_);
    for (TCell& cell : cells_)
      if (cell.HasBytes()) {
        std::size_t at = live.size();
        live.append(bytes_, cell.Bits, cell.Size);
        cell.Bits = at;
      }
    bytes_.swap(live);
    unused_ = 0;
  }

  std::size_t width_ = 0;
  std::vector<std::int64_t> rowids_;
  std::vector<TCell> cells_;
  std::string bytes_;
  std::size_t unused_ = 0;  // bytes no cell points at
};

}  // namespace vcl::sqlite
