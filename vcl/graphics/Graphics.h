// Colours, fonts, brushes, pens, the canvas and the RGBA bitmap.
//
// Pixels are 32-bit RGBA values laid out as 0xAABBGGRR, so a pixel's low 24
// bits are the TColor of its RGB value. Drawing on a canvas writes opaque
// pixels; text is blended into the pixels under it by glyph coverage.
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vcl/classes/Classes.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/graphics/Types.h"
#include "vcl/sysutils/Exceptions.h"

namespace vcl {

// A picture file that cannot be read (bad or unsupported format).
VCL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

// ---- Colours ----
// TColor (vcl/classes/TypInfo.h) is 0x00BBGGRR, or a system colour when the
// top bit is set: 0x80000000 + the index below.

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

// The RGB value of a colour. System colours come from this fixed palette
// (RGB written as 0xRRGGBB; the result is the TColor 0x00BBGGRR):
//   clScrollBar C8C8C8, clBackground 000000, clActiveCaption 99B4D1,
//   clInactiveCaption BFCDDB, clMenu F0F0F0, clWindow FFFFFF,
//   clWindowFrame 646464, clMenuText 000000, clWindowText 000000,
//   clCaptionText 000000, clActiveBorder B4B4B4, clInactiveBorder F4F7FC,
//   clAppWorkSpace ABABAB, clHighlight 0078D7, clHighlightText FFFFFF,
//   clBtnFace F0F0F0, clBtnShadow A0A0A0, clGrayText 6D6D6D,
//   clBtnText 000000, clInactiveCaptionText 000000, clBtnHighlight FFFFFF,
//   cl3DDkShadow 696969, cl3DLight E3E3E3, clInfoText 000000,
//   clInfoBk FFFFE1, clHotLight 0066CC, clGradientActiveCaption B9D1EA,
//   clGradientInactiveCaption D7E4F2, clMenuHighlight 3399FF,
//   clMenuBar F0F0F0; an index without a colour gives black.
// Other colours keep their low 24 bits (clNone gives white, clDefault black).
TColor ColorToRGB(TColor color);

// The colour's identifier ("clWindow", "clRed") or else "$00BBGGRR".
std::string ColorToString(TColor color);
// Reads an identifier (any case), "$hex", "0xhex" or a decimal number
// (a negative one is the 32-bit two's complement, as form files hold system
// colours); raises EConvertError otherwise.
TColor StringToColor(const std::string& text);
// The identifier tables themselves are ColorToIdent/IdentToColor in
// vcl/classes/TypInfo.h.

// RGBA pixels: 0xAABBGGRR.
using TPixel = std::uint32_t;
constexpr TPixel ColorToPixel(TColor rgb, std::uint8_t alpha = 255) {
  return (rgb & 0xFFFFFF) | (TPixel{alpha} << 24);
}
constexpr TColor PixelToColor(TPixel pixel) {
  return pixel & 0xFFFFFF;
}
constexpr std::uint8_t PixelAlpha(TPixel pixel) {
  return static_cast<std::uint8_t>(pixel >> 24);
}

// ---- Fonts ----

enum class TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
constexpr TFontStyle fsBold = TFontStyle::fsBold;
constexpr TFontStyle fsItalic = TFontStyle::fsItalic;
constexpr TFontStyle fsUnderline = TFontStyle::fsUnderline;
constexpr TFontStyle fsStrikeOut = TFontStyle::fsStrikeOut;
using TFontStyles = Set<TFontStyle>;
VCL_ENUM_NAMES(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
VCL_SET_NAME(TFontStyles, TFontStyle)

enum class TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
constexpr TFontPitch fpDefault = TFontPitch::fpDefault;
constexpr TFontPitch fpVariable = TFontPitch::fpVariable;
constexpr TFontPitch fpFixed = TFontPitch::fpFixed;
VCL_ENUM_NAMES(TFontPitch, "fpDefault", "fpVariable", "fpFixed")

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

// A font description. Height < 0 is the character height in pixels (the em
// size), Height > 0 the cell height (ascent + descent); Size is in points at
// PixelsPerInch (96): Size = -Height * 72 / PixelsPerInch, rounded.
// Faces: "DejaVu Sans" (the default), "DejaVu Sans Mono", "DejaVu Serif";
// any other name uses DejaVu Sans, or DejaVu Sans Mono when Pitch is fpFixed.
// OnChange fires after every change of a value.
class TFont : public TPersistent {
  VCL_CLASS(TFont, TPersistent)

 public:
  TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  // Charset, Color, Height, Name, Pitch, Size (not stored), Style.
  static void DescribeProperties(TPropertyTable& t);

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int size);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch);

