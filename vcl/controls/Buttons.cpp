/*
 * Draws and runs two push buttons that show a bitmap glyph beside a caption. Both hand their
 * content rectangle to one shared layout routine, which cuts the wanted image out of the glyph
 * strip, measures the caption and places the two. The speed button keeps a logical flag, down_,
 * next to a visual state_ that painting reads; mouse, click and enabled changes update them, and
 * pressing one button releases siblings with the same group index under the same parent. The other
 * button derives its caption, modal result and default and cancel flags from its kind.
 */
#include "vcl/controls/Buttons.h"

#include <algorithm>

#include "vcl/controls/Forms.h"

namespace vcl {

VCL_REGISTER(TSpeedButton);
VCL_REGISTER(TBitBtn);

namespace {

// Copies image `index` of a strip of `count` glyphs into its own bitmap.
void GlyphImage(const TBitmap& strip, int count, int index, TBitmap& image) {
  // Integer division: a 64-pixel strip of 4 glyphs gives 16 pixels each, so index 2 reads columns
  // 32 to 47. Columns left over from an uneven split are not read. The max keeps a count of 0 from
  // dividing by zero.
  const int width = strip.Width() / std::max(count, 1);
  image.SetSize(width, strip.Height());
  for (int y = 0; y < strip.Height(); ++y)
    for (int x = 0; x < width; ++x) {
      TPixel p = strip.RawPixel(index * width + x, y);
      // Alpha is passed separately from the colour, so partly transparent glyph pixels survive the
      // copy.
      image.SetPixel(x, y, PixelToColor(p), PixelAlpha(p));
    }
  image.SetTransparent(strip.Transparent());
  if (strip.TransparentMode() == tmFixed) image.SetTransparentColor(strip.TransparentColor());
}

// Lays out a glyph and a caption inside r as the platform's buttons do:
// centred together unless margin >= 0, spacing pixels apart.
void PaintGlyphAndCaption(TCanvas& canvas, TRect r, const TBitmap* glyph, int numGlyphs,
                          int glyphIndex, const std::string& caption, TButtonLayout layout,
                          int margin, int spacing) {
  TBitmap image;
  const bool hasGlyph = glyph && !glyph->Empty();
  if (hasGlyph) {
    // A strip may hold fewer images than there are button states; a missing one falls back to the
    // first image.
    if (glyphIndex >= numGlyphs) glyphIndex = 0;
    GlyphImage(*glyph, numGlyphs, glyphIndex, image);
  }
  TSize text = caption.empty() ? TSize{0, 0} : canvas.TextExtent(caption);
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  // Spacing counts only when both parts are present, so a lone glyph or caption is centred
  // exactly.
  const int gap = hasGlyph && !caption.empty() ? spacing : 0;
  const int glyphW = hasGlyph ? image.Width() : 0, glyphH = hasGlyph ? image.Height() : 0;
  const int totalW = horizontal ? glyphW + gap + text.cx : std::max(glyphW, text.cx);
  const int totalH = horizontal ? std::max(glyphH, text.cy) : glyphH + gap + text.cy;
  // With a width of 100, a 16-pixel glyph on the left, spacing 4 and text 40 wide, totalW is 60:
  // the glyph starts at 20 and the text at 40. A margin of 8 moves them to 8 and 28. The margin
  // acts only along the axis on which glyph and text are lined up; the other axis stays centred.
  int x = r.Left + (margin >= 0 && horizontal ? margin : (r.Width() - totalW) / 2);
  int y = r.Top + (margin >= 0 && !horizontal ? margin : (r.Height() - totalH) / 2);
  TPoint glyphAt, textAt;
  switch (layout) {
    case blGlyphLeft:
      glyphAt = {x, r.Top + (r.Height() - glyphH) / 2};
      textAt = {x + glyphW + gap, r.Top + (r.Height() - text.cy) / 2};
      break;
    case blGlyphRight:
      textAt = {x, r.Top + (r.Height() - text.cy) / 2};
      glyphAt = {x + text.cx + gap, r.Top + (r.Height() - glyphH) / 2};
      break;
    case blGlyphTop:
      glyphAt = {r.Left + (r.Width() - glyphW) / 2, y};
      textAt = {r.Left + (r.Width() - text.cx) / 2, y + glyphH + gap};
      break;
    case blGlyphBottom:
      textAt = {r.Left + (r.Width() - text.cx) / 2, y};
      glyphAt = {r.Left + (r.Width() - glyphW) / 2, y + text.cy + gap};
      break;
  }
  if (hasGlyph) canvas.Draw(glyphAt.X, glyphAt.Y, image);
  if (!caption.empty()) {
    // A clear brush lets the button face already painted show behind the letters.
    canvas.Brush()->SetStyle(bsClear);
    TRect textRect = Bounds(textAt.X, textAt.Y, text.cx, text.cy);
    canvas.TextRect(textRect, caption, TTextFormat{tfSingleLine});
  }
}

// Draws a one-pixel frame, light above and left when raised, and swapped when sunken. The bottom
// and right lines are painted last, so they own the top-right and bottom-left corners.
void PaintEdge(TCanvas& canvas, const TRect& r, bool raised) {
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(raised ? clBtnHighlight : clBtnShadow);
  canvas.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
  canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
  canvas.Brush()->SetColor(raised ? clBtnShadow : clBtnHighlight);
  canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
  canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
}

}  // namespace

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 23, 22);
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csClickEvents, csSetCaption});
  SetParentColor(true);
  // Changes made directly to the bitmap, without going through SetGlyph, must also repaint the
  // button.
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

