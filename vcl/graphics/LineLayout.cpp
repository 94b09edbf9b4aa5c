/*
 * Turns one line of UTF-8 text into placed glyphs and caret clusters, then answers caret, hit-test
 * and selection questions from them. The constructor hands the layout to a builder that fills it
 * once; later queries only read it. Simple left-to-right text takes a direct path through the font
 * face, while other text is split by ICU into directional runs, cut into items of one script and
 * face, shaped by HarfBuzz and regrouped into grapheme clusters. Both paths leave the clusters
 * sorted by byte offset, which the queries rely on. LayoutLine keeps recent results for reuse, and
 * TextWidthOf avoids building a layout where it can.
 */
#include "vcl/graphics/LineLayout.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "vcl/graphics/detail/FontEngine.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

namespace {

bool IsMark(char32_t ch) {
  auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(ch)));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

// Characters that belong to the character before them: marks, joiners and
// variation selectors.
bool JoinsPrevious(char32_t ch) {
  return IsMark(ch) || ch == 0x200C || ch == 0x200D || (ch >= 0xFE00 && ch <= 0xFE0F) ||
         (ch >= 0xE0100 && ch <= 0xE01EF);
}

// Text drawn glyph by glyph from the font's own face, as Latin text always
// was: nothing in it needs shaping, reordering or another face, and each
// character is one cluster.
bool IsSimple(fontengine::TFontFace& face, std::string_view text) {
  // ASCII passes without a glyph check, so a missing ASCII glyph doesn't force shaping. From
  // U+0590 on, where Hebrew starts, everything is shaped, even left-to-right characters such as
  // curly quotes.
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t ch = Utf8Next(text, pos);
    if (ch >= 0x590 || IsMark(ch) || !face.HasGlyph(ch)) return false;
  }
  return true;
}

// Rounds 64ths of a pixel to the nearest pixel, halves upward: 95 gives 127 >> 6 = 1, and 96 gives
// 128 >> 6 = 2.
int Pixels(hb_position_t value) {
  return (value + 32) >> 6;
}

// The grapheme cluster boundaries of UTF-8 text, as byte offsets.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text) {
  // The result starts at 0 and ends at the text size in both branches; FinishClusters counts on
  // that. For "e" plus U+0301 the break rules give 0, 3, the fallback 0, 1, 3.
  std::vector<std::size_t> boundaries;
  UErrorCode status = U_ZERO_ERROR;
  // Opened on the first call and kept; each later call only points it at new text.
  static UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  UText* utext =
      utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status);
  if (iterator && U_SUCCESS(status)) {
    ubrk_setUText(iterator, utext, &status);
    if (U_SUCCESS(status))
      for (std::int32_t b = ubrk_first(iterator); b != UBRK_DONE; b = ubrk_next(iterator))
        boundaries.push_back(static_cast<std::size_t>(b));
  }
  utext_close(utext);
  if (boundaries.empty() || boundaries.back() != text.size()) {
    // Without the break rules every code point is a cluster.
    boundaries.clear();
    for (std::size_t pos = 0; pos < text.size(); Utf8Next(text, pos)) boundaries.push_back(pos);
    boundaries.push_back(text.size());
  }
  return boundaries;
}

}  // namespace

// Fills in one layout and is then done: pen_ and extents_ accumulate, so Build must run just once
// per builder. text_ refers to the layout's own string, which has to be set before the builder is
// made.
class TLineLayoutBuilder {
 public:
  TLineLayoutBuilder(TLineLayout& layout, fontengine::TFontFace& face)
      : layout_(layout), text_(layout.text_), face_(face) {}

  void Build() {
    layout_.glyphs_.reserve(text_.size());
    layout_.clusters_.reserve(text_.size());
    // A right-to-left paragraph is shaped even when it is plain ASCII, because the base direction
    // can move its punctuation and reorder its runs.
    if (!layout_.rightToLeft_ && IsSimple(face_, text_))
      BuildSimple();
    else
      BuildShaped();
  }

