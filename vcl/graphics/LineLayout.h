// One line of text laid out for drawing: its glyphs in visual order, each
// from the face that has it, shaped per run of one script and face, in the
// order of the bidirectional algorithm; and where its caret stops lie.
// Offsets are byte offsets into the UTF-8 text; x is in pixels from the
// line's left edge.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

namespace fontengine {
class TFontFace;
}

class TFont;

class TLineLayout {
 public:
  TLineLayout() = default;
  // Lays out text in font; rightToLeft makes the paragraph's base direction
  // right-to-left (text of both directions is ordered either way).
  TLineLayout(const TFont& font, std::string text, bool rightToLeft = false);

  const std::string& Text() const { return text_; }
  int Width() const { return width_; }
  bool RightToLeft() const { return rightToLeft_; }
  // Whether every character runs left to right (visual order = logical order).
  bool LeftToRightOnly() const { return leftToRightOnly_; }

  // The x of the caret at a character offset: the leading edge of the
  // cluster starting there (the trailing edge of the last one at the end).
  // An offset inside a cluster counts as its start.
  int CaretX(std::size_t offset) const;
  // The cluster boundary nearest to x.
  std::size_t OffsetAt(int x) const;
  // The caret offset one step left or right on screen from offset.
  std::size_t MoveVisually(std::size_t offset, bool right) const;
  // The x ranges [left, right) on screen the characters [from, to) cover,
  // left to right.
  std::vector<std::pair<int, int>> Spans(std::size_t from, std::size_t to) const;

  struct TPlacedGlyph {
    fontengine::TFontFace* Face = nullptr;
    unsigned Index = 0;
    int X = 0;  // pen position of the glyph
    int Y = 0;  // raised by this many pixels
  };
  struct TCluster {
    std::size_t Start = 0;  // byte range in the text
    std::size_t End = 0;
    int Left = 0;  // x range on screen
    int Right = 0;
    bool RightToLeft = false;
  };
  const std::vector<TPlacedGlyph>& Glyphs() const { return glyphs_; }
  // In logical order.
  const std::vector<TCluster>& Clusters() const { return clusters_; }

 private:
  friend class TLineLayoutBuilder;
  const TCluster* ClusterAt(std::size_t offset) const;

  std::string text_;
  std::vector<TPlacedGlyph> glyphs_;
  std::vector<TCluster> clusters_;
  int width_ = 0;
  bool rightToLeft_ = false;
  bool leftToRightOnly_ = true;
};

// The layout of text in font, shared: the last few layouts asked for are
// kept, so measuring, drawing and hit-testing the same text shapes it once.
std::shared_ptr<const TLineLayout> LayoutLine(const TFont& font, const std::string& text,
                                              bool rightToLeft = false);
// The width of the layout of text, measured without one when the text needs
// no shaping.
int TextWidthOf(const TFont& font, std::string_view text, bool rightToLeft = false);

}  // namespace vcl
