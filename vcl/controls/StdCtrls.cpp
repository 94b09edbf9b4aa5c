/*
 * Gives the edit, label, button and check box their behaviour: properties, message handling and
 * painting. In the edit, keys, characters and clipboard messages arrive in DefaultHandler and
 * change buffer_; UserChanged then marks the text modified, repaints and calls OnChange, while
 * text set by the program goes through SetTextBuf. Several edit fields are mirrored as window
 * style bits, so their setters recreate the window or patch its style. Buttons and check boxes
 * turn mouse and Space messages into Click, and a button also answers dialog keys and
 * accelerators. Painting happens later, from the state these paths leave behind.
 */
#include "vcl/controls/StdCtrls.h"

#include <algorithm>

#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/graphics/LineLayout.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

VCL_REGISTER_ABSTRACT(TCustomEdit);
VCL_REGISTER(TEdit);
VCL_REGISTER_ABSTRACT(TCustomLabel);
VCL_REGISTER(TLabel);
VCL_REGISTER(TButton);
VCL_REGISTER(TCheckBox);

namespace {
// A one-pixel ring: one colour on the top and left, another on the bottom
// and right.
void PaintRing(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  // The second colour is painted last and so takes the top-right and bottom-left corner pixels.
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(topLeft);
  canvas.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
  canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
  canvas.Brush()->SetColor(bottomRight);
  canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
  canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
}

// A 2-pixel sunken edge: shadow and dark shadow on the top and left,
// highlight and light on the bottom and right.
void PaintSunkenEdge(TCanvas& canvas, TRect r) {
  PaintRing(canvas, r, clBtnShadow, clBtnHighlight);
  // r is a copy, so shrinking it by a pixel on each side puts the second ring just inside the
  // first without touching the caller's rectangle.
  InflateRect(r, -1, -1);
  PaintRing(canvas, r, cl3DDkShadow, cl3DLight);
}

// The counterpart of the sunken edge: the light colours lie on the top and left, the dark ones on
// the bottom and right.
void PaintRaisedEdge(TCanvas& canvas, TRect r) {
  PaintRing(canvas, r, clBtnHighlight, cl3DDkShadow);
  InflateRect(r, -1, -1);
  PaintRing(canvas, r, cl3DLight, clBtnShadow);
}
}  // namespace

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle() - csAcceptsControls - csSetCaption + csFixedHeight);
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetCursor(crIBeam);
}

// The defaults for TabStop and Cursor repeat what the constructor sets; change both places
// together.
void TCustomEdit::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<bool>("TabStop").Default(true);
  t.Redeclare<TCursor>("Cursor").Default(crIBeam);
  t.Bool("AutoSelect", &Self::AutoSelect, &Self::SetAutoSelect).Default(true);
  t.Enum("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle).Default(bsSingle);
  t.Enum("CharCase", &Self::CharCase, &Self::SetCharCase).Default(ecNormal);
  t.Bool("HideSelection", &Self::HideSelection, &Self::SetHideSelection).Default(true);
  t.Int("MaxLength", &Self::MaxLength, &Self::SetMaxLength).Default(0);
  t.Bool("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly).Default(false);
  t.String("Text", &Self::Text, &Self::SetText);
  t.Event("OnChange", &Self::OnChange);
}

// Moving the selection only repaints; OnChange is for changes of the text.
void TCustomEdit::SetSelStart(int value) {
  buffer_.SetSelStart(value);
  Invalidate();
}

void TCustomEdit::SetSelLength(int value) {
  buffer_.SetSelLength(value);
  Invalidate();
}

// Inserts the text as given, without asking WindowReadOnly or ApplyCharCase, and passes 0 where
// typing passes maxLength_. A change counts as the user's, so modified_ is set.
void TCustomEdit::SetSelText(const std::string& value) {
  if (buffer_.ReplaceSelection(value, 0)) UserChanged();
}

void TCustomEdit::SelectAll() {
  buffer_.SelectAll();
  Invalidate();
}

void TCustomEdit::ClearSelection() {
  if (buffer_.DeleteSelection()) UserChanged();
}

// A negative limit becomes 0. Text already in the buffer is not shortened; the limit is applied
// when text is typed or pasted.
void TCustomEdit::SetMaxLength(int value) {
  maxLength_ = std::max(value, 0);
}

// Patches the style of a live window instead of recreating it, because WindowReadOnly believes the
// style once a window exists. Before that only the field is kept, and CreateParams turns it into
// ES_READONLY later.
void TCustomEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  if (HandleAllocated()) {
    if (value)
      Window()->Style |= ES_READONLY;
    else
      Window()->Style &= ~ES_READONLY;
  }
  Invalidate();
}