void TSpeedButton::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<bool>("ParentColor").Default(true);
  t.String("Caption", &Self::Caption, &Self::SetCaption);
  t.Object("Glyph", &Self::Glyph, &Self::SetGlyph);
  t.Int("NumGlyphs", &Self::NumGlyphs, &Self::SetNumGlyphs).Default(1);
  t.Bool("Flat", &Self::Flat, &Self::SetFlat).Default(false);
  // SetDown turns true into false while the group index is 0, so code that applies these
  // properties in sequence must set GroupIndex before Down.
  t.Int("GroupIndex", &Self::GroupIndex, &Self::SetGroupIndex).Default(0);
  t.Bool("Down", &Self::Down, &Self::SetDown).Default(false);
  t.Bool("AllowAllUp", &Self::AllowAllUp, &Self::SetAllowAllUp).Default(false);
  t.Enum("Layout", &Self::Layout, &Self::SetLayout).Default(blGlyphLeft);
  t.Int("Margin", &Self::Margin, &Self::SetMargin).Default(-1);
  t.Int("Spacing", &Self::Spacing, &Self::SetSpacing).Default(4);
}

void TSpeedButton::SetGlyph(const TBitmap* value) {
  if (value)
    glyph_->Assign(*value);
  else
    glyph_->SetSize(0, 0);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
  // Four is the number of images Paint can ask for. A value of 0 becomes 1 and 9 becomes 4.
  value = std::clamp(value, 1, 4);
  if (numGlyphs_ == value) return;
  numGlyphs_ = value;
  Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
  if (flat_ == value) return;
  flat_ = value;
  Invalidate();
}

void TSpeedButton::SetDown(bool value) {
  // A button outside a group cannot latch.
  if (groupIndex_ == 0) value = false;
  if (down_ == value) return;
  // The last button of a group stays down unless the group allows all up.
  if (down_ && !value && !allowAllUp_) return;
  down_ = value;
  state_ = value ? bsExclusive : bsUp;
  // down_ must already be true here, because UpdateExclusive does nothing for a button that is up.
  if (value) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int value) {
  if (groupIndex_ == value) return;
  groupIndex_ = value;
  if (value == 0) {
    down_ = false;
    state_ = bsUp;
  }
  // A button that is down when it joins another group releases the one that was down there.
  UpdateExclusive();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

void TSpeedButton::SetMargin(int value) {
  if (margin_ == value) return;
  margin_ = std::max(value, -1);
  Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
  if (spacing_ == value) return;
  spacing_ = value;
  Invalidate();
}

// Releases the other down buttons of the group. It writes their fields directly because
// SetDown(false) would refuse to release a button whose group does not allow all up.
void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !down_ || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    if (!other || other == this || other->groupIndex_ != groupIndex_ || !other->down_) continue;
    other->down_ = false;
    other->state_ = bsUp;
    other->Invalidate();
  }
}

