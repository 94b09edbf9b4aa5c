/*
 * Binds a combo box to one dataset field through a TFieldDataLink and paints it in colours that
 * follow its state. A data change travels from the link through DataChange to ShowLoaded, which
 * sets the selection by the base class's own methods so that no edit starts. A user's choice
 * travels the other way: Change puts the dataset into edit mode and sets userChanged_, and
 * UpdateData writes the item's text only when that flag is set. loadingValue_ separates the two
 * directions, and the saved index and text let a refused change snap back. Colour changes go
 * through UpdateColors, or through FlattenControl when the flat look is on.
 */
#include "lyrdata/lists/QEVLYRDbComboBox.h"

#include <exception>
#include <initializer_list>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVText.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVCustomDbComboBox);
VCL_REGISTER(TQEVDBComboBox);

namespace {

// Character codes as KeyPress receives them. A Ctrl+letter arrives as the letter's place in the
// alphabet, so V gives 22 and X gives 24. KeyDown can share kBackspace because the virtual key
// code is also 8.
constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;
constexpr char32_t kCtrlV = 22;
constexpr char32_t kCtrlX = 24;
constexpr char32_t kEsc = 27;

// A null field matches no type, so callers can pass a lookup result straight in.
bool HasType(const TField* field, std::initializer_list<TFieldType> types) {
  if (!field) return false;
  for (TFieldType type : types)
    if (field->DataType() == type) return true;
  return false;
}

}  // namespace

// ---- Published properties ----------------------------------------------------------

void TQEVCustomDbComboBox::DescribeProperties(TPropertyTable& t) {
  // The colour follows the state, the text and selection the field.
  t.Hide("Color");
  t.Hide("ParentColor");
  t.Hide("Text");
  t.Hide("ItemIndex");
  // The Default values only decide whether a property is stored. They initialise nothing; the
  // constructor sets the starting colours.
  t.Bool("Flat", &Self::GetFlat, &Self::SetFlat).Default(false);
  t.Color("ColorFocus", &Self::GetColorFocus, &Self::SetColorFocus).Default(clWindow);
  t.Color("ColorBorderFocus", &Self::GetColorBorderFocus, &Self::SetColorBorderFocus)
      .Default(clWindowText);
  t.Color("ColorBorderUnfocus", &Self::GetColorBorderUnfocus, &Self::SetColorBorderUnfocus)
      .Default(clWindow);
  t.Color("ColorDisabled", &Self::GetColorDisabled, &Self::SetColorDisabled).Default(clBtnFace);
  t.Color("ColorFontHighlight", &Self::GetColorFontHighlight, &Self::SetColorFontHighlight)
      .Default(clHighlightText);
  t.Color("ColorFontList", &Self::GetColorFontList, &Self::SetColorFontList).Default(clWindowText);
  t.Color("ColorHighlight", &Self::GetColorHighlight, &Self::SetColorHighlight).Default(255);
  t.Color("ColorList", &Self::GetColorList, &Self::SetColorList).Default(16776960);
  t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
  t.Color("ColorRW", &Self::GetColorRW, &Self::SetColorRW).Default(clWindow);
  t.String("DataField", &Self::GetDataField, &Self::SetDataField);
  t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
  t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
  // Without a default there is no value to compare with, so the setting is stored whether it is
  // true or false.
  t.Bool("ItemIndexChange", &Self::GetItemIndexChange, &Self::SetItemIndexChange).NoDefault();
  t.Event("OnEnter", &Self::OnEnter);
  t.Event("OnExit", &Self::OnExit);
  t.Event("OnMouseEnter", &Self::OnMouseEnter);
  t.Event("OnMouseExit", &Self::OnMouseExit);
  t.Redeclare<int>("Width").Default(81);
  t.Object("Font", &Self::GetFont, &Self::SetFont).Stored(&Self::IsFontStored);
}

