/*
 * Maps record positions to ascending rowids through a list of blocks, each either a run given by
 * its first rowid and size or a vector of rowids. A lookup by position finds its block by
 * FirstIndex, one by rowid finds it by Last(), both with a binary search. Append grows the last
 * block or opens another; Insert and Erase change one block and then renumber.
 */
#include "vcl/db/RowidMap.h"

#include <algorithm>
#include <cassert>

namespace vcl {

void TRowidMap::Block::Spell() {
  if (!Dense()) return;
  Rowids.resize(static_cast<std::size_t>(Size));
  for (int i = 0; i < Size; ++i) Rowids[static_cast<std::size_t>(i)] = First + i;
}

void TRowidMap::Clear() {
  blocks_.clear();
  count_ = 0;
  complete_ = false;
}

std::int64_t TRowidMap::LastRowid() const {
  return blocks_.empty() ? 0 : blocks_.back().Last();
}

std::size_t TRowidMap::BlockOf(int index) const {
  assert(index >= 0 && index < count_);
  // Finds the first block that starts beyond index; the one before it holds the position. With
  // blocks starting at 0 and 100, index 99 stops at the second and yields block 0.
  auto after = std::upper_bound(blocks_.begin(), blocks_.end(), index,
                                [](int i, const Block& b) { return i < b.FirstIndex; });
  return static_cast<std::size_t>(after - blocks_.begin()) - 1;
}

std::int64_t TRowidMap::Rowid(int index) const {
  const Block& b = blocks_[BlockOf(index)];
  return b.At(index - b.FirstIndex);
}

int TRowidMap::LowerBound(std::int64_t rowid) const {
  auto b = std::lower_bound(blocks_.begin(), blocks_.end(), rowid,
                            [](const Block& block, std::int64_t r) { return block.Last() < r; });
  if (b == blocks_.end()) return count_;
  int offset = 0;
  if (b->Dense()) {
    // A rowid in the gap before the run maps to its first position. In a run from 10, rowid 12
    // gives offset 2; the search ensured Last() >= rowid, so the offset stays inside the block.
    offset = rowid <= b->First ? 0 : static_cast<int>(rowid - b->First);
  } else {
    offset = static_cast<int>(std::lower_bound(b->Rowids.begin(), b->Rowids.end(), rowid) -
                              b->Rowids.begin());
  }
  return b->FirstIndex + offset;
}

int TRowidMap::IndexOf(std::int64_t rowid) const {
  int index = LowerBound(rowid);
  return index < count_ && Rowid(index) == rowid ? index : -1;
}

void TRowidMap::Append(std::int64_t rowid) {
  assert(count_ == 0 || rowid > LastRowid());
  // A dense block whose run breaks after a good length is left as it is.
  constexpr int kWorthKeepingDense = 64;
  if (!blocks_.empty() && blocks_.back().Size < kBlock) {
    Block& last = blocks_.back();
    if (last.Dense() && rowid == last.Last() + 1) {
      ++last.Size;
      ++count_;
      return;
    }
    // After 1, 2, 3, a 5 turns the short run into the vector 1, 2, 3, 5. After 1 to 64, a 66 opens
    // a new block instead.
    if (!last.Dense() || last.Size < kWorthKeepingDense) {
      last.Spell();
      last.Rowids.push_back(rowid);
      ++last.Size;
      ++count_;
      return;
    }
  }
  blocks_.push_back(Block{count_, 1, rowid, {}});
  ++count_;
}

void TRowidMap::Insert(int index, std::int64_t rowid) {
  assert(index >= 0 && index <= count_);
  if (index == count_ && (count_ == 0 || rowid > LastRowid())) return Append(rowid);
  std::size_t at = index == count_ ? blocks_.size() - 1 : BlockOf(index);
  Block& b = blocks_[at];
  b.Spell();
  b.Rowids.insert(b.Rowids.begin() + (index - b.FirstIndex), rowid);
  ++b.Size;
  ++count_;
  // At 8193 rowids the lower block keeps 4096 and the upper one takes 4097.
  if (b.Size > 2 * kBlock) {  // split in two halves
    Block upper{b.FirstIndex + kBlock, b.Size - kBlock, 0, {}};
    upper.Rowids.assign(b.Rowids.begin() + kBlock, b.Rowids.end());
    b.Rowids.resize(kBlock);
    b.Size = kBlock;
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(upper));
  }
  Renumber(at + 1);
}

void TRowidMap::Erase(int index) {
  std::size_t at = BlockOf(index);
  Block& b = blocks_[at];
  int offset = index - b.FirstIndex;
  // Taking an end off a run leaves a run: First moves up, or Size alone shrinks. A rowid from the
  // middle breaks it, so the block is spelled out first.
  if (b.Dense() && offset == 0) {
    ++b.First;
  } else if (!(b.Dense() && offset == b.Size - 1)) {
    b.Spell();
    b.Rowids.erase(b.Rowids.begin() + offset);
  }
  --b.Size;
  --count_;
  if (b.Size == 0) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(at));
  Renumber(at);
}

void TRowidMap::Renumber(std::size_t from) {
  for (std::size_t i = std::max<std::size_t>(from, 1); i < blocks_.size(); ++i)
    blocks_[i].FirstIndex = blocks_[i - 1].FirstIndex + blocks_[i - 1].Size;
  if (!blocks_.empty()) blocks_.front().FirstIndex = 0;
}

}  // namespace vcl
