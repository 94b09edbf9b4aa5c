// The standard controls: edit, combo box, label, push button and check box.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "vcl/classes/Strings.h"
#include "vcl/controls/Controls.h"
#include "vcl/controls/EditBuffer.h"

namespace vcl {

enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };
VCL_ENUM_NAMES(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")

// A single-line edit. Text is UTF-8; positions and lengths count code points.
//
// The window-level read-only style (ReadOnly / SetReadOnly here, ES_READONLY
// in the window) refuses typed characters, Backspace, Delete, paste, cut and
// undo; caret movement and copying still work. A descendant that brings its
// own ReadOnly property reaches this one as TCustomEdit::SetReadOnly.
//
// What the window does with keys (DefaultHandler): Left, Right, Up, Down,
// Home and End move the caret (Shift extends the selection, Ctrl moves by
// words); Delete deletes, Shift+Delete cuts, Shift+Insert pastes,
// Ctrl+Insert copies; characters 3, 22, 24 and 26 (Ctrl+C, V, X, Z) become
// WM_COPY, WM_PASTE, WM_CUT and WM_UNDO sent to the control, 1 (Ctrl+A)
// selects all, 8 is Backspace, other control characters are ignored.
//
// Change runs (and fires OnChange) after every change of the text: typing,
// paste, cut, undo, Delete, Backspace, and setting Text to a different value.
class TCustomEdit : public TWinControl {
  VCL_CLASS(TCustomEdit, TWinControl)

 public:
  explicit TCustomEdit(TComponent* owner);

  // Published by TEdit: AutoSelect, BorderStyle, CharCase, HideSelection,
  // MaxLength, PasswordChar, ReadOnly, Text, OnChange.
  static void DescribeProperties(TPropertyTable& t);

  // ---- Selection ----
  int SelStart() const { return buffer_.SelStart(); }
  void SetSelStart(int value);
  int SelLength() const { return buffer_.SelLength(); }
  void SetSelLength(int value);
  std::string SelText() const { return buffer_.SelText(); }
  // Replaces the selection (an undoable change).
  void SetSelText(const std::string& value);
  void SelectAll();
  // Deletes the selected text.
  void ClearSelection();
  void Clear() { SetText(std::string()); }
  int CaretPos() const { return buffer_.Caret(); }

  // ---- Clipboard and undo (each sends its message to the control) ----
  void CutToClipboard() { Perform(WM_CUT); }
  void CopyToClipboard() { Perform(WM_COPY); }
  void PasteFromClipboard() { Perform(WM_PASTE); }
  void Undo() { Perform(WM_UNDO); }
  bool CanUndo() const { return buffer_.CanUndo(); }
  void ClearUndo() { buffer_.ClearUndo(); }

  // ---- Settings ----
  // Characters the user may enter in all (0: no limit). Text set by the
  // program is not cut.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  // Set by every change the user makes, cleared when Text is set.
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  // Whether the window refuses changes now (its ES_READONLY style).
  bool WindowReadOnly() const;
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  TEditCharCase CharCase() const { return charCase_; }
  // Converts the text at once and every character typed later.
  void SetCharCase(TEditCharCase value);
  // Shown in place of every character; 0 shows the text. While set, copy and
  // cut do nothing.
  char32_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char32_t value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  int BorderWidth() const override { return borderStyle_ == bsSingle ? 2 : 0; }

  // A multi-line window (ES_MULTILINE, which right and centred alignment
  // bring) also wants Enter and Esc; the text stays one line.
  unsigned GetDlgCode() const override;

  TNotifyEvent OnChange;

 protected:
  virtual void Change();

  std::string GetText() const override { return buffer_.Text(); }
  void SetTextBuf(const std::string& value) override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DefaultHandler(TMessage& message) override;
  void CMEnter(TMessage& message) override;
  void PaintBorder(TCanvas& canvas) override;
  void PaintClient(TCanvas& canvas) override;

  // The window's own reactions, also for descendants that replace a handler.
  void EditKeyDown(Word key, TShiftState shift);
  void EditChar(char32_t ch);
  void EditCut();
  void EditCopy();
  void EditPaste();
  // Whether the clipboard holds text that a paste would insert.
  static bool CanPaste();
  void EditUndo();
  void EditClear();
  // The caret position under a client x coordinate.
  int PositionAt(int x) const;
  // Whether the text reads right to left: a right-to-left BiDiMode, except
  // where a bdRightToLeft edit keeps its alignment (a number or a date).
  bool ReadsRightToLeft() const;
  // The caret position one cluster left or right of position on screen.
  int StepFrom(int position, bool right) const;
  // The text as shown: PasswordChar in place of each character.
  std::string DisplayedText() const;
  // After a change by the user: Modified, repaint, Change.
  void UserChanged();
  std::string ApplyCharCase(const std::string& text) const;

  TEditBuffer buffer_;

 private:
  int TextLeft(int width) const;
  // The shown text laid out in the edit's font and reading order.
  std::shared_ptr<const TLineLayout> ShownLayout() const;
  std::size_t ShownOffset(const std::string& shown, int position) const;

  int maxLength_ = 0;
  bool modified_ = false;
  bool readOnly_ = false;
  bool autoSelect_ = true;
  TEditCharCase charCase_ = ecNormal;
  char32_t passwordChar_ = 0;
  bool hideSelection_ = true;
  TBorderStyle borderStyle_ = bsSingle;
};

class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)

 public:
  using TCustomEdit::Change;
  using TCustomEdit::TCustomEdit;
};

