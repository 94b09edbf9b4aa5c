// Points, sizes and rectangles with the platform's helpers. A rectangle's
// right and bottom edges are exclusive: Rect(0, 0, 2, 2) covers four pixels.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace vcl {

// Pixels of a width x height raster, and the offset of pixel (x, y) in such
// a raster stored row by row. Every argument is non-negative.
constexpr std::size_t PixelCount(int width, int height) {
  assert(width >= 0 && height >= 0);
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}
constexpr std::size_t PixelOffset(int x, int y, int width) {
  assert(x >= 0 && x <= width);
  return PixelCount(width, y) + static_cast<std::size_t>(x);
}

struct TPoint {
  int X = 0;
  int Y = 0;
  constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  constexpr int Width() const { return cx; }
  constexpr int Height() const { return cy; }
  constexpr bool operator==(const TSize&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  constexpr TSize Size() const { return {Width(), Height()}; }
  // No pixel inside: zero or negative width or height.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  constexpr bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(int x, int y) {
  return {x, y};
}
constexpr TRect Rect(int left, int top, int right, int bottom) {
  return {left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

constexpr bool IsRectEmpty(const TRect& r) {
  return r.IsEmpty();
}
constexpr bool EqualRect(const TRect& a, const TRect& b) {
  return a == b;
}
constexpr bool PtInRect(const TRect& r, TPoint p) {
  return r.Contains(p);
}

// Moves r by (dx, dy).
constexpr bool OffsetRect(TRect& r, int dx, int dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
  return true;
}

// Grows r by dx on the left and right and dy on the top and bottom; negative
// values shrink it.
constexpr bool InflateRect(TRect& r, int dx, int dy) {
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
  return true;
}

// dst := the overlap of a and b; when they do not overlap dst becomes
// (0, 0, 0, 0) and the result is false.
constexpr bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.IsEmpty()) {
    dst = TRect{};
    return false;
  }
  dst = r;
  return true;
}

// dst := the smallest rectangle holding a and b (an empty one adds nothing).
constexpr bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
  if (a.IsEmpty()) {
    dst = b.IsEmpty() ? TRect{} : b;
  } else if (b.IsEmpty()) {
    dst = a;
  } else {
    dst = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
  }
  return !dst.IsEmpty();
}

}  // namespace vcl