void TQEVDBComboBox::DescribeProperties(TPropertyTable& t) {
  // The owner-drawn style of the constructor is always stored.
  t.Redeclare<TComboBoxStyle>("Style").Default(csDropDown);
}

// ---- Construction and binding ------------------------------------------------------

TQEVCustomDbComboBox::TQEVCustomDbComboBox(TComponent* owner) : TCustomComboBox(owner) {
  colorRO_ = lyrcore::QEVROColor;
  colorRW_ = lyrcore::QEVRWColor;
  colorFontList_ = lyrcore::QEVCBListFontColor;
  colorFontHighlight_ = lyrcore::QEVCBHighFontColor;
  colorList_ = lyrcore::QEVCBListColor;
  colorHighlight_ = lyrcore::QEVCBHighColor;
  colorFocus_ = lyrcore::QEVFocusColor;
  colorBorderFocus_ = lyrcore::QEVBorderFocusColor;
  colorBorderUnfocus_ = lyrcore::QEVBorderNonFocusColor;
  colorDisabled_ = lyrcore::QEVDisabledColor;
  scrollBarWidth_ = GetSystemMetrics(SM_CXVSCROLL);
  // The link is created before the style and size are set below, because GetReadOnly, and with it
  // the colour code, dereferences dataLink_ without a null test.
  dataLink_ = std::make_unique<TFieldDataLink>();
  dataLink_->SetControl(this);
  // Bound through virtual calls, so the most derived override answers the link.
  dataLink_->OnDataChange = [this](TObject* sender) { DataChange(sender); };
  dataLink_->OnUpdateData = [this](TObject* sender) { UpdateData(sender); };
  dataLink_->OnEditingChange = [](TObject*) {};
  dataLink_->OnActiveChange = [this](TObject* sender) { ActiveChange(sender); };
  // csReplicatable declares that the control's image can be copied, which a grid of replicated
  // record panels relies on.
  SetControlStyle(ControlStyle() + csReplicatable);
  // Owner drawing makes the control call DrawItem, the place where the list colours and a stored
  // text without an item are painted.
  SetStyle(csOwnerDrawVariable);
  // Equals the Default(81) of the Width property, so an untouched width is not stored.
  SetWidth(81);
  SetItemHeight(15);
}

TQEVCustomDbComboBox::~TQEVCustomDbComboBox() {
  // The callbacks capture this, so they are detached before the link goes. The explicit reset then
  // frees the link while the text members declared after it still exist.
  dataLink_->DetachCallbacks();
  dataLink_.reset();
}

TDataSource* TQEVCustomDbComboBox::GetDataSource() const {
  return dataLink_->DataSource();
}

void TQEVCustomDbComboBox::SetDataSource(TDataSource* value) {
  dataLink_->BindDataSource(value);
}

void TQEVCustomDbComboBox::Notification(TComponent* component, TOperation operation) {
  TCustomComboBox::Notification(component, operation);
  if (dataLink_) dataLink_->DataSourceRemoved(component, operation);
}

std::string TQEVCustomDbComboBox::GetDataField() const {
  return dataLink_->FieldName();
}

void TQEVCustomDbComboBox::SetDataField(const std::string& value) {
  dataLink_->SetFieldName(value);
}

TField* TQEVCustomDbComboBox::Field() const {
  return dataLink_->Field();
}

void TQEVCustomDbComboBox::SetParent(TWinControl* parent) {
  TCustomComboBox::SetParent(parent);
  // A null parent means the control is being taken off its form, when there is nothing to set up.
  // SetParent and Loaded both call SetupItems; whichever comes first does the work.
  if (parent) SetupItems();
}

void TQEVCustomDbComboBox::Loaded() {
  TCustomComboBox::Loaded();
  SetupItems();
}

void TQEVCustomDbComboBox::LoadItems() {
  DataChange(this);
}