// The style bit decides while there is a window, the field only before one is made. The editing
// methods ask this rather than readOnly_.
bool TCustomEdit::WindowReadOnly() const {
  return HandleAllocated() ? (Window()->Style & ES_READONLY) != 0 : readOnly_;
}

std::string TCustomEdit::ApplyCharCase(const std::string& text) const {
  switch (charCase_) {
    case ecUpperCase:
      return AnsiUpperCase(text);
    case ecLowerCase:
      return AnsiLowerCase(text);
    case ecNormal:
      break;
  }
  return text;
}

// The window is recreated first so that its style follows the new case, then the existing text is
// converted. "abC" set to upper case becomes "ABC" and fires OnChange; "ABC" stays as it is and
// fires nothing.
void TCustomEdit::SetCharCase(TEditCharCase value) {
  if (charCase_ == value) return;
  charCase_ = value;
  RecreateWnd();
  std::string converted = ApplyCharCase(buffer_.Text());
  if (converted != buffer_.Text()) {
    // The selection is read before the text is replaced and put back afterwards, so a change of
    // case does not move it.
    int start = buffer_.SelStart(), length = buffer_.SelLength();
    SetTextBuf(converted);
    buffer_.Select(start, length);
  }
}

// 0 means no masking. Any other character is shown in place of each character of the text, and
// also blocks cut and copy.
void TCustomEdit::SetPasswordChar(char32_t value) {
  if (passwordChar_ == value) return;
  passwordChar_ = value;
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::SetHideSelection(bool value) {
  if (hideSelection_ == value) return;
  hideSelection_ = value;
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  // Anything but bsNone counts as bsSingle. This is settled before the comparison, so setting
  // another bordered style twice does not recreate the window again.
  if (value != bsNone) value = bsSingle;
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::Change() {
  // A form file being read sets the text without telling anyone.
  if (IsLoading()) return;
  if (OnChange) OnChange(this);
}

// The path for text set by the program. The comparison comes after the case conversion: setting
// "abc" in an upper-case edit that holds "ABC" changes nothing and fires no event.
void TCustomEdit::SetTextBuf(const std::string& value) {
  std::string text = ApplyCharCase(value);
  if (text == buffer_.Text()) return;
  buffer_.SetText(text);
  // Cleared before Change, so an OnChange handler already sees the text as unmodified.
  modified_ = false;
  Invalidate();
  Change();
  Perform(CM_TEXTCHANGED);
}

// Callers come here only after the buffer has reported a real change. modified_ is set before
// OnChange runs, the opposite of SetTextBuf, and no CM_TEXTCHANGED is sent.
void TCustomEdit::UserChanged() {
  modified_ = true;
  Invalidate();
  Change();
}

// Translates the fields into style bits on top of the inherited ones. It must cover each field
// whose setter relies on RecreateWnd, or the new window would not show the change.
void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Style |= ES_AUTOHSCROLL;
  if (readOnly_) params.Style |= ES_READONLY;
  if (charCase_ == ecUpperCase) params.Style |= ES_UPPERCASE;
  if (charCase_ == ecLowerCase) params.Style |= ES_LOWERCASE;
  if (passwordChar_ != 0) params.Style |= ES_PASSWORD;
  if (!hideSelection_) params.Style |= ES_NOHIDESEL;
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
  params.WinClassName = "EDIT";
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // The window's read-only state is what its style says at creation.
  readOnly_ = (Window()->Style & ES_READONLY) != 0;
}

// Claiming the arrows keeps them as caret keys instead of letting them move the focus. All keys
// are claimed only under ES_MULTILINE, a style that CreateParams here does not add.
unsigned TCustomEdit::GetDlgCode() const {
  const bool multiLine = HandleAllocated() && (Window()->Style & ES_MULTILINE);
  return DLGC_WANTCHARS | DLGC_WANTARROWS | (multiLine ? DLGC_WANTALLKEYS : 0);
}

void TCustomEdit::CMEnter(TMessage& m) {
  // Entering by keyboard selects everything; a click places the caret.
  if (autoSelect_ && !ControlState().Contains(csLButtonDown)) SelectAll();
  TWinControl::CMEnter(m);
}

// The end of the line for messages that no handler took before. The clipboard shortcuts come back
// through here as WM_CUT, WM_COPY and the like, so a key and a message sent by the program act
// alike.
void TCustomEdit::DefaultHandler(TMessage& m) {
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      EditKeyDown(static_cast<Word>(m.WParam), LParamToShift(m.LParam));
      break;
    case WM_CHAR:
      EditChar(static_cast<char32_t>(m.WParam));
      break;
    case WM_CUT:
      EditCut();
      break;
    case WM_COPY:
      EditCopy();
      break;
    case WM_PASTE:
      EditPaste();
      break;
    case WM_CLEAR:
      EditClear();
      break;
    case WM_UNDO:
      EditUndo();
      break;
    case EM_CANUNDO:
      m.Result = buffer_.CanUndo() ? 1 : 0;
      break;
    case EM_SETREADONLY:
      SetReadOnly(m.WParam != 0);
      m.Result = 1;
      break;
    case EM_GETSEL:
      // Packs the start into the low and the end into the high 16 bits: a selection at 3 of length
      // 4 answers 0x00070003.
      m.Result = MakePointLParam(SelStart(), SelStart() + SelLength());
      break;
    case EM_SETSEL:
      // The message carries start and end, the buffer wants start and length: 2 and 5 become
      // Select(2, 3).
      buffer_.Select(static_cast<int>(m.WParam),
                     static_cast<int>(m.LParam) - static_cast<int>(m.WParam));
      Invalidate();
      break;
    case WM_LBUTTONDOWN:
      // The focus is taken before the caret is placed, because entering the control may select
      // everything and the click must have the last word. With Shift held the click extends the
      // selection.
      if (CanFocus() && !Focused()) SetFocus();
      buffer_.MoveCaret(PositionAt(PointLParamX(m.LParam)),
                        TShiftState::FromBits(m.WParam).Contains(ssShift));
      Invalidate();
      break;
    case WM_LBUTTONDBLCLK:
      SelectAll();
      break;
    default:
      TWinControl::DefaultHandler(m);
  }
}

