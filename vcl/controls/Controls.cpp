/*
 * Implements the base layer of a control tree: controls that draw on their form's shared raster,
 * and windowed controls that hold children and own a small window record. Input and state changes
 * travel as messages: Perform builds one, WndProc passes it to Dispatch, and Dispatch picks a
 * handler that ends in DefaultHandler or an event. A change to font or colour runs down the tree
 * by messages to the children, while repaint requests run up to the topmost form. Parent and child
 * are linked from both sides, so the child's parent_ and the parent's controls_ and tabList_ have
 * to change together, which InsertControl and RemoveControl do. Painting goes border, client area,
 * then children, each clipped to the client areas of the windows around it.
 */
#include "vcl/controls/Controls.h"

#include <algorithm>
#include <cassert>

#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

VCL_REGISTER_ABSTRACT(TControl);
VCL_REGISTER_ABSTRACT(TGraphicControl);
VCL_REGISTER_ABSTRACT(TWinControl);
VCL_REGISTER_ABSTRACT(TCustomControl);

namespace {
// Rectangles that do not meet give an empty result instead of a negative size. With 0..10 and
// 20..30 the left edge is 20 and the right edge 10, which is then raised to 20, so the width is 0.
TRect Intersection(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}
}  // namespace

// A handle is a pointer to the window record, and CreateWnd stores the owning control in it. A
// null handle gives null.
TWinControl* FindControl(HWND handle) {
  return handle ? handle->Control : nullptr;
}

// Runs the handler before returning, with no queue in between. A handle without a control answers
// 0, which a caller cannot tell apart from a handler that left Result at 0.
LRESULT SendMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(handle);
  return control ? control->Perform(msg, wParam, lParam) : 0;
}

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  // Edits made directly on the font object also reach the control this way, not just those made
  // through SetFont.
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

// A plain control leaves the application's and the form's records before its parent, because
// GetParentForm needs the parent link to find the form. For a windowed control ~TWinControl has
// already unlinked it, so parent_ is null here.
TControl::~TControl() {
  Application.ControlDestroying(this);
  if (TCustomForm* form = GetParentForm(this)) form->ControlDestroying(this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::DescribeProperties(TPropertyTable& t) {
  t.Int("Left", &Self::Left, &Self::SetLeft);
  t.Int("Top", &Self::Top, &Self::SetTop);
  t.Int("Width", &Self::Width, &Self::SetWidth);
  t.Int("Height", &Self::Height, &Self::SetHeight);
  t.Enum("Align", &Self::Align, &Self::SetAlign).Default(alNone);
  t.Int("Cursor", &Self::Cursor, &Self::SetCursor).Default(crDefault);
  t.String("Hint", &Self::Hint, &Self::SetHint).Default("");
  t.Bool("ShowHint", &Self::ShowHint, &Self::SetShowHint).Default(false);
  t.Bool("ParentShowHint", &Self::ParentShowHint, &Self::SetParentShowHint).Default(true);
  t.Bool("Visible", &Self::Visible, &Self::SetVisible).Default(true);
  t.Bool("Enabled", &Self::Enabled, &Self::SetEnabledProp).Default(true);
  t.Color("Color", &Self::Color, &Self::SetColor).Default(clWindow).Stored(&Self::IsColorStored);
  t.Bool("ParentColor", &Self::ParentColor, &Self::SetParentColor).Default(false);
  t.Object("Font", &Self::Font, &Self::SetFont).Stored(&Self::IsFontStored);
  t.Bool("ParentFont", &Self::ParentFont, &Self::SetParentFont).Default(true);
  t.Enum("BiDiMode", &Self::BiDiMode, &Self::SetBiDiMode)
      .Default(bdLeftToRight)
      .Stored(&Self::IsBiDiModeStored);
  t.Bool("ParentBiDiMode", &Self::ParentBiDiMode, &Self::SetParentBiDiMode).Default(true);
  t.Event("OnClick", &Self::OnClick);
  t.Event("OnDblClick", &Self::OnDblClick);
  t.Event("OnMouseDown", &Self::OnMouseDown);
  t.Event("OnMouseMove", &Self::OnMouseMove);
  t.Event("OnMouseUp", &Self::OnMouseUp);
  t.Event("OnResize", &Self::OnResize);
}

// Moves the control between windows, or detaches it when parent is null. Both checks come before
// the first change, so a refused move leaves the tree as it was.
void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  // Without this check the parent chain could form a ring, and loops that climb it, such as
  // GetParentForm, would not end.
  if (auto* self = dynamic_cast<TWinControl*>(this);
      self && parent && self->ContainsControl(parent))
    throw EInvalidOperation("A control cannot be a parent of its own parent");
  if (parent_) {
    // The old form has to be told while the link still exists; after RemoveControl it can no
    // longer be reached from here.
    InvalidateForm();
    parent_->RemoveControl(this);
  }
  if (parent) {
    parent->InsertControl(this);
    // The inherited font and colour can only be copied once parent_ points to the new parent. Both
    // calls do nothing when the matching ParentFont or ParentColor flag is off.
    UpdateParentFont();
    UpdateParentColor();
    InvalidateForm();
  }
}

TComponent* TControl::GetParentComponent() const {
  return parent_;
}

// A component that is not a window is ignored and the current parent stays. Null is ignored too,
// so this cannot detach a control.
void TControl::SetParentComponent(TComponent* parent) {
  if (auto* window = dynamic_cast<TWinControl*>(parent)) SetParent(window);
}

// Negative sizes become 0. Unchanged bounds return early, so setting the same bounds again causes
// no repaint and no OnResize.
void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  InvalidateForm();
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // An aligned control does not choose its place freely: the parent lays out again and may call
  // SetBounds on it once more. When the parent is already aligning, its Realign returns at once,
  // which stops the recursion.
  if (parent_ && align_ != alNone) parent_->Realign();
  InvalidateForm();
  if (resized) Resize();
}