void TQEVCustomDbComboBox::SetupItems() {
  if (itemsSetUp_) return;
  // Set before LoadItems runs, so a nested call returns at once. If LoadItems throws, the flag
  // stays set and the load is not repeated here.
  itemsSetUp_ = true;
  {
    TLoadScope loading(*this);
    LoadItems();
  }
  // Taken here as well as in ShowLoaded because ShowUnbound saves nothing. An unbound combo would
  // otherwise snap back to index 0, the field's initial value.
  savedItemIndex_ = ItemIndex();
  savedUnmatchedText_ = unmatchedText_;
}

// Also answers false for an empty name or a closed dataset, so false alone does not prove that the
// field is of another kind. The callers that raise an error check for both cases first.
bool TQEVCustomDbComboBox::IsIntegerField(const std::string& name) const {
  if (name.empty() || !dataLink_ || !dataLink_->DataSet() || !dataLink_->DataSet()->Active())
    return false;
  return HasType(dataLink_->DataSet()->FieldByName(name),
                 {ftSmallint, ftInteger, ftWord, ftLargeint});
}

bool TQEVCustomDbComboBox::IsStringField(const std::string& name) const {
  if (name.empty() || !dataLink_ || !dataLink_->DataSet() || !dataLink_->DataSet()->Active())
    return false;
  return HasType(dataLink_->DataSet()->FieldByName(name), {ftString, ftWideString});
}

void TQEVCustomDbComboBox::SetFieldOfKind(const std::string& name, FieldKindTest isKind,
                                          const char* refusal) {
  // With a closed dataset the field's type cannot be checked, so the name is accepted for now.
  // CheckFieldOfKind can repeat the test once the dataset is open.
  if (dataLink_->Active() && !name.empty() && !(this->*isKind)(name))
    throw lyrcore::EInvalidFieldType(refusal);
  // Goes to the link and not to the virtual SetDataField, so an override of SetDataField that
  // calls this method does not call itself again.
  dataLink_->SetFieldName(name);
}

void TQEVCustomDbComboBox::CheckFieldOfKind(FieldKindTest isKind, const char* refusal) const {
  if (dataLink_->Active() && !dataLink_->FieldName().empty() &&
      !(this->*isKind)(dataLink_->FieldName()))
    throw lyrcore::EInvalidFieldType(refusal);
}

// ---- Loading and saving ------------------------------------------------------------

std::string TQEVCustomDbComboBox::RawText(const TField& field) {
  try {
    return field.IsNull() ? std::string() : field.AsString();
  } catch (const std::exception&) {
    return std::string();
  }
}

// With the items Blue and Red, a field holding "Red" gives index 1. "Green" gives -1: an edit part
// shows it as text, while a pure list shows it unselected and reports it. A null field counts as
// empty text, gives -1 and is not reported.
void TQEVCustomDbComboBox::DataChange(TObject*) {
  TField* field = Field();
  if (!field) return ShowUnbound();
  std::string text;
  try {
    text = field->IsNull() ? std::string() : field->Text();
  } catch (const std::exception&) {
    // Text can raise where the plain value is still readable, so the raw value is tried before
    // falling back to nothing.
    text = RawText(*field);
  }
  // Empty text skips the search, so a null or empty field never selects an item, even if the list
  // contains an empty one.
  const int index = text.empty() ? -1 : Items()->IndexOf(text);
  // An edit part holds any text; a list shows only its items.
  ShowLoaded(index, text, index >= 0 || text.empty() || HasEditPart());
}

// In the designer the component's name stands in for a value. At run time only an edit part is
// emptied; a pure list keeps its selection, so a combo used without a field does not lose its
// choice.
void TQEVCustomDbComboBox::ShowUnbound() {
  TLoadScope loading(*this);
  userChanged_ = false;
  unmatchedText_.clear();
  if (IsDesigning()) {
    TCustomComboBox::SetItemIndex(-1);
    unmatchedText_ = Name();
    if (HasEditPart()) TCustomComboBox::SetTextBuf(Name());
  } else if (HasEditPart()) {
    TCustomComboBox::SetTextBuf(std::string());
  }
  Invalidate();
}