// Keys that move the caret leave the switch and repaint at the end. Delete and unknown keys return
// early: UserChanged has repainted already, or nothing has changed.
void TCustomEdit::EditKeyDown(Word key, TShiftState shift) {
  const bool extend = shift.Contains(ssShift);
  const bool ctrl = shift.Contains(ssCtrl);
  // Shortcuts are looked up before the switch, so that a key which also has a plain meaning, such
  // as Delete, does not act twice.
  if (unsigned message = ClipboardKeyMessage(key, extend, ctrl)) {
    Perform(message);
    return;
  }
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      // A plain arrow first collapses a selection to its edge instead of stepping: with 2 to 5
      // selected, Left puts the caret at 2 and Right at 5. Ctrl moves by words and Shift extends,
      // both from the caret.
      if (!extend && buffer_.SelLength() > 0 && !ctrl)
        buffer_.MoveCaret(buffer_.SelStart(), false);
      else
        buffer_.MoveCaret(ctrl ? buffer_.WordLeft() : StepFrom(buffer_.Caret(), false), extend);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (!extend && buffer_.SelLength() > 0 && !ctrl)
        buffer_.MoveCaret(buffer_.SelStart() + buffer_.SelLength(), false);
      else
        buffer_.MoveCaret(ctrl ? buffer_.WordRight() : StepFrom(buffer_.Caret(), true), extend);
      break;
    case VK_HOME:
      buffer_.MoveCaret(0, extend);
      break;
    case VK_END:
      buffer_.MoveCaret(buffer_.Length(), extend);
      break;
    case VK_DELETE:
      if (!WindowReadOnly() && buffer_.DeleteForward()) UserChanged();
      return;
    default:
      return;
  }
  Invalidate();
}

// Receives characters, not keys: Ctrl+A arrives as 1, Backspace as 8. Clipboard characters are
// again turned into messages first.
void TCustomEdit::EditChar(char32_t ch) {
  if (unsigned message = ClipboardCharMessage(ch)) {
    Perform(message);
    return;
  }
  switch (ch) {
    case 1:
      SelectAll();
      return;
    case 8:
      if (!WindowReadOnly() && buffer_.DeleteBackward()) UserChanged();
      return;
    case 127:  // Ctrl+Backspace: the word before the caret
      // With a selection Ctrl+Backspace does nothing. Otherwise the word is selected and deleted:
      // in "one two" with the caret at 7, WordLeft gives 4, so Select(4, 3) leaves "one ".
      if (!WindowReadOnly() && buffer_.SelLength() == 0) {
        int end = buffer_.Caret();
        buffer_.Select(buffer_.WordLeft(), end - buffer_.WordLeft());
        if (buffer_.DeleteSelection()) UserChanged();
      }
      return;
    default:
      break;
  }
  // Other control characters, such as Enter (13) and Esc (27), are dropped before the read-only
  // test, so they cause no beep.
  if (ch < 32) return;
  if (WindowReadOnly()) {
    MessageBeep(0);  // the key is refused, as in any read-only edit
    return;
  }
  // The case is converted before insertion, so the buffer holds the text as it will be shown. When
  // nothing goes in, OnChange stays silent.
  if (buffer_.ReplaceSelection(ApplyCharCase(Utf8Encode(ch)), maxLength_, true)) UserChanged();
}