 private:
  using TCluster = TLineLayout::TCluster;
  // A run of one direction, script and face.
  struct TItem {
    std::size_t Start = 0;
    std::size_t End = 0;
    fontengine::TFontFace* Face = nullptr;
    // USCRIPT_COMMON means no character has settled the script yet.
    UScriptCode Script = USCRIPT_COMMON;
  };

  void BuildSimple() {
    int pen = 0;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text_.size();) {
      std::size_t start = pos;
      char32_t ch = Utf8Next(text_, pos);
      // Taken before kerning, so clusters tile the line while glyphs may overlap. With advances of
      // 8 and kerning of -1, the second glyph sits at x 7 but its cluster is [8, 15).
      int left = pen;
      if (previous) pen += face_.Kerning(previous, ch);
      layout_.glyphs_.push_back({&face_, face_.GlyphIndex(ch), pen, 0});
      pen += face_.Glyph(ch).Advance;
      if (!layout_.clusters_.empty()) layout_.clusters_.back().Right = left;
      layout_.clusters_.push_back({start, pos, left, pen, false});
      previous = ch;
    }
    layout_.width_ = pen;
  }

  void BuildShaped() {
    // The bidirectional algorithm works on UTF-16: remember each unit's byte.
    std::u16string units;
    std::vector<std::size_t> byteOf;
    units.reserve(text_.size());
    byteOf.reserve(text_.size() + 1);
    for (std::size_t pos = 0; pos < text_.size();) {
      std::size_t start = pos;
      char32_t ch = Utf8Next(text_, pos);
      if (ch > 0xFFFF) {
        // Surrogate pair; 0xD7C0 is 0xD800 less 0x10000 >> 10. U+1F600 becomes 0xD83D, 0xDE00.
        // Both units map to the character's first byte, so byteOf keeps one entry per unit.
        units.push_back(static_cast<char16_t>(0xD7C0 + (ch >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 | (ch & 0x3FF)));
        byteOf.push_back(start);
      } else {
        units.push_back(static_cast<char16_t>(ch));
      }
      byteOf.push_back(start);
    }
    // A run ending at the last unit looks up one index past it, so the end needs an entry too.
    byteOf.push_back(text_.size());
    extents_.reserve(text_.size());

    UErrorCode status = U_ZERO_ERROR;
    auto length = static_cast<std::int32_t>(units.size());
    UBiDi* bidi = ubidi_openSized(length, 0, &status);
    ubidi_setPara(bidi, units.data(), length, static_cast<UBiDiLevel>(layout_.rightToLeft_ ? 1 : 0),
                  nullptr, &status);
    std::int32_t runs = U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
    if (U_SUCCESS(status) && runs > 0) {
      layout_.leftToRightOnly_ = ubidi_getDirection(bidi) == UBIDI_LTR;
      // Visual runs come from left to right, so the pen only has to move on from one to the next.
      // Their start and count are still logical UTF-16 positions.
      for (std::int32_t i = 0; i < runs; ++i) {
        std::int32_t start = 0, count = 0;
        bool rtl = ubidi_getVisualRun(bidi, i, &start, &count) == UBIDI_RTL;
        ShapeRun(byteOf[static_cast<std::size_t>(start)],
                 byteOf[static_cast<std::size_t>(start + count)], rtl);
      }
    } else {
      ShapeRun(0, text_.size(), false);
    }
    ubidi_close(bidi);
    layout_.width_ = Pixels(pen_);
    FinishClusters();
  }

  void ShapeRun(std::size_t from, std::size_t to, bool rtl) {
    if (rtl) layout_.leftToRightOnly_ = false;
    std::vector<TItem> items = Itemize(from, to);
    // Items are found in logical order, but in a right-to-left run the first one is drawn
    // rightmost.
    if (rtl) std::reverse(items.begin(), items.end());
    for (const TItem& item : items) Shape(item, rtl);
  }

  // Splits [from, to) where the script or the face changes. Marks stay with
  // their base; spaces, digits and punctuation stay in the run when its face
  // has them.
  std::vector<TItem> Itemize(std::size_t from, std::size_t to) {
    std::vector<TItem> items;
    for (std::size_t pos = from; pos < to;) {
      std::size_t start = pos;
      char32_t ch = Utf8Next(text_, pos);
      // A joining character stays with its base even if that face lacks it, since a separate item
      // would keep the two from being shaped together. One that opens the run has no base here and
      // is treated like any other character.
      if (!items.empty() && JoinsPrevious(ch)) {
        items.back().End = pos;
        continue;
      }
      UErrorCode status = U_ZERO_ERROR;
      UScriptCode script = uscript_getScript(static_cast<UChar32>(ch), &status);
      bool neutral = U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
      if (!items.empty()) {
        TItem& last = items.back();
        // A neutral character keeps the current face if it can, so a space between fallback
        // letters doesn't split them. Other characters start again from the main face, which ends
        // a stretch of fallback as soon as possible.
        fontengine::TFontFace* face =
            neutral && last.Face->HasGlyph(ch) ? last.Face : &face_.FaceFor(ch);
        bool sameScript = neutral || last.Script == USCRIPT_COMMON || last.Script == script;
        if (face == last.Face && sameScript) {
          // The first character with a real script decides for the neutrals before it: in "1a" the
          // item opens as common and becomes Latin.
          if (!neutral) last.Script = script;
          last.End = pos;
          continue;
        }
      }
      items.push_back({start, pos, &face_.FaceFor(ch), neutral ? USCRIPT_COMMON : script});
    }
    return items;
  }

  void Shape(const TItem& item, bool rtl) {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text is passed with the item's range, so that shaping sees the neighbours across
    // item edges and the cluster values come back as byte offsets into the full text.
    hb_buffer_add_utf8(buffer, text_.data(), static_cast<int>(text_.size()),
                       static_cast<unsigned>(item.Start), static_cast<int>(item.End - item.Start));
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    if (item.Script != USCRIPT_COMMON)
      hb_buffer_set_script(buffer, hb_script_from_string(uscript_getShortName(item.Script), -1));
    // Fills in only what is still unset, so it must follow the explicit direction and script.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(item.Face->ShapingFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
      // After shaping, codepoint holds a glyph index, and glyphs come in left-to-right order for
      // either direction.
      layout_.glyphs_.push_back({item.Face, infos[i].codepoint,
                                 Pixels(pen_ + positions[i].x_offset),
                                 Pixels(positions[i].y_offset)});
      int left = Pixels(pen_);
      // The pen stays in 64ths and only its running total is rounded, so errors don't add up and
      // neighbours share an edge. Two advances of 96 give edges 0, 2, 3, not 0, 2, 4.
      pen_ += positions[i].x_advance;
      AddExtent(infos[i].cluster, left, Pixels(pen_), rtl);
    }
    hb_buffer_destroy(buffer);
  }

  void AddExtent(std::size_t start, int left, int right, bool rtl) {
    // Glyphs of one cluster, such as a base and its mark, normally follow each other and widen one
    // extent. End is only a placeholder until FinishClusters sets it.
    if (!extents_.empty() && extents_.back().Start == start) {
      TCluster& last = extents_.back();
      last.Left = std::min(last.Left, left);
      last.Right = std::max(last.Right, right);
      return;
    }
    extents_.push_back({start, start, left, right, rtl});
  }

  // Shaped clusters in logical order, split or joined so that each is one
  // grapheme cluster: a ligature's width is shared by the characters it
  // draws.
  void FinishClusters() {
    // Extents arrive in visual order, descending within right-to-left runs. Sorting by Start lets
    // each cluster end where the next begins, and lets the boundary index below move forward only.
    std::stable_sort(extents_.begin(), extents_.end(),
                     [](const TCluster& a, const TCluster& b) { return a.Start < b.Start; });
    std::vector<TCluster> shaped;
    for (const TCluster& extent : extents_) {
      if (!shaped.empty() && shaped.back().Start == extent.Start) {
        shaped.back().Left = std::min(shaped.back().Left, extent.Left);
        shaped.back().Right = std::max(shaped.back().Right, extent.Right);
      } else {
        shaped.push_back(extent);
      }
    }
    for (std::size_t i = 0; i < shaped.size(); ++i)
      shaped[i].End = i + 1 < shaped.size() ? shaped[i + 1].Start : text_.size();

    std::vector<std::size_t> boundaries = GraphemeBoundaries(text_);
    std::vector<TCluster>& out = layout_.clusters_;
    std::size_t next = 0;  // the first boundary after the current cluster's start
    for (const TCluster& cluster : shaped) {
      while (next < boundaries.size() && boundaries[next] <= cluster.Start) ++next;
      const bool startsGrapheme = next > 0 && boundaries[next - 1] == cluster.Start;
      const std::size_t inside = next;
      while (next < boundaries.size() && boundaries[next] < cluster.End) ++next;
      // Counts the grapheme boundaries strictly inside the cluster. An "fi" ligature over bytes 0
      // to 2 has one, at 1, so it makes two parts.
      const int parts = 1 + static_cast<int>(next - inside);
      const int width = cluster.Right - cluster.Left;
      for (int k = 0; k < parts; ++k) {
        // Both edges come from the full width, so the parts leave no gap: a width of 9 in two
        // parts gives 0 to 4 and 4 to 9. Right-to-left clusters count these from the right edge.
        int near = width * k / parts, far = width * (k + 1) / parts;
        TCluster part = cluster;
        if (k > 0) part.Start = boundaries[inside + static_cast<std::size_t>(k) - 1];
        if (k + 1 < parts) part.End = boundaries[inside + static_cast<std::size_t>(k)];
        part.Left = cluster.RightToLeft ? cluster.Right - far : cluster.Left + near;
        part.Right = cluster.RightToLeft ? cluster.Right - near : cluster.Left + far;
        // Two shaped clusters at bytes 0 and 4 under a single grapheme of 8 bytes end up as one
        // cluster, so the caret can't stop between them.
        if (k == 0 && !startsGrapheme && !out.empty()) {
          // The rest of a grapheme that began in the cluster before.
          out.back().End = part.End;
          out.back().Left = std::min(out.back().Left, part.Left);
          out.back().Right = std::max(out.back().Right, part.Right);
        } else {
          out.push_back(part);
        }
      }
    }
  }

  TLineLayout& layout_;
  const std::string& text_;
  fontengine::TFontFace& face_;
  // In 64ths of a pixel, running on across all items of the line.
  hb_position_t pen_ = 0;
  std::vector<TCluster> extents_;
};

