/*
 * Paints separator lines as two strokes of the same shape: one in the shadow colour, then one in
 * the highlight colour shifted by a pixel. The base class owns both colours and the order of
 * painting, while the derived classes supply the stroke, the shift and their starting size. A
 * setter that changes a colour or the direction invalidates the control, and the next paint reads
 * the new value.
 */
#include "lyrcore/QEVLines.h"

#include "vcl/classes/TypInfo.h"
#include "vcl/graphics/Graphics.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVCustomLine);
VCL_REGISTER(TQEVHLine);
VCL_REGISTER(TQEVVLine);
VCL_REGISTER(TQEVDLine);

// ---- TQEVCustomLine --------------------------------------------------------------

TQEVCustomLine::TQEVCustomLine(TComponent* owner)
    : TGraphicControl(owner), shadowColor_(clBtnShadow), highlightColor_(clBtnHighlight) {}

void TQEVCustomLine::DescribeProperties(TPropertyTable& t) {
  t.Hide("Color");
  t.Hide("ParentColor");
  t.Hide("Font");
  t.Hide("ParentFont");
  // These defaults repeat the colours the constructor sets; keep the two in step.
  t.Color("ShadowColor", &Self::GetShadowColor, &Self::SetShadowColor).Default(clBtnShadow);
  t.Color("HighlightColor", &Self::GetHighlightColor, &Self::SetHighlightColor)
      .Default(clBtnHighlight);
}

void TQEVCustomLine::SetShadowColor(TColor value) {
  if (shadowColor_ == value) return;
  shadowColor_ = value;
  Invalidate();
}

void TQEVCustomLine::SetHighlightColor(TColor value) {
  if (highlightColor_ == value) return;
  highlightColor_ = value;
  Invalidate();
}

// The highlight is drawn second, so it wins wherever the two strokes share a pixel, as they can on
// a diagonal.
void TQEVCustomLine::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(shadowColor_);
  DrawLine(*canvas, 0, 0);
  const TPoint offset = HighlightOffset();
  canvas->Pen()->SetColor(highlightColor_);
  DrawLine(*canvas, offset.X, offset.Y);
}

// ---- The three lines -----------------------------------------------------------------

TQEVHLine::TQEVHLine(TComponent* owner) : TQEVCustomLine(owner) {
  SetBounds(0, 0, 150, 2);
}

void TQEVHLine::DrawLine(TCanvas& canvas, int dx, int dy) {
  // Centres the two-pixel pair: height 2 gives rows 0 and 1, height 11 gives (11 - 2) / 2 = 4, so
  // rows 4 and 5.
  const int y = (Height() - 2) / 2 + dy;
  canvas.MoveTo(dx, y);
  // LineTo stops before its end point, so Width() and not Width() - 1 is needed to reach the last
  // column.
  canvas.LineTo(Width() + dx, y);
}

TQEVVLine::TQEVVLine(TComponent* owner) : TQEVCustomLine(owner) {
  SetBounds(0, 0, 2, 150);
}

void TQEVVLine::DrawLine(TCanvas& canvas, int dx, int dy) {
  const int x = (Width() - 2) / 2 + dx;
  canvas.MoveTo(x, dy);
  canvas.LineTo(x, Height() + dy);
}

TQEVDLine::TQEVDLine(TComponent* owner) : TQEVCustomLine(owner) {
  SetBounds(0, 0, 100, 100);
}

void TQEVDLine::DescribeProperties(TPropertyTable& t) {
  t.Enum("Direction", &Self::GetDirection, &Self::SetDirection).Default(ldDown);
}

void TQEVDLine::SetDirection(TQEVLineDirection value) {
  if (direction_ == value) return;
  direction_ = value;
  Invalidate();
}

void TQEVDLine::DrawLine(TCanvas& canvas, int dx, int dy) {
  const int right = Width() - 1;
  const int bottom = Height() - 1;
  // At 100 x 100, ldUp runs from (0, 99) to (99, 0) and ldDown from (0, 0) to (99, 99).
  const TPoint from = direction_ == ldUp ? TPoint{0, bottom} : TPoint{0, 0};
  const TPoint to = direction_ == ldUp ? TPoint{right, 0} : TPoint{right, bottom};
  canvas.MoveTo(from.X + dx, from.Y + dy);
  canvas.LineTo(to.X + dx, to.Y + dy);
  canvas.SetPixels(to.X + dx, to.Y + dy, canvas.Pen()->Color());  // LineTo leaves out its end
}

}  // namespace lyrcore