// ---- Combo box ----

enum TComboBoxStyle : std::uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable
};
VCL_ENUM_NAMES(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
               "csOwnerDrawVariable")

enum class TOwnerDrawStateItem : std::uint8_t {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
using TOwnerDrawState = Set<TOwnerDrawStateItem>;
constexpr TOwnerDrawStateItem odSelected = TOwnerDrawStateItem::odSelected;
constexpr TOwnerDrawStateItem odGrayed = TOwnerDrawStateItem::odGrayed;
constexpr TOwnerDrawStateItem odDisabled = TOwnerDrawStateItem::odDisabled;
constexpr TOwnerDrawStateItem odChecked = TOwnerDrawStateItem::odChecked;
constexpr TOwnerDrawStateItem odFocused = TOwnerDrawStateItem::odFocused;
constexpr TOwnerDrawStateItem odDefault = TOwnerDrawStateItem::odDefault;
constexpr TOwnerDrawStateItem odComboBoxEdit = TOwnerDrawStateItem::odComboBoxEdit;

using TDrawItemEvent =
    std::function<void(TWinControl* control, int index, TRect rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TWinControl* control, int index, int& height)>;

// A combo box: a list of Items with an edit part (csDropDown, csSimple) or
// without one (csDropDownList and the owner-drawn styles, which draw the
// items through DrawItem).
//
// Keys: Up and Down (and Left and Right without an edit part), Home, End,
// Page Up and Page Down choose an item; with an edit part the others edit
// the text as in TCustomEdit; without one a typed character chooses the next
// item starting with it. Alt+Down and F4 open and close the list; while it
// is open Enter closes it and Esc closes it and goes back to the item chosen
// before it opened. Choosing an item by key or mouse sets the text, then
// runs Click and Change.
class TCustomComboBox : public TWinControl {
  VCL_CLASS(TCustomComboBox, TWinControl)

 public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;

  // Published by TComboBox: Style, Items, ItemIndex, Sorted, DropDownCount,
  // ItemHeight, MaxLength, Text, and the combo events.
  static void DescribeProperties(TPropertyTable& t);

  TStrings* Items() const { return items_.get(); }
  void SetItems(const TStrings* value);
  int ItemIndex() const { return itemIndex_; }
  // Selects an item (-1: none) and shows its text; runs no event.
  virtual void SetItemIndex(int value);
  TComboBoxStyle Style() const { return style_; }
  virtual void SetStyle(TComboBoxStyle value);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value) { dropDownCount_ = value; }
  int ItemHeight() const { return itemHeight_; }
  virtual void SetItemHeight(int value);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value) { maxLength_ = value < 0 ? 0 : value; }
  bool HasEditPart() const { return style_ == csDropDown || style_ == csSimple; }

  bool DroppedDown() const { return droppedDown_; }
  // Opening runs DropDown (OnDropDown) first; closing runs CloseUp.
  void SetDroppedDown(bool value);
  // The list rectangle while open, on the form raster, and the item the
  // mouse would choose there; ChooseListItem acts as a click on an item.
  TRect ListRect() const;
  // The item of the open list at a point of the form, -1 for none.
  int ListItemAt(TPoint formPoint);
  void ChooseListItem(int index);

  int SelStart() const { return buffer_.SelStart(); }
  void SetSelStart(int value);
  int SelLength() const { return buffer_.SelLength(); }
  void SetSelLength(int value);
  std::string SelText() const { return buffer_.SelText(); }
  void SetSelText(const std::string& value);
  void SelectAll();
  // Valid during DrawItem: the canvas the item is drawn on.
  TCanvas* Canvas() const { return drawCanvas_; }
  int BorderWidth() const override { return 2; }
  unsigned GetDlgCode() const override;

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnSelect;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  virtual void Change();
  virtual void DropDown();
  virtual void CloseUp();
  // Fires OnSelect when assigned, else runs Change.
  virtual void Select();
  // Draws one item (Index -1 draws an empty closed box): OnDrawItem when
  // assigned, else fills Rect with the canvas brush and writes the item text.
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);

  std::string GetText() const override { return buffer_.Text(); }
  void SetTextBuf(const std::string& value) override;
  void CreateParams(TCreateParams& params) override;
  void DefaultHandler(TMessage& message) override;
  // Leaving the control closes its list.
  void CMExit(TMessage& message) override;
  void PaintBorder(TCanvas& canvas) override;
  void PaintClient(TCanvas& canvas) override;
  void PaintOverlay() override;

  // The user chose an item: text, Click, Select (Change).
  void ChooseItem(int index);

  TEditBuffer buffer_;

 private:
  void ComboKeyDown(Word key, TShiftState shift);
  void ComboChar(char32_t ch);
  void EditChanged();
  void PaintItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state);
  void PaintList();
  std::pair<int, int> ListRows() const;
  int ButtonWidth() const;

  std::unique_ptr<TStringList> items_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = csDropDown;
  bool sorted_ = false;
  int dropDownCount_ = 8;
  int itemHeight_ = 16;
  int maxLength_ = 0;
  bool droppedDown_ = false;
  int indexBeforeDrop_ = -1;
  TCanvas* drawCanvas_ = nullptr;
};