TLineLayout::TLineLayout(const TFont& font, std::string text, bool rightToLeft)
    : text_(std::move(text)), rightToLeft_(rightToLeft), leftToRightOnly_(!rightToLeft) {
  // The glyphs keep plain pointers to faces, so a layout can be drawn only while the face cache it
  // was built from lasts.
  TLineLayoutBuilder(*this, fontengine::FaceFor(font)).Build();
}

const TLineLayout::TCluster* TLineLayout::ClusterAt(std::size_t offset) const {
  // Finds the last cluster starting at or before offset: with starts 0, 1, 3, offset 2 gives the
  // one at 1. Null at or past the end of the text.
  auto after = std::upper_bound(clusters_.begin(), clusters_.end(), offset,
                                [](std::size_t o, const TCluster& c) { return o < c.Start; });
  if (after == clusters_.begin()) return nullptr;
  const TCluster& cluster = *(after - 1);
  return offset < cluster.End ? &cluster : nullptr;
}

int TLineLayout::CaretX(std::size_t offset) const {
  if (clusters_.empty()) return 0;
  if (const TCluster* cluster = ClusterAt(offset))
    return cluster->RightToLeft ? cluster->Right : cluster->Left;
  // The last cluster in logical order, which in mixed text need not be the rightmost.
  const TCluster& last = clusters_.back();
  return last.RightToLeft ? last.Left : last.Right;
}