TRect TControl::ClientRect() const {
  return TRect{0, 0, width_, height_};
}

// Adds whatever the frame takes to the requested client size. If a width of 100 leaves 96 for the
// client, asking for 50 gives 50 + (100 - 96) = 54.
void TControl::SetClientWidth(int value) {
  SetWidth(value + (width_ - ClientWidth()));
}

void TControl::SetClientHeight(int value) {
  SetHeight(value + (height_ - ClientHeight()));
}

TPoint TControl::ClientToScreen(TPoint point) const {
  // Screen coordinates: a form's Left/Top place its client area on the screen.
  TPoint origin = ClientOrigin();
  point.X += origin.X;
  point.Y += origin.Y;
  // Each level adds its own position and then the client origin of its parent, since Left and Top
  // are counted from the parent's client area.
  for (const TControl* c = this; c; c = c->parent_) {
    point.X += c->left_;
    point.Y += c->top_;
    if (c->parent_) {
      TPoint parentOrigin = c->parent_->ClientOrigin();
      point.X += parentOrigin.X;
      point.Y += parentOrigin.Y;
    }
  }
  return point;
}

// The mapping to the screen is a pure shift, so it is enough to map the point 0,0 and subtract the
// result.
TPoint TControl::ScreenToClient(TPoint point) const {
  TPoint origin = ClientToScreen(TPoint{0, 0});
  return TPoint{point.X - origin.X, point.Y - origin.Y};
}

// Gives the control's rectangle in raster coordinates. A control at Left 10 on a panel at Left 20
// with a border of 2, placed on a form, starts at 10 + 2 + 20 = 32. The form's own position and
// border are left out.
TRect TControl::FormRect() const {
  // The form's client area is its raster: walk up to the form, not into it.
  int x = 0, y = 0;
  const TControl* c = this;
  while (c && !dynamic_cast<const TCustomForm*>(c)) {
    x += c->left_;
    y += c->top_;
    if (c->parent_ && !dynamic_cast<const TCustomForm*>(c->parent_)) {
      TPoint o = c->parent_->ClientOrigin();
      x += o.X;
      y += o.Y;
    }
    c = c->parent_;
  }
  // The loop stops at once when the control is itself the form, whose raster covers just its
  // client area.
  if (c == this) return TRect{0, 0, ClientWidth(), ClientHeight()};
  return TRect{x, y, x + width_, y + height_};
}

void TControl::SetAlign(TAlign value) {
  if (align_ == value) return;
  align_ = value;
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool value) {
  if (visible_ == value) return;
  if (!value) {
    // A hidden control cannot keep the focus.
    if (TCustomForm* form = GetParentForm(this)) form->ControlHiding(this);
  }
  // Invalidated on both sides of the change, since the Realign in between may move this control
  // and its siblings.
  InvalidateForm();
  visible_ = value;
  // Sent after visible_ is set, because the window handler reads Visible() to update its style
  // bits.
  Perform(CM_VISIBLECHANGED, value ? 1 : 0);
  // Alignment skips hidden controls, so the space has to be given back or claimed again.
  if (parent_ && align_ != alNone) parent_->Realign();
  InvalidateForm();
}

// Needs each control up the chain to be visible and the chain to end in a form. A control on a
// window that has no form does not count as showing, even with Visible set.
bool TControl::IsShowing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
    if (!c->parent_ && !dynamic_cast<const TCustomForm*>(c)) return false;
  }
  return true;
}

void TControl::SetEnabled(bool value) {
  if (enabled_ == value) return;
  if (!value) {
    // A disabled control is treated like a hidden one here: the form is told while the control
    // still counts as enabled.
    if (TCustomForm* form = GetParentForm(this)) form->ControlHiding(this);
  }
  enabled_ = value;
  Perform(CM_ENABLEDCHANGED);
}

// Setting a colour ends ParentColor even if it equals the inherited one, so later changes of the
// parent's colour no longer reach this control.
void TControl::SetColor(TColor value) {
  if (color_ == value && !parentColor_) return;
  parentColor_ = false;
  if (color_ == value) return;
  color_ = value;
  Perform(CM_COLORCHANGED);
}