  // Copies every value from another TFont (OnChange once, when any differs).
  void Assign(const TPersistent& source) override;
  // Same description (OnChange aside).
  bool SameAs(const TFont& other) const;

  TNotifyEvent OnChange;

 protected:
  virtual void Changed();

 private:
  std::string name_ = "DejaVu Sans";
  int height_ = -11;  // 8 points at 96 pixels per inch
  TFontStyles style_;
  TColor color_ = clWindowText;
  TFontPitch pitch_ = fpDefault;
  TFontCharset charset_ = DEFAULT_CHARSET;
  int pixelsPerInch_ = 96;
};

// Where the font files are looked up; /usr/share/fonts/truetype/dejavu unless
// changed. A missing file raises EOutOfResources when text is measured or drawn.
std::string FontDirectory();
void SetFontDirectory(const std::string& directory);

// ---- Brushes and pens ----

enum class TBrushStyle : std::uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
constexpr TBrushStyle bsSolid = TBrushStyle::bsSolid;
constexpr TBrushStyle bsClear = TBrushStyle::bsClear;
constexpr TBrushStyle bsHorizontal = TBrushStyle::bsHorizontal;
constexpr TBrushStyle bsVertical = TBrushStyle::bsVertical;
constexpr TBrushStyle bsFDiagonal = TBrushStyle::bsFDiagonal;
constexpr TBrushStyle bsBDiagonal = TBrushStyle::bsBDiagonal;
constexpr TBrushStyle bsCross = TBrushStyle::bsCross;
constexpr TBrushStyle bsDiagCross = TBrushStyle::bsDiagCross;
VCL_ENUM_NAMES(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
               "bsBDiagonal", "bsCross", "bsDiagCross")

// How areas are filled. bsClear fills nothing; the hatch styles draw lines in
// Color every 8 pixels and leave the pixels between them alone.
class TBrush : public TPersistent {
  VCL_CLASS(TBrush, TPersistent)

 public:
  TBrush() = default;
  TBrush(const TBrush&) = delete;
  TBrush& operator=(const TBrush&) = delete;
  static void DescribeProperties(TPropertyTable& t);  // Color, Style

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  void Assign(const TPersistent& source) override;

  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

enum class TPenStyle : std::uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
constexpr TPenStyle psSolid = TPenStyle::psSolid;
constexpr TPenStyle psDash = TPenStyle::psDash;
constexpr TPenStyle psDot = TPenStyle::psDot;
constexpr TPenStyle psDashDot = TPenStyle::psDashDot;
constexpr TPenStyle psDashDotDot = TPenStyle::psDashDotDot;
constexpr TPenStyle psClear = TPenStyle::psClear;
constexpr TPenStyle psInsideFrame = TPenStyle::psInsideFrame;
VCL_ENUM_NAMES(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
               "psInsideFrame")

// How lines are drawn: Width pixels wide (at least 1), dashed by Style.
class TPen : public TPersistent {
  VCL_CLASS(TPen, TPersistent)

 public:
  TPen() = default;
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;
  static void DescribeProperties(TPropertyTable& t);  // Color, Style, Width

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);  // values below 1 become 1
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  void Assign(const TPersistent& source) override;

  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
};

