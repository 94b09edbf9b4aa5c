// TCustomComboBox.
#include <algorithm>
#include <utility>

#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

VCL_REGISTER_ABSTRACT(TCustomComboBox);
VCL_REGISTER(TComboBox);

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TStringList>()) {
  // A click opens the list; Click runs when an item is chosen.
  SetControlStyle(ControlStyle() - csAcceptsControls - csSetCaption - csClickEvents +
                  csFixedHeight);
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  // When the list gets shorter than the selection, the index is dropped: with index 4, a list of 4
  // items gives -1. The text in buffer_ stays as it is.
  items_->OnChange = [this](TObject*) {
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
    Invalidate();
  };
}

TCustomComboBox::~TCustomComboBox() {
  // The handler holds this, so it is detached before the members are destroyed.
  items_->OnChange = nullptr;
}

void TCustomComboBox::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<bool>("TabStop").Default(true);
  t.Enum("Style", &Self::Style, &Self::SetStyle).Default(csDropDown);
  t.Int("DropDownCount", &Self::DropDownCount, &Self::SetDropDownCount).Default(8);
  t.Int("ItemHeight", &Self::ItemHeight, &Self::SetItemHeight).Default(16);
  t.Int("MaxLength", &Self::MaxLength, &Self::SetMaxLength).Default(0);
  t.Bool("Sorted", &Self::Sorted, &Self::SetSorted).Default(false);
  t.Object("Items", &Self::Items, &Self::SetItems);
  // SetItemIndex checks against the list as it stands, so an index set before Items is filled
  // turns into -1.
  t.Int("ItemIndex", &Self::ItemIndex, &Self::SetItemIndex).Default(-1);
  t.String("Text", &Self::Text, &Self::SetText);
  t.Event("OnChange", &Self::OnChange);
  t.Event("OnDropDown", &Self::OnDropDown);
  t.Event("OnCloseUp", &Self::OnCloseUp);
  t.Event("OnSelect", &Self::OnSelect);
  t.Event("OnDrawItem", &Self::OnDrawItem);
  t.Event("OnMeasureItem", &Self::OnMeasureItem);
}

void TCustomComboBox::SetItems(const TStrings* value) {
  // The strings go into the combo box's own list, which stays the same object and keeps its
  // OnChange hook. Null changes nothing.
  if (value) items_->Assign(*value);
}

// Sets index and text together and fires no events; ChooseItem adds those for choices by the user.
// An index out of range becomes -1, which also empties the text.
void TCustomComboBox::SetItemIndex(int value) {
  if (value < -1 || value >= items_->Count()) value = -1;
  itemIndex_ = value;
  buffer_.SetText(value >= 0 ? items_->Strings(value) : std::string());
  if (HasEditPart()) buffer_.Select(0, buffer_.Length());
  Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (style_ == value) return;
  style_ = value;
  // Without an edit part the text must be an item's, so text that matches none is emptied here and
  // the index becomes -1.
  if (!HasEditPart()) SetItemIndex(items_->IndexOf(buffer_.Text()));
  // CreateParams takes the window style from style_, so the window has to be made anew.
  RecreateWnd();
  Invalidate();
}

void TCustomComboBox::SetSorted(bool value) {
  if (sorted_ == value) return;
  sorted_ = value;
  // Sorting moves the items, so the selection is remembered by its string and looked up again. If
  // "b" was at 0 in the list b, a, its index becomes 1.
  std::string current = itemIndex_ >= 0 ? items_->Strings(itemIndex_) : std::string();
  items_->SetSorted(value);
  if (itemIndex_ >= 0) itemIndex_ = items_->IndexOf(current);
}

void TCustomComboBox::SetItemHeight(int value) {
  if (value > 0) itemHeight_ = value;
  Invalidate();
}

void TCustomComboBox::SetTextBuf(const std::string& value) {
  // Setting the same text again ends here, so a handler that writes the text back does not start
  // an endless round of OnChange.
  if (value == buffer_.Text()) return;
  int index = items_->IndexOf(value);
  if (!HasEditPart()) {
    // A list without an edit part shows only its items.
    if (index >= 0) SetItemIndex(index);
    return;
  }
  buffer_.SetText(value);
  // The second comparison accepts only an exact match, however loosely IndexOf compares. Text and
  // index are both up to date before Change runs, so handlers see them agree.
  itemIndex_ = index >= 0 && items_->Strings(index) == value ? index : -1;
  Invalidate();
  Change();
  Perform(CM_TEXTCHANGED);
}