// A masked text must not reach the clipboard in the clear, so a password edit refuses to cut. The
// text is copied before it is deleted, as the selection is gone afterwards.
void TCustomEdit::EditCut() {
  if (WindowReadOnly() || passwordChar_ != 0 || buffer_.SelLength() == 0) return;
  Clipboard().SetAsText(buffer_.SelText());
  if (buffer_.DeleteSelection()) UserChanged();
}

// Works in a read-only edit too, since copying changes nothing.
void TCustomEdit::EditCopy() {
  if (passwordChar_ != 0 || buffer_.SelLength() == 0) return;
  Clipboard().SetAsText(buffer_.SelText());
}

// An empty paste changes nothing, not even the selection.
void TCustomEdit::EditPaste() {
  if (WindowReadOnly() || !CanPaste()) return;
  if (buffer_.ReplaceSelection(ApplyCharCase(FirstLine(Clipboard().AsText())), maxLength_))
    UserChanged();
}

// Looks at the first line only, the part EditPaste would insert. Clipboard text whose first line
// is empty therefore counts as nothing to paste.
bool TCustomEdit::CanPaste() {
  return Clipboard().HasText() && !FirstLine(Clipboard().AsText()).empty();
}

// An undo that finds nothing to take back repaints but does not mark the text modified or fire
// OnChange.
void TCustomEdit::EditUndo() {
  if (WindowReadOnly()) return;
  if (buffer_.Undo())
    UserChanged();
  else
    Invalidate();
}

// Deletes the selection, not the whole text. Unlike ClearSelection it respects the read-only
// state.
void TCustomEdit::EditClear() {
  if (WindowReadOnly()) return;
  if (buffer_.DeleteSelection()) UserChanged();
}

// One mask character stands for each character of the text, so character positions hold in both
// strings. Byte offsets do not, which is why ShownOffset exists.
std::string TCustomEdit::DisplayedText() const {
  if (passwordChar_ == 0) return buffer_.Text();
  std::string shown;
  std::string one = Utf8Encode(passwordChar_);
  for (int i = 0; i < buffer_.Length(); ++i) shown += one;
  return shown;
}

// In bdRightToLeft mode right-to-left alignment must be in effect as well; in other modes
// right-to-left reading is enough.
bool TCustomEdit::ReadsRightToLeft() const {
  return UseRightToLeftReading() && (BiDiMode() != bdRightToLeft || UseRightToLeftAlignment());
}

// Uses the font, text and direction that PaintClient draws with, so mouse hits and caret steps
// match the picture.
std::shared_ptr<const TLineLayout> TCustomEdit::ShownLayout() const {
  return LayoutLine(*Font(), DisplayedText(), ReadsRightToLeft());
}

// Turns a character position into a byte offset in the shown text. With the three-byte mask
// U+2022, position 2 lies at byte 6, whatever the real characters take.
std::size_t TCustomEdit::ShownOffset(const std::string& shown, int position) const {
  if (passwordChar_ == 0) return buffer_.ByteOffset(position);
  return Utf8ByteOffset(shown, static_cast<std::size_t>(std::max(position, 0)));
}

// Left and right alignment swap in a right-to-left control.
int TCustomEdit::TextLeft(int width) const {
  // Without a window the style counts as 0, which means left. In a client area 117 wide, a text of
  // 57 starts at 30 when centred and at 58 when right-aligned. The lower bound of 1 keeps the
  // beginning of a text that is too wide in view.
  std::uint32_t style = HandleAllocated() ? Window()->Style : 0;
  bool right = (style & ES_RIGHT) != 0;
  if (style & ES_CENTER) return std::max((ClientWidth() - width) / 2, 1);
  if (UseRightToLeftAlignment()) right = !right;
  if (right) return std::max(ClientWidth() - 2 - width, 1);
  return 1;
}

