/*
 * Resolves and converts colours, and implements the objects that describe fonts, brushes and pens.
 * Their setters store a value and fire OnChange only when it differs from the current one, after
 * the store, so a handler reads the new state. Assign compares all the fields first, then copies
 * them directly and notifies once instead of once per field; a source of another class is left to
 * TPersistent.
 */
#include "vcl/graphics/Graphics.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace vcl {

// ---- Colours ----

namespace {

// System palette by index, as TColor (0x00BBGGRR); see ColorToRGB.
constexpr TColor Bgr(std::uint32_t rgb) {
  // Swaps the red and blue bytes: 0x0078D7 becomes 0xD77800.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
// The position in the table is the system colour's index, so entries must not be moved.
constexpr std::array<TColor, 31> kSystemPalette = {
    Bgr(0xC8C8C8), Bgr(0x000000), Bgr(0x99B4D1), Bgr(0xBFCDDB), Bgr(0xF0F0F0),  // 0-4
    Bgr(0xFFFFFF), Bgr(0x646464), Bgr(0x000000), Bgr(0x000000), Bgr(0x000000),  // 5-9
    Bgr(0xB4B4B4), Bgr(0xF4F7FC), Bgr(0xABABAB), Bgr(0x0078D7), Bgr(0xFFFFFF),  // 10-14
    Bgr(0xF0F0F0), Bgr(0xA0A0A0), Bgr(0x6D6D6D), Bgr(0x000000), Bgr(0x000000),  // 15-19
    Bgr(0xFFFFFF), Bgr(0x696969), Bgr(0xE3E3E3), Bgr(0x000000), Bgr(0xFFFFE1),  // 20-24
    Bgr(0x000000), Bgr(0x0066CC), Bgr(0xB9D1EA), Bgr(0xD7E4F2), Bgr(0x3399FF),  // 25-29
    Bgr(0xF0F0F0),                                                              // 30
};

bool ParseUnsigned(std::string_view digits, int base, std::uint64_t& value) {
  // The whole text must be digits of the base: "12x" leaves a rest and fails, as does a number too
  // large for 64 bits.
  if (digits.empty()) return false;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

TColor ColorToRGB(TColor color) {
  if (color & clSystemColor) {
    // 0x80000005 gives index 5, which is white; an index past the table gives black instead of
    // reading beyond it.
    std::uint32_t index = color & 0xFF;
    return index < kSystemPalette.size() ? kSystemPalette[index] : clBlack;
  }
  return color & 0xFFFFFF;
}

std::string ColorToString(TColor color) {
  std::string ident;
  if (ColorToIdent(color, ident)) return ident;
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = "$";
  // Starts at the top four bits and always writes eight digits, so 0x123456 becomes "$00123456".
  for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(color >> shift) & 0xF];
  return text;
}

TColor StringToColor(const std::string& text) {
  std::int64_t identValue = 0;
  if (IdentToColor(text, identValue)) return static_cast<TColor>(identValue);
  std::string_view s = text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  bool negative = false;
  // One sign is taken here, before the base prefix, so "-$10" is accepted and "--5" is not.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // Parsed into 64 bits, so a value beyond 32 bits is seen and refused rather than cut short.
  std::uint64_t value = 0;
  bool fits =
      ParseUnsigned(s, base, value) && (negative ? value <= 0x80000000ULL : value <= 0xFFFFFFFFULL);
  if (!fits) throw EConvertError("'" + text + "' is not a valid colour");
  // Subtracting from 2^32 gives the two's complement: "-2147483643" becomes 0x80000005, which is
  // clWindow.
  return negative ? static_cast<TColor>(0x100000000ULL - value) : static_cast<TColor>(value);
}

// ---- TFont ----

VCL_REGISTER(TFont);

TFont::TFont() = default;

void TFont::DescribeProperties(TPropertyTable& t) {
  t.Int("Charset", &Self::Charset, &Self::SetCharset).Default(DEFAULT_CHARSET);
  t.Color("Color", &Self::Color, &Self::SetColor).Default(clWindowText);
  t.Int("Height", &Self::Height, &Self::SetHeight);
  t.String("Name", &Self::Name, &Self::SetName);
  t.Enum("Pitch", &Self::Pitch, &Self::SetPitch).Default(fpDefault);
  // Size is worked out from Height, so storing Height alone is enough.
  t.Int("Size", &Self::Size, &Self::SetSize).Stored(false);
  t.SetOf("Style", &Self::Style, &Self::SetStyle).Default(TFontStyles{});
}

namespace {
// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  // The product is formed in 64 bits so it cannot overflow, and the rounding is done on absolute
  // values. For 8 points at 96 pixels per inch, (768 + 36) / 72 = 11.
  long long product = static_cast<long long>(a) * b;
  long long divisor = std::llabs(c);
  long long quotient = (std::llabs(product) + divisor / 2) / divisor;
  return static_cast<int>((product < 0) != (c < 0) ? -quotient : quotient);
}
}  // namespace

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int TFont::Size() const {
  // The sign flips because a negative height is the character height; a positive cell height
  // therefore gives a negative size.
  return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int size) {
  // Rounding to whole pixels can change the size read back: at 48 pixels per inch, size 7 gives
  // height -5, which reads as size 8.
  SetHeight(-MulDiv(size, pixelsPerInch_, 72));
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::SetPixelsPerInch(int pixelsPerInch) {
  // Refusing zero and below keeps the divisor in Size valid. The height stays as it is, so the
  // size changes: height -11 is 8 points at 96 but 4 at 192.
  if (pixelsPerInch <= 0 || pixelsPerInch == pixelsPerInch_) return;
  pixelsPerInch_ = pixelsPerInch;
  Changed();
}

// Assign relies on this test: a new field must be added here as well as there, or a font differing
// only in that field would not be copied.
bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ &&
         color_ == other.color_ && pitch_ == other.pitch_ && charset_ == other.charset_ &&
         pixelsPerInch_ == other.pixelsPerInch_;
}

void TFont::Assign(const TPersistent& source) {
  const auto* font = dynamic_cast<const TFont*>(&source);
  if (!font) {
    TPersistent::Assign(source);
    return;
  }
  if (font == this || SameAs(*font)) return;
  name_ = font->name_;
  height_ = font->height_;
  style_ = font->style_;
  color_ = font->color_;
  pitch_ = font->pitch_;
  charset_ = font->charset_;
  pixelsPerInch_ = font->pixelsPerInch_;
  // Called after the last field, so a handler never sees a half-copied font; this font's own
  // OnChange is kept.
  Changed();
}

// ---- TBrush ----

VCL_REGISTER(TBrush);

void TBrush::DescribeProperties(TPropertyTable& t) {
  t.Color("Color", &Self::Color, &Self::SetColor).Default(clWhite);
  t.Enum("Style", &Self::Style, &Self::SetStyle).Default(bsSolid);
}

void TBrush::Changed() {
  if (OnChange) OnChange(this);
}

void TBrush::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TBrush::Assign(const TPersistent& source) {
  const auto* brush = dynamic_cast<const TBrush*>(&source);
  if (!brush) {
    TPersistent::Assign(source);
    return;
  }
  // Also ends self-assignment, since a brush equals itself.
  if (brush->color_ == color_ && brush->style_ == style_) return;
  color_ = brush->color_;
  style_ = brush->style_;
  Changed();
}

// ---- TPen ----

VCL_REGISTER(TPen);

void TPen::DescribeProperties(TPropertyTable& t) {
  t.Color("Color", &Self::Color, &Self::SetColor).Default(clBlack);
  t.Enum("Style", &Self::Style, &Self::SetStyle).Default(psSolid);
  t.Int("Width", &Self::Width, &Self::SetWidth).Default(1);
}

void TPen::Changed() {
  if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TPen::SetWidth(int width) {
  // Raised to 1 before the comparison, so setting 0 on a pen of width 1 changes nothing and does
  // not notify.
  if (width < 1) width = 1;
  if (width == width_) return;
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TPen::Assign(const TPersistent& source) {
  const auto* pen = dynamic_cast<const TPen*>(&source);
  if (!pen) {
    TPersistent::Assign(source);
    return;
  }
  // Every field copied below must be compared here, or a change in it alone would be lost.
  if (pen->color_ == color_ && pen->width_ == width_ && pen->style_ == style_) return;
  color_ = pen->color_;
  width_ = pen->width_;
  style_ = pen->style_;
  Changed();
}

}  // namespace vcl
