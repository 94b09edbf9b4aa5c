/*
 * Turns a TFont into a sized FreeType face and supplies that face's glyph images, advances,
 * kerning and line metrics. A lookup first picks a font file, from a table for the DejaVu families
 * or through fontconfig for other names, then takes the face from a cache keyed by file and
 * height. A character the face lacks is looked for in a fallback list, built on first need, whose
 * faces are loaded one at a time. The font directory is shared state behind a mutex, and its
 * change counter makes remembered lookups start again.
 */
#include "vcl/graphics/detail/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "vcl/sysutils/Utf8.h"

namespace vcl {

namespace {
// A function-local static is built on first use, so the directory can be read or set while other
// static objects are still being constructed.
std::mutex& FontMutex() {
  static std::mutex mutex;
  return mutex;
}
// Callers must hold FontMutex for as long as they use the reference.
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
  // Counted after the store, so code that reads the count first and the directory second never
  // pairs a new count with an old path.
  ++directoryGeneration;
}

namespace fontengine {

namespace {

// Faces above this pixel height are drawn at it: enough for any screen text
// and a bound on the memory one glyph can take.
constexpr int kMaxPixelHeight = 1000;
constexpr std::size_t kMaxCachedFaces = 64;

// A failed start throws out of the initialiser, so the next call tries again. The library is never
// shut down, which lets faces kept in static storage still be released at exit.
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
// FamilyFor relies on the order: entry 0 is the general default and entry 1 the fixed-pitch one.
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

namespace {

// The directory name is pasted into an XML document, where a path containing "R&D" would otherwise
// break the parse.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Where the fallback faces that results may depend on are looked up first:
// the font directory and the CJK faces' directories.
constexpr const char* kFallbackDirectories[] = {
    "/usr/share/fonts/truetype/wqy",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/noto",
};

struct TConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using TConfig = std::unique_ptr<FcConfig, TConfigDeleter>;

// fontconfig over the project's directories only, rebuilt when the font
// directory changes; null when fontconfig cannot read it.
FcConfig* ProjectConfig() {
  static TConfig config;
  static unsigned generation = ~0u;
  // A failed build leaves config null, so the next call tries again even when the directory is
  // unchanged.
  if (generation == directoryGeneration && config) return config.get();
  // The counter is read before the directory: a change in between costs one extra rebuild rather
  // than leaving an old configuration in use.
  generation = directoryGeneration;
  std::string xml =
      "<?xml version=\"1.0\"?><fontconfig><dir>" + XmlEscaped(FontDirectory()) + "</dir>";
  for (const char* directory : kFallbackDirectories)
    xml += std::string("<dir>") + directory + "</dir>";
  // Caches the system made are read; a new one goes to the user's cache.
  xml +=
      "<cachedir>/var/cache/fontconfig</cachedir>"
      "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
  // FcFalse keeps fontconfig from printing parse errors; a failure in any step shows only as the
  // null result.
  config.reset(FcConfigCreate());
  if (!config ||
      !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()),
                                      FcFalse) ||
      !FcConfigBuildFonts(config.get()))
    config.reset();
  return config.get();
}

// The machine's own fontconfig setup; null when it cannot be read.
FcConfig* SystemConfig() {
  // Loaded once for the life of the process, so fonts installed later are not seen.
  static TConfig config(FcInitLoadConfigAndFonts());
  return config.get();
}

struct TPatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

TPattern PatternFor(const std::string& family, bool bold, bool italic) {
  TPattern pattern(FcPatternCreate());
  // Without a family, the match rests on weight, slant and scalability alone.
  if (!family.empty())
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

std::optional<TFontFile> FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  // The string belongs to the pattern, so it is copied into the result before the caller destroys
  // the pattern.
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  // The index picks a face inside a collection file; it stays 0 when the pattern has none.
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return TFontFile{reinterpret_cast<const char*>(file), index};
}

// An installed face of exactly this family name, as the system's fontconfig
// matches the style.
std::optional<TFontFile> InstalledFace(const std::string& family, bool bold, bool italic) {
  FcConfig* config = SystemConfig();
  if (!config || family.empty()) return std::nullopt;
  TPattern pattern = PatternFor(family, bold, italic);
  // Fontconfig needs both substitutions before a match: the first applies the configuration's
  // rules, the second fills in values still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  TPattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match) return std::nullopt;
  FcChar8* name = nullptr;
  // FcFontMatch returns the nearest font, even one of another family, so the result counts only if
  // one of its names is the family asked for. A font can carry several names, hence the loop.
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (SameName(reinterpret_cast<const char*>(name), family)) return FileOf(match.get());
  return std::nullopt;
}

}  // namespace

// The DejaVu families come from the font directory; any other name is an
// installed family fontconfig matches exactly, else the DejaVu default.
TFontFile FontFileFor(const TFont& font) {
  bool bold = font.Style().Contains(fsBold);
  bool italic = font.Style().Contains(fsItalic);
  bool dejaVu = std::any_of(std::begin(kFamilies), std::end(kFamilies), [&](const TFamily& family) {
    return SameName(family.Name, font.Name());
  });
  if (!dejaVu)
    if (std::optional<TFontFile> installed = InstalledFace(font.Name(), bold, italic))
      return *installed;
  const TFamily& family = FamilyFor(font);
  // A bold italic font of an unknown name with fpFixed, for example, ends at
  // DejaVuSansMono-BoldOblique.ttf.
  const char* file =
      bold ? (italic ? family.BoldItalic : family.Bold) : (italic ? family.Italic : family.Regular);
  return {(std::filesystem::path(FontDirectory()) / file).string(), 0};
}

namespace {

struct TCharSetDeleter {
  void operator()(FcCharSet* chars) const { FcCharSetDestroy(chars); }
};

// A face of the fallback list: its file, the characters it has, and the
// face once loaded.
struct TFallback {
  TFontFile File;
  std::unique_ptr<FcCharSet, TCharSetDeleter> Chars;
  std::unique_ptr<TFontFace> Face;
  bool Unusable = false;
};

// Adds the faces of one configuration after those already listed, best match first. Earlier
// entries keep their precedence, so the order of the calls decides which face wins for a
// character.
void AppendSorted(std::vector<TFallback>& list, FcConfig* config, const TFont& font) {
  if (!config) return;
  TPattern pattern =
      PatternFor(font.Name(), font.Style().Contains(fsBold), font.Style().Contains(fsItalic));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // FcTrue drops fonts that add no characters to those sorted before them, which keeps the list
  // short.
  FcFontSet* sorted = FcFontSort(config, pattern.get(), FcTrue, nullptr, &result);
  if (!sorted) return;
  for (int i = 0; i < sorted->nfont; ++i) {
    std::optional<TFontFile> file = FileOf(sorted->fonts[i]);
    FcCharSet* chars = nullptr;
    if (!file || FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch)
      continue;
    // The two configurations can both know a file; the earlier entry stays.
    if (std::any_of(list.begin(), list.end(), [&](const TFallback& f) { return f.File == *file; }))
      continue;
    // FcCharSetCopy takes a reference of its own, because the set read above goes away with the
    // sorted list.
    list.push_back(
        {*file, std::unique_ptr<FcCharSet, TCharSetDeleter>(FcCharSetCopy(chars)), nullptr});
  }
  FcFontSetDestroy(sorted);
}

}  // namespace

struct TFontFace::TFace {
  FT_Face Face = nullptr;
  hb_font_t* Shaping = nullptr;
  int Height = 0;
  std::unique_ptr<TFont> FallbackFont;  // the font whose fallback list this face uses
  bool FallbacksListed = false;
  std::vector<TFallback> Fallbacks;
  std::unordered_map<char32_t, TFontFace*> FaceFor;  // characters this face lacks
  // The shaping font holds its own reference to the FreeType face, so both must be released;
  // FT_Done_Face frees the face when the last reference is gone.
  ~TFace() {
    Fallbacks.clear();
    if (Shaping) hb_font_destroy(Shaping);
    if (Face) FT_Done_Face(Face);
  }
};

TFontFace::TFontFace(const TFontFile& file, int height, const TFont* fallback)
    : face_(std::make_unique<TFace>()) {
  const std::string& path = file.Path;
  // If this or a later step throws, face_ is already built and its destructor releases what was
  // opened.
  if (FT_New_Face(Library(), path.c_str(), file.Index, &face_->Face) != 0)
    throw EOutOfResources("Cannot load the font file \"" + path + "\"");
  // The height is kept as requested, before the clamping below, so fallback faces are sized by the
  // same rules.
  face_->Height = height;
  if (fallback) {
    face_->FallbackFont = std::make_unique<TFont>();
    // The face can outlive the caller's font, so it keeps its own copy of the values.
    face_->FallbackFont->Assign(*fallback);
  }
  FT_Face face = face_->Face;
  if (!FT_IS_SCALABLE(face))
    throw EOutOfResources("The font file \"" + path + "\" is not scalable");

  // Line metrics from the OS/2 table as the platform measures a cell, else
  // from the horizontal header.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double unitsPerEm = face->units_per_EM;
  double ascentUnits = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
  // FreeType gives the descender as a negative number, while usWinDescent counts downwards as a
  // positive one.
  double descentUnits = os2 && os2->usWinDescent ? os2->usWinDescent : -face->descender;
  // The sum is a divisor below, so a font without usable metrics is treated as one em of ascent.
  if (ascentUnits + descentUnits <= 0) ascentUnits = unitsPerEm, descentUnits = 0;

  if (height == 0) height = -11;
  height = std::clamp(height, -kMaxPixelHeight, kMaxPixelHeight);
  int pixelsPerEm;
  if (height < 0) {
    pixelsPerEm = -height;
    // With 2048 units per em, an ascent of 1901 and a descent of 483, height -11 gives 10.2 and
    // 2.6, rounded to 10 and 3: a cell of 13 pixels.
    ascent_ = Round(ascentUnits * pixelsPerEm / unitsPerEm);
    descent_ = Round(descentUnits * pixelsPerEm / unitsPerEm);
  } else {
    // A positive height is the cell: ascent + descent.
    pixelsPerEm = std::max(1, Round(height * unitsPerEm / (ascentUnits + descentUnits)));
    // The descent takes the remainder, so the two always add up to the height asked for. With the
    // same font, height 13 gives 11 pixels per em, ascent 10 and descent 3.
    ascent_ = Round(height * ascentUnits / (ascentUnits + descentUnits));
    descent_ = height - ascent_;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0)
    throw EOutOfResources("Cannot size the font file \"" + path + "\"");

  double scale = pixelsPerEm / unitsPerEm;
  lineThickness_ = std::max(1, Round(face->underline_thickness * scale));
  // FreeType measures to the middle of the underline, so half the thickness is taken off to reach
  // its top row. The clamp keeps it below the baseline and, where the descent has room, inside the
  // cell; the inner max keeps the upper bound from falling under 1.
  underlineOffset_ = std::clamp(Round(-face->underline_position * scale) - lineThickness_ / 2, 1,
                                std::max(1, descent_ - lineThickness_));
  double strikeUnits =
      os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : unitsPerEm * 0.26;
  strikeOutOffset_ = std::max(1, Round(strikeUnits * scale) + lineThickness_ / 2);
  hasKerning_ = FT_HAS_KERNING(face);
}

TFontFace::~TFontFace() = default;

const TGlyphImage& TFontFace::Glyph(char32_t ch) {
  // Characters the face lacks all map to glyph 0 and share its image.
  if (ch < ascii_.size() && ascii_[ch]) return *ascii_[ch];
  const TGlyphImage& glyph = GlyphAt(FT_Get_Char_Index(face_->Face, ch));
  if (ch < ascii_.size()) ascii_[ch] = &glyph;
  return glyph;
}

unsigned TFontFace::GlyphIndex(char32_t ch) {
  if (ch >= asciiIndex_.size()) return FT_Get_Char_Index(face_->Face, ch);
  unsigned& known = asciiIndex_[ch];
  // Stored as index + 1, so 0 can mean "not looked up yet". A missing character has index 0, is
  // kept as 1 and is not searched for again.
  if (known == 0) known = FT_Get_Char_Index(face_->Face, ch) + 1;
  return known - 1;
}

// Renders a glyph on first use and keeps it. One that fails to load or render is kept as an empty
// image with no advance, so the failure is not repeated.
const TGlyphImage& TFontFace::GlyphAt(unsigned index) {
  auto found = glyphs_.find(index);
  if (found != glyphs_.end()) return found->second;

  TGlyphImage image;
  FT_Face face = face_->Face;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.Left = slot->bitmap_left;
    image.Top = slot->bitmap_top;
    // Advances are in 1/64 pixel; adding 32 rounds to the nearest pixel: 426 (6.66) becomes 458 >>
    // 6 = 7.
    image.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // The advance is already set, so a glyph without pixels, such as a space, still moves the pen.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
      image.Width = static_cast<int>(bitmap.width);
      image.Rows = static_cast<int>(bitmap.rows);
      image.Coverage.resize(PixelCount(image.Width, image.Rows));
      for (int y = 0; y < image.Rows; ++y) {
        // Rows can be padded, so they are copied one by one by pitch. A negative pitch means the
        // bottom row is stored first: with 10 rows, y = 0 reads stored row 9.
        const unsigned char* row = bitmap.pitch >= 0
                                       ? bitmap.buffer + y * bitmap.pitch
                                       : bitmap.buffer + (image.Rows - 1 - y) * -bitmap.pitch;
        std::copy(row, row + image.Width,
                  image.Coverage.begin() + static_cast<std::ptrdiff_t>(y) * image.Width);
      }
    }
  }
  return glyphs_.emplace(index, std::move(image)).first->second;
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
  // A pair without kerning, or one whose lookup failed, is stored as 0 too.
  kerning_.emplace(pair, kern);
  return kern;
}