void TCustomComboBox::SetSelStart(int value) {
  buffer_.SetSelStart(value);
  Invalidate();
}

void TCustomComboBox::SetSelLength(int value) {
  buffer_.SetSelLength(value);
  Invalidate();
}

void TCustomComboBox::SetSelText(const std::string& value) {
  // The limit passed is 0, not maxLength_ as for typing and pasting.
  if (HasEditPart() && buffer_.ReplaceSelection(value, 0)) EditChanged();
}

void TCustomComboBox::SelectAll() {
  buffer_.SelectAll();
  Invalidate();
}

unsigned TCustomComboBox::GetDlgCode() const {
  // While the list is open all keys are claimed, so Enter and Escape reach ComboKeyDown and close
  // the list instead of pressing the form's default or cancel button.
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (droppedDown_ ? DLGC_WANTALLKEYS : 0);
}

void TCustomComboBox::SetDroppedDown(bool value) {
  if (droppedDown_ == value) return;
  if (value) {
    // Kept for Escape, and taken before OnDropDown runs, since that handler may change the items
    // or the index.
    indexBeforeDrop_ = itemIndex_;
    DropDown();
    droppedDown_ = true;
  } else {
    // The flag changes after OnDropDown but before OnCloseUp, so in both handlers the list counts
    // as closed.
    droppedDown_ = false;
    CloseUp();
  }
  // The list lies below the control, outside its own area, so the form is repainted.
  InvalidateForm();
}

TRect TCustomComboBox::ListRect() const {
  TRect r = FormRect();
  // At least one row is shown even for an empty list. With 20 items, 8 rows and a height of 16,
  // the list is 130 high: 8 * 16 plus 2 for the frame.
  int rows = std::clamp(items_->Count(), 1, std::max(dropDownCount_, 1));
  return Rect(r.Left, r.Bottom, r.Right, r.Bottom + rows * itemHeight_ + 2);
}

// The rows PaintList shows: the first one, and how many.
std::pair<int, int> TCustomComboBox::ListRows() const {
  const int rows = std::min(items_->Count(), std::max(dropDownCount_, 1));
  // A selection beyond the first rows becomes the last row shown: index 10 with 8 rows starts at 3
  // and shows 3 to 10, while index 7 still starts at 0.
  return {itemIndex_ >= rows ? itemIndex_ - rows + 1 : 0, rows};
}

int TCustomComboBox::ListItemAt(TPoint formPoint) {
  const TRect list = ListRect();
  if (!droppedDown_ || !PtInRect(list, formPoint)) return -1;
  auto [first, rows] = ListRows();
  // Walks the rows just as PaintList does, starting below the frame line; both must change
  // together, or clicks would choose a different item than the one drawn. A point on the top frame
  // line gives -1.
  int y = list.Top + 1;
  for (int i = first; i < first + rows; ++i) {
    int height = itemHeight_;
    if (style_ == csOwnerDrawVariable) MeasureItem(i, height);
    if (formPoint.Y >= y && formPoint.Y < y + height) return i;
    y += height;
  }
  return -1;
}

void TCustomComboBox::ChooseListItem(int index) {
  if (!droppedDown_ || index < 0 || index >= items_->Count()) return;
  // The item is chosen before the list closes, so OnCloseUp already sees the new index. Choosing
  // the current item only closes the list.
  ChooseItem(index);
  SetDroppedDown(false);
}