// ---- Canvas ----

// Any raster of RGBA pixels; Stride is in pixels.
struct TPixelView {
  TPixel* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
};

enum class TTextFormats : std::uint8_t {
  tfBottom,
  tfCalcRect,
  tfCenter,
  tfEndEllipsis,
  tfLeft,
  tfNoClip,
  tfNoPrefix,
  tfRight,
  tfSingleLine,
  tfTop,
  tfVerticalCenter,
  tfWordBreak,
  tfRtlReading
};
using TTextFormat = Set<TTextFormats>;
constexpr TTextFormats tfBottom = TTextFormats::tfBottom;
constexpr TTextFormats tfCalcRect = TTextFormats::tfCalcRect;
constexpr TTextFormats tfCenter = TTextFormats::tfCenter;
constexpr TTextFormats tfEndEllipsis = TTextFormats::tfEndEllipsis;
constexpr TTextFormats tfLeft = TTextFormats::tfLeft;
constexpr TTextFormats tfNoClip = TTextFormats::tfNoClip;
constexpr TTextFormats tfNoPrefix = TTextFormats::tfNoPrefix;
constexpr TTextFormats tfRight = TTextFormats::tfRight;
constexpr TTextFormats tfSingleLine = TTextFormats::tfSingleLine;
constexpr TTextFormats tfTop = TTextFormats::tfTop;
constexpr TTextFormats tfVerticalCenter = TTextFormats::tfVerticalCenter;
constexpr TTextFormats tfWordBreak = TTextFormats::tfWordBreak;
constexpr TTextFormats tfRtlReading = TTextFormats::tfRtlReading;

// TCanvas::TextFlags: text read right to left (the paragraph's base direction).
constexpr int ETO_RTLREADING = 0x80;

class TBitmap;
class TLineLayout;

// Draws on a bitmap or any pixel view. The canvas may stand on a part of its
// target (the area): canvas point (0, 0) is the area's top-left corner and
// nothing is drawn outside the area, nor outside the clip rectangle, which is
// in canvas coordinates. Colours are resolved through ColorToRGB when drawn.
// Without a target, drawing does nothing and reading pixels gives clNone;
// text can still be measured.
class TCanvas : public TPersistent {
  VCL_CLASS(TCanvas, TPersistent)

 public:
  TCanvas();
  explicit TCanvas(TBitmap& bitmap);
  TCanvas(TBitmap& bitmap, const TRect& area);
  TCanvas(const TPixelView& view, const TRect& area);
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // ---- Target, origin and clipping ----
  void SetTarget(TBitmap* bitmap);  // the whole bitmap (null: none)
  void SetTarget(TBitmap* bitmap, const TRect& area);
  void SetTarget(const TPixelView& view, const TRect& area);
  bool HasTarget() const;
  TBitmap* Bitmap() const { return bitmap_; }
  // The area in target coordinates.
  const TRect& Area() const { return area_; }
  // The rectangle drawing is limited to, in canvas coordinates: the clip
  // rectangle within the area and the target.
  TRect ClipRect() const;
  // Limits drawing to r (canvas coordinates) within the area.
  void SetClipRect(const TRect& r);
  void ResetClipRect();