void TQEVCustomDbComboBox::ShowLoaded(int index, const std::string& rawText, bool holdable) {
  TLoadScope loading(*this);
  userChanged_ = false;
  // The qualified base call bypasses the SetItemIndex override, which could run Change.
  TCustomComboBox::SetItemIndex(index);
  unmatchedText_.clear();
  if (index < 0) {
    if (HasEditPart())
      TCustomComboBox::SetTextBuf(rawText);
    else
      unmatchedText_ = rawText;
  }
  // This becomes the state that RestoreShown returns to when a later change is refused.
  savedItemIndex_ = index;
  savedUnmatchedText_ = unmatchedText_;
  Invalidate();
  // Reporting comes last, when selection, text and saved state already agree. Showing a value that
  // fits clears the memory, so the same bad value is reported again if it returns after a good
  // one.
  if (holdable)
    reportedText_.clear();
  else
    ReportUnholdable(rawText);
}

void TQEVCustomDbComboBox::ReportUnholdable(const std::string& rawText) {
  if (rawText == reportedText_) return;
  // Remembered before the report, so a reload while the error is being shown does not report the
  // same value again.
  reportedText_ = rawText;
  try {
    // Thrown and caught on the spot because HandleException works on the exception being handled.
    // The error reaches the user without breaking off the load.
    throw EConvertError(Name() + " (" + GetDataField() + "): " + lyrcore::rsNotInList + "'" +
                        rawText + "'");
  } catch (const std::exception&) {
    Application.HandleException(this);
  }
}

void TQEVCustomDbComboBox::RestoreShown() {
  // The load scope keeps the snap-back itself from counting as a change.
  TLoadScope loading(*this);
  TCustomComboBox::SetItemIndex(savedItemIndex_);
  unmatchedText_ = savedItemIndex_ < 0 ? savedUnmatchedText_ : std::string();
  Invalidate();
}

std::string TQEVCustomDbComboBox::GetText() const {
  // Only a pure list needs this detour: an edit part holds its own text, and a selected item
  // supplies its own.
  if (ItemIndex() < 0 && !HasEditPart()) return unmatchedText_;
  return TCustomComboBox::GetText();
}

void TQEVCustomDbComboBox::UpdateData(TObject*) {
  if (!userChanged_) return;  // what was loaded stays as it is
  Field()->SetText(ItemIndex() < 0 ? std::string() : Items()->Strings(ItemIndex()));
}

// ---- Selection ---------------------------------------------------------------------

void TQEVCustomDbComboBox::SetItemIndex(int value) {
  if (value == ItemIndex()) return;
  TCustomComboBox::SetItemIndex(value);
  // Reads the index back from the control, so the stored text is dropped only when an item really
  // became selected.
  if (ItemIndex() >= 0) unmatchedText_.clear();
  // Without itemIndexChange_ a selection from code is display only: userChanged_ stays as it was
  // and Change does not mark the link modified.
  if (itemIndexChange_) Change();
}

void TQEVCustomDbComboBox::SelectByProgram(int index) {
  SetItemIndex(index);
  // SetItemIndex returns early when nothing was selected before either. With "Green" shown at
  // index -1, selecting -1 would leave "Green" on screen, so the text is cleared and repainted
  // here.
  if (ItemIndex() < 0 && !unmatchedText_.empty()) {
    unmatchedText_.clear();
    Invalidate();
  }
}

// A record that cannot be changed keeps what it shows: read-only, or a bound
// field whose dataset will not enter edit mode.
bool TQEVCustomDbComboBox::RecordCanChange() {
  if (GetReadOnly()) return false;
  // Asking also has an effect: it tries to put the dataset into edit mode. If that fails, only a
  // combo without a field may still change.
  const bool editing = dataLink_->Edit();
  return editing || !Field();
}