void TCustomComboBox::Change() {
  // Text set while the form is loading does not count as a change by the user.
  if (IsLoading()) return;
  if (OnChange) OnChange(this);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::Select() {
  // An assigned OnSelect takes the place of OnChange; only without it does choosing an item fire
  // OnChange.
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TCustomComboBox::ChooseItem(int index) {
  // Choosing the current item again fires nothing. Otherwise index and text are set first, so the
  // handlers of Click and Select can read the new choice.
  if (index < 0 || index >= items_->Count() || index == itemIndex_) return;
  SetItemIndex(index);
  Click();
  Select();
}

void TCustomComboBox::EditChanged() {
  // Typing drops the list's selection unless the text is an item's.
  int index = items_->IndexOf(buffer_.Text());
  itemIndex_ = index >= 0 && items_->Strings(index) == buffer_.Text() ? index : -1;
  Invalidate();
  Change();
}

void TCustomComboBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // style_ is the index into this table, so its order must follow TComboBoxStyle. Both owner-drawn
  // styles build on the drop-down list, which has no edit part.
  static constexpr std::uint32_t styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                             CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                             CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
  params.Style |= styles[style_];
  if (sorted_) params.Style |= CBS_SORT;
  params.WinClassName = "COMBOBOX";
}

void TCustomComboBox::DefaultHandler(TMessage& m) {
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      ComboKeyDown(static_cast<Word>(m.WParam), LParamToShift(m.LParam));
      break;
    case WM_CHAR:
      ComboChar(static_cast<char32_t>(m.WParam));
      break;
    case WM_CUT:
      if (HasEditPart() && buffer_.SelLength() > 0) {
        // The text is copied before the deletion, which takes the selection away.
        Clipboard().SetAsText(buffer_.SelText());
        if (buffer_.DeleteSelection()) EditChanged();
      }
      break;
    case WM_COPY:
      if (HasEditPart() && buffer_.SelLength() > 0) Clipboard().SetAsText(buffer_.SelText());
      break;
    case WM_PASTE:
      // Only the first line is pasted, as the edit part has a single line. EditChanged runs only
      // when the buffer reports a change.
      if (HasEditPart() && Clipboard().HasText() &&
          buffer_.ReplaceSelection(FirstLine(Clipboard().AsText()), maxLength_))
        EditChanged();
      break;
    case WM_UNDO:
      if (HasEditPart() && buffer_.Undo()) EditChanged();
      break;
    case WM_LBUTTONDOWN: {
      if (CanFocus() && !Focused()) SetFocus();
      int x = PointLParamX(m.LParam);
      // The button is the strip at the right, inside the border of 2: with a width of 145 and a
      // button of 17 it starts at x = 126. Without an edit part a click anywhere opens or closes
      // the list.
      bool onButton = style_ != csSimple && x >= Width() - 2 - ButtonWidth();
      if (!HasEditPart() || onButton) SetDroppedDown(!droppedDown_);
      break;
    }
    default:
      TWinControl::DefaultHandler(m);
  }
}

void TCustomComboBox::CMExit(TMessage& m) {
  // Losing the focus closes the list and keeps the item chosen so far, unlike Escape, which goes
  // back to the earlier one.
  SetDroppedDown(false);
  TWinControl::CMExit(m);
}

