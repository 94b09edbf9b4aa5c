#include "vcl/graphics/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "vcl/sysutils/Utf8.h"

namespace vcl {

namespace {
std::mutex& FontMutex() {
  static std::mutex mutex;
  return mutex;
}
std::string& FontDirectoryValue() {
  static std::string directory = "/usr/share/fonts/truetype/dejavu";
  return directory;
}
// Counts directory changes, so cached lookups know when they are stale.
std::atomic<unsigned> directoryGeneration{0};
}  // namespace

std::string FontDirectory() {
  std::lock_guard lock(FontMutex());
  return FontDirectoryValue();
}

void SetFontDirectory(const std::string& directory) {
  std::lock_guard lock(FontMutex());
  FontDirectoryValue() = directory;
  ++directoryGeneration;
}

namespace fontengine {

namespace {

// Faces above this pixel height are drawn at it: enough for any screen text
// and a bound on the memory one glyph can take.
constexpr int kMaxPixelHeight = 1000;
constexpr std::size_t kMaxCachedFaces = 64;

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw EOutOfResources("Cannot start the font renderer");
    return lib;
  }();
  return library;
}

struct TFamily {
  const char* Name;
  const char* Regular;
  const char* Bold;
  const char* Italic;
  const char* BoldItalic;
};
constexpr TFamily kFamilies[] = {
    {"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
     "DejaVuSans-BoldOblique.ttf"},
    {"DejaVu Sans Mono", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
     "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"},
    {"DejaVu Serif", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
     "DejaVuSerif-BoldItalic.ttf"},
};

const TFamily& FamilyFor(const TFont& font) {
  for (const TFamily& family : kFamilies)
    if (SameName(family.Name, font.Name())) return family;
  return font.Pitch() == fpFixed ? kFamilies[1] : kFamilies[0];
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

std::string FontFilePath(const TFont& font) {
  const TFamily& family = FamilyFor(font);
  bool bold = font.Style().Contains(fsBold);
  bool italic = font.Style().Contains(fsItalic);
  const char* file =
      bold ? (italic ? family.BoldItalic : family.Bold) : (italic ? family.Italic : family.Regular);
  return (std::filesystem::path(FontDirectory()) / file).string();
}

struct TFontFace::TFace {
  FT_Face Face = nullptr;
  ~TFace() {
    if (Face) FT_Done_Face(Face);
  }
};

TFontFace::TFontFace(const std::string& path, int height) : face_(std::make_unique<TFace>()) {
  if (FT_New_Face(Library(), path.c_str(), 0, &face_->Face) != 0)
    throw EOutOfResources("Cannot load the font file \"" + path + "\"");
  FT_Face face = face_->Face;
  if (!FT_IS_SCALABLE(face))
    throw EOutOfResources("The font file \"" + path + "\" is not scalable");

  // Line metrics from the OS/2 table as the platform measures a cell, else
  // from the horizontal header.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double unitsPerEm = face->units_per_EM;
  double ascentUnits = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
  double descentUnits = os2 && os2->usWinDescent ? os2->usWinDescent : -face->descender;
  if (ascentUnits + descentUnits <= 0) ascentUnits = unitsPerEm, descentUnits = 0;

  if (height == 0) height = -11;
  height = std::clamp(height, -kMaxPixelHeight, kMaxPixelHeight);
  int pixelsPerEm;
  if (height < 0) {
    pixelsPerEm = -height;
    ascent_ = Round(ascentUnits * pixelsPerEm / unitsPerEm);
    descent_ = Round(descentUnits * pixelsPerEm / unitsPerEm);
  } else {
    // A positive height is the cell: ascent + descent.
    pixelsPerEm = std::max(1, Round(height * unitsPerEm / (ascentUnits + descentUnits)));
    ascent_ = Round(height * ascentUnits / (ascentUnits + descentUnits));
    descent_ = height - ascent_;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0)
    throw EOutOfResources("Cannot size the font file \"" + path + "\"");

  double scale = pixelsPerEm / unitsPerEm;
  lineThickness_ = std::max(1, Round(face->underline_thickness * scale));
  underlineOffset_ = std::clamp(Round(-face->underline_position * scale) - lineThickness_ / 2, 1,
                                std::max(1, descent_ - lineThickness_));
  double strikeUnits =
      os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : unitsPerEm * 0.26;
  strikeOutOffset_ = std::max(1, Round(strikeUnits * scale) + lineThickness_ / 2);
  hasKerning_ = FT_HAS_KERNING(face);
}

TFontFace::~TFontFace() = default;

const TGlyphImage& TFontFace::Glyph(char32_t ch) {
  if (ch < ascii_.size() && ascii_[ch]) return *ascii_[ch];
  auto found = glyphs_.find(ch);
  if (found != glyphs_.end()) return found->second;

  TGlyphImage image;
  FT_Face face = face_->Face;
  FT_UInt index = FT_Get_Char_Index(face, ch);
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.Left = slot->bitmap_left;
    image.Top = slot->bitmap_top;
    image.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
      image.Width = static_cast<int>(bitmap.width);
      image.Rows = static_cast<int>(bitmap.rows);
      image.Coverage.resize(PixelCount(image.Width, image.Rows));
      for (int y = 0; y < image.Rows; ++y) {
        const unsigned char* row = bitmap.pitch >= 0
                                       ? bitmap.buffer + y * bitmap.pitch
                                       : bitmap.buffer + (image.Rows - 1 - y) * -bitmap.pitch;
        std::copy(row, row + image.Width,
                  image.Coverage.begin() + static_cast<std::ptrdiff_t>(y) * image.Width);
      }
    }
  }
  const TGlyphImage& stored = glyphs_.emplace(ch, std::move(image)).first->second;
  if (ch < ascii_.size()) ascii_[ch] = &stored;
  return stored;
}