// Goes from pixel to byte offset to character count. Counting in the layout's own text keeps the
// answer right for masked text too.
int TCustomEdit::PositionAt(int x) const {
  std::shared_ptr<const TLineLayout> layout = ShownLayout();
  std::size_t offset = layout->OffsetAt(x - TextLeft(layout->Width()));
  return static_cast<int>(Utf8Length(std::string_view(layout->Text()).substr(0, offset)));
}

// Equal byte and character counts mean pure ASCII, which has no right-to-left letters, so the
// common case needs no layout.
int TCustomEdit::StepFrom(int position, bool right) const {
  // Left to right, screen order is text order.
  if (!ReadsRightToLeft() && buffer_.Text().size() == static_cast<std::size_t>(buffer_.Length()))
    return right ? buffer_.ClusterAfter(position) : buffer_.ClusterBefore(position);
  // Other text is laid out to learn whether screen order differs from text order. If it does, the
  // step is made on screen in byte offsets and the result counted back into characters.
  std::shared_ptr<const TLineLayout> layout = ShownLayout();
  if (layout->LeftToRightOnly())
    return right ? buffer_.ClusterAfter(position) : buffer_.ClusterBefore(position);
  std::size_t offset = layout->MoveVisually(ShownOffset(layout->Text(), position), right);
  return static_cast<int>(Utf8Length(std::string_view(layout->Text()).substr(0, offset)));
}

void TCustomEdit::PaintBorder(TCanvas& canvas) {
  if (borderStyle_ == bsSingle) PaintSunkenEdge(canvas, Rect(0, 0, Width(), Height()));
}

// Draws the whole line in normal colours first, then draws the selection over it, or the caret
// when nothing is selected.
void TCustomEdit::PaintClient(TCanvas& canvas) {
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
  std::string shown = DisplayedText();
  canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  // The direction is set before the line is laid out, so that measuring and drawing agree on it.
  canvas.SetTextFlags(ReadsRightToLeft() ? ETO_RTLREADING : 0);
  std::shared_ptr<const TLineLayout> layout = canvas.LineLayout(shown);
  int left = TextLeft(layout->Width());
  // A fixed sample with a tall letter and a descender gives the line height, so the text does not
  // shift up or down as its letters change.
  int height = canvas.TextHeight("Wg");
  int top = std::max((ClientHeight() - height) / 2, 0);
  canvas.Brush()->SetStyle(bsClear);
  canvas.TextOut(left, top, shown);
  const bool focused = Focused();
  // A selection stays visible without the focus only when HideSelection is off. The caret is drawn
  // only with the focus and an empty selection.
  if (buffer_.SelLength() > 0 && (focused || !hideSelection_)) {
    std::size_t from = ShownOffset(shown, SelStart());
    std::size_t to = ShownOffset(shown, SelStart() + SelLength());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clHighlight);
    canvas.Font()->SetColor(clHighlightText);
    // When all runs go left to right the selection is one piece and can be drawn as a substring.
    // Otherwise the full text is drawn once per span, clipped to it, so each letter keeps its
    // place.
    if (layout->LeftToRightOnly()) {
      canvas.TextOut(left + layout->CaretX(from), top, shown.substr(from, to - from));
    } else {
      // Right-to-left runs make the selection several spans on screen.
      for (auto [spanLeft, spanRight] : layout->Spans(from, to))
        canvas.TextRect(Rect(left + spanLeft, top, left + spanRight, top + height), left, top,
                        shown);
    }
  } else if (focused) {
    int x = left + layout->CaretX(ShownOffset(shown, CaretPos()));
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Font()->Color());
    canvas.FillRect(Rect(x, top, x + 1, top + height));
  }
}

// ---- TCustomLabel ----

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() + csOpaque + csReplicatable);
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TCustomLabel::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<bool>("ParentColor").Default(true);
  t.String("Caption", &Self::Caption, &Self::SetCaption);
  t.Bool("AutoSize", &Self::AutoSize, &Self::SetAutoSize).Default(true);
  t.Enum("Alignment", &Self::Alignment, &Self::SetAlignment).Default(taLeftJustify);
  t.Enum("Layout", &Self::Layout, &Self::SetLayout).Default(tlTop);
  t.Bool("WordWrap", &Self::WordWrap, &Self::SetWordWrap).Default(false);
  t.Bool("Transparent", &Self::Transparent, &Self::SetTransparent).Default(false);
  t.Reference("FocusControl", &Self::FocusControl, &Self::SetFocusControl);
  t.Bool("ShowAccelChar", &Self::ShowAccelChar, &Self::SetShowAccelChar).Default(true);
}