  // ---- Tools ----
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont* font);  // assigns
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(const TBrush* brush);
  TPen* Pen() const { return pen_.get(); }
  void SetPen(const TPen* pen);
  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint p) { penPos_ = p; }

  // ---- Pixels and shapes (right and bottom edges exclusive) ----
  TColor Pixels(int x, int y) const;  // RGB; clNone outside the clip rectangle
  void SetPixels(int x, int y, TColor color);
  // Fills r with the brush.
  void FillRect(const TRect& r);
  // A one-pixel ring just inside r in the brush colour (solid whatever the
  // style; nothing with bsClear).
  void FrameRect(const TRect& r);
  // Outline in the pen, inside filled with the brush.
  void Rectangle(const TRect& r);
  void Rectangle(int left, int top, int right, int bottom) {
    Rectangle(Rect(left, top, right, bottom));
  }
  // The focus rectangle: a dotted one-pixel ring just inside r that inverts
  // the pixels it covers, so drawing it twice removes it.
  void DrawFocusRect(const TRect& r);
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  // A line in the pen from PenPos to (x, y), the end point left out; PenPos
  // becomes (x, y).
  void LineTo(int x, int y);
  // Lines through the points (each end point included but the last).
  void Polyline(std::span<const TPoint> points);
  void Polyline(std::initializer_list<TPoint> points) {
    Polyline(std::span(points.begin(), points.size()));
  }
  // A closed shape filled with the brush (pixel centres inside or on an
  // edge, even-odd rule) and outlined with the pen.
  void Polygon(std::span<const TPoint> points);
  void Polygon(std::initializer_list<TPoint> points) {
    Polygon(std::span(points.begin(), points.size()));
  }

  // ---- Text (UTF-8) ----
  // Text of every script is drawn: each character from the font's face, or
  // from the first fallback face that has it; shaped per run of one script
  // and face; ordered by the bidirectional algorithm, left to right unless
  // TextFlags holds ETO_RTLREADING (tfRtlReading for TextRect).
  int TextFlags() const { return textFlags_; }
  void SetTextFlags(int flags) { textFlags_ = flags; }
  // Draws text with its cell's top-left corner at (x, y). Unless the brush
  // is bsClear the cell (TextExtent) is filled with the brush first. Glyphs
  // are anti-aliased in the font colour; underline and strike-out follow the
  // font style. PenPos moves to the end of the text.
  void TextOut(int x, int y, const std::string& text);
  // Fills r with the brush (unless bsClear) and draws text at (x, y),
  // clipped to r.
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  // Draws text in r by format: horizontal tfLeft (default), tfCenter,
  // tfRight; vertical tfTop (default), tfVerticalCenter, tfBottom (placing
  // the block of all lines); tfSingleLine (line breaks shown as spaces) or
  // several lines, broken at line breaks and, with tfWordBreak, between
  // words to fit the width;
  // tfEndEllipsis shortens a line that does not fit with "..."; "&x" draws x
  // underlined and "&&" a single "&" unless tfNoPrefix; the text is clipped
  // to r unless tfNoClip. With tfCalcRect nothing is drawn and r's right and
  // bottom become the extent the text needs. The background is left alone.
  void TextRect(TRect& r, const std::string& text, TTextFormat format);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;
  TSize TextExtent(const std::string& text) const;
  // The layout TextOut draws text by: its width, caret stops and the
  // spans a range of it covers (vcl/graphics/LineLayout.h).
  std::shared_ptr<const TLineLayout> LineLayout(const std::string& text) const;

  // ---- Pictures ----
  // Draws a bitmap with its top-left corner at (x, y): pixels are blended by
  // their alpha, and when the bitmap is Transparent its TransparentColor
  // pixels are skipped.
  void Draw(int x, int y, const TBitmap& bitmap);
  // Draws the bitmap scaled to r (nearest pixel), as Draw does.
  void StretchDraw(const TRect& r, const TBitmap& bitmap);
  // Copies source's sourceRect onto dest (scaled to dest's size when they differ).
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

  // Fires after every drawing operation.
  TNotifyEvent OnChange;

 private:
  friend class TCanvasPainter;
  TPixelView Surface() const;
  void Changed();

  TBitmap* bitmap_ = nullptr;
  TPixelView view_;
  TRect area_;
  TRect clip_;  // canvas coordinates
  bool clipSet_ = false;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TPen> pen_;
  TPoint penPos_;
  int textFlags_ = 0;
};

// ---- Bitmaps ----