std::size_t TLineLayout::OffsetAt(int x) const {
  if (leftToRightOnly_) {
    // The cluster boundary left of the middle of the cluster under x.
    for (const TCluster& cluster : clusters_)
      if (x < (cluster.Left + cluster.Right) / 2) return cluster.Start;
    return text_.size();
  }
  // In mixed text x doesn't grow with the offset, so every caret stop is compared. On a tie the
  // end of the text wins, then the earlier offset.
  std::size_t best = text_.size();
  int bestDistance = std::abs(x - CaretX(best));
  for (const TCluster& cluster : clusters_) {
    int distance = std::abs(x - CaretX(cluster.Start));
    if (distance < bestDistance) best = cluster.Start, bestDistance = distance;
  }
  return best;
}

std::size_t TLineLayout::MoveVisually(std::size_t offset, bool right) const {
  int from = CaretX(offset);
  std::size_t best = offset;
  int bestX = from;
  // Stops at the same x as the start are passed over, so each step visibly moves the caret. At the
  // edge of the line nothing lies ahead and offset comes back unchanged.
  auto consider = [&](std::size_t candidate) {
    int x = CaretX(candidate);
    bool ahead = right ? x > from : x < from;
    bool nearer = best == offset || (right ? x < bestX : x > bestX);
    if (ahead && nearer) best = candidate, bestX = x;
  };
  for (const TCluster& cluster : clusters_) consider(cluster.Start);
  consider(text_.size());
  return best;
}