// The latch changes before the inherited Click, so code run from there sees the new Down value.
// Clicking a down button without AllowAllUp leaves it down, yet the inherited Click still runs.
void TSpeedButton::Click() {
  if (groupIndex_ != 0) {
    if (!down_)
      SetDown(true);
    else if (allowAllUp_)
      SetDown(false);
  }
  TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A latched button keeps its bsExclusive look while the mouse is held on it.
  if (button == mbLeft && Enabled() && !down_) {
    state_ = bsDown;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // If the button has latched by now, state_ is already bsExclusive and must not be reset.
  if (button == mbLeft && state_ == bsDown) {
    state_ = down_ ? bsExclusive : bsUp;
    Invalidate();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::CMMouseEnter(TMessage& m) {
  mouseInControl_ = true;
  if (flat_) Invalidate();
  TGraphicControl::CMMouseEnter(m);
}

void TSpeedButton::CMMouseLeave(TMessage& m) {
  mouseInControl_ = false;
  if (flat_) Invalidate();
  TGraphicControl::CMMouseLeave(m);
}

void TSpeedButton::CMEnabledChanged(TMessage& m) {
  // Enabling again restores the latched look from down_, which disabling leaves untouched.
  state_ = !Enabled() ? bsDisabled : down_ ? bsExclusive : bsUp;
  TGraphicControl::CMEnabledChanged(m);
}

void TSpeedButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = Rect(0, 0, Width(), Height());
  const bool pressed = state_ == bsDown || state_ == bsExclusive;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
  // A flat button shows its frame only under the mouse or while pressed.
  if (!flat_ || mouseInControl_ || pressed) PaintEdge(*canvas, r, !pressed);
  canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  InflateRect(r, -1, -1);
  // Shifting the content one pixel right and down makes the button look pushed in; face and frame
  // are already drawn and stay put.
  if (pressed) OffsetRect(r, 1, 1);
  // Strip order is normal, disabled, pressed, latched. With NumGlyphs at 2, a pressed button asks
  // for image 2 and gets image 0 instead.
  int image = !Enabled() ? 1 : state_ == bsDown ? 2 : state_ == bsExclusive ? 3 : 0;
  PaintGlyphAndCaption(*canvas, r, glyph_.get(), numGlyphs_, image, Caption(), layout_, margin_,
                       spacing_);
}

// ---- TBitBtn ----

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

void TBitBtn::DescribeProperties(TPropertyTable& t) {
  // SetKind overwrites the caption, modal result, Default and Cancel, so code that applies these
  // properties in sequence must set Kind first to keep customized values.
  t.Enum("Kind", &Self::Kind, &Self::SetKind).Default(bkCustom);
  t.Redeclare<std::string>("Caption").Stored(&Self::IsCaptionStored);
  t.Redeclare<bool>("Default").Stored(&Self::IsCustom);
  t.Redeclare<bool>("Cancel").Stored(&Self::IsCustom);
  t.Redeclare<int>("ModalResult").Stored(&Self::IsCustom);
  t.Object("Glyph", &Self::Glyph, &Self::SetGlyph);
  t.Enum("Layout", &Self::Layout, &Self::SetLayout).Default(blGlyphLeft);
  t.Int("Margin", &Self::Margin, &Self::SetMargin).Default(-1);
  t.Int("Spacing", &Self::Spacing, &Self::SetSpacing).Default(4);
}

std::string TBitBtn::KindCaption(TBitBtnKind kind) {
  // Indexed by the kind's numeric value, as is the results table in SetKind; a new or reordered
  // kind must be matched in both.
  static const char* const captions[] = {"",       "OK",    "Cancel", "&Help",   "&Yes", "&No",
                                         "&Close", "Abort", "&Retry", "&Ignore", "&All"};
  return captions[kind];
}

void TBitBtn::SetKind(TBitBtnKind value) {
  if (kind_ == value) return;
  kind_ = value;
  // Switching to custom keeps the caption, result and flags of the previous kind as a starting
  // point.
  if (value == bkCustom) return;
  static const TModalResult results[] = {mrNone, mrOk,    mrCancel, mrNone,   mrYes, mrNo,
                                         mrNone, mrAbort, mrRetry,  mrIgnore, mrAll};
  SetCaption(KindCaption(value));
  SetModalResult(results[value]);
  SetDefault(value == bkOK || value == bkYes);
  SetCancel(value == bkCancel || value == bkNo);
}

bool TBitBtn::IsCaptionStored() const {
  // The caption is written out only if it can't be rebuilt from the kind: an OK button captioned
  // "OK" is skipped, one captioned "Save" is stored.
  return kind_ == bkCustom || Caption() != KindCaption(kind_);
}

void TBitBtn::SetGlyph(const TBitmap* value) {
  if (value)
    glyph_->Assign(*value);
  else
    glyph_->SetSize(0, 0);
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

void TBitBtn::Click() {
  if (kind_ == bkClose) {
    if (TCustomForm* form = GetParentForm(this)) {
      form->Close();
      // Goes past TButton::Click, since the form has already been told to close. Without a parent
      // form, the ordinary button click runs instead.
      TWinControl::Click();
      return;
    }
  }
  TButton::Click();
}

void TBitBtn::PaintClient(TCanvas& canvas) {
  TRect r = Rect(2, 2, Width() - 2, Height() - 2);
  // The face shrinks by one more pixel for a default or focused button: at width 75 it spans 3 to
  // 72 instead of 2 to 73.
  if (Default() || Focused()) InflateRect(r, -1, -1);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(r);
  canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  if (Pressed()) OffsetRect(r, 1, 1);
  // The glyph count is fixed at 1, so the whole bitmap is drawn in every state.
  PaintGlyphAndCaption(canvas, r, glyph_.get(), 1, 0, Caption(), layout_, margin_, spacing_);
}

}  // namespace vcl