enum class TPixelFormat : std::uint8_t {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit,
  pfCustom
};
constexpr TPixelFormat pfDevice = TPixelFormat::pfDevice;
constexpr TPixelFormat pf1bit = TPixelFormat::pf1bit;
constexpr TPixelFormat pf4bit = TPixelFormat::pf4bit;
constexpr TPixelFormat pf8bit = TPixelFormat::pf8bit;
constexpr TPixelFormat pf24bit = TPixelFormat::pf24bit;
constexpr TPixelFormat pf32bit = TPixelFormat::pf32bit;
VCL_ENUM_NAMES(TPixelFormat, "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit",
               "pf24bit", "pf32bit", "pfCustom")

enum class TTransparentMode : std::uint8_t { tmAuto, tmFixed };
constexpr TTransparentMode tmAuto = TTransparentMode::tmAuto;
constexpr TTransparentMode tmFixed = TTransparentMode::tmFixed;
VCL_ENUM_NAMES(TTransparentMode, "tmAuto", "tmFixed")

// An RGBA raster. New pixels are opaque white; resizing keeps the pixels of
// the overlap. PixelFormat is what SaveToFile writes (pf1bit, pf4bit, pf8bit
// with a palette of the picture's colours, nearest colours when there are
// too many; pf24bit, the default; pf32bit with alpha) and is set by loading.
class TBitmap : public TPersistent {
  VCL_CLASS(TBitmap, TPersistent)

 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  // Raises EInvalidGraphic for a negative size, a side above 32767 or more
  // than 16777216 pixels.
  void SetSize(int width, int height);
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // A canvas on the whole bitmap, made on first use.
  TCanvas* Canvas();

  // Pixel access; coordinates must be inside (checked in ScanLine only by
  // debug builds).
  TPixel* ScanLine(int y) {
    assert(y >= 0 && (y < height_ || (y == 0 && Empty())));
    return pixels_.data() + PixelOffset(0, y, width_);
  }
  const TPixel* ScanLine(int y) const {
    assert(y >= 0 && (y < height_ || (y == 0 && Empty())));
    return pixels_.data() + PixelOffset(0, y, width_);
  }
  // RGB of a pixel; clNone outside the bitmap.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color, std::uint8_t alpha = 255);
  TPixel RawPixel(int x, int y) const { return ScanLine(y)[x]; }
  TPixelView View() { return {pixels_.data(), width_, height_, width_}; }
  // Every pixel set to color.
  void Fill(TColor color, std::uint8_t alpha = 255);
  // Same size and pixels.
  bool SamePixels(const TBitmap& other) const;

  TPixelFormat PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(TPixelFormat format) { pixelFormat_ = format; }

  // Transparent drawing (glyphs): with tmAuto the transparent colour is the
  // bottom-left pixel's; setting TransparentColor switches to tmFixed.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);

  // BMP files: 1, 4 and 8 bits with a palette (uncompressed or RLE),
  // 16, 24 and 32 bits; bottom-up or top-down. Loading raises
  // EInvalidGraphic for data that is not a readable picture and EFOpenError
  // for a file that cannot be read; saving raises EFCreateError. A failed
  // load leaves the bitmap as it was.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  void LoadFromBMP(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> SaveToBMP() const;
  // PNG files (any PNG is read; written as 8-bit RGBA).
  void LoadFromPNG(const std::string& path);
  void SaveToPNG(const std::string& path) const;
  void LoadFromPNGData(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> SaveToPNGData() const;

  // Copies another bitmap's pixels and settings.
  void Assign(const TPersistent& source) override;

  // Fires after the size, the pixels (through Canvas or loading) or the
  // transparency change.
  TNotifyEvent OnChange;
  void Changed();

 private:
  void Replace(int width, int height, std::vector<TPixel> pixels);

  int width_ = 0;
  int height_ = 0;
  std::vector<TPixel> pixels_;
  TPixelFormat pixelFormat_ = pf24bit;
  bool transparent_ = false;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl
