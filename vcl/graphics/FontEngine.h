// Glyph rendering for the canvas: font files by name and style, FreeType
// faces sized as a TFont asks, and a cache of rendered glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vcl/graphics/Graphics.h"

namespace vcl::fontengine {

// One rendered glyph: an 8-bit coverage image whose top-left corner lies
// (Left, -Top) from the pen position on the baseline.
struct TGlyphImage {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Rows = 0;
  int Advance = 0;
  std::vector<std::uint8_t> Coverage;  // Rows x Width
};

// A font file at one pixel size, with its line metrics in pixels.
class TFontFace {
 public:
  TFontFace(const std::string& path, int height);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int CellHeight() const { return ascent_ + descent_; }
  // Rows below the baseline where the underline starts, and its thickness.
  int UnderlineOffset() const { return underlineOffset_; }
  int LineThickness() const { return lineThickness_; }
  // Rows above the baseline where the strike-out line starts.
  int StrikeOutOffset() const { return strikeOutOffset_; }

  const TGlyphImage& Glyph(char32_t ch);
  // Extra advance between two characters (0 without kerning data).
  int Kerning(char32_t left, char32_t right);
  // The advance width of UTF-8 text.
  int TextWidth(std::string_view text);

 private:
  struct TFace;
  std::unique_ptr<TFace> face_;
  int ascent_ = 0;
  int descent_ = 0;
  int underlineOffset_ = 1;
  int lineThickness_ = 1;
  int strikeOutOffset_ = 0;
  bool hasKerning_ = false;
  std::unordered_map<char32_t, TGlyphImage> glyphs_;  // nodes: references stay valid
  std::array<const TGlyphImage*, 128> ascii_{};       // the ASCII glyphs without a lookup
  std::unordered_map<std::uint64_t, int> kerning_;    // by (left << 32 | right)
};

// The file a font's name, style and pitch select (see TFont).
std::string FontFilePath(const TFont& font);
// The face for a font, shared and cached; raises EOutOfResources when its
// file is missing or unreadable. Valid until the next call.
TFontFace& FaceFor(const TFont& font);

}  // namespace vcl::fontengine
