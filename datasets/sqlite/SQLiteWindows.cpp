#include "datasets/sqlite/SQLiteWindows.h"

#include <algorithm>

namespace vcl::sqlite {

// ---- TWindowCache ----

void TWindowCache::Reset(int windowRows, int capacity) {
  windowRows_ = std::max(windowRows, 1);
  capacity_ = std::max(capacity, 1);
  windows_.clear();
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
  if (static_cast<int>(windows_.size()) >= capacity_) {
    windows_.splice(windows_.begin(), windows_, std::prev(windows_.end()));  // reuse the oldest
  } else {
    windows_.emplace_front();
  }
  Window& w = windows_.front();
  w.Number = number;
  w.Rows.Clear(width);
  w.Rows.Reserve(static_cast<std::size_t>(windowRows_));
  w.Gone.clear();
  return w;
}

}  // namespace vcl::sqlite