// Turning the flag on copies the parent's colour at once. Without a parent only the flag is kept,
// and SetParent copies the colour later.
void TControl::SetParentColor(bool value) {
  if (parentColor_ == value) return;
  parentColor_ = value;
  if (value) UpdateParentColor();
}

// Writes color_ directly, because SetColor would clear parentColor_. The message lets a window
// pass the new colour on to its own children, and equal colours end the chain there.
void TControl::UpdateParentColor() {
  if (!parentColor_ || !parent_ || color_ == parent_->Color()) return;
  color_ = parent_->Color();
  Perform(CM_COLORCHANGED);
}

// Copies the contents into the control's own font and keeps the object, so the OnChange link stays
// in place. Null changes nothing.
void TControl::SetFont(const TFont* value) {
  if (value) font_->Assign(*value);
}

void TControl::FontChanged() {
  // A font set on the control itself ends ParentFont; one taken from the
  // parent keeps it.
  if (!fontChanging_) parentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (parentFont_ == value) return;
  parentFont_ = value;
  if (value) UpdateParentFont();
}

void TControl::UpdateParentFont() {
  if (!parentFont_ || !parent_) return;
  // Marks the change as inherited, so that FontChanged leaves parentFont_ on while the parent's
  // font is being copied.
  fontChanging_ = true;
  try {
    font_->Assign(*parent_->Font());
  } catch (...) {
    // Left on after a failure, the flag would make later direct font changes look inherited.
    fontChanging_ = false;
    throw;
  }
  fontChanging_ = false;
}

void TControl::SetCursor(TCursor value) {
  if (cursor_ == value) return;
  cursor_ = value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool value) {
  parentShowHint_ = false;
  showHint_ = value;
}

// Turning it on takes over the parent's value; turning it off keeps the last value in showHint_.
void TControl::SetParentShowHint(bool value) {
  if (parentShowHint_ == value) return;
  parentShowHint_ = value;
  if (value && parent_) showHint_ = parent_->ShowHint();
}

// The parent's mode is asked for on each call and not copied, so a change further up takes effect
// without a message. Without a parent the control's own mode counts.
TBiDiMode TControl::BiDiMode() const {
  return parentBiDiMode_ && parent_ ? parent_->BiDiMode() : biDiMode_;
}

void TControl::SetBiDiMode(TBiDiMode value) {
  parentBiDiMode_ = false;
  if (biDiMode_ == value) return;
  biDiMode_ = value;
  Invalidate();
}

void TControl::SetParentBiDiMode(bool value) {
  if (parentBiDiMode_ == value) return;
  // Stores the mode in effect before the link is cut, so the look does not jump. With a
  // right-to-left parent and an own mode of bdLeftToRight, the own mode becomes bdRightToLeft.
  if (!value) biDiMode_ = BiDiMode();
  parentBiDiMode_ = value;
  Invalidate();
}

bool TControl::UseRightToLeftAlignment() const {
  return BiDiMode() == bdRightToLeft;
}

// True for each mode except bdLeftToRight, while UseRightToLeftAlignment needs exactly
// bdRightToLeft; a mode can therefore change the reading order without mirroring the alignment.
bool TControl::UseRightToLeftReading() const {
  return BiDiMode() != bdLeftToRight;
}

// An unchanged text sends no message and causes no repaint.
void TControl::SetTextBuf(const std::string& value) {
  if (text_ == value) return;
  text_ = value;
  Perform(CM_TEXTCHANGED);
}

// Sends a message straight to this control and returns its Result, which starts at 0. The handler
// is finished when this returns.
LRESULT TControl::Perform(unsigned msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& message) {
  Dispatch(message);
}