int TFontFace::Kerning(char32_t left, char32_t right) {
  if (!hasKerning_) return 0;
  std::uint64_t pair = static_cast<std::uint64_t>(left) << 32 | right;
  auto found = kerning_.find(pair);
  if (found != kerning_.end()) return found->second;
  FT_Face face = face_->Face;
  FT_Vector delta{};
  int kern = 0;
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                     FT_KERNING_DEFAULT, &delta) == 0)
    kern = static_cast<int>(delta.x >> 6);
  kerning_.emplace(pair, kern);
  return kern;
}

int TFontFace::TextWidth(std::string_view text) {
  int width = 0;
  char32_t previous = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t ch = Utf8Next(text, pos);
    if (previous) width += Kerning(previous, ch);
    width += Glyph(ch).Advance;
    previous = ch;
  }
  return width;
}

TFontFace& FaceFor(const TFont& font) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<TFontFace>> faces;
  // Text is mostly measured and drawn in the font used last: remember it.
  static struct {
    std::string Name;
    unsigned Generation = 0;
    TFontStyles Style;
    TFontPitch Pitch = fpDefault;
    int Height = 0;
    TFontFace* Face = nullptr;
  } last;
  constexpr TFontStyles kFaceStyles{fsBold, fsItalic};
  unsigned generation = directoryGeneration;
  if (last.Face && last.Height == font.Height() && last.Pitch == font.Pitch() &&
      last.Style == (font.Style() * kFaceStyles) && last.Name == font.Name() &&
      last.Generation == generation)
    return *last.Face;

  std::string path = FontFilePath(font);
  auto key = std::make_pair(path, font.Height());
  auto found = faces.find(key);
  if (found == faces.end()) {
    if (faces.size() >= kMaxCachedFaces) {
      faces.clear();
      last.Face = nullptr;
    }
    auto face = std::make_unique<TFontFace>(path, font.Height());
    found = faces.emplace(key, std::move(face)).first;
  }
  last = {font.Name(),  generation,    font.Style() * kFaceStyles,
          font.Pitch(), font.Height(), found->second.get()};
  return *found->second;
}

}  // namespace fontengine
}  // namespace vcl