void TQEVCustomDbComboBox::Change() {
  if (IsLoading() || loadingValue_) return;
  const bool canChange = RecordCanChange();
  // Restored before the inherited Change, so its handler already sees the value that stays. That
  // handler runs for a refused change too.
  if (!canChange) RestoreShown();
  TCustomComboBox::Change();
  if (!canChange) return;
  dataLink_->Modified();
  // Modified tells the link that there is something to write; this flag lets UpdateData write it.
  // Both are needed for a choice to reach the field.
  userChanged_ = true;
  if (ItemIndex() >= 0) unmatchedText_.clear();
}

void TQEVCustomDbComboBox::Click() {
  // Edit mode is requested before the inherited Click, so a handler finds the record already open
  // for editing where that is possible. Click does not set userChanged_, so a click that led to no
  // Change writes nothing.
  dataLink_->Edit();
  TCustomComboBox::Click();
  if (RecordCanChange()) dataLink_->Modified();
}

void TQEVCustomDbComboBox::DropDown() {
  // Saved before the list opens, so a choice that is refused returns to what was shown at this
  // moment.
  savedItemIndex_ = ItemIndex();
  savedUnmatchedText_ = unmatchedText_;
  dataLink_->Edit();
  TCustomComboBox::DropDown();
}

// ---- Keyboard ----------------------------------------------------------------------

void TQEVCustomDbComboBox::KeyDown(Word& key, TShiftState shift) {
  TCustomComboBox::KeyDown(key, shift);
  // These are virtual key codes, and the range takes in the arrows VK_UP (38) and VK_DOWN (40).
  // Tab (9), Enter (13) and Esc (27) fall outside it and start no edit.
  if (key == kBackspace || (key >= 32 && key <= 255)) {
    const bool editing = dataLink_->Edit();
    // Arrows cannot change the selection of a record that cannot be edited
    // (Alt+arrow still opens the list to look).
    if (!editing && Field() && (key == VK_UP || key == VK_DOWN) && !shift.Contains(ssAlt)) key = 0;
  }
}

void TQEVCustomDbComboBox::KeyPress(char32_t& key) {
  if (key == kEnter && lyrcore::QEVEnterAsTab) {
    // Clearing the key hides Enter from the inherited handler and keeps it out of the branches
    // below.
    key = 0;
    MoveFocusToNext();
  }
  TCustomComboBox::KeyPress(key);
  // Paste and cut alter text although their codes lie below 32, so they are named here. Other
  // control characters, such as Ctrl+C (3), leave the dataset alone.
  if (key == kBackspace || key == kCtrlV || key == kCtrlX || key >= 32) {
    dataLink_->Edit();
  } else if (key == kEsc) {
    // Reset reloads the field's value through DataChange, which drops the pending choice and
    // clears userChanged_.
    dataLink_->Reset();
    SelectAll();
    key = 0;
  }
}

void TQEVCustomDbComboBox::MoveFocusToNext() {
  // With lParam 0, wParam gives the direction, and 0 moves forward. Without a parent form nothing
  // happens.
  if (TCustomForm* form = GetParentForm(this)) form->Perform(WM_NEXTDLGCTL, 0, 0);
}

// ---- Focus -------------------------------------------------------------------------

void TQEVCustomDbComboBox::CMEnter(TMessage& message) {
  // Set first, so that an OnEnter handler already reads FocusState as true.
  SetFocused(true);
  DoEnter();
  DefaultHandler(message);
}

void TQEVCustomDbComboBox::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TQEVCustomDbComboBox::CMExit(TMessage& message) {
  SetDroppedDown(false);
  try {
    // Writes the pending choice before the focus state changes. If it fails, the combo takes the
    // focus back where it can, OnExit does not run and the error goes on to the caller.
    dataLink_->UpdateRecord();
  } catch (const std::exception&) {
    SelectAll();
    if (CanFocus()) SetFocus();  // a failing SetFocus must not hide the write-back error
    throw;
  }
  // Must follow UpdateRecord: SetFocused resets the link, which reloads the field and would
  // discard a choice not yet written.
  SetFocused(false);
  SetColor(GetReadOnly() ? colorRO_ : colorList_);
  DoExit();
  DefaultHandler(message);
}