// Maps message numbers to handler methods, so a derived class changes a reaction by overriding the
// handler. Numbers without a case go straight to DefaultHandler. The WM_SYSKEY messages share the
// handlers of the plain key messages.
void TControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      WMPaint(m);
      break;
    case WM_NCPAINT:
      WMNCPaint(m);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      WMKeyDown(m);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      WMKeyUp(m);
      break;
    case WM_CHAR:
      WMChar(m);
      break;
    case WM_LBUTTONDOWN:
      WMLButtonDown(m);
      break;
    case WM_LBUTTONUP:
      WMLButtonUp(m);
      break;
    case WM_LBUTTONDBLCLK:
      WMLButtonDblClk(m);
      break;
    case WM_RBUTTONDOWN:
      WMRButtonDown(m);
      break;
    case WM_RBUTTONUP:
      WMRButtonUp(m);
      break;
    case WM_MOUSEMOVE:
      WMMouseMove(m);
      break;
    case WM_CUT:
      WMCut(m);
      break;
    case WM_COPY:
      WMCopy(m);
      break;
    case WM_PASTE:
      WMPaste(m);
      break;
    case WM_CLEAR:
      WMClear(m);
      break;
    case WM_UNDO:
      WMUndo(m);
      break;
    case WM_SETTEXT:
      WMSetText(m);
      break;
    case WM_NEXTDLGCTL:
      WMNextDlgCtl(m);
      break;
    case CM_ENTER:
      CMEnter(m);
      break;
    case CM_EXIT:
      CMExit(m);
      break;
    case CM_MOUSEENTER:
      CMMouseEnter(m);
      break;
    case CM_MOUSELEAVE:
      CMMouseLeave(m);
      break;
    case CM_ENABLEDCHANGED:
      CMEnabledChanged(m);
      break;
    case CM_FONTCHANGED:
      CMFontChanged(m);
      break;
    case CM_COLORCHANGED:
      CMColorChanged(m);
      break;
    case CM_TEXTCHANGED:
      CMTextChanged(m);
      break;
    case CM_VISIBLECHANGED:
      CMVisibleChanged(m);
      break;
    case CM_PARENTFONTCHANGED:
      CMParentFontChanged(m);
      break;
    case CM_PARENTCOLORCHANGED:
      CMParentColorChanged(m);
      break;
    case CM_SHOWHINTCHANGED:
      CMParentShowHintChanged(m);
      break;
    case CM_DIALOGKEY:
      CMDialogKey(m);
      break;
    case CM_DIALOGCHAR:
      CMDialogChar(m);
      break;
    case CM_GETDATALINK:
      CMGetDataLink(m);
      break;
    default:
      DefaultHandler(m);
      break;
  }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::Invalidate() {
  InvalidateForm();
}

// Marks the form's whole raster, not one rectangle. A control outside a form has nothing to mark.
void TControl::InvalidateForm() {
  if (TCustomForm* form = GetParentForm(this)) form->InvalidateRaster();
}