// Switching off leaves the present size, as AdjustBounds then returns at once.
void TCustomLabel::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  AdjustBounds();
}

// The size does not depend on the alignment, so a repaint is enough.
void TCustomLabel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

// Wrapping changes the height the caption needs, so the bounds are fitted before the repaint.
void TCustomLabel::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  Invalidate();
}

// The label does not own the control. It asks to be told of its destruction so that Notification
// can clear the pointer, and withdraws that request from the previous control first.
void TCustomLabel::SetFocusControl(TWinControl* value) {
  if (focusControl_ == value) return;
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = value;
  if (value) value->FreeNotification(this);
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (showAccelChar_ == value) return;
  showAccelChar_ = value;
  AdjustBounds();
  Invalidate();
}

// AdjustBounds does nothing while loading, so the size is fitted once here, when caption, font and
// alignment have all arrived. The inherited call comes first because it ends the loading state.
void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

// Swaps left and right in a right-to-left label; centred text stays centred.
TAlignment TCustomLabel::ShownAlignment() const {
  if (!UseRightToLeftAlignment() || alignment_ == taCenter) return alignment_;
  return alignment_ == taLeftJustify ? taRightJustify : taLeftJustify;
}

// Measuring and painting share this format. If they differed, an auto-sized label could come out
// too small for its own text.
TTextFormat TCustomLabel::DrawFormat() const {
  TTextFormat format;
  if (!wordWrap_) format += tfSingleLine;
  if (wordWrap_) format += tfWordBreak;
  if (!showAccelChar_) format += tfNoPrefix;
  if (ShownAlignment() == taCenter) format += tfCenter;
  if (ShownAlignment() == taRightJustify) format += tfRight;
  if (UseRightToLeftReading()) format += tfRtlReading;
  return format;
}

// Fits the label to its caption. With word wrap the width is kept and only the height follows;
// otherwise both come from the text.
void TCustomLabel::AdjustBounds() {
  if (!autoSize_ || IsLoading()) return;
  TCanvas measure;
  measure.SetFont(Font());
  // An empty caption is measured as a space, so the label keeps the height of one line.
  std::string caption = Caption().empty() ? std::string(" ") : Caption();
  TRect r = Rect(0, 0, wordWrap_ ? Width() : 0, 0);
  measure.TextRect(r, caption, DrawFormat() + tfCalcRect);
  int width = wordWrap_ ? Width() : r.Width();
  int left = Left();
  // Keeps the aligned edge in place. A label at 100 that shrinks from 65 to 40 moves to 125 when
  // right-aligned, so its right edge stays at 165; centred, it moves to 112.
  if (ShownAlignment() == taRightJustify) left += Width() - width;
  if (ShownAlignment() == taCenter) left += (Width() - width) / 2;
  SetBounds(left, Top(), width, r.Height());
}

void TCustomLabel::CMTextChanged(TMessage& m) {
  AdjustBounds();
  TGraphicControl::CMTextChanged(m);
}

void TCustomLabel::CMFontChanged(TMessage& m) {
  AdjustBounds();
  TGraphicControl::CMFontChanged(m);
}

void TCustomLabel::CMDialogChar(TMessage& m) {
  // Alt+x for a caption holding "&x" focuses FocusControl.
  if (!showAccelChar_ || !focusControl_ || !Enabled() || !focusControl_->CanFocus()) return;
  if (!IsAccel(static_cast<char32_t>(m.WParam), Caption())) return;
  focusControl_->SetFocus();
  // Tells the sender that the accelerator was taken. A label that does not match leaves Result
  // alone, so the search can go on.
  m.Result = 1;
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = Rect(0, 0, Width(), Height());
  // A transparent label leaves alone what is already painted beneath it.
  if (!transparent_) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
  }
  canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  TRect text = CaptionRect(*canvas);
  canvas->TextRect(text, Caption(), DrawFormat());
}

// Finds where the caption starts vertically. A text 13 high in a label of 40 leaves 27: tlCenter
// moves it down by 13, the bottom layout by 27. A text that is too high starts at 0, so its first
// lines are the ones seen.
TRect TCustomLabel::CaptionRect(TCanvas& canvas) const {
  TRect r = Rect(0, 0, Width(), Height());
  if (layout_ != tlTop) {
    TRect need = r;
    canvas.TextRect(need, Caption(), DrawFormat() + tfCalcRect);
    int offset = r.Height() - need.Height();
    if (layout_ == tlCenter) offset /= 2;
    OffsetRect(r, 0, std::max(offset, 0));
  }
  return r;
}