void TCustomComboBox::ComboKeyDown(Word key, TShiftState shift) {
  const bool alt = shift.Contains(ssAlt);
  // Keys that open or close the list are tried first, then those that choose an item, and last
  // those of the edit part. In csSimple, Alt with an arrow is used up without effect.
  if ((key == VK_DOWN || key == VK_UP) && alt) {
    if (style_ != csSimple) SetDroppedDown(!droppedDown_);
    return;
  }
  if (key == VK_F4 && !alt && style_ != csSimple) {
    SetDroppedDown(!droppedDown_);
    return;
  }
  if (droppedDown_ && key == VK_RETURN) {
    // Moving through the open list has already chosen the item, so Enter only has to close it.
    SetDroppedDown(false);
    return;
  }
  if (droppedDown_ && key == VK_ESCAPE) {
    // Read before closing, because OnCloseUp may open the list again and overwrite the member.
    int before = indexBeforeDrop_;
    SetDroppedDown(false);
    if (before != itemIndex_) {
      SetItemIndex(before);
      // Going back is announced through Select too, so whoever followed the choices made in the
      // open list learns of the return.
      Select();
    }
    return;
  }
  const int count = items_->Count();
  // A page is one row less than the list shows, so one item stays in view: with 8 rows, Page Up
  // from 10 goes to 3.
  const int page = std::max(dropDownCount_ - 1, 1);
  // -2 means the key chooses no item. -1 cannot serve for that, since count - 1 gives it in an
  // empty list.
  int target = -2;
  switch (key) {
    case VK_UP:
      target = itemIndex_ <= 0 ? 0 : itemIndex_ - 1;
      break;
    case VK_DOWN:
      target = itemIndex_ < 0 ? 0 : std::min(itemIndex_ + 1, count - 1);
      break;
    case VK_LEFT:
      // With an edit part, Left, Right, Home and End leave target at -2 and move the caret further
      // below.
      if (!HasEditPart()) target = itemIndex_ <= 0 ? 0 : itemIndex_ - 1;
      break;
    case VK_RIGHT:
      if (!HasEditPart()) target = itemIndex_ < 0 ? 0 : std::min(itemIndex_ + 1, count - 1);
      break;
    case VK_PRIOR:
      target = std::max(itemIndex_ - page, 0);
      break;
    case VK_NEXT:
      // With nothing selected, paging down counts from 0, so a page of 7 leads to item 7, or to
      // the last one in a shorter list.
      target = std::min(std::max(itemIndex_, 0) + page, count - 1);
      break;
    case VK_HOME:
      if (!HasEditPart()) target = 0;
      break;
    case VK_END:
      if (!HasEditPart()) target = count - 1;
      break;
    default:
      break;
  }
  if (target != -2) {
    // In an empty list these keys are used up without effect.
    if (count > 0) ChooseItem(target);
    return;
  }
  if (!HasEditPart()) return;
  // The edit part's caret and clipboard keys.
  const bool extend = shift.Contains(ssShift);
  // A message of 0 means the key is no clipboard key. Others come back as messages such as
  // WM_COPY, so keys and messages share the code in DefaultHandler.
  if (unsigned message = ClipboardKeyMessage(key, extend, shift.Contains(ssCtrl))) {
    Perform(message);
    return;
  }
  switch (key) {
    case VK_LEFT:
      buffer_.MoveCaret(buffer_.ClusterBefore(buffer_.Caret()), extend);
      break;
    case VK_RIGHT:
      buffer_.MoveCaret(buffer_.ClusterAfter(buffer_.Caret()), extend);
      break;
    case VK_HOME:
      buffer_.MoveCaret(0, extend);
      break;
    case VK_END:
      buffer_.MoveCaret(buffer_.Length(), extend);
      break;
    case VK_DELETE:
      if (buffer_.DeleteForward()) EditChanged();
      // Returns past the Invalidate below: EditChanged has already asked for the repaint, and
      // without a deletion nothing changed.
      return;
    default:
      return;
  }
  Invalidate();
}

void TCustomComboBox::ComboChar(char32_t ch) {
  if (HasEditPart()) {
    if (unsigned message = ClipboardCharMessage(ch)) {
      Perform(message);
      return;
    }
    switch (ch) {
      // Ctrl+A arrives as character 1 and Backspace as 8; both must be caught before the test that
      // drops the other control characters.
      case 1:
        SelectAll();
        return;
      case 8:
        if (buffer_.DeleteBackward()) EditChanged();
        return;
      default:
        break;
    }
    if (ch < 32) return;
    if (buffer_.ReplaceSelection(Utf8Encode(ch), maxLength_, true)) EditChanged();
    return;
  }
  if (ch < 32) return;
  // Without an edit part a character chooses the next item starting with it.
  std::string key = AnsiUpperCase(Utf8Encode(ch));
  const int count = items_->Count();
  for (int step = 1; step <= count; ++step) {
    // Starts after the current item and wraps around, so repeating a letter steps through its
    // items. From index 2 of 5 it tries 3, 4, 0, 1, 2; with no selection it starts at 0.
    int i = (itemIndex_ + step + count) % count;
    if (AnsiUpperCase(Utf8Substr(items_->Strings(i), 0, 1)) == key) {
      ChooseItem(i);
      return;
    }
  }
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  // A handler takes over the whole row, background included. drawCanvas_ is set only while
  // PaintItem runs, so this must be called from there.
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  drawCanvas_->FillRect(rect);
  if (index >= 0 && index < items_->Count())
    drawCanvas_->TextOut(rect.Left + 2, rect.Top, items_->Strings(index));
}