void TQEVCustomDbComboBox::DoExit() {
  if (OnExit) OnExit(this);
}

void TQEVCustomDbComboBox::SetFocused(bool value) {
  // A repeated call must not reset the link, because that would reload the field over a pending
  // choice.
  if (focused_ == value) return;
  focused_ = value;
  dataLink_->Reset();
  SelectAll();
}

void TQEVCustomDbComboBox::CMGetDataLink(TMessage& message) {
  // Hands out the bare pointer; the combo keeps ownership, so the receiver must not delete it.
  message.Result = reinterpret_cast<LRESULT>(dataLink_.get());
}

// ---- Mouse -------------------------------------------------------------------------

void TQEVCustomDbComboBox::CMMouseEnter(TMessage& message) {
  TCustomComboBox::CMMouseEnter(message);
  // Set before the repaint because FlattenControl reads it to decide whether the border is lit.
  mouseInside_ = true;
  if (flat_) FlattenControl();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TQEVCustomDbComboBox::CMMouseLeave(TMessage& message) {
  TCustomComboBox::CMMouseLeave(message);
  mouseInside_ = false;
  if (flat_) FlattenControl();
  if (OnMouseExit) OnMouseExit(this);
}

// ---- Colours and drawing -----------------------------------------------------------

void TQEVCustomDbComboBox::UpdateColors() {
  // During an update the colours are left alone, and EndUpdate catches up once. The first matching
  // state wins: disabled, then read-only, then focused, then the normal colour.
  if (updating_) return;
  if (flat_) {
    FlattenControl();
  } else if (!Enabled()) {
    SetColor(colorDisabled_);
  } else if (GetReadOnly()) {
    SetColor(colorRO_);
  } else if (focused_) {
    SetColor(colorFocus_);
  } else {
    SetColor(colorRW_);
  }
  Invalidate();
}

void TQEVCustomDbComboBox::EndUpdate() {
  // updating_ is a flag and not a count, so the first EndUpdate ends every BeginUpdate before it.
  updating_ = false;
  UpdateColors();
}

void TQEVCustomDbComboBox::CMEnabledChanged(TMessage& message) {
  TCustomComboBox::CMEnabledChanged(message);
  UpdateColors();
}

void TQEVCustomDbComboBox::CMFontChanged(TMessage& message) {
  TCustomComboBox::CMFontChanged(message);
  UpdateColors();
}

void TQEVCustomDbComboBox::SetFont(const TFont* value) {
  TCustomComboBox::SetFont(value);
  UpdateColors();
}

void TQEVCustomDbComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas* canvas = Canvas();
  // The first matching case decides. A disabled combo changes only the font colour, and an
  // unselected item of a read-only one keeps the canvas colours it was given.
  if (!Enabled()) {
    canvas->Font()->SetColor(clInactiveCaption);
  } else if (state.Contains(odComboBoxEdit)) {
    // the closed box keeps the platform's colours
  } else if (state.Contains(odSelected) || state.Contains(odFocused)) {
    canvas->Font()->SetColor(colorFontHighlight_);
    canvas->Brush()->SetColor(colorHighlight_);
  } else if (!GetReadOnly()) {
    canvas->Font()->SetColor(colorFontList_);
    canvas->Brush()->SetColor(colorList_);
  }
  // Index -1 means that no item is selected, so the stored text is painted by hand. An OnDrawItem
  // handler takes precedence and goes through the inherited call.
  if (index < 0 && !OnDrawItem && !unmatchedText_.empty()) {
    canvas->FillRect(rect);
    canvas->TextOut(rect.Left + 2, rect.Top, unmatchedText_);
    return;
  }
  TCustomComboBox::DrawItem(index, rect, state);
}

