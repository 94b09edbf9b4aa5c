// Glyph rendering for the canvas: font files matched by name and style,
// FreeType faces sized as a TFont asks, the faces a character falls back to
// when the chosen one lacks it, and caches of rendered glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vcl/graphics/Graphics.h"

struct hb_font_t;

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

// A font file and the face inside it (a collection file holds several).
struct TFontFile {
  std::string Path;
  int Index = 0;
  bool operator<(const TFontFile& other) const {
    return Path != other.Path ? Path < other.Path : Index < other.Index;
  }
  bool operator==(const TFontFile& other) const = default;
};

// A face at one pixel size, with its line metrics in pixels.
class TFontFace {
 public:
  // A face of a font; with `fallback` its missing characters come from the
  // faces fontconfig lists for that font (see FaceFor(char32_t)).
  TFontFace(const TFontFile& file, int height, const TFont* fallback = nullptr);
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

  // The glyph of a character in this face (its missing-glyph box when the
  // face lacks it), and of a glyph index.
  const TGlyphImage& Glyph(char32_t ch);
  const TGlyphImage& GlyphAt(unsigned index);
  unsigned GlyphIndex(char32_t ch);  // 0 when the face lacks ch
  bool HasGlyph(char32_t ch) { return GlyphIndex(ch) != 0; }
  // Extra advance between two characters (0 without kerning data).
  int Kerning(char32_t left, char32_t right);
  // The advance width of UTF-8 text drawn in this face alone.
  int TextWidth(std::string_view text);

  // The face that draws ch: this one when it has a glyph for it, else the
  // first face of the fallback list that has one, else this one. The list:
  // the faces of the font directory and of the CJK font directories as
  // fontconfig sorts them for this font's family and style, then every other
  // installed face as the system's fontconfig sorts them.
  TFontFace& FaceFor(char32_t ch);
  // The shaping font of this face, made on first use.
  hb_font_t* ShapingFont();

 private:
  struct TFace;
  std::unique_ptr<TFace> face_;
  int ascent_ = 0;
  int descent_ = 0;
  int underlineOffset_ = 1;
  int lineThickness_ = 1;
  int strikeOutOffset_ = 0;
  bool hasKerning_ = false;
  std::unordered_map<unsigned, TGlyphImage> glyphs_;  // by glyph index; references stay valid
  std::array<const TGlyphImage*, 128> ascii_{};       // the ASCII glyphs without a lookup
  std::array<unsigned, 128> asciiIndex_{};            // their glyph indices + 1 once known
  std::unordered_map<std::uint64_t, int> kerning_;    // by (left << 32 | right)
};

// The file a font's name, style and pitch select (see TFont).
TFontFile FontFileFor(const TFont& font);
// The face for a font, shared and cached; raises EOutOfResources when its
// file is missing or unreadable. Valid until the cache is emptied, which
// changes FaceGeneration().
TFontFace& FaceFor(const TFont& font);
unsigned FaceGeneration();

}  // namespace vcl::fontengine