// ---- TButton ----

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle() - csAcceptsControls + csSetCaption);
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  SetColor(clBtnFace);
}

void TButton::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<bool>("TabStop").Default(true);
  t.Redeclare<TColor>("Color").Default(clBtnFace);
  t.String("Caption", &Self::Caption, &Self::SetCaption);
  t.Bool("Default", &Self::Default, &Self::SetDefault).Default(false);
  t.Bool("Cancel", &Self::Cancel, &Self::SetCancel).Default(false);
  t.Int("ModalResult", &Self::ModalResult, &Self::SetModalResult).Default(mrNone);
  t.Reference("Action", &Self::Action, &Self::SetAction);
}

// Leaves the action's client list, so that it does not call ActionChanged on a button that is
// gone.
TButton::~TButton() {
  if (action_) action_->RemoveClient(this);
}

// The old action is let go before the new one is linked. The button takes over the action's
// enabled state at once, and ActionChanged keeps it in step later; setting null leaves Enabled as
// it was.
void TButton::SetAction(TBasicAction* action) {
  if (action == action_) return;
  if (action_) {
    action_->RemoveClient(this);
    RemoveFreeNotification(action_);
  }
  action_ = action;
  if (action_) {
    action_->AddClient(this);
    FreeNotification(action_);
    SetEnabled(action_->Enabled());
  }
}

void TButton::ActionChanged(TBasicAction& action) {
  SetEnabled(action.Enabled());
}

void TButton::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == action_) action_ = nullptr;  // it is going
}

// ModalResult is set before the action and the click event run, so either can still overrule it,
// for example by setting mrNone to keep the form open.
void TButton::Click() {
  if (modalResult_ != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  if (action_) action_->Execute();
  TWinControl::Click();
}

void TButton::WMLButtonDown(TMessage& m) {
  pressed_ = true;
  Invalidate();
  TWinControl::WMLButtonDown(m);
}

// The button comes up before the inherited handler runs, so an exception raised in there cannot
// leave it drawn as pressed.
void TButton::WMLButtonUp(TMessage& m) {
  pressed_ = false;
  Invalidate();
  TWinControl::WMLButtonUp(m);
}

void TButton::DefaultHandler(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
      if (CanFocus() && !Focused()) SetFocus();
      break;
    case WM_KEYDOWN:
      if (m.WParam == VK_SPACE) {
        pressed_ = true;
        Invalidate();
      }
      break;
    case WM_KEYUP:
      // Space clicks on release, and only when this button also saw the key go down; a Space
      // pressed elsewhere before the focus moved here does not count. pressed_ is cleared first
      // because Click may run lengthy handlers.
      if (m.WParam == VK_SPACE && pressed_) {
        pressed_ = false;
        Invalidate();
        Click();
      }
      break;
    default:
      TWinControl::DefaultHandler(m);
  }
}

void TButton::CMDialogKey(TMessage& m) {
  // Enter clicks the focused button, else the default one; Esc the cancel one.
  const Word key = static_cast<Word>(m.WParam);
  TCustomForm* form = GetParentForm(this);
  // Any focused button silences the default one: with the focus on another button, Enter clicks
  // that one. Without a form, or with no focused control, this is false.
  const bool focusedButton = form && dynamic_cast<TButton*>(form->FocusedControl());
  bool mine = (key == VK_RETURN && (Focused() || (default_ && !focusedButton))) ||
              (key == VK_ESCAPE && cancel_);
  // A hidden or disabled button passes the key on to the inherited handler instead of swallowing
  // it.
  if (mine && IsShowing() && Enabled()) {
    Click();
    m.Result = 1;
    return;
  }
  TWinControl::CMDialogKey(m);
}

void TButton::CMDialogChar(TMessage& m) {
  if (IsAccel(static_cast<char32_t>(m.WParam), Caption()) && IsShowing() && Enabled()) {
    // Taking the focus first lets the control being left run its exit handlers before the click
    // acts. If one of them raises, the click does not happen.
    if (CanFocus()) SetFocus();
    Click();
    m.Result = 1;
    return;
  }
  TWinControl::CMDialogChar(m);
}

// A default or focused button gets an extra one-pixel frame, and its edge moves inwards to make
// room. PaintClient must shrink by the same pixel.
void TButton::PaintBorder(TCanvas& canvas) {
  TRect r = Rect(0, 0, Width(), Height());
  if (default_ || Focused()) {
    canvas.Brush()->SetColor(clWindowFrame);
    canvas.FrameRect(r);
    InflateRect(r, -1, -1);
  }
  if (pressed_) {
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FrameRect(r);
  } else {
    PaintRaisedEdge(canvas, r);
  }
}