int TFontFace::TextWidth(std::string_view text) {
  int width = 0;
  char32_t previous = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t ch = Utf8Next(text, pos);
    // A previous value of 0 means no character yet, so the first one gets no kerning.
    if (previous) width += Kerning(previous, ch);
    width += Glyph(ch).Advance;
    previous = ch;
  }
  return width;
}

// Gives the face to draw ch with: this one if it has the character, or has no fallback font, else
// the first listed face that does. If none does, this face is returned and draws its missing-glyph
// image.
TFontFace& TFontFace::FaceFor(char32_t ch) {
  if (!face_->FallbackFont || HasGlyph(ch)) return *this;
  auto known = face_->FaceFor.find(ch);
  if (known != face_->FaceFor.end()) return *known->second;
  if (!face_->FallbacksListed) {
    face_->FallbacksListed = true;
    AppendSorted(face_->Fallbacks, ProjectConfig(), *face_->FallbackFont);
    AppendSorted(face_->Fallbacks, SystemConfig(), *face_->FallbackFont);
  }
  TFontFace* chosen = this;
  for (TFallback& fallback : face_->Fallbacks) {
    // The character set answers without opening the font file, so only faces likely to be used are
    // loaded.
    if (fallback.Unusable || !FcCharSetHasChar(fallback.Chars.get(), ch)) continue;
    if (!fallback.Face) {
      try {
        // No fallback font is passed on, so the search does not continue from one fallback face
        // into another list.
        fallback.Face = std::make_unique<TFontFace>(fallback.File, face_->Height);
      } catch (const EOutOfResources&) {
        fallback.Unusable = true;  // not a face FreeType can scale
        continue;
      }
    }
    if (fallback.Face->HasGlyph(ch)) {
      chosen = fallback.Face.get();
      break;
    }
  }
  // The outcome is remembered even when nothing was found, sparing another walk through the list.
  face_->FaceFor.emplace(ch, chosen);
  return *chosen;
}