// ---- Flat look ---------------------------------------------------------------------

void TQEVCustomDbComboBox::FlattenControl() {
  if (updating_) return;
  // The two fills differ only for an enabled, writable combo. When disabled or read-only they are
  // equal, so focus or the mouse does not change the inner ring.
  TColor restFill = colorRW_;
  TColor litInner = colorFocus_;
  if (!Enabled()) {
    restFill = litInner = colorDisabled_;
  } else if (GetReadOnly()) {
    restFill = litInner = colorRO_;
  }
  // In the designer the control always shows its resting look, wherever the mouse is.
  const bool lit = !IsDesigning() && (focused_ || mouseInside_);
  SetColor(lit ? (GetReadOnly() ? colorRO_ : colorFocus_) : restFill);

  TScopedBrush border(lit ? colorBorderFocus_ : colorBorderUnfocus_);
  TScopedBrush inner(lit ? litInner : restFill);
  TScopedBrush button(clBtnFace);
  TScopedWindowDC dc(Handle());
  if (!dc.Get()) return;  // not on a form
  TRect r;
  GetWindowRect(Handle(), &r);
  // GetWindowRect answers in screen coordinates, but a window DC starts at the window's own
  // corner. A window from (100,50) to (181,71) becomes (0,0) to (81,21).
  OffsetRect(&r, -r.Left, -r.Top);
  const bool hasButton = Style() != csSimple;
  // The button area, two pixels in from the edges. For an 81 by 21 window and a scroll bar width
  // of 17 it runs from x 62 to 79 and from y 2 to 19.
  const TRect b{r.Right - (scrollBarWidth_ + 2), r.Top + 2, r.Right - 2, r.Bottom - 2};
  FrameRect(dc.Get(), &r, border.Get());
  InflateRect(&r, -1, -1);
  FrameRect(dc.Get(), &r, border.Get());
  InflateRect(&r, -1, -1);
  FrameRect(dc.Get(), &r, inner.Get());
  // Undoes the two one-pixel shrinks, so the rectangle is the full window again. Cutting its right
  // side to 62 in the same example makes the next frame end in a line between text and button.
  InflateRect(&r, 2, 2);
  r.Right -= scrollBarWidth_ + 2;
  FrameRect(dc.Get(), &r, border.Get());
  if (!hasButton) return;
  TRect frame = b;
  // Three one-pixel rings cover the button's edge and leave its middle, where the arrow is,
  // untouched.
  for (int ring = 0; ring < 3; ++ring) {
    FrameRect(dc.Get(), &frame, button.Get());
    InflateRect(&frame, -1, -1);
  }
}

void TQEVCustomDbComboBox::WMPaint(TMessage& message) {
  // The platform paints first, since it would otherwise cover the flat border.
  TCustomComboBox::WMPaint(message);
  if (flat_) FlattenControl();
}

void TQEVCustomDbComboBox::WMNCPaint(TMessage& message) {
  TCustomComboBox::WMNCPaint(message);
  if (flat_) FlattenControl();
}

void TQEVCustomDbComboBox::Resize() {
  TCustomComboBox::Resize();
  // Read again because the system's scroll bar width can change while the program runs.
  scrollBarWidth_ = GetSystemMetrics(SM_CXVSCROLL);
}

// ---- Property writers --------------------------------------------------------------

namespace {
// Stores a colour when it changes and answers whether it did.
bool StoreColor(TColor& slot, TColor value) {
  if (slot == value) return false;
  slot = value;
  return true;
}
}  // namespace

void TQEVCustomDbComboBox::SetFlat(bool value) {
  if (flat_ == value) return;
  flat_ = value;
  if (flat_)
    FlattenControl();
  else
    RecreateWnd();
}