// Paints now instead of later: Update makes the form paint only if its raster is marked, so
// Invalidate has to come first.
void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::Update() {
  if (TCustomForm* form = GetParentForm(this)) form->PaintIfInvalid();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::PaintControl() {}

namespace {
// Only the low seven bits of WParam carry over into the shift state; higher bits are dropped.
TShiftState MouseShift(const TMessage& m) {
  return TShiftState::FromBits(m.WParam & 0x7F);
}
}  // namespace

void TControl::WMPaint(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMNCPaint(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMKeyDown(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMKeyUp(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMChar(TMessage& m) {
  DefaultHandler(m);
}

// Arms the click that WMLButtonUp completes. The state is set before the handlers run, so they
// already see the button as down. ssLeft is added whether or not WParam reports it.
void TControl::WMLButtonDown(TMessage& m) {
  controlState_ += csLButtonDown;
  if (controlStyle_.Contains(csClickEvents)) controlState_ += csClicked;
  DefaultHandler(m);
  MouseDown(mbLeft, MouseShift(m) + ssLeft, PointLParamX(m.LParam), PointLParamY(m.LParam));
}

void TControl::WMLButtonUp(TMessage& m) {
  DefaultHandler(m);
  bool clicked = controlState_.Contains(csClicked);
  // Cleared before Click and MouseUp run, so a handler that sends further mouse messages does not
  // find the old press still armed.
  controlState_ -= csLButtonDown;
  controlState_ -= csClicked;
  // The right and bottom edges lie outside: on a control 75 wide, x = 74 clicks and x = 75 does
  // not. MouseUp runs in both cases, after Click.
  int x = PointLParamX(m.LParam), y = PointLParamY(m.LParam);
  // A click needs the button to come up inside the control.
  if (clicked && x >= 0 && y >= 0 && x < width_ && y < height_) Click();
  MouseUp(mbLeft, MouseShift(m), x, y);
}

// Does not set csClicked, so the release after a double click adds no further Click by itself.
void TControl::WMLButtonDblClk(TMessage& m) {
  DefaultHandler(m);
  if (controlStyle_.Contains(csDoubleClicks)) DblClick();
  MouseDown(mbLeft, MouseShift(m) + ssLeft + ssDouble, PointLParamX(m.LParam),
            PointLParamY(m.LParam));
}

void TControl::WMRButtonDown(TMessage& m) {
  DefaultHandler(m);
  MouseDown(mbRight, MouseShift(m) + ssRight, PointLParamX(m.LParam), PointLParamY(m.LParam));
}

void TControl::WMRButtonUp(TMessage& m) {
  DefaultHandler(m);
  MouseUp(mbRight, MouseShift(m), PointLParamX(m.LParam), PointLParamY(m.LParam));
}

void TControl::WMMouseMove(TMessage& m) {
  DefaultHandler(m);
  MouseMove(MouseShift(m), PointLParamX(m.LParam), PointLParamY(m.LParam));
}

void TControl::WMCut(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMCopy(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMPaste(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMClear(TMessage& m) {
  DefaultHandler(m);
}
void TControl::WMUndo(TMessage& m) {
  DefaultHandler(m);
}

void TControl::WMSetText(TMessage& m) {
  // LParam carries a pointer to a std::string, not to characters, and the string has to live until
  // the call returns. Null leaves the text alone, yet Result is still 1.
  const auto* text = reinterpret_cast<const std::string*>(m.LParam);
  if (text) SetTextBuf(*text);
  m.Result = 1;
}

void TControl::WMNextDlgCtl(TMessage& m) {
  DefaultHandler(m);
}
void TControl::CMEnter(TMessage& m) {
  DefaultHandler(m);
}
void TControl::CMExit(TMessage& m) {
  DefaultHandler(m);
}
void TControl::CMMouseEnter(TMessage& m) {
  DefaultHandler(m);
}
void TControl::CMMouseLeave(TMessage& m) {
  DefaultHandler(m);
}

void TControl::CMEnabledChanged(TMessage& m) {
  Invalidate();
  DefaultHandler(m);
}

void TControl::CMFontChanged(TMessage& m) {
  Invalidate();
  DefaultHandler(m);
}

void TControl::CMColorChanged(TMessage& m) {
  Invalidate();
  DefaultHandler(m);
}

void TControl::CMTextChanged(TMessage& m) {
  Invalidate();
  DefaultHandler(m);
}

void TControl::CMVisibleChanged(TMessage& m) {
  DefaultHandler(m);
}

void TControl::CMParentFontChanged(TMessage& m) {
  UpdateParentFont();
  DefaultHandler(m);
}

void TControl::CMParentColorChanged(TMessage& m) {
  UpdateParentColor();
  DefaultHandler(m);
}

// Takes the parent's current value only while ParentShowHint is on.
void TControl::CMParentShowHintChanged(TMessage& m) {
  if (parentShowHint_ && parent_) showHint_ = parent_->ShowHint();
  DefaultHandler(m);
}

void TControl::CMDialogKey(TMessage& m) {
  DefaultHandler(m);
}
void TControl::CMDialogChar(TMessage& m) {
  DefaultHandler(m);
}
void TControl::CMGetDataLink(TMessage& m) {
  m.Result = 0;
  DefaultHandler(m);
}

// Climbs to the topmost control and returns it if it is a form. A form without a parent returns
// itself; a tree whose root is another kind of control returns null, so callers have to check.
TCustomForm* GetParentForm(const TControl* control) {
  while (control && control->Parent()) control = control->Parent();
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(control));
}

// Tells whether ch is the caption's access key, ignoring case. The first single ampersand decides.
// In "R&&D &Go" the doubled pair is skipped as a literal sign, and the next one makes G the key.
bool IsAccel(char32_t ch, const std::string& caption) {
  std::string key = AnsiUpperCase(Utf8Encode(ch));
  // Stops one short of the end, so a closing ampersand marks nothing and caption[i + 1] exists.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    // Moves next past a whole UTF-8 character, so a key letter of several bytes is compared
    // complete.
    Utf8Next(caption, next);
    return AnsiUpperCase(caption.substr(i + 1, next - (i + 1))) == key;
  }
  return false;
}

// ---- TGraphicControl ----

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

// Draws without a window of its own, on a canvas cut from the form's raster. canvas_ exists only
// while Paint runs and is released even when Paint throws.
void TGraphicControl::PaintControl() {
  TCustomForm* form = GetParentForm(this);
  if (!form || !Visible() || Width() <= 0 || Height() <= 0) return;
  TRect r = FormRect();
  canvas_ = form->CreateRasterCanvas(r, Parent() ? Parent()->FormClipRect() : r);
  try {
    canvas_->SetFont(Font());
    Paint();
  } catch (...) {
    canvas_.reset();
    throw;
  }
  canvas_.reset();
}

void TGraphicControl::Paint() {}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  SetControlStyle(ControlStyle() + csAcceptsControls);
}

TWinControl::~TWinControl() {
  // The form forgets the focus and the parent the tab stop while this is
  // still a window (~TControl sees only a control).
  Application.ControlDestroying(this);
  if (TCustomForm* form = GetParentForm(this)) form->ControlDestroying(this);
  // Owned components first (they may use this window while they go), then
  // every child still on the window.
  DestroyComponents();
  while (!controls_.empty()) delete controls_.back();
  // Has to happen here: in ~TControl the cast to TWinControl no longer succeeds, and the parent's
  // tab list would keep a dangling pointer.
  if (Parent()) Parent()->RemoveControl(this);
  window_.reset();
}

void TWinControl::DescribeProperties(TPropertyTable& t) {
  t.Bool("TabStop", &Self::TabStop, &Self::SetTabStop).Default(false);
  // The default of -1 is also what TabOrder reports for a window without a parent.
  t.Int("TabOrder", &Self::TabOrder, &Self::SetTabOrder).Default(-1);
  t.Event("OnEnter", &Self::OnEnter);
  t.Event("OnExit", &Self::OnExit);
  t.Event("OnKeyDown", &Self::OnKeyDown);
  t.Event("OnKeyPress", &Self::OnKeyPress);
  t.Event("OnKeyUp", &Self::OnKeyUp);
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
  return controls_[static_cast<std::size_t>(index)];
}

// Appends at the end, which puts the new control on top of its siblings and last in the tab order.
// Ring checks are made in SetParent, so callers should come through there.
void TWinControl::InsertControl(TControl* control) {
  if (!control || control->parent_ == this) return;
  if (control->parent_) control->parent_->RemoveControl(control);
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    tabList_.push_back(win);
    // A control put on a window that exists gets its own window at once.
    if (HandleAllocated() && !win->IsLoading()) win->CreateHandles();
  }
  if (control->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  // The form is told while the control is still in the tree, so it can still see where the control
  // belongs.
  if (TCustomForm* form = GetParentForm(this)) form->ControlHiding(control);
  controls_.erase(it);
  if (auto* win = dynamic_cast<TWinControl*>(control)) RemoveFromTabList(win);
  control->parent_ = nullptr;
  if (control->Align() != alNone) Realign();
}

void TWinControl::RemoveFromTabList(TWinControl* control) {
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
}

// A window counts as containing itself. Null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (; control; control = control->Parent())
    if (control == this) return true;
  return false;
}

// Searches from the last child to the first, so the one painted on top wins. Skipped children let
// the point through to those below. Only direct children are tested, with the point in this
// window's client coordinates.
TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    TRect r = c->BoundsRect();
    if (point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom) return c;
  }
  return nullptr;
}

// Offers one message to the children in turn until one sets Result to something other than 0.
void TWinControl::Broadcast(TMessage& message) {
  // A child may leave the window while it handles the message.
  std::vector<TControl*> children = controls_;
  for (TControl* c : children) {
    // Compares pointers only, so a child that was deleted meanwhile is skipped without being
    // touched.
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    c->WndProc(message);
    if (message.Result != 0) return;
  }
}

// Unlike Broadcast, goes on to the remaining children whatever Result says, since this carries
// news and not a question.
void TWinControl::NotifyControls(unsigned msg) {
  TMessage m{msg, 0, 0, 0};
  std::vector<TControl*> children = controls_;
  for (TControl* c : children) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    c->WndProc(m);
  }
}

// Creates the window record on first use, so asking for the handle has a side effect.
// HandleAllocated is the test to use where none should be created.
HWND TWinControl::Handle() {
  if (!window_) CreateWnd();
  return window_.get();
}

void TWinControl::CreateHandles() {
  Handle();
  for (TControl* c : controls_)
    if (auto* win = dynamic_cast<TWinControl*>(c)) win->CreateHandles();
}

// Builds the style from the control's present state. Later changes are copied into the live record
// by SetTabStop, CMEnabledChanged and CMVisibleChanged, so a style bit added here needs the same
// care.
void TWinControl::CreateParams(TCreateParams& params) {
  params = TCreateParams{};
  params.Caption = Text();
  params.Style = WS_CHILD;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  params.WndParent = Parent();
  params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  auto window = std::make_unique<TWindow>();
  window->Control = this;
  window->Style = params.Style;
  window->ExStyle = params.ExStyle;
  window->ClassName = params.WinClassName;
  // Stored last, so an exception while the record is being filled leaves window_ unchanged.
  window_ = std::move(window);
}

void TWinControl::DestroyWnd() {
  window_.reset();
}

// Does nothing when no window exists yet. A handle taken before this call no longer points to a
// live record afterwards.
void TWinControl::RecreateWnd() {
  if (!window_) return;
  DestroyWnd();
  CreateWnd();
  Invalidate();
}

// The border is taken off both sides: a width of 100 with a border of 2 leaves 96. A border too
// large for the control gives 0.
TRect TWinControl::ClientRect() const {
  int b = BorderWidth();
  return TRect{0, 0, std::max(Width() - 2 * b, 0), std::max(Height() - 2 * b, 0)};
}

TPoint TWinControl::ClientOrigin() const {
  int b = BorderWidth();
  return TPoint{b, b};
}

void TWinControl::SetTabStop(bool value) {
  if (tabStop_ == value) return;
  tabStop_ = value;
  if (window_) {
    if (value)
      window_->Style |= WS_TABSTOP;
    else
      window_->Style &= ~WS_TABSTOP;
  }
}

// The order is not stored; it is the position in the parent's tab list, so it shifts as siblings
// come and go.
int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // Taken out first, so the index counts only the other windows. With A, B, C, giving A the order
  // 2 leaves B, C and inserts at the end: B, C, A. Negative or too large values also mean the end.
  list.erase(it);
  std::size_t index =
      value < 0 ? list.size() : std::min(static_cast<std::size_t>(value), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// One hidden or disabled ancestor is enough to refuse the focus, the form included.
bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

// Being the form's focused control is not enough; the form has to be active too.
bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm(this);
  return form && form->Active() && form->FocusedControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form || !CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  form->FocusControl(this);
}

// Lists the tree depth first, each window directly before its own contents, so tabbing enters a
// panel before it moves to the panel's neighbour.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : tabList_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  auto it = std::find(list.begin(), list.end(), current);
  // Chosen so that the first step lands on the proper end when current is unknown or null. With 5
  // windows, going forward starts at 4 and steps to (4 + 1) % 5 = 0; going backward starts at 0
  // and steps to 4.
  int start = it == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - list.begin());
  int i = start;
  for (int step = 0; step < count; ++step) {
    i = goForward ? (i + 1) % count : (i - 1 + count) % count;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    // A full round comes back to the starting window, which must not be offered as its own
    // successor. If no other window qualifies, the result is null.
    if (c == current) continue;
    if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this) && c->CanFocus())
      return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // With tab stops required, the whole tree below is searched; without them, only direct children.
  // SetFocus cannot refuse on grounds of CanFocus, as the search has checked it.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
    next->SetFocus();
}

