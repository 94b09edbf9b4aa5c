// A line of any bytes laid out in either direction and drawn: clusters
// cover the text in order, caret stops lie on the line, hit tests and
// visual steps land on cluster boundaries, and drawing stays in the bitmap.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vcl/graphics/Graphics.h"
#include "vcl/graphics/LineLayout.h"

namespace {

// Aborting turns a broken rule into a crash the fuzzer records; the message says which rule it
// was.
void Fail(const char* what) {
  std::fprintf(stderr, "line layout: %s\n", what);
  std::abort();
}

// The end of the text counts as a boundary although no cluster starts there, so offset 0 of an
// empty text passes too.
bool IsBoundary(const vcl::TLineLayout& layout, std::size_t offset) {
  if (offset == layout.Text().size()) return true;
  for (const auto& cluster : layout.Clusters())
    if (cluster.Start == offset) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 512) return 0;
  const bool rightToLeft = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  vcl::TFont font;
  // The high four bits of byte 0 pick a height from -8 to -23, while bit 0 picks the direction:
  // 0x31 gives -11, right to left.
  font.SetHeight(-(8 + (data[0] >> 4)));
  const vcl::TLineLayout layout(font, text, rightToLeft);

  std::size_t expected = 0;
  // Each cluster has to start where the last one ended, so clusters 0-1 and 1-3 pass for three
  // bytes, while 0-1 and 2-3 leave a gap.
  for (const auto& cluster : layout.Clusters()) {
    if (cluster.Start != expected || cluster.End <= cluster.Start) Fail("clusters leave a gap");
    if (cluster.Left > cluster.Right) Fail("a cluster ends before it starts");
    expected = cluster.End;
  }
  if (expected != text.size()) Fail("clusters do not cover the text");
  if (layout.Width() < 0) Fail("negative width");
  for (std::size_t offset = 0; offset <= text.size(); ++offset) {
    if (!IsBoundary(layout, offset)) continue;
    int x = layout.CaretX(offset);
    // The caret may leave the line by one width plus 64: at width 100, from -164 to 264.
    if (x < -layout.Width() - 64 || x > 2 * layout.Width() + 64) Fail("caret far off the line");
    for (bool right : {false, true})
      if (!IsBoundary(layout, layout.MoveVisually(offset, right))) Fail("a step inside a cluster");
    if (!IsBoundary(layout, layout.OffsetAt(x))) Fail("a hit inside a cluster");
  }
  for (const auto& [left, right] : layout.Spans(0, text.size()))
    if (left > right) Fail("an inverted span");

  // The small bitmap and the start at -8 make the text cross the edges, so clipping is exercised
  // as well.
  vcl::TBitmap bitmap(64, 24);
  bitmap.Canvas()->Font()->Assign(font);
  bitmap.Canvas()->SetTextFlags(rightToLeft ? vcl::ETO_RTLREADING : 0);
  bitmap.Canvas()->TextOut(-8, 2, text);
  vcl::TRect r = vcl::Rect(0, 0, 64, 24);
  bitmap.Canvas()->TextRect(r, text, {vcl::tfWordBreak, vcl::tfRtlReading, vcl::tfCenter});
  return 0;
}