void TQEVCustomDbComboBox::SetColorFocus(TColor value) {
  // A colour tied to the control's state can change its current Color, so the state is evaluated
  // anew.
  if (StoreColor(colorFocus_, value)) UpdateColors();
}
void TQEVCustomDbComboBox::SetColorBorderFocus(TColor value) {
  if (StoreColor(colorBorderFocus_, value)) UpdateColors();
}
void TQEVCustomDbComboBox::SetColorBorderUnfocus(TColor value) {
  if (StoreColor(colorBorderUnfocus_, value)) UpdateColors();
}
void TQEVCustomDbComboBox::SetColorRO(TColor value) {
  if (StoreColor(colorRO_, value)) UpdateColors();
}
void TQEVCustomDbComboBox::SetColorRW(TColor value) {
  if (StoreColor(colorRW_, value)) UpdateColors();
}
void TQEVCustomDbComboBox::SetColorFontHighlight(TColor value) {
  // The font and item colours are read only while drawing items, so a repaint is enough.
  if (StoreColor(colorFontHighlight_, value)) Invalidate();
}
void TQEVCustomDbComboBox::SetColorFontList(TColor value) {
  if (StoreColor(colorFontList_, value)) Invalidate();
}
void TQEVCustomDbComboBox::SetColorHighlight(TColor value) {
  if (StoreColor(colorHighlight_, value)) Invalidate();
}
void TQEVCustomDbComboBox::SetColorList(TColor value) {
  if (StoreColor(colorList_, value)) Invalidate();
}

void TQEVCustomDbComboBox::SetColorDisabled(TColor value) {
  if (!StoreColor(colorDisabled_, value) || Enabled()) return;
  // Switching Enabled on and off sends the control through CMEnabledChanged, which applies the new
  // colour. It ends disabled, as it began.
  SetEnabled(true);
  SetEnabled(false);
}

bool TQEVCustomDbComboBox::GetReadOnly() const {
  return dataLink_->ReadOnly();
}

void TQEVCustomDbComboBox::SetReadOnly(bool value) {
  if (value == dataLink_->ReadOnly()) return;
  dataLink_->SetReadOnly(value);
  UpdateColors();
  // A read-only combo leaves the tab order. Making it writable puts it back, whatever TabStop was
  // before.
  SetTabStop(!value);
}

// ---- Texts, actions ----------------------------------------------------------------

std::string TQEVCustomDbComboBox::LowerText() const {
  return AnsiLowerCase(Trim(Text()));
}
std::string TQEVCustomDbComboBox::UpperText() const {
  return AnsiUpperCase(Trim(Text()));
}
std::string TQEVCustomDbComboBox::ProperText() const {
  return lyrcore::QEVProperStr(Trim(Text()));
}
std::string TQEVCustomDbComboBox::TrimmedText() const {
  return Trim(Text());
}

bool TQEVCustomDbComboBox::ExecuteAction(TBasicAction* action) {
  // The link is asked only when the inherited method did not take the action.
  return TCustomComboBox::ExecuteAction(action) || (dataLink_ && dataLink_->ExecuteAction(action));
}

bool TQEVCustomDbComboBox::UpdateAction(TBasicAction* action) {
  return TCustomComboBox::UpdateAction(action) || (dataLink_ && dataLink_->UpdateAction(action));
}

bool TQEVCustomDbComboBox::UseRightToLeftAlignment() const {
  return DBUseRightToLeftAlignment(this, Field());
}

// ---- TQEVDBComboBox ----------------------------------------------------------------

void TQEVDBComboBox::SetTextBuf(const std::string& value) {
  // While loading, the text goes through unchanged, so neither the search nor an edit begins.
  if (LoadingValue() || IsLoading()) return TQEVCustomDbComboBox::SetTextBuf(value);
  if (value == Text()) return;
  const int index = Items()->IndexOf(value);
  if (index < 0) return;
  // Edit mode comes first, so the record is open before the selection moves. The choice is marked
  // for writing only if ItemIndexChange lets SetItemIndex run Change.
  DataLink()->Edit();
  SetItemIndex(index);
}

}  // namespace lyrdata
