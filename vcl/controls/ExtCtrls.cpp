/*
 * Implements a bevelled container with a caption and a timer component that runs on the
 * application's clock. The panel's frame settings feed both layout and drawing: AlignControls
 * insets children by the sum FrameWidth computes, and Paint walks inwards by the same amounts, so
 * the two must change together. The timer keeps its current registration in timerId_, and a change
 * of its settings or the end of loading drops that registration and makes a new one if the timer
 * may run.
 */
#include "vcl/controls/ExtCtrls.h"

#include <algorithm>

#include "vcl/controls/Forms.h"

namespace vcl {

VCL_REGISTER_ABSTRACT(TCustomPanel);
VCL_REGISTER(TPanel);
VCL_REGISTER(TTimer);

// ---- TCustomPanel ----

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() + csAcceptsControls + csSetCaption + csOpaque + csReplicatable);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

// The defaults repeat the constructor's colour and the field initialisers in the header, so a
// change to one needs the other.
void TCustomPanel::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<TColor>("Color").Default(clBtnFace);
  t.String("Caption", &Self::Caption, &Self::SetCaption);
  t.Enum("Alignment", &Self::Alignment, &Self::SetAlignment).Default(taCenter);
  t.Enum("BevelInner", &Self::BevelInner, &Self::SetBevelInner).Default(bvNone);
  t.Enum("BevelOuter", &Self::BevelOuter, &Self::SetBevelOuter).Default(bvRaised);
  t.Int("BevelWidth", &Self::BevelWidth, &Self::SetBevelWidth).Default(1);
  t.Int("BorderWidth", &Self::BorderSpacing, &Self::SetBorderSpacing).Default(0);
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  SetFrameSetting(bevelOuter_, value);
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  SetFrameSetting(bevelInner_, value);
}

void TCustomPanel::SetBevelWidth(int value) {
  // Zero and negative widths become 1; a bevel is removed with bvNone, not with its width.
  SetFrameSetting(bevelWidth_, std::max(value, 1));
}

void TCustomPanel::SetBorderSpacing(int value) {
  SetFrameSetting(borderSpacing_, std::max(value, 0));
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  Invalidate();
}

// With BorderWidth 2, BevelWidth 3 and both bevels on, this gives 2 + 3 + 3 = 8. A bvSpace bevel
// counts like a visible one.
int TCustomPanel::FrameWidth() const {
  int width = borderSpacing_;
  if (bevelOuter_ != bvNone) width += bevelWidth_;
  if (bevelInner_ != bvNone) width += bevelWidth_;
  return width;
}

void TCustomPanel::AlignControls() {
  // Aligned children fill the area inside the bevels.
  TCustomControl::AlignControls();
  // The base class has already placed the children; this pass overrides alClient ones. With a
  // client area of 185 x 41 and a frame of 8, such a child gets 169 x 25 at (8, 8).
  const int frame = FrameWidth();
  if (frame == 0) return;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() == alClient)
      c->SetBounds(frame, frame, std::max(ClientWidth() - 2 * frame, 0),
                   std::max(ClientHeight() - 2 * frame, 0));
  }
}

void TCustomPanel::CMTextChanged(TMessage& m) {
  Invalidate();
  TCustomControl::CMTextChanged(m);
}

void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = Rect(0, 0, ClientWidth(), ClientHeight());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
  // Draws one-pixel rings and shrinks r after each, so whatever comes next starts inside them.
  // bvNone returns before shrinking, which matches FrameWidth.
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    TColor topLeft = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    TColor bottomRight = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    // Takes up the room of a bevel but shows just the panel's colour.
    if (cut == bvSpace) topLeft = bottomRight = Color();
    for (int i = 0; i < bevelWidth_; ++i) {
      canvas->Brush()->SetColor(topLeft);
      canvas->FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
      canvas->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
      // Painted second, so this colour owns the top-right and bottom-left corner pixels.
      canvas->Brush()->SetColor(bottomRight);
      canvas->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
      canvas->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
      InflateRect(r, -1, -1);
    }
  };
  bevel(bevelOuter_);
  InflateRect(r, -borderSpacing_, -borderSpacing_);
  bevel(bevelInner_);
  if (Caption().empty()) return;
  TTextFormat format{tfVerticalCenter, tfSingleLine};
  if (alignment_ == taCenter) format += tfCenter;
  if (alignment_ == taRightJustify) format += tfRight;
  canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  canvas->TextRect(r, Caption(), format);
}

// ---- TTimer ----

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  // The registered callback captures this, so it must be gone before the object is.
  if (timerId_) Application.KillTimer(timerId_);
}

void TTimer::DescribeProperties(TPropertyTable& t) {
  t.Bool("Enabled", &Self::Enabled, &Self::SetEnabled).Default(true);
  t.Int("Interval", &Self::Interval, &Self::SetInterval).Default(1000);
  t.Event("OnTimer", &Self::OnTimer);
}

void TTimer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(int value) {
  if (interval_ == value) return;
  interval_ = value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Restarting counts the interval from now.
  if (timerId_) Application.KillTimer(timerId_);
  timerId_ = 0;
  // While loading, the setters just store their values; Loaded calls this again once they are all
  // in.
  if (enabled_ && interval_ > 0 && !IsLoading() && !IsDesigning())
    timerId_ = Application.SetTimer(interval_, [this] { Timer(); });
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

}  // namespace vcl
