/*
 * Draws shapes, text and pictures in software into a 32-bit pixel surface, which is either a
 * bitmap's buffer or a raw view. A drawing method builds a TCanvasPainter for the one call; it
 * moves canvas coordinates by the origin of the target area and pairs the surface with the clip
 * rectangle as a TDevice. The helpers then write pixels only inside that clip. Drawing ends in
 * Changed, which notifies the bitmap and then the canvas's own handler. The pen position is kept
 * in canvas coordinates and carries over between LineTo, Polyline and TextOut.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vcl/graphics/Graphics.h"
#include "vcl/graphics/LineLayout.h"
#include "vcl/graphics/detail/FontEngine.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

VCL_REGISTER(TCanvas);

namespace {

// ---- Pixel operations on a view, within a device clip rectangle ----

struct TDevice {
  // Points straight into the target's buffer, so a device must not be kept past a resize of the
  // bitmap; the canvas builds a new one for each operation.
  TPixelView View;
  TRect Clip;  // target coordinates, inside the view
  bool IsEmpty() const { return Clip.IsEmpty(); }
  // Does no bounds check. Callers clip first, and use x = 0 or the right edge only to form row
  // pointers and end pointers.
  TPixel* At(int x, int y) const {
    return View.Pixels + static_cast<std::ptrdiff_t>(y) * View.Stride + x;
  }
  bool Inside(int x, int y) const { return Clip.Contains({x, y}); }
};

// The right and bottom edges are left out. The rectangle is a copy, so clipping it here does not
// affect the caller.
void FillSolid(const TDevice& dev, TRect r, TPixel pixel) {
  if (!IntersectRect(r, r, dev.Clip)) return;
  for (int y = r.Top; y < r.Bottom; ++y) std::fill(dev.At(r.Left, y), dev.At(r.Right, y), pixel);
}

// Hatch lines repeat every 8 pixels, counted from the surface's origin and not from the shape, so
// hatched areas filled side by side join without a seam. For bsFDiagonal, (3, 3) and (11, 3) are
// covered because x - y is 0 and 8.
bool HatchCovers(TBrushStyle style, int x, int y) {
  switch (style) {
    case bsHorizontal:
      return y % 8 == 0;
    case bsVertical:
      return x % 8 == 0;
    case bsFDiagonal:
      return (x - y) % 8 == 0;
    case bsBDiagonal:
      return (x + y) % 8 == 0;
    case bsCross:
      return x % 8 == 0 || y % 8 == 0;
    case bsDiagCross:
      return (x - y) % 8 == 0 || (x + y) % 8 == 0;
    default:
      return true;
  }
}

void FillWithBrush(const TDevice& dev, TRect r, const TBrush& brush) {
  if (brush.Style() == bsClear) return;
  TPixel pixel = ColorToPixel(ColorToRGB(brush.Color()));
  if (brush.Style() == bsSolid) {
    FillSolid(dev, r, pixel);
    return;
  }
  if (!IntersectRect(r, r, dev.Clip)) return;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (HatchCovers(brush.Style(), x & 0x7FFFFFFF, y & 0x7FFFFFFF)) *dev.At(x, y) = pixel;
}

// Draws an outline one pixel thick inside r. The side strips leave out the top and bottom rows,
// which are already drawn: in a rectangle 3 pixels high each side strip is a single pixel.
void Frame(const TDevice& dev, const TRect& r, TPixel pixel) {
  if (r.IsEmpty()) return;
  FillSolid(dev, Rect(r.Left, r.Top, r.Right, r.Top + 1), pixel);
  FillSolid(dev, Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), pixel);
  FillSolid(dev, Rect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1), pixel);
  FillSolid(dev, Rect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1), pixel);
}

// Mixes src over dst by a coverage of 0 to 255. For partial coverage the alpha of src plays no
// part, and the alpha of dst only rises: from 0 with coverage 128 it becomes (255 * 128 + 127) /
// 255 = 128.
TPixel Blend(TPixel dst, TPixel src, unsigned coverage) {
  if (coverage >= 255) return src;
  if (coverage == 0) return dst;
  TPixel out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>((dst >> shift) & 0xFF);
    int s = static_cast<int>((src >> shift) & 0xFF);
    int c = d + ((s - d) * static_cast<int>(coverage) + 127) / 255;
    out |= static_cast<TPixel>(c) << shift;
  }
  unsigned alpha = PixelAlpha(dst);
  alpha += ((255 - alpha) * coverage + 127) / 255;
  return out | (static_cast<TPixel>(alpha) << 24);
}

// Dash patterns as on/off run lengths.
std::span<const int> DashPattern(TPenStyle style) {
  // Each table needs an even number of entries: Plot draws on even indices, so wrapping from the
  // last gap to index 0 must start a dash again.
  static const int dash[] = {6, 2};
  static const int dot[] = {1, 1};
  static const int dashDot[] = {6, 2, 1, 2};
  static const int dashDotDot[] = {6, 2, 1, 2, 1, 2};
  switch (style) {
    case psDash:
      return dash;
    case psDot:
      return dot;
    case psDashDot:
      return dashDot;
    case psDashDotDot:
      return dashDotDot;
    // An empty pattern means an unbroken line. psClear also ends up here and is held back by
    // visible_ instead.
    default:
      return {};
  }
}

// Draws lines with one pen and keeps the dash position between calls to Line, so a dash pattern
// runs on round the corners when the same stroke draws all sides. It holds a reference to the
// device, which must outlive it.
class TPenStroke {
 public:
  TPenStroke(const TDevice& dev, const TPen& pen)
      : dev_(dev),
        pixel_(ColorToPixel(ColorToRGB(pen.Color()))),
        width_(pen.Width()),
        pattern_(DashPattern(pen.Style())),
        visible_(pen.Style() != psClear) {}

  // Bresenham from a to b, b left out.
  void Line(TPoint a, TPoint b) {
    if (!visible_) return;
    if (!ClipToReach(a, b)) return;
    long long dx = std::llabs(static_cast<long long>(b.X) - a.X);
    long long dy = -std::llabs(static_cast<long long>(b.Y) - a.Y);
    int sx = a.X < b.X ? 1 : -1;
    int sy = a.Y < b.Y ? 1 : -1;
    // The error term decides when to step in x, in y or in both. From (0, 0) to (4, 2) dx is 4, dy
    // is -2 and err starts at 2; the plotted pixels are (0, 0), (1, 1), (2, 1) and (3, 2).
    long long err = dx + dy;
    int x = a.X, y = a.Y;
    // Leaving out b keeps a joint from being plotted twice, which would also advance the dash
    // pattern twice. A line with equal end points draws nothing.
    while (x != b.X || y != b.Y) {
      Plot(x, y);
      long long e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  }

 private:
  void Plot(int x, int y) {
    bool on = true;
    if (!pattern_.empty()) {
      // The pattern advances for each plotted step, even one outside the clip or in a gap. With
      // {6, 2} six steps draw, the next two do not, and segment_ returns to 0.
      on = segment_ % 2 == 0;
      if (++step_ >= pattern_[segment_]) step_ = 0, segment_ = (segment_ + 1) % pattern_.size();
    }
    if (!on) return;
    if (width_ == 1) {
      if (dev_.Inside(x, y)) *dev_.At(x, y) = pixel_;
      return;
    }
    // An even width puts the extra pixel to the right and below: width 4 covers one pixel before
    // the point and two after it, width 3 one on either side.
    int before = (width_ - 1) / 2;
    FillSolid(dev_, Rect(x - before, y - before, x - before + width_, y - before + width_), pixel_);
  }
  // Moves end points that lie far outside the clip rectangle onto the edge of
  // a margin around it (Liang-Barsky), so that a line costs no more than its
  // visible part; false when the line misses the clip rectangle.
  bool ClipToReach(TPoint& a, TPoint& b) const {
    TRect reach = dev_.Clip;
    // The margin grows with the pen width because a wide pen whose centre is outside the clip can
    // still touch pixels inside it.
    InflateRect(reach, width_ + 2, width_ + 2);
    if (reach.Contains(a) && reach.Contains(b)) return true;
    double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
    // For the left, right, top and bottom edges in turn, p is the movement towards the outside of
    // that edge and q the distance of a from it. A negative p means the line is coming in through
    // the edge, a positive p that it is going out.
    double p[4] = {-dx, dx, -dy, dy};
    double q[4] = {static_cast<double>(a.X) - reach.Left,
                   static_cast<double>(reach.Right - 1) - a.X, static_cast<double>(a.Y) - reach.Top,
                   static_cast<double>(reach.Bottom - 1) - a.Y};
    double enter = 0, leave = 1;
    for (int i = 0; i < 4; ++i) {
      // The line runs parallel to this edge, so it is either wholly outside it or not limited by
      // it; dividing by p must be avoided.
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      // From x = -1000 to 1000 with reach.Left = -5, p is -2000 and q is -995, so t is 0.4975 and
      // the new start is -1000 + 0.4975 * 2000 = -5.
      double t = q[i] / p[i];
      if (p[i] < 0)
        enter = std::max(enter, t);
      else
        leave = std::min(leave, t);
    }
    if (enter > leave) return false;
    // Both new end points are measured from the original start, which the next step may overwrite.
    TPoint from = a;
    if (enter > 0)
      a = {static_cast<int>(std::lround(from.X + enter * dx)),
           static_cast<int>(std::lround(from.Y + enter * dy))};
    if (leave < 1)
      b = {static_cast<int>(std::lround(from.X + leave * dx)),
           static_cast<int>(std::lround(from.Y + leave * dy))};
    return true;
  }
  const TDevice& dev_;
  TPixel pixel_;
  int width_;
  std::span<const int> pattern_;
  bool visible_;
  std::size_t segment_ = 0;
  int step_ = 0;
};

// Fills the pixels whose centres lie inside the polygon or on its edges
// (even-odd rule).
void FillPolygon(const TDevice& dev, std::span<const TPoint> points, const TBrush& brush) {
  // Fewer than three points enclose no area.
  if (points.size() < 3 || brush.Style() == bsClear) return;
  int top = points[0].Y, bottom = points[0].Y;
  for (TPoint p : points) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  top = std::max(top, dev.Clip.Top);
  bottom = std::min(bottom, dev.Clip.Bottom);
  std::vector<double> crossings;
  for (int y = top; y < bottom; ++y) {
    // Vertices have whole coordinates, so a row centre at .5 never falls on one. Each edge is
    // clearly crossed or not, and a closed outline gives an even number of crossings.
    double centre = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      TPoint a = points[i], b = points[(i + 1) % points.size()];
      // Horizontal edges are skipped here too, which keeps the division below away from zero.
      if ((a.Y <= centre) == (b.Y <= centre)) continue;
      crossings.push_back(a.X + (centre - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Picks the pixels whose centres lie between the two crossings. Crossings at 2.0 and 5.0
      // give from = 2 and to = 5, so pixels 2, 3 and 4; crossings at 2.6 and 2.9 give 3 and 3, an
      // empty run.
      int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
      int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5)) + 1;
      FillWithBrush(dev, Rect(from, y, to, y + 1), brush);
    }
  }
}

// ---- Text ----

struct TTextStyle {
  TPixel Color;
  bool Underline;
  bool StrikeOut;
};

// Draws a laid-out line with its cell's top-left corner at (x, y) and the
// baseline of the font's face; the clusters starting at the byte offsets in
// `underlined` get an underline of their own.
void DrawTextLine(const TDevice& dev, fontengine::TFontFace& face, int x, int y,
                  const TLineLayout& layout, const TTextStyle& style,
                  const std::vector<std::size_t>& underlined = {}) {
  // The baseline comes from the font's own face, although a glyph may come from another one
  // through placed.Face, so the whole line shares one baseline and one underline height.
  int baseline = y + face.Ascent();
  for (const TLineLayout::TPlacedGlyph& placed : layout.Glyphs()) {
    const fontengine::TGlyphImage& glyph = placed.Face->GlyphAt(placed.Index);
    // Glyph offsets count upwards from the baseline while y grows downwards, hence the
    // subtractions.
    int left = x + placed.X + glyph.Left, gTop = baseline - placed.Y - glyph.Top;
    TRect box = Bounds(left, gTop, glyph.Width, glyph.Rows);
    TRect visible;
    if (!IntersectRect(visible, box, dev.Clip)) continue;
    for (int py = visible.Top; py < visible.Bottom; ++py) {
      const std::uint8_t* coverage =
          glyph.Coverage.data() + static_cast<std::ptrdiff_t>(py - gTop) * glyph.Width;
      TPixel* out = dev.At(0, py);
      for (int px = visible.Left; px < visible.Right; ++px)
        if (std::uint8_t c = coverage[px - left]) out[px] = Blend(out[px], style.Color, c);
    }
  }
  int lineTop = baseline + face.UnderlineOffset();
  // A mark is found by the byte at which its cluster starts, whatever the cluster's place on the
  // line. An offset that falls inside a cluster draws no underline.
  for (std::size_t offset : underlined)
    for (const TLineLayout::TCluster& cluster : layout.Clusters())
      if (cluster.Start == offset)
        FillSolid(
            dev, Rect(x + cluster.Left, lineTop, x + cluster.Right, lineTop + face.LineThickness()),
            style.Color);
  int width = layout.Width();
  if (style.Underline)
    FillSolid(dev, Rect(x, lineTop, x + width, lineTop + face.LineThickness()), style.Color);
  if (style.StrikeOut) {
    int strikeTop = baseline - face.StrikeOutOffset();
    FillSolid(dev, Rect(x, strikeTop, x + width, strikeTop + face.LineThickness()), style.Color);
  }
}

// A line of TextRect: its text with "&" prefixes removed and the byte
// offsets of the characters they mark.
struct TTextLine {
  std::string Text;
  std::vector<std::size_t> Underlined;
};

// Removes "&" prefixes and notes which characters they mark. "A&&B &C" becomes "A&B C" with the
// single offset 4, where "C" stands in the stripped text.
TTextLine StripPrefixes(std::string_view text) {
  TTextLine line;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    char32_t ch = Utf8Next(text, pos);
    if (ch == U'&') {
      if (pos >= text.size()) break;  // a lone "&" at the end shows nothing
      start = pos;
      ch = Utf8Next(text, pos);
      // The offset is taken before the character is appended, so it points at that character's
      // first byte.
      if (ch != U'&') line.Underlined.push_back(line.Text.size());
    }
    line.Text.append(text.substr(start, pos - start));
  }
  return line;
}

// Gives at least one line, even for empty text. "a\r\nb" becomes "a" and "b", or the one line "a
// b" when singleLine is set; a final line break adds an empty line.
std::vector<std::string> SplitLines(std::string_view text, bool singleLine) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n' && !singleLine) {
      lines.emplace_back();
      continue;
    }
    lines.back() += c == '\n' ? ' ' : c;
  }
  return lines;
}

// Breaks a line between words so that each part fits width; a word wider
// than width stays whole on its own line.
std::vector<std::string> WrapLine(const TFont& font, bool rtl, const std::string& line, int width,
                                  bool prefixes) {
  std::vector<std::string> out;
  std::string current;
  std::size_t pos = 0;
  // The <= lets an empty line through once, so it yields one empty part and keeps its height on
  // the screen.
  while (pos <= line.size()) {
    std::size_t space = line.find(' ', pos);
    std::string word =
        line.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
    // A part that is still empty takes the next word without a space, so spaces at its start
    // vanish, while double spaces between words on the same part are kept.
    std::string candidate = current.empty() ? word : current + " " + word;
    // Prefixes are left out of the measurement because they are not drawn, but they stay in the
    // returned parts for the caller to strip.
    int candidateWidth =
        TextWidthOf(font, prefixes ? StripPrefixes(candidate).Text : candidate, rtl);
    // The check for an empty current accepts the first word at any width; without it an overlong
    // word would push an empty part ahead of itself.
    if (!current.empty() && candidateWidth > width) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    if (space == std::string::npos) break;
    pos = space + 1;
  }
  out.push_back(current);
  return out;
}

// Shortens text from its end until it fits with "..." added. Text that fits is returned unchanged;
// when nothing fits the result is "..." alone, even if that is wider than width.
std::string WithEllipsis(const TFont& font, bool rtl, std::string text, int width) {
  if (TextWidthOf(font, text, rtl) <= width) return text;
  // Whole code points are removed, since dropping single bytes could cut a UTF-8 sequence in half.
  std::u32string chars = Utf8Decode(text);
  while (!chars.empty() && TextWidthOf(font, Utf8Encode(chars) + "...", rtl) > width)
    chars.pop_back();
  return Utf8Encode(chars) + "...";
}

}  // namespace

// ---- TCanvas ----

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()),
      brush_(std::make_unique<TBrush>()),
      pen_(std::make_unique<TPen>()) {}

TCanvas::TCanvas(TBitmap& bitmap) : TCanvas() {
  SetTarget(&bitmap);
}

TCanvas::TCanvas(TBitmap& bitmap, const TRect& area) : TCanvas() {
  SetTarget(&bitmap, area);
}

TCanvas::TCanvas(const TPixelView& view, const TRect& area) : TCanvas() {
  SetTarget(view, area);
}

TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(TBitmap* bitmap) {
  // The whole bitmap, whatever size it takes later.
  SetTarget(bitmap, Rect(0, 0, 1 << 30, 1 << 30));
}

// The bitmap is not owned and must stay alive while it is the target. The clip rectangle is
// dropped because it was relative to the previous area.
void TCanvas::SetTarget(TBitmap* bitmap, const TRect& area) {
  bitmap_ = bitmap;
  view_ = {};
  area_ = area;
  ResetClipRect();
}

void TCanvas::SetTarget(const TPixelView& view, const TRect& area) {
  bitmap_ = nullptr;
  view_ = view;
  area_ = area;
  ResetClipRect();
}

bool TCanvas::HasTarget() const {
  return bitmap_ != nullptr || view_.Pixels != nullptr;
}

// The view is fetched from the bitmap on each call, since a resize replaces its buffer.
TPixelView TCanvas::Surface() const {
  return bitmap_ ? bitmap_->View() : view_;
}

// Returns the drawable part in canvas coordinates. With area (10, 10, 50, 50) on a 40 x 40 surface
// the device part is (10, 10, 40, 40); a clip of (0, 0, 5, 5) narrows it to (10, 10, 15, 15),
// which is returned as (0, 0, 5, 5).
TRect TCanvas::ClipRect() const {
  TPixelView surface = Surface();
  TRect device;
  IntersectRect(device, area_, Rect(0, 0, surface.Width, surface.Height));
  if (clipSet_) {
    TRect clip = clip_;
    OffsetRect(clip, area_.Left, area_.Top);
    IntersectRect(device, device, clip);
  }
  OffsetRect(device, -area_.Left, -area_.Top);
  return device;
}

void TCanvas::SetClipRect(const TRect& r) {
  clip_ = r;
  // A separate flag is needed because an empty clip rectangle is a valid setting that blocks all
  // drawing, unlike having no clip.
  clipSet_ = true;
}

void TCanvas::ResetClipRect() {
  clip_ = {};
  clipSet_ = false;
}

// The settings go into the canvas's own font, so the caller's pointer is not kept; null changes
// nothing.
void TCanvas::SetFont(const TFont* font) {
  if (font) font_->Assign(*font);
}

void TCanvas::SetBrush(const TBrush* brush) {
  if (brush) brush_->Assign(*brush);
}

void TCanvas::SetPen(const TPen* pen) {
  if (pen) pen_->Assign(*pen);
}

// Runs after drawing even when the clip left no pixel to change.
void TCanvas::Changed() {
  if (bitmap_) bitmap_->Changed();
  if (OnChange) OnChange(this);
}

namespace {
// v + d, kept far inside the int range so that later arithmetic cannot overflow.
int Shift(int v, int d) {
  // With both coordinates limited to 2^29 either way, their difference is at most 2^30 and still
  // fits an int.
  constexpr long long kLimit = 1LL << 29;
  return static_cast<int>(std::clamp(static_cast<long long>(v) + d, -kLimit, kLimit));
}
}  // namespace

// Every drawing operation works in target coordinates on a TDevice.
class TCanvasPainter {
 public:
  explicit TCanvasPainter(const TCanvas& canvas) : canvas_(canvas) {
    // ClipRect answers in canvas coordinates, so the result is moved back by the area's origin to
    // match the surface.
    TRect clip = canvas.ClipRect();
    OffsetRect(clip, canvas.area_.Left, canvas.area_.Top);
    device_ = {canvas.Surface(), clip};
  }
  const TDevice& Device() const { return device_; }
  TRect ToDevice(TRect r) const {
    return {Shift(r.Left, canvas_.area_.Left), Shift(r.Top, canvas_.area_.Top),
            Shift(r.Right, canvas_.area_.Left), Shift(r.Bottom, canvas_.area_.Top)};
  }
  TPoint ToDevice(TPoint p) const {
    return {Shift(p.X, canvas_.area_.Left), Shift(p.Y, canvas_.area_.Top)};
  }
  std::vector<TPoint> ToDevice(std::span<const TPoint> points) const {
    std::vector<TPoint> out;
    out.reserve(points.size());
    for (TPoint p : points) out.push_back(ToDevice(p));
    return out;
  }

 private:
  const TCanvas& canvas_;
  TDevice device_;
};

TColor TCanvas::Pixels(int x, int y) const {
  TCanvasPainter painter(*this);
  TPoint p = painter.ToDevice(Point(x, y));
  if (!HasTarget() || !painter.Device().Inside(p.X, p.Y)) return clNone;
  return PixelToColor(*painter.Device().At(p.X, p.Y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  TCanvasPainter painter(*this);
  TPoint p = painter.ToDevice(Point(x, y));
  // A point outside the clip ends the call without a notification.
  if (!painter.Device().Inside(p.X, p.Y)) return;
  *painter.Device().At(p.X, p.Y) = ColorToPixel(ColorToRGB(color));
  Changed();
}

void TCanvas::FillRect(const TRect& r) {
  TCanvasPainter painter(*this);
  FillWithBrush(painter.Device(), painter.ToDevice(r), *brush_);
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  if (brush_->Style() == bsClear) return;
  TCanvasPainter painter(*this);
  // The frame takes the brush's colour, not the pen's, and is drawn unbroken even for a hatched
  // brush.
  Frame(painter.Device(), painter.ToDevice(r), ColorToPixel(ColorToRGB(brush_->Color())));
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
  if (r.IsEmpty()) return;
  TCanvasPainter painter(*this);
  const TDevice& device = painter.Device();
  TRect ring = painter.ToDevice(r);
  // Every other pixel along the ring, counted from its top-left corner.
  auto invert = [&](int x, int y) {
    // XOR flips the colour bits and leaves alpha alone, so drawing the same rectangle a second
    // time restores the pixels. Counting from the ring's corner makes both passes hit the same
    // ones.
    if ((x - ring.Left + y - ring.Top) % 2 == 0 && device.Inside(x, y))
      *device.At(x, y) ^= 0x00FFFFFF;
  };
  for (int x = ring.Left; x < ring.Right; ++x) {
    invert(x, ring.Top);
    // When the rectangle is one row high, top and bottom are the same row, and a second inversion
    // would undo the first. The check on the right column below does the same for a width of one.
    if (ring.Bottom - 1 > ring.Top) invert(x, ring.Bottom - 1);
  }
  for (int y = ring.Top + 1; y < ring.Bottom - 1; ++y) {
    invert(ring.Left, y);
    if (ring.Right - 1 > ring.Left) invert(ring.Right - 1, y);
  }
  Changed();
}

void TCanvas::Rectangle(const TRect& r) {
  if (r.IsEmpty()) return;
  TCanvasPainter painter(*this);
  TRect outer = painter.ToDevice(r);
  // Without an outline the brush covers the whole rectangle, edge included.
  if (pen_->Style() == psClear) {
    FillWithBrush(painter.Device(), outer, *brush_);
    Changed();
    return;
  }
  // Limits the border to what the rectangle can hold. At 5 pixels wide a pen of 10 is cut to 3,
  // giving rings 5, 3 and 1 wide that meet in the middle.
  int thickness = std::min({pen_->Width(), (outer.Width() + 1) / 2, (outer.Height() + 1) / 2});
  TRect inner = outer;
  InflateRect(inner, -thickness, -thickness);
  // The fill stops at the border's inner edge, so it does not show through the gaps of a dashed
  // pen.
  FillWithBrush(painter.Device(), inner, *brush_);
  if (pen_->Style() == psSolid || pen_->Style() == psInsideFrame) {
    TPixel pixel = ColorToPixel(ColorToRGB(pen_->Color()));
    TRect ring = outer;
    for (int i = 0; i < thickness; ++i, InflateRect(ring, -1, -1))
      Frame(painter.Device(), ring, pixel);
  } else {
    TPenStroke stroke(painter.Device(), *pen_);
    // The rectangle leaves out its right and bottom edges, but a stroke goes through real pixels,
    // so those corners lie one pixel further in.
    TPoint corners[] = {{outer.Left, outer.Top},
                        {outer.Right - 1, outer.Top},
                        {outer.Right - 1, outer.Bottom - 1},
                        {outer.Left, outer.Bottom - 1}};
    // Each side leaves out its last corner, which the next side then starts with.
    for (int i = 0; i < 4; ++i) stroke.Line(corners[i], corners[(i + 1) % 4]);
  }
  Changed();
}

void TCanvas::LineTo(int x, int y) {
  TCanvasPainter painter(*this);
  // The stroke lasts for this call only, so the dash pattern starts afresh with each LineTo;
  // Polyline carries it through all its segments.
  TPenStroke(painter.Device(), *pen_)
      .Line(painter.ToDevice(penPos_), painter.ToDevice(Point(x, y)));
  penPos_ = {x, y};
  Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  TCanvasPainter painter(*this);
  std::vector<TPoint> device = painter.ToDevice(points);
  TPenStroke stroke(painter.Device(), *pen_);
  // The last point gets no pixel of its own, and a single point draws nothing but still moves the
  // pen position.
  for (std::size_t i = 0; i + 1 < device.size(); ++i) stroke.Line(device[i], device[i + 1]);
  penPos_ = points.back();
  Changed();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  TCanvasPainter painter(*this);
  std::vector<TPoint> device = painter.ToDevice(points);
  // The fill comes first so that the outline stays on top of it.
  FillPolygon(painter.Device(), device, *brush_);
  TPenStroke stroke(painter.Device(), *pen_);
  if (device.size() == 1) {
    // A single point would be a line to itself, which draws nothing, so the end is moved one pixel
    // to the right to plot just that point.
    stroke.Line(device[0], {device[0].X + 1, device[0].Y});
  } else {
    for (std::size_t i = 0; i < device.size(); ++i)
      stroke.Line(device[i], device[(i + 1) % device.size()]);
  }
  Changed();
}

// ---- Text ----

int TCanvas::TextWidth(const std::string& text) const {
  return TextWidthOf(*font_, text, (textFlags_ & ETO_RTLREADING) != 0);
}

// The height depends on the font alone, so empty text has the same height as any other.
int TCanvas::TextHeight(const std::string&) const {
  return fontengine::FaceFor(*font_).CellHeight();
}

TSize TCanvas::TextExtent(const std::string& text) const {
  return {TextWidth(text), TextHeight(text)};
}

std::shared_ptr<const TLineLayout> TCanvas::LineLayout(const std::string& text) const {
  return LayoutLine(*font_, text, (textFlags_ & ETO_RTLREADING) != 0);
}

namespace {
TTextStyle StyleOf(const TFont& font) {
  return {ColorToPixel(ColorToRGB(font.Color())), font.Style().Contains(fsUnderline),
          font.Style().Contains(fsStrikeOut)};
}
}  // namespace

void TCanvas::TextOut(int x, int y, const std::string& text) {
  std::shared_ptr<const TLineLayout> layout = LineLayout(text);
  fontengine::TFontFace& face = fontengine::FaceFor(*font_);
  TCanvasPainter painter(*this);
  TPoint origin = painter.ToDevice(Point(x, y));
  int width = layout->Width();
  // Any brush style but bsClear gives a plain background in the brush colour, as wide as the
  // laid-out text and one cell high.
  if (brush_->Style() != bsClear)
    FillSolid(painter.Device(), Bounds(origin.X, origin.Y, width, face.CellHeight()),
              ColorToPixel(ColorToRGB(brush_->Color())));
  DrawTextLine(painter.Device(), face, origin.X, origin.Y, *layout, StyleOf(*font_));
  // The pen moves to the end of the text, so a following LineTo starts there.
  penPos_ = {Shift(x, width), y};
  Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  std::shared_ptr<const TLineLayout> layout = LineLayout(text);
  fontengine::TFontFace& face = fontengine::FaceFor(*font_);
  TCanvasPainter painter(*this);
  // A copy, so that its clip can be narrowed to r without touching the painter's device.
  TDevice device = painter.Device();
  if (!IntersectRect(device.Clip, device.Clip, painter.ToDevice(r))) return;
  // The background covers the whole visible rectangle, not only the area behind the text.
  if (brush_->Style() != bsClear)
    FillSolid(device, device.Clip, ColorToPixel(ColorToRGB(brush_->Color())));
  TPoint origin = painter.ToDevice(Point(x, y));
  DrawTextLine(device, face, origin.X, origin.Y, *layout, StyleOf(*font_));
  Changed();
}

// Splits the text into lines, wraps them, strips prefixes, shortens and measures them, and then
// either reports the size or draws. The brush is not used, so the text goes over whatever is
// there. Reading order comes from format, not from the canvas's text flags.
void TCanvas::TextRect(TRect& r, const std::string& text, TTextFormat format) {
  fontengine::TFontFace& face = fontengine::FaceFor(*font_);
  bool prefixes = !format.Contains(tfNoPrefix);
  bool rtl = format.Contains(tfRtlReading);

  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(text, format.Contains(tfSingleLine))) {
    // tfSingleLine wins over tfWordBreak.
    if (format.Contains(tfWordBreak) && !format.Contains(tfSingleLine)) {
      for (std::string& part : WrapLine(*font_, rtl, line, r.Width(), prefixes))
        lines.push_back(std::move(part));
    } else {
      lines.push_back(line);
    }
  }
  std::vector<TTextLine> shown;
  int widest = 0;
  for (const std::string& line : lines) {
    TTextLine item = prefixes ? StripPrefixes(line) : TTextLine{line, {}};
    if (format.Contains(tfEndEllipsis)) {
      std::string shortened = WithEllipsis(*font_, rtl, item.Text, r.Width());
      // Marks are dropped with the cut text, because their offsets may point at characters that
      // are gone.
      if (shortened != item.Text) item = {shortened, {}};
    }
    widest = std::max(widest, TextWidthOf(*font_, item.Text, rtl));
    shown.push_back(std::move(item));
  }
  int lineHeight = face.CellHeight();
  int blockHeight = lineHeight * static_cast<int>(shown.size());
  // Only this mode changes r. Wrapping and shortening have already used the width passed in, and
  // the result can be wider than that when one word is too long.
  if (format.Contains(tfCalcRect)) {
    r.Right = r.Left + widest;
    r.Bottom = r.Top + blockHeight;
    return;
  }

  TCanvasPainter painter(*this);
  TDevice device = painter.Device();
  TRect box = painter.ToDevice(r);
  // With tfNoClip the text may run outside r but still stays inside the canvas's own clip.
  if (!format.Contains(tfNoClip) && !IntersectRect(device.Clip, device.Clip, box)) return;
  // Text taller than the box sticks out equally at both ends when centred: a box of 20 and a block
  // of 30 start at Top - 5. tfVerticalCenter takes precedence over tfBottom, as tfCenter does over
  // tfRight below.
  int y = box.Top;
  if (format.Contains(tfVerticalCenter))
    y += (box.Height() - blockHeight) / 2;
  else if (format.Contains(tfBottom))
    y = box.Bottom - blockHeight;
  TTextStyle style = StyleOf(*font_);
  for (const TTextLine& line : shown) {
    std::shared_ptr<const TLineLayout> layout = LayoutLine(*font_, line.Text, rtl);
    int width = layout->Width();
    int x = box.Left;
    if (format.Contains(tfCenter))
      x += (box.Width() - width) / 2;
    else if (format.Contains(tfRight))
      x = box.Right - width;
    DrawTextLine(device, face, x, y, *layout, style, line.Underlined);
    y += lineHeight;
  }
  Changed();
}

// ---- Pictures ----

namespace {

// Copies src (w x h pixels) onto dest scaled (nearest pixel), blending by
// alpha and skipping the key colour when one is given.
void Blit(const TDevice& dev, const TRect& dest, const TPixel* src, int srcWidth, int srcHeight,
          int srcStride, bool useKey, TColor key, bool blend) {
  TRect visible;
  // An empty destination must stop here, since its width and height are divisors below.
  if (dest.IsEmpty() || srcWidth <= 0 || srcHeight <= 0 || !IntersectRect(visible, dest, dev.Clip))
    return;
  for (int y = visible.Top; y < visible.Bottom; ++y) {
    // Counting from the destination's own top, not the visible one, keeps a clipped picture in
    // place. Two source rows on four target rows map as 0, 0, 1, 1; the 64-bit product avoids
    // overflow.
    int sy = static_cast<int>(static_cast<long long>(y - dest.Top) * srcHeight / dest.Height());
    const TPixel* row = src + static_cast<std::ptrdiff_t>(sy) * srcStride;
    TPixel* out = dev.At(0, y);
    for (int x = visible.Left; x < visible.Right; ++x) {
      int sx = static_cast<int>(static_cast<long long>(x - dest.Left) * srcWidth / dest.Width());
      TPixel p = row[sx];
      if (useKey && PixelToColor(p) == key) continue;
      // The pixel's alpha serves as the coverage: 0 leaves the target as it is and 255 replaces
      // it.
      out[x] = blend ? Blend(out[x], p | 0xFF000000, PixelAlpha(p)) : p;
    }
  }
}

}  // namespace

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap) {
  // An empty bitmap has no row 0 to take a pointer to.
  if (bitmap.Empty()) return;
  TCanvasPainter painter(*this);
  // Drawing a bitmap onto itself reads from a copy.
  std::vector<TPixel> copy;
  const TPixel* src = bitmap.ScanLine(0);
  // Without the copy, drawing one pixel to the right would read columns just written and smear the
  // first one across the row.
  if (&bitmap == bitmap_) {
    copy.assign(src, src + PixelCount(bitmap.Width(), bitmap.Height()));
    src = copy.data();
  }
  Blit(painter.Device(), painter.ToDevice(r), src, bitmap.Width(), bitmap.Height(), bitmap.Width(),
       bitmap.Transparent(), ColorToRGB(bitmap.TransparentColor()), true);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  TCanvasPainter from(source);
  TRect srcDevice = from.ToDevice(sourceRect);
  // Only the part of the source inside its target can be read.
  TRect readable;
  // With nothing to read, the call ends without a notification.
  if (!IntersectRect(readable, srcDevice, from.Device().Clip)) return;
  // The scale follows the requested rectangle, not the readable part, so a source that is partly
  // out of reach keeps its proportions.
  int w = sourceRect.Width(), h = sourceRect.Height();
  if (w <= 0 || h <= 0) return;
  // Copy out first: source and destination may share pixels.
  std::vector<TPixel> pixels(PixelCount(w, h), 0);
  // Marks the pixels that were really read; the others leave the destination untouched instead of
  // writing zeros over it.
  std::vector<bool> valid(pixels.size(), false);
  for (int y = readable.Top; y < readable.Bottom; ++y)
    for (int x = readable.Left; x < readable.Right; ++x) {
      std::size_t i = PixelOffset(x - srcDevice.Left, y - srcDevice.Top, w);
      pixels[i] = *from.Device().At(x, y);
      valid[i] = true;
    }
  TCanvasPainter to(*this);
  TRect destDevice = to.ToDevice(dest);
  TRect visible;
  if (!dest.IsEmpty() && IntersectRect(visible, destDevice, to.Device().Clip)) {
    for (int y = visible.Top; y < visible.Bottom; ++y) {
      int sy =
          static_cast<int>(static_cast<long long>(y - destDevice.Top) * h / destDevice.Height());
      for (int x = visible.Left; x < visible.Right; ++x) {
        int sx =
            static_cast<int>(static_cast<long long>(x - destDevice.Left) * w / destDevice.Width());
        std::size_t i = PixelOffset(sx, sy, w);
        // Pixels are copied with their alpha as they are, without blending or a transparent
        // colour.
        if (valid[i]) *to.Device().At(x, y) = pixels[i];
      }
    }
  }
  Changed();
}

}  // namespace vcl
