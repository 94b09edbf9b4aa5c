// Etched separator lines: a line in the shadow colour with a line in the
// highlight colour beside it, one pixel further down (horizontal), right
// (vertical) or right (diagonal), so it looks cut into the surface.
#pragma once

#include <cstdint>

#include "vcl/controls/Controls.h"

namespace lyrcore {

// The colours and painting shared by the three lines. The control's
// background is left alone: only the two lines are drawn.
class TQEVCustomLine : public vcl::TGraphicControl {
  VCL_CLASS(TQEVCustomLine, vcl::TGraphicControl)

 public:
  explicit TQEVCustomLine(vcl::TComponent* owner);
  // Adds ShadowColor and HighlightColor; hides Color, ParentColor, Font and
  // ParentFont, which a line does not use.
  static void DescribeProperties(vcl::TPropertyTable& t);

  vcl::TColor GetShadowColor() const { return shadowColor_; }
  void SetShadowColor(vcl::TColor value);
  vcl::TColor GetHighlightColor() const { return highlightColor_; }
  void SetHighlightColor(vcl::TColor value);

 protected:
  void Paint() override;
  // Draws the line once in the pen's colour, moved by (dx, dy).
  virtual void DrawLine(vcl::TCanvas& canvas, int dx, int dy) = 0;
  // The one-pixel offset of the highlight line from the shadow line.
  virtual vcl::TPoint HighlightOffset() const = 0;

 private:
  vcl::TColor shadowColor_;
  vcl::TColor highlightColor_;
};

// A horizontal line across the width, centred in the height (150 x 2).
class TQEVHLine : public TQEVCustomLine {
  VCL_CLASS(TQEVHLine, TQEVCustomLine)

 public:
  explicit TQEVHLine(vcl::TComponent* owner);

 protected:
  void DrawLine(vcl::TCanvas& canvas, int dx, int dy) override;
  vcl::TPoint HighlightOffset() const override { return {0, 1}; }
};

// A vertical line down the height, centred in the width (2 x 150).
class TQEVVLine : public TQEVCustomLine {
  VCL_CLASS(TQEVVLine, TQEVCustomLine)

 public:
  explicit TQEVVLine(vcl::TComponent* owner);

 protected:
  void DrawLine(vcl::TCanvas& canvas, int dx, int dy) override;
  vcl::TPoint HighlightOffset() const override { return {1, 0}; }
};

// Which corners the diagonal line joins.
enum TQEVLineDirection : std::uint8_t {
  ldDown,  // top-left to bottom-right
  ldUp     // bottom-left to top-right
};
VCL_ENUM_NAMES(TQEVLineDirection, "ldDown", "ldUp")

// A diagonal line from corner to corner of its bounds (100 x 100).
class TQEVDLine : public TQEVCustomLine {
  VCL_CLASS(TQEVDLine, TQEVCustomLine)

 public:
  explicit TQEVDLine(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  TQEVLineDirection GetDirection() const { return direction_; }
  void SetDirection(TQEVLineDirection value);

 protected:
  void DrawLine(vcl::TCanvas& canvas, int dx, int dy) override;
  vcl::TPoint HighlightOffset() const override { return {1, 0}; }

 private:
  TQEVLineDirection direction_ = ldDown;
};

}  // namespace lyrcore