void TWinControl::SelectFirst() {
  SelectNext(nullptr, true, true);
}

// Decides whether a navigation key goes on to this control. True means deliver it; false means the
// form or one of its controls used it as a dialog key.
bool TWinControl::PreviewKey(Word key, TShiftState shift) {
  unsigned want = 0;
  switch (key) {
    case VK_TAB:
      want = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      want = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case VK_ESCAPE:
      want = DLGC_WANTALLKEYS;
      break;
    default:
      return true;
  }
  // A control that asks for this group of keys gets them before the form can use them for
  // navigation.
  if (GetDlgCode() & want) return true;
  TCustomForm* form = GetParentForm(this);
  if (!form) return true;
  // A Result other than 0 means that somebody handled the key.
  return form->Perform(CM_DIALOGKEY, key, ShiftToLParam(shift)) == 0;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

// Lets a form with KeyPreview see the key before the control. A handler swallows the key by
// setting it to 0, and the return value true reports that.
bool TWinControl::DoKeyDown(Word& key, TShiftState shift) {
  TCustomForm* form = GetParentForm(this);
  // The test against this keeps a form that has the focus itself from handling the same key twice.
  if (form && form != this && form->KeyPreview()) {
    form->KeyDown(key, shift);
    if (key == 0) return true;
  }
  KeyDown(key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(char32_t& key) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    form->KeyPress(key);
    if (key == 0) return true;
  }
  KeyPress(key);
  return key == 0;
}

bool TWinControl::DoKeyUp(Word& key, TShiftState shift) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    form->KeyUp(key, shift);
    if (key == 0) return true;
  }
  KeyUp(key, shift);
  return key == 0;
}