std::vector<std::pair<int, int>> TLineLayout::Spans(std::size_t from, std::size_t to) const {
  std::vector<std::pair<int, int>> spans;
  for (const TCluster& cluster : clusters_)
    if (cluster.Start < to && cluster.End > from && cluster.Right > cluster.Left)
      spans.emplace_back(cluster.Left, cluster.Right);
  // One logical range can cover separate stretches in mixed text. Sorted by x, touching spans
  // join: [0, 8) and [8, 16) become [0, 16).
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& span : spans) {
    if (!merged.empty() && span.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

std::shared_ptr<const TLineLayout> LayoutLine(const TFont& font, const std::string& text,
                                              bool rightToLeft) {
  struct TEntry {
    const fontengine::TFontFace* Face;
    // Part of the key because a new face could reuse the address of one dropped with the cache,
    // while old layouts still point at the old face.
    unsigned Generation;
    std::shared_ptr<const TLineLayout> Layout;
  };
  // Text is mostly measured, drawn and hit again as it stands: keep the last few.
  constexpr std::size_t kKept = 64;
  static std::deque<TEntry> kept;
  const fontengine::TFontFace* face = &fontengine::FaceFor(font);
  unsigned generation = fontengine::FaceGeneration();
  for (auto it = kept.begin(); it != kept.end(); ++it)
    if (it->Face == face && it->Generation == generation &&
        it->Layout->RightToLeft() == rightToLeft && it->Layout->Text() == text) {
      // Copied before the erase, which invalidates the iterator. Moving a hit to the front makes
      // the entry dropped at the back the least recently used.
      auto layout = it->Layout;
      kept.erase(it);
      kept.push_front({face, generation, layout});
      return layout;
    }
  auto layout = std::make_shared<const TLineLayout>(font, text, rightToLeft);
  kept.push_front({face, generation, layout});
  if (kept.size() > kKept) kept.pop_back();
  return layout;
}

int TextWidthOf(const TFont& font, std::string_view text, bool rightToLeft) {
  fontengine::TFontFace& face = fontengine::FaceFor(font);
  // The same test as in Build, so the shortcut is taken just where no shaping would happen.
  // Otherwise the layout made here stays cached for the drawing that may follow.
  if (!rightToLeft && IsSimple(face, text)) return face.TextWidth(text);
  return LayoutLine(font, std::string(text), rightToLeft)->Width();
}

}  // namespace vcl