void TButton::PaintClient(TCanvas& canvas) {
  // Leaves two pixels for the edge: a 75 by 25 button is filled from 2 to 73 and 2 to 23, or from
  // 3 to 72 and 3 to 22 with the extra frame.
  TRect r = Rect(2, 2, Width() - 2, Height() - 2);
  if (default_ || Focused()) InflateRect(r, -1, -1);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(r);
  canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  // Shifted only after the background is filled, so just the caption moves when the button is
  // down.
  if (pressed_) OffsetRect(r, 1, 1);
  canvas.TextRect(r, Caption(), TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  // Click runs from the toggle, not from the mouse message itself.
  SetControlStyle(ControlStyle() - csAcceptsControls - csClickEvents + csSetCaption);
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
  SetColor(clBtnFace);
}

void TCheckBox::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<bool>("TabStop").Default(true);
  t.Redeclare<TColor>("Color").Default(clBtnFace);
  t.String("Caption", &Self::Caption, &Self::SetCaption);
  t.Bool("Checked", &Self::Checked, &Self::SetChecked).Default(false);
  t.Enum("State", &Self::State, &Self::SetState).Default(cbUnchecked);
  t.Bool("AllowGrayed", &Self::AllowGrayed, &Self::SetAllowGrayed).Default(false);
  t.Enum("Alignment", &Self::Alignment, &Self::SetAlignment).Default(taRightJustify);
}

// Each real change of state fires Click, also when the program makes it, but not while a form is
// loading. Setting the present state again does nothing, which stops a handler that sets the same
// value from recursing.
void TCheckBox::SetState(TCheckBoxState value) {
  if (state_ == value) return;
  state_ = value;
  Invalidate();
  if (!IsLoading()) Click();
}

void TCheckBox::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  Invalidate();
}

// With AllowGrayed the cycle is unchecked, grayed, checked; without it the gray step is skipped. A
// box that is gray all the same goes on to checked.
void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked:
      SetState(allowGrayed_ ? cbGrayed : cbChecked);
      break;
    case cbGrayed:
      SetState(cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
  }
}

void TCheckBox::DefaultHandler(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
      if (CanFocus() && !Focused()) SetFocus();
      break;
    case WM_LBUTTONUP: {
      int x = PointLParamX(m.LParam), y = PointLParamY(m.LParam);
      // Releasing the button outside the control cancels the toggle. The coordinates are signed,
      // so a point to the left or above is negative; in a box 97 wide, 96 still counts and 97 does
      // not.
      if (x >= 0 && y >= 0 && x < Width() && y < Height()) Toggle();
      break;
    }
    case WM_KEYDOWN:
      if (m.WParam == VK_SPACE) spaceDown_ = true;
      break;
    case WM_KEYUP:
      // Toggles only for a Space that also went down here. The flag is cleared first, since Toggle
      // can run the click handlers.
      if (m.WParam == VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        Toggle();
      }
      break;
    default:
      TWinControl::DefaultHandler(m);
  }
}

void TCheckBox::PaintClient(TCanvas& canvas) {
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(Rect(0, 0, Width(), Height()));
  const int box = 13;
  int top = (Height() - box) / 2;
  // The alignment names the side of the text, so taRightJustify puts the box on the left.
  int boxLeft = alignment_ == taRightJustify ? 0 : Width() - box;
  TRect r = Bounds(boxLeft, top, box, box);
  canvas.Brush()->SetColor(state_ == cbGrayed ? clBtnFace : clWindow);
  canvas.FillRect(r);
  canvas.Brush()->SetColor(clBtnShadow);
  canvas.FrameRect(r);
  if (state_ != cbUnchecked) {
    canvas.Brush()->SetColor(state_ == cbGrayed ? clGrayText : clWindowText);
    // The mark is a filled square three pixels in from the box on each side, 7 by 7 in a box of
    // 13. Its colour tells grayed from checked.
    canvas.FillRect(Rect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3));
  }
  // Four pixels separate box and caption, so the text starts at 17 or ends 17 before the right
  // edge.
  TRect text = alignment_ == taRightJustify ? Rect(box + 4, 0, Width(), Height())
                                            : Rect(0, 0, Width() - box - 4, Height());
  canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  canvas.TextRect(text, Caption(), TTextFormat{tfVerticalCenter, tfSingleLine});
}

}  // namespace vcl