void TWinControl::WMKeyDown(TMessage& m) {
  Word key = static_cast<Word>(m.WParam);
  if (DoKeyDown(key, LParamToShift(m.LParam))) return;
  // A handler may have replaced the key, so the default handling has to work with the new value.
  m.WParam = key;
  DefaultHandler(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
  Word key = static_cast<Word>(m.WParam);
  if (DoKeyUp(key, LParamToShift(m.LParam))) return;
  m.WParam = key;
  DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
  char32_t key = static_cast<char32_t>(m.WParam);
  if (DoKeyPress(key)) return;
  m.WParam = key;
  DefaultHandler(m);
}

void TWinControl::WMNCPaint(TMessage& m) {
  DefaultHandler(m);
}
void TWinControl::WMPaint(TMessage& m) {
  DefaultHandler(m);
}

void TWinControl::CMEnter(TMessage& m) {
  DoEnter();
  DefaultHandler(m);
}

void TWinControl::CMExit(TMessage& m) {
  DoExit();
  DefaultHandler(m);
}

void TWinControl::CMEnabledChanged(TMessage& m) {
  // Keeps the style of an existing window in step. Without a window there is nothing to do, since
  // CreateParams reads the state later.
  if (window_) {
    if (Enabled())
      window_->Style &= ~WS_DISABLED;
    else
      window_->Style |= WS_DISABLED;
  }
  TControl::CMEnabledChanged(m);
}

void TWinControl::CMFontChanged(TMessage& m) {
  TControl::CMFontChanged(m);
  // Sent after this window's own font has changed, because the children copy it from here. Only
  // those with ParentFont on take it, and windows among them pass it on.
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& m) {
  TControl::CMColorChanged(m);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMVisibleChanged(TMessage& m) {
  if (window_) {
    if (Visible())
      window_->Style |= WS_VISIBLE;
    else
      window_->Style &= ~WS_VISIBLE;
  }
  TControl::CMVisibleChanged(m);
}

// Passes the key down the tree. Child windows broadcast in turn, so a whole branch is asked before
// the next sibling, until one answers.
void TWinControl::CMDialogKey(TMessage& m) {
  Broadcast(m);
}

void TWinControl::CMDialogChar(TMessage& m) {
  Broadcast(m);
}

// Turns the two paint messages into calls with a canvas that lives only for that call. Without a
// form there is no raster, and nothing is drawn.
void TWinControl::DefaultHandler(TMessage& m) {
  TCustomForm* form = GetParentForm(this);
  switch (m.Msg) {
    case WM_NCPAINT:
      if (form) {
        // The border is drawn over the whole window rectangle; the client canvas below starts
        // inside it, at ClientOrigin.
        auto canvas = form->CreateRasterCanvas(FormRect(), FormClipRect());
        PaintBorder(*canvas);
      }
      break;
    case WM_PAINT:
      if (form) {
        TRect r = FormRect();
        TPoint o = ClientOrigin();
        TRect client{r.Left + o.X, r.Top + o.Y, r.Left + o.X + ClientWidth(),
                     r.Top + o.Y + ClientHeight()};
        auto canvas = form->CreateRasterCanvas(client, FormClientClipRect());
        canvas->SetFont(Font());
        PaintClient(*canvas);
      }
      break;
    default:
      TControl::DefaultHandler(m);
  }
}

// Lays out the children first, so an OnResize handler finds them in their new places.
void TWinControl::Resize() {
  Realign();
  TControl::Resize();
}

void TWinControl::Realign() {
  // SetBounds on an aligned child calls back into this method. Dropping the nested request keeps
  // one layout pass from starting another.
  if (aligning_) return;
  TValueGuard<bool> aligning(aligning_, true);
  AlignControls();
}

// Hands out the client area edge by edge, each control shrinking what is left. In 200 by 100, an
// alTop control 20 high and an alLeft control 50 wide leave an alClient control at 50,20 with a
// size of 150 by 80.
void TWinControl::AlignControls() {
  assert(aligning_ && "AlignControls runs inside Realign");
  TRect area = TRect{0, 0, ClientWidth(), ClientHeight()};
  auto place = [&](TAlign which) {
    for (TControl* c : controls_) {
      if (c->Align() != which || !c->Visible()) continue;
      // Read before SetBounds, so the area shrinks by the size the control had when its turn came.
      // If the space runs out, SetBounds turns negative sizes into 0.
      int w = c->Width(), h = c->Height();
      switch (which) {
        case alTop:
          c->SetBounds(area.Left, area.Top, area.Right - area.Left, h);
          area.Top += h;
          break;
        case alBottom:
          c->SetBounds(area.Left, area.Bottom - h, area.Right - area.Left, h);
          area.Bottom -= h;
          break;
        case alLeft:
          c->SetBounds(area.Left, area.Top, w, area.Bottom - area.Top);
          area.Left += w;
          break;
        case alRight:
          c->SetBounds(area.Right - w, area.Top, w, area.Bottom - area.Top);
          area.Right -= w;
          break;
        case alClient:
          // The area does not shrink here, so several alClient controls lie on top of each other.
          c->SetBounds(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
          break;
        case alNone:
          break;
      }
    }
  };
  // This order decides the corners: top and bottom controls span the full width, and left and
  // right ones fit between them. Within one kind, the earlier child sits closer to the edge.
  place(alTop);
  place(alBottom);
  place(alLeft);
  place(alRight);
  place(alClient);
}

TRect TWinControl::FormClipRect() const {
  // The window's rectangle cut to the client area of every parent.
  TRect clip = FormRect();
  if (Parent()) {
    // This method and FormClientClipRect call each other one level up at a time; the climb ends at
    // the form or at a window without a parent.
    TRect parentClip = Parent()->FormClientClipRect();
    clip = Intersection(clip, parentClip);
  }
  return clip;
}

TRect TWinControl::FormClientClipRect() const {
  TCustomForm* form = GetParentForm(this);
  if (form == this) return TRect{0, 0, ClientWidth(), ClientHeight()};
  TRect r = FormRect();
  TPoint o = ClientOrigin();
  TRect client{r.Left + o.X, r.Top + o.Y, r.Left + o.X + ClientWidth(),
               r.Top + o.Y + ClientHeight()};
  return Intersection(client, FormClipRect());
}

// Each step paints over the one before, so border and client have to be drawn before the children.
void TWinControl::PaintControl() {
  if (!Visible()) return;
  Handle();  // a window shows from its creation parameters
  Perform(WM_NCPAINT);
  Perform(WM_PAINT);
  PaintChildren();
}

// Paints in the order of insertion, so later children cover earlier ones, matching the search
// order of ControlAtPos.
void TWinControl::PaintChildren() {
  std::vector<TControl*> children = controls_;
  for (TControl* c : children)
    if (c->Visible()) c->PaintControl();
}

void TWinControl::PaintBorder(TCanvas&) {}

// The canvas has its origin at the client area's corner, so the fill starts at 0,0 and not at the
// border.
void TWinControl::PaintClient(TCanvas& canvas) {
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(TRect{0, 0, ClientWidth(), ClientHeight()});
}

// ---- TCustomControl ----

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

// Lends the canvas to Paint for the length of the call. The pointer is cleared on an exception as
// well, because the canvas belongs to the caller and is gone soon after.
void TCustomControl::PaintClient(TCanvas& canvas) {
  paintCanvas_ = &canvas;
  try {
    Paint();
  } catch (...) {
    paintCanvas_ = nullptr;
    throw;
  }
  paintCanvas_ = nullptr;
}

// Works only inside PaintClient, which sets the canvas. A derived class that draws its own content
// replaces this fill and has to cover the background itself.
void TCustomControl::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(TRect{0, 0, ClientWidth(), ClientHeight()});
}

}  // namespace vcl