void TCustomComboBox::MeasureItem(int index, int& height) {
  // height comes in as ItemHeight and keeps that value when no handler is assigned.
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

int TCustomComboBox::ButtonWidth() const {
  return GetSystemMetrics(SM_CXVSCROLL);
}

void TCustomComboBox::PaintItem(TCanvas& canvas, int index, const TRect& rect,
                                TOwnerDrawState state) {
  const bool selected = state.Contains(odSelected);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(selected ? clHighlight : Color());
  // The font is set anew for each row, so changes made by a handler while drawing one row do not
  // carry over to the next.
  canvas.Font()->Assign(*Font());
  canvas.Font()->SetColor(!Enabled() ? clGrayText : selected ? clHighlightText : Font()->Color());
  drawCanvas_ = &canvas;
  try {
    if (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable) {
      DrawItem(index, rect, state);
    } else {
      canvas.FillRect(rect);
      // An index of -1, for no selection, leaves just the background.
      if (index >= 0) canvas.TextOut(rect.Left + 2, rect.Top, items_->Strings(index));
    }
  } catch (...) {
    // The canvas may be gone once the caller returns, so the pointer is cleared even when a
    // drawing handler throws.
    drawCanvas_ = nullptr;
    throw;
  }
  drawCanvas_ = nullptr;
}

void TCustomComboBox::PaintBorder(TCanvas& canvas) {
  TRect r = Rect(0, 0, Width(), Height());
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(clBtnShadow);
  canvas.FrameRect(r);
  InflateRect(r, -1, -1);
  canvas.Brush()->SetColor(cl3DDkShadow);
  canvas.FrameRect(r);
}

void TCustomComboBox::PaintClient(TCanvas& canvas) {
  const int button = style_ == csSimple ? 0 : ButtonWidth();
  TRect text = Rect(0, 0, std::max(ClientWidth() - button, 0), ClientHeight());
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
  const bool focused = Focused();
  if (HasEditPart()) {
    canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    // The background is already filled, so the text is drawn without one of its own.
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(1, 1, buffer_.Text());
    if (focused && buffer_.SelLength() > 0) {
      // The selected part is drawn again over the plain text, starting after the width of what
      // precedes it: for "hello" with SelStart 2, at 1 plus the width of "he".
      int from =
          1 + canvas.TextWidth(Utf8Substr(buffer_.Text(), 0, static_cast<std::size_t>(SelStart())));
      canvas.Brush()->SetStyle(bsSolid);
      canvas.Brush()->SetColor(clHighlight);
      canvas.Font()->SetColor(clHighlightText);
      canvas.TextOut(from, 1, buffer_.SelText());
    }
  } else {
    TOwnerDrawState state{odComboBoxEdit};
    // While the list is open the highlight is on its row instead, so the field itself is drawn
    // plain.
    if (focused && !droppedDown_) state += TOwnerDrawState{odSelected, odFocused};
    if (!Enabled()) state += odDisabled;
    PaintItem(canvas, itemIndex_, Rect(1, 1, text.Right - 1, text.Bottom - 1), state);
  }
  if (button > 0) {
    TRect b = Rect(text.Right, 0, ClientWidth(), ClientHeight());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(b);
    // The arrow: a small triangle pointing down.
    int cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
    canvas.Brush()->SetColor(Enabled() ? clBtnText : clGrayText);
    canvas.Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
    canvas.Polygon({Point(cx - 4, cy - 2), Point(cx + 4, cy - 2), Point(cx, cy + 2)});
  }
}

void TCustomComboBox::PaintOverlay() {
  // Drawn as an overlay because the list reaches beyond the control and has to cover its
  // neighbours.
  if (droppedDown_) PaintList();
}

void TCustomComboBox::PaintList() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return;
  TRect list = ListRect();
  // The canvas covers just the list's rectangle on the form, so drawing below counts from (0, 0)
  // at the list's corner.
  auto canvas = form->CreateRasterCanvas(list, list);
  TRect r = Rect(0, 0, list.Width(), list.Height());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clWindowFrame);
  canvas->FrameRect(r);
  auto [first, rows] = ListRows();
  int y = 1;
  for (int i = first; i < first + rows; ++i) {
    int height = itemHeight_;
    if (style_ == csOwnerDrawVariable) MeasureItem(i, height);
    TOwnerDrawState state;
    if (i == itemIndex_) state += TOwnerDrawState{odSelected, odFocused};
    // Rows stay one pixel inside on the left and right, so that their background does not cover
    // the frame.
    PaintItem(*canvas, i, Rect(1, y, r.Right - 1, y + height), state);
    y += height;
  }
}

}  // namespace vcl