class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)

 public:
  using TCustomComboBox::TCustomComboBox;
};

// ---- Label ----

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
VCL_ENUM_NAMES(TTextLayout, "tlTop", "tlCenter", "tlBottom")

// A text on its parent. With AutoSize it takes the size its caption needs;
// an "&x" in the caption underlines x and Alt+x focuses FocusControl
// (unless ShowAccelChar is false).
class TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel, TGraphicControl)

 public:
  explicit TCustomLabel(TComponent* owner);
  static void DescribeProperties(TPropertyTable& t);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);

 protected:
  void Paint() override;
  // A label read from a form file takes its caption's size now.
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;
  // Resizes to the caption when AutoSize is set (not while loading).
  void AdjustBounds();
  TTextFormat DrawFormat() const;
  // Where Paint draws the caption: the client rectangle moved down by Layout.
  TRect CaptionRect(TCanvas& canvas) const;
  // Alignment as drawn: left and right swap in a right-to-left label.
  TAlignment ShownAlignment() const;

 private:
  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool transparent_ = false;
  TWinControl* focusControl_ = nullptr;
  bool showAccelChar_ = true;
};

class TLabel : public TCustomLabel {
  VCL_CLASS(TLabel, TCustomLabel)

 public:
  using TCustomLabel::TCustomLabel;
};

// ---- Buttons ----

// A push button. Space (or a click) clicks it; with Default, Enter on the
// form clicks it, with Cancel, Esc does. A click sets the form's
// ModalResult to the button's ModalResult when that is not mrNone.
// A push button. With an Action, a click runs the action and the button is
// enabled while the action is.
class TButton : public TWinControl, private TBasicAction::IClient {
  VCL_CLASS(TButton, TWinControl)

 public:
  explicit TButton(TComponent* owner);
  ~TButton() override;
  static void DescribeProperties(TPropertyTable& t);

  TBasicAction* Action() const { return action_; }
  void SetAction(TBasicAction* action);

  bool Default() const { return default_; }
  void SetDefault(bool value) { default_ = value; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  void Click() override;
  unsigned GetDlgCode() const override { return 0; }

 protected:
  void DefaultHandler(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  // Alt plus the caption's accelerator clicks the button.
  void CMDialogChar(TMessage& message) override;
  void PaintBorder(TCanvas& canvas) override;
  void PaintClient(TCanvas& canvas) override;
  void WMLButtonDown(TMessage& message) override;
  void WMLButtonUp(TMessage& message) override;
  bool Pressed() const { return pressed_; }
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void ActionChanged(TBasicAction& action) override;

  TBasicAction* action_ = nullptr;
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
  bool pressed_ = false;
};

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
VCL_ENUM_NAMES(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

// A check box: a click or Space toggles it (through grayed when AllowGrayed)
// and runs Click; setting Checked or State runs Click too.
class TCheckBox : public TWinControl {
  VCL_CLASS(TCheckBox, TWinControl)

 public:
  explicit TCheckBox(TComponent* owner);
  static void DescribeProperties(TPropertyTable& t);

  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState value);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

 protected:
  // The next state of a toggle.
  virtual void Toggle();
  void DefaultHandler(TMessage& message) override;
  void PaintClient(TCanvas& canvas) override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  TAlignment alignment_ = taRightJustify;
  bool spaceDown_ = false;
};

}  // namespace vcl
