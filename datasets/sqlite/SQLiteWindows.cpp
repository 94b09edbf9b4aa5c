/*
 * Holds the loaded windows in one list ordered by use, newest at the front and next to go at the
 * back. When Find returns null, Make sets up an empty window at the front; once its rows are
 * loaded, Filled has to follow. Until then the window counts as 0 in held_.
 */
#include "datasets/sqlite/SQLiteWindows.h"

#include <algorithm>

namespace vcl::sqlite {

// ---- TWindowCache ----

namespace {
constexpr int kAlwaysKept = 2;
}  // namespace

void TWindowCache::Reset(int windowRows, std::size_t budgetBytes) {
  windowRows_ = std::max(windowRows, 1);
  budget_ = budgetBytes;
  Clear();
}

TWindowCache::Window* TWindowCache::Find(int number) {
  for (auto w = windows_.begin(); w != windows_.end(); ++w)
    if (w->Number == number) {
      if (w != windows_.begin()) windows_.splice(windows_.begin(), windows_, w);
      return &windows_.front();
    }
  return nullptr;
}

TWindowCache::Window& TWindowCache::Make(int number, std::size_t width) {
  // A window like the newest would not fit: the oldest is reused instead.
  const std::size_t expected = windows_.empty() ? 0 : windows_.front().Bytes;
  if (Count() >= kAlwaysKept && held_ + expected > budget_) {
    windows_.splice(windows_.begin(), windows_, std::prev(windows_.end()));
    // The old size leaves the total here and Bytes is zeroed below, so Filled, which first
    // subtracts Bytes, does not take it off twice.
    held_ -= windows_.front().Bytes;
  } else {
    windows_.emplace_front();
  }
  Window& w = windows_.front();
  w.Number = number;
  // With 512 rows a window, number 3 starts at position 1536.
  w.First = number * windowRows_;
  w.Rows.Clear(width);
  w.Rows.Reserve(static_cast<std::size_t>(windowRows_));
  w.Gone.clear();
  w.Bytes = 0;
  return w;
}

void TWindowCache::Filled(Window& window) {
  held_ -= window.Bytes;
  window.Bytes = window.Rows.HeldBytes() + window.Gone.capacity() / 8 + sizeof(Window);
  held_ += window.Bytes;
  while (Count() > kAlwaysKept && held_ > budget_) {
    held_ -= windows_.back().Bytes;
    windows_.pop_back();
  }
}

}  // namespace vcl::sqlite