hb_font_t* TFontFace::ShapingFont() {
  if (!face_->Shaping) {
    face_->Shaping = hb_ft_font_create_referenced(face_->Face);
    // Hinted advances, as the glyphs are drawn.
    hb_ft_font_set_load_flags(face_->Shaping, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
  }
  return face_->Shaping;
}

namespace {
// Goes up each time the face cache is emptied; a holder of a TFontFace reference can compare
// values to learn that it no longer refers to a live face.
unsigned faceGeneration = 0;
}  // namespace

unsigned FaceGeneration() {
  return faceGeneration;
}

TFontFace& FaceFor(const TFont& font) {
  static std::map<std::pair<TFontFile, int>, std::unique_ptr<TFontFace>> faces;
  // Text is mostly measured and drawn in the font used last: remember it.
  static struct {
    std::string Name;
    unsigned Generation = 0;
    TFontStyles Style;
    TFontPitch Pitch = fpDefault;
    int Height = 0;
    TFontFace* Face = nullptr;
  } last;
  // Only bold and italic select a file, so fonts differing in underline, strike-out or colour
  // share a face.
  constexpr TFontStyles kFaceStyles{fsBold, fsItalic};
  unsigned generation = directoryGeneration;
  if (last.Face && last.Height == font.Height() && last.Pitch == font.Pitch() &&
      last.Style == (font.Style() * kFaceStyles) && last.Name == font.Name() &&
      last.Generation == generation)
    return *last.Face;

  TFontFile file = FontFileFor(font);
  auto key = std::make_pair(file, font.Height());
  auto found = faces.find(key);
  if (found == faces.end()) {
    if (faces.size() >= kMaxCachedFaces) {
      // Destroys every cached face, including their glyphs and fallback faces.
      faces.clear();
      ++faceGeneration;
      // Cleared before the new face is made, because that can throw and would leave last pointing
      // at a destroyed face.
      last.Face = nullptr;
    }
    auto face = std::make_unique<TFontFace>(file, font.Height(), &font);
    found = faces.emplace(key, std::move(face)).first;
  }
  // Stores the counter read before the file lookup, so a directory change during the lookup makes
  // the next call look again.
  last = {font.Name(),  generation,    font.Style() * kFaceStyles,
          font.Pitch(), font.Height(), found->second.get()};
  return *found->second;
}

}  // namespace fontengine
}  // namespace vcl
