// Which key stands at each record position of a dataset that reads its
// records in key order as far as they are reached (keyset paging): positions
// 0 .. Count()-1 and their keys (a SQLite rowid, an integer primary key),
// ascending. A run of consecutive keys costs no memory; others 8 bytes each.
#pragma once

#include <cstdint>
#include <vector>

namespace vcl {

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

}  // namespace vcl
