/*
 * Binds a text edit to a dataset field and carries the value both ways through a TFieldDataLink.
 * DataChange loads the field, keys and clipboard messages put the record into edit mode, and
 * leaving the control asks the link to update the record, which comes back as UpdateData. Null is
 * a state of its own, so the text shown for it is not stored as a value. TQEVLYRDbEdit adjusts the
 * text while saving. TQEVDbBaseEdit adds conversion, remembers the loaded text so that an
 * untouched value is not rewritten, and validates before the write-back.
 */
#include "lyrdata/edit/QEVLYRDbEdit.h"

#include <cassert>
#include <exception>
#include <initializer_list>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVText.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/db/FieldText.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrdata {

using namespace vcl;

VCL_REGISTER(TQEVLYRCustomDbEdit);
VCL_REGISTER(TQEVLYRDbEdit);
VCL_REGISTER(TQEVDbBaseEdit);

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;
constexpr char32_t kCtrlN = 14;
constexpr char32_t kCtrlV = 22;
constexpr char32_t kCtrlX = 24;
constexpr char32_t kEsc = 27;

// The stored value as text, for a value the field itself cannot convert.
std::string RawText(const TField& field) {
  try {
    return field.AsString();
  } catch (const std::exception&) {
  }
  // AsString threw, so the value is read by the type it holds. Seventeen significant digits are
  // enough to tell any two doubles apart. A value of none of these types gives an empty string.
  const TFieldValue& value = field.Value();
  if (value.IsText()) return value.Text();
  if (value.IsInt()) return std::to_string(value.Int());
  if (value.IsDouble()) return fieldtext::FloatToGeneral(value.Double(), 17);
  if (value.IsBool()) return value.Bool() ? "True" : "False";
  return std::string();
}

// Characters that put the record into edit mode once the key has been let through.
bool IsEditingKey(char32_t key) {
  // A swallowed key arrives as 0 and fails this test, so it starts no edit. Delete and
  // Shift+Insert do not come as characters; KeyDown deals with them.
  return key == kBackspace || key == kCtrlV || key == kCtrlX || key >= 32;
}

}  // namespace

// ---- Published properties ----------------------------------------------------------

void TQEVLYRCustomDbEdit::DescribeProperties(TPropertyTable& t) {
  // The colour follows the control's state and the text its field: neither is stored.
  t.Hide("Color");
  t.Hide("ParentColor");
  t.Hide("Text");
  t.Bool("Flat", &Self::GetFlat, &Self::SetFlat).Default(false);
  t.Object("Font", &Self::GetFont, &Self::SetFont).Stored(&Self::IsFontStored);
  t.Bool("AllowKbdNull", &Self::GetAllowKbdNull, &Self::SetAllowKbdNull).Default(true);
  t.Enum("Alignment", &Self::GetAlignment, &Self::SetAlignment).Default(taLeftJustify);
  t.Bool("BlankWhenNull", &Self::GetBlankWhenNull, &Self::SetBlankWhenNull).Default(false);
  t.Color("ColorBorderFocus", &Self::GetColorBorderFocus, &Self::SetColorBorderFocus)
      .Default(clWindowText);
  t.Color("ColorBorderUnfocus", &Self::GetColorBorderUnfocus, &Self::SetColorBorderUnfocus)
      .Default(clWindow);
  t.Color("ColorDisabled", &Self::GetColorDisabled, &Self::SetColorDisabled).Default(clBtnFace);
  t.Color("ColorFocus", &Self::GetColorFocus, &Self::SetColorFocus).Default(clWindow);
  t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
  t.Color("ColorRW", &Self::GetColorRW, &Self::SetColorRW).Default(clWindow);
  t.String("DataField", &Self::GetDataField, &Self::SetDataField);
  t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
  t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
  t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
  t.Event("OnEnter", &Self::OnEnter);
  t.Event("OnExit", &Self::OnExit);
  t.Event("OnNull", &Self::OnNull);
  t.Event("OnMouseEnter", &Self::OnMouseEnter);
  t.Event("OnMouseExit", &Self::OnMouseExit);
  t.Bool("ParentFont", &Self::ParentFont, &Self::SetParentFont).Default(true);
}

namespace {
// The standard edit properties the text and base edits show beyond the
// inherited ones.
template <typename Edit>
void DescribeStandardEditProperties(TPropertyTable& t) {
  t.Int("PasswordChar", &Edit::PasswordChar, &Edit::SetPasswordChar).Default(0);
}
}  // namespace

void TQEVLYRDbEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("ProperAdjust", &Self::GetProperAdjust, &Self::SetProperAdjust).Default(false);
  t.Bool("TrimTrailing", &Self::GetTrimTrailing, &Self::SetTrimTrailing).Default(true);
  t.Bool("TrimLeading", &Self::GetTrimLeading, &Self::SetTrimLeading).Default(false);
  DescribeStandardEditProperties<Self>(t);
}

void TQEVDbBaseEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BoundsEnabled", &Self::GetBoundsEnabled, &Self::SetBoundsValidation).Default(false);
  t.Int("MaxLength", &Self::GetMaxLength, &Self::SetMaxLength).NoDefault();
  t.Event("OnBoundsError", &Self::OnBoundsError);
  t.Event("OnExitStart", &Self::OnExitStart);
  DescribeStandardEditProperties<Self>(t);
}

// ---- TQEVLYRCustomDbEdit: construction and binding ------------------------------

TQEVLYRCustomDbEdit::TQEVLYRCustomDbEdit(TComponent* owner) : TCustomEdit(owner) {
  // The window starts read-only and EditingChange lifts that once the dataset is editing. The
  // inherited setter is named because the class's own one reads dataLink_, which does not exist
  // yet.
  TCustomEdit::SetReadOnly(true);
  updating_ = false;
  SetControlStyle(ControlStyle() + csReplicatable);
  allowKbdNull_ = true;
  blankWhenNull_ = false;
  isNull_ = false;
  nullStr_ = lyrcore::QEVNullStr;
  dataLink_ = std::make_unique<TFieldDataLink>();
  dataLink_->SetControl(this);
  // Bound through virtual calls, so the most derived override answers the link.
  dataLink_->OnDataChange = [this](TObject* sender) { DataChange(sender); };
  dataLink_->OnEditingChange = [this](TObject* sender) { EditingChange(sender); };
  dataLink_->OnUpdateData = [this](TObject* sender) { UpdateData(sender); };
  dataLink_->OnActiveChange = [this](TObject* sender) { ActiveChange(sender); };
  alignment_ = taLeftJustify;
  colorRO_ = lyrcore::QEVROColor;
  colorRW_ = lyrcore::QEVRWColor;
  colorFocus_ = lyrcore::QEVFocusColor;
  colorBorderFocus_ = lyrcore::QEVBorderFocusColor;
  colorBorderUnfocus_ = lyrcore::QEVBorderNonFocusColor;
  colorDisabled_ = lyrcore::QEVDisabledColor;
  flat_ = false;
  // KeyPress swallows a character from 32 up that is outside this set; control keys are not tested
  // against it unless the set is empty.
  allowedChars_ = TQEVCharSet::Range(32, 255);
}

TQEVLYRCustomDbEdit::~TQEVLYRCustomDbEdit() {
  // Detached first, so that tearing down the link cannot call back into a control that is being
  // destroyed.
  dataLink_->DetachCallbacks();
  dataLink_.reset();
}

TDataSource* TQEVLYRCustomDbEdit::GetDataSource() const {
  return dataLink_->DataSource();
}

void TQEVLYRCustomDbEdit::SetDataSource(TDataSource* value) {
  dataLink_->BindDataSource(value);
}

void TQEVLYRCustomDbEdit::Notification(TComponent* component, TOperation operation) {
  TCustomEdit::Notification(component, operation);
  // The link is null before the constructor creates it and after the destructor resets it, and
  // notifications may arrive at both times.
  if (dataLink_) dataLink_->DataSourceRemoved(component, operation);
}

std::string TQEVLYRCustomDbEdit::GetDataField() const {
  return dataLink_->FieldName();
}

void TQEVLYRCustomDbEdit::SetDataField(const std::string& value) {
  // Runs before the name changes because it looks up the old field, whose size may be the source
  // of the present limit.
  if (!IsDesigning()) ResetMaxLength();
  dataLink_->SetFieldName(value);
}

void TQEVLYRCustomDbEdit::ResetMaxLength() {
  if (MaxLength() <= 0 || !GetDataSource() || !GetDataSource()->DataSet()) return;
  TField* field = GetDataSource()->DataSet()->FindField(GetDataField());
  // A limit equal to the size of the string field is taken as copied from it and dropped: size 20
  // with MaxLength 20 becomes 0, while MaxLength 10 stays.
  if (field && (field->DataType() == ftString || field->DataType() == ftWideString) &&
      field->Size() == MaxLength())
    SetMaxLength(0);
}

void TQEVLYRCustomDbEdit::ActiveChange(TObject*) {
  ResetMaxLength();
}

void TQEVLYRCustomDbEdit::Loaded() {
  TCustomEdit::Loaded();
  ResetMaxLength();
  if (IsDesigning()) DataChange(this);
  UpdateColors();
}

TField* TQEVLYRCustomDbEdit::GetField() const {
  return dataLink_->Field();
}

// ---- Loading and the null state ----------------------------------------------------

void TQEVLYRCustomDbEdit::DataChange(TObject*) {
  TField* field = Field();
  if (!field) {
    SetText(IsDesigning() ? Name() : std::string());
    return;
  }
  isNull_ = field->IsNull();
  if (!isNull_) {
    try {
      // The focused control gets the field's editable text, provided the link can modify it;
      // otherwise the formatted display text is shown.
      SetText(focused_ && dataLink_->CanModify() ? field->Text() : field->DisplayText());
    } catch (const std::exception&) {
      SetText(RawText(*field));
      // Returns before reportedUnreadable_ is cleared, which is how a reload of the same bad value
      // is kept from being reported twice.
      return ReportUnreadable(*field);
    }
  }
  // A readable or null value ends the silence, so the same bad value is reported again if it comes
  // back later.
  reportedUnreadable_.clear();
  DisplayText();
}

// A stored value that cannot be shown or held leaves the form usable: the
// error goes to the application, once while the same value stays.
void TQEVLYRCustomDbEdit::ReportUnreadable(const TField& field) {
  // The key includes the shown text, so the caller must have put the raw value into the edit
  // before calling.
  const std::string report = field.FieldName() + '\n' + Text();
  if (report == reportedUnreadable_) return;
  reportedUnreadable_ = report;
  Application.HandleException(this);
}

void TQEVLYRCustomDbEdit::DisplayText() {
  // A value that is not null keeps the text the loader has set.
  if (isNull_) SetText(blankWhenNull_ ? std::string() : nullStr_);
}

// Without a bound field the null state is the control's own: there is no
// Required to test and no field to clear, so Ctrl+N simply shows the null text.
void TQEVLYRCustomDbEdit::SetNull(bool value) {
  TField* field = Field();
  // For a required field a request for null turns into a request for not null. If the edit holds a
  // value already, the next test returns and nothing changes.
  if (value && field && field->Required()) value = false;
  if (value == isNull_) return;
  isNull_ = value;
  if (isNull_ && field && !ClearField(*field)) {
    // The field keeps its value: show that instead of a null it does not hold.
    isNull_ = false;
    DataChange(this);
    MessageBeep(0);
    return;
  }
  if (!GetReadOnly()) SetModified(true);
  DisplayText();
}

bool TQEVLYRCustomDbEdit::ClearField(TField& field) {
  try {
    // A field that is null already is left alone, so the dataset does not enter edit mode for
    // nothing. The answer is the field's state after the call, so a Clear without effect counts as
    // a failure too.
    if (!field.IsNull()) {
      dataLink_->Edit();
      field.Clear();
    }
    return field.IsNull();
  } catch (const std::exception&) {
    return false;
  }
}

bool TQEVLYRCustomDbEdit::SaveNullToField() {
  // True tells the caller that the null state has been dealt with and that the text must not be
  // written. That holds for a required field as well, which is left uncleared here.
  if (!isNull_) return false;
  TField* field = Field();
  if (field && !field->IsNull() && !field->Required()) field->Clear();
  return true;
}

// ---- Saving ------------------------------------------------------------------------

void TQEVLYRCustomDbEdit::Change() {
  // Text changes in a read-only control, such as those made by loading, do not mark the link as
  // modified.
  if (!GetReadOnly()) dataLink_->Modified();
  TCustomEdit::Change();
}

void TQEVLYRCustomDbEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  Field()->SetText(Text());
}

void TQEVLYRCustomDbEdit::EditingChange(TObject*) {
  // Sets the window's own read-only state and leaves the ReadOnly property, which the link holds,
  // as it was.
  TCustomEdit::SetReadOnly(!dataLink_->Editing());
}

// ---- Keyboard ----------------------------------------------------------------------

void TQEVLYRCustomDbEdit::KeyPress(char32_t& key) {
  // The first matching branch decides. Enter and Esc are handled here only while their global
  // switches are on; otherwise they fall through to the character tests and to the inherited
  // handler.
  if (key == kEnter && lyrcore::QEVEnterAsTab) {
    key = 0;
    MoveFocus(0);
  } else if (key == kEsc && lyrcore::QEVESCAsUndo) {
    key = 0;
    Undo();
  } else if (key == kCtrlN && allowKbdNull_) {
    SetNull(true);
    if (OnNull) OnNull(this);
    key = 0;
  } else if (allowedChars_.Empty() || (key >= 32 && !allowedChars_.Contains(key))) {
    key = 0;
    MessageBeep(0);
  } else if (allowedChars_.Contains(key) && isNull_) {
    // The first character typed over null ends the null state and selects the null text, so the
    // character replaces that text instead of joining it.
    dataLink_->Edit();
    SetNull(false);
    SelectAll();
    SetModified(true);
  }

  TCustomEdit::KeyPress(key);

  if (IsEditingKey(key)) {
    dataLink_->Edit();
    SetModified(true);
  } else if (key == kEsc) {
    // Esc drops the pending text by resetting the link, and the zeroed key keeps the character
    // from going further.
    dataLink_->Reset();
    SelectAll();
    key = 0;
  }
}

void TQEVLYRCustomDbEdit::KeyDown(Word& key, TShiftState shift) {
  // Arrows with a modifier keep their usual meaning. A used arrow is set to 0 before the focus
  // moves, so the code below sees no key.
  if (lyrcore::QEVArrowsAsTab && shift.Empty()) {
    if (key == VK_UP) {
      key = 0;
      MoveFocus(1);
    } else if (key == VK_DOWN) {
      key = 0;
      MoveFocus(0);
    }
  }
  TCustomEdit::KeyDown(key, shift);
  // These keys change the text without reaching IsEditingKey, so edit mode has to be asked for
  // here.
  if (key == VK_DELETE || (key == VK_INSERT && shift.Contains(ssShift))) dataLink_->Edit();
}

void TQEVLYRCustomDbEdit::MoveFocus(WPARAM direction) {
  // With a zero last argument, WM_NEXTDLGCTL goes to the next control for direction 0 and to the
  // previous one for 1.
  if (TCustomForm* form = GetParentForm(this)) form->Perform(WM_NEXTDLGCTL, direction, 0);
}

// ---- Clipboard and undo ------------------------------------------------------------

void TQEVLYRCustomDbEdit::WMUndo(TMessage& message) {
  // Edit mode comes first, since the window is read-only until the dataset is editing and would
  // not take the undo.
  dataLink_->Edit();
  TCustomEdit::WMUndo(message);
}

// A paste over null replaces the whole null text, as typing does, so no
// part of it ends up in the value.
void TQEVLYRCustomDbEdit::WMPaste(TMessage& message) {
  // Testing the clipboard first keeps a paste that cannot happen from putting the record into edit
  // mode.
  if (GetReadOnly() || !CanPaste()) return;
  dataLink_->Edit();
  if (isNull_) SelectAll();
  isNull_ = false;
  SetModified(true);
  TCustomEdit::WMPaste(message);
}

void TQEVLYRCustomDbEdit::WMCut(TMessage& message) {
  if (GetReadOnly()) return;
  dataLink_->Edit();
  TCustomEdit::WMCut(message);
}

// ---- Focus and the exit chain ------------------------------------------------------

void TQEVLYRCustomDbEdit::CMEnter(TMessage& message) {
  // The focus state is set before DoEnter, so a reload made there already picks the editable text.
  SetFocused(true);
  DoEnter();
  // On Far East locales the window becomes writable on entry instead of waiting for the dataset to
  // start editing.
  if (FormatSettings().SysLocale.FarEast && dataLink_->CanModify()) TCustomEdit::SetReadOnly(false);
  DefaultHandler(message);
}

void TQEVLYRCustomDbEdit::DoEnter() {
  // Cleared before OnEnter, so the modified flag tells of changes made since the control was
  // entered.
  SetModified(false);
  if (OnEnter) OnEnter(this);
  UpdateColors();
}

// The exit chain: validation hook, write-back with one retry in edit mode,
// then the focus state and OnExit. A failure of the retry keeps the focus
// here and propagates; the control then stays focused and fires no OnExit.
void TQEVLYRCustomDbEdit::CMExit(TMessage& message) {
  vcl::TValueGuard<bool> exiting(exiting_, true);
  // Cleared before the hook, so that only a SetFocus call made during this exit can stop it.
  focusTakenBack_ = false;
  // Stands outside the try: an exception from validation leaves at once, with no write attempted
  // and the control still marked as focused.
  DoExitStart();
  try {
    dataLink_->UpdateRecord();
  } catch (const std::exception&) {
    try {
      dataLink_->Edit();
      dataLink_->UpdateRecord();
    } catch (const std::exception&) {
      SelectAll();
      if (CanFocus()) SetFocus();  // a failing SetFocus must not hide the write-back error
      throw;
    }
  }
  if (focusTakenBack_) {  // the exit did not complete: the control keeps the focus
    SelectAll();
    return;
  }
  SetFocused(false);
  DoExit();
  DefaultHandler(message);
}

void TQEVLYRCustomDbEdit::SetFocus() {
  // While an exit is running, a call from a handler or a validation means that the control wants
  // to stay; CMExit reads the flag after the write-back.
  if (exiting_) focusTakenBack_ = true;
  TCustomEdit::SetFocus();
}

void TQEVLYRCustomDbEdit::DoExit() {
  UpdateColors();
  if (OnExit) OnExit(this);
}

void TQEVLYRCustomDbEdit::SetFocused(bool value) {
  if (focused_ == value) return;
  focused_ = value;
  UpdateColors();
  SelectAll();
}

void TQEVLYRCustomDbEdit::CMGetDataLink(TMessage& message) {
  // Hands out a plain pointer. The edit still owns the link, so the receiver must not delete it or
  // use it after the edit is gone.
  message.Result = reinterpret_cast<LRESULT>(dataLink_.get());
}

// ---- Colours -----------------------------------------------------------------------

void TQEVLYRCustomDbEdit::UpdateColors() {
  if (updating_) return;
  // The order sets the precedence: flat drawing first, then disabled, read-only, focused and at
  // rest. A disabled read-only edit thus takes the disabled colour.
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

void TQEVLYRCustomDbEdit::CMEnabledChanged(TMessage& message) {
  TCustomEdit::CMEnabledChanged(message);
  // The disabled colour is set directly, so it applies during an update block and in the flat look
  // too.
  if (Enabled())
    UpdateColors();
  else
    SetColor(colorDisabled_);
}

void TQEVLYRCustomDbEdit::CMFontChanged(TMessage& message) {
  TCustomEdit::CMFontChanged(message);
  UpdateColors();
}

void TQEVLYRCustomDbEdit::SetFont(const TFont* value) {
  TCustomEdit::SetFont(value);  // CM_FONTCHANGED updates the colours as well
  UpdateColors();
}

void TQEVLYRCustomDbEdit::EndUpdate() {
  // The flag must fall first, because UpdateColors returns early while it is set.
  updating_ = false;
  UpdateColors();
}

// ---- Flat look ---------------------------------------------------------------------

void TQEVLYRCustomDbEdit::FlattenControl() {
  if (updating_) return;
  TColor restBackground = colorRW_;
  TColor litBackground = colorFocus_;
  if (!Enabled()) {
    restBackground = litBackground = colorDisabled_;
  } else if (GetReadOnly()) {
    restBackground = litBackground = colorRO_;
  }
  // Focus or the mouse lights the control at run time; in the designer it keeps its resting look.
  const bool lit = !IsDesigning() && (focused_ || mouseOver_);
  SetColor(lit ? (GetReadOnly() ? colorRO_ : colorFocus_) : restBackground);

  TScopedBrush border(lit ? colorBorderFocus_ : colorBorderUnfocus_);
  TScopedBrush background(lit ? litBackground : restBackground);
  // A window DC covers the border area as well, which a client DC would leave out.
  TScopedWindowDC dc(Handle());
  if (!dc.Get()) return;  // not on a form
  TRect rect;
  GetWindowRect(Handle(), &rect);
  // Turns screen coordinates into window coordinates: a window from 100,50 to 181,71 becomes 0,0
  // to 81,21.
  OffsetRect(&rect, -rect.Left, -rect.Top);
  FrameRect(dc.Get(), &rect, border.Get());
  // Each step moves one pixel inwards, giving a border two pixels wide and then one ring in the
  // background colour.
  InflateRect(&rect, -1, -1);
  FrameRect(dc.Get(), &rect, border.Get());
  InflateRect(&rect, -1, -1);
  FrameRect(dc.Get(), &rect, background.Get());
}

void TQEVLYRCustomDbEdit::WMNCPaint(TMessage& message) {
  // The standard frame is painted first, so the flat one goes over it.
  TCustomEdit::WMNCPaint(message);
  if (flat_) FlattenControl();
}

void TQEVLYRCustomDbEdit::CMMouseEnter(TMessage& message) {
  TCustomEdit::CMMouseEnter(message);
  mouseOver_ = true;
  if (flat_) FlattenControl();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TQEVLYRCustomDbEdit::CMMouseLeave(TMessage& message) {
  TCustomEdit::CMMouseLeave(message);
  mouseOver_ = false;
  if (flat_) FlattenControl();
  if (OnMouseExit) OnMouseExit(this);
}

// ---- Window style, read-only, actions ----------------------------------------------

void TQEVLYRCustomDbEdit::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  // Alignment and read-only are passed as creation styles, which is why SetAlignment recreates the
  // window.
  switch (alignment_) {
    case taLeftJustify:
      break;
    case taRightJustify:
      params.Style |= ES_RIGHT | ES_MULTILINE;
      break;
    case taCenter:
      params.Style |= ES_CENTER | ES_MULTILINE;
      break;
  }
  if (GetReadOnly()) params.Style |= ES_READONLY;
}

bool TQEVLYRCustomDbEdit::UseRightToLeftAlignment() const {
  return DBUseRightToLeftAlignment(this, Field());
}

bool TQEVLYRCustomDbEdit::GetReadOnly() const {
  return dataLink_->ReadOnly();
}

void TQEVLYRCustomDbEdit::SetReadOnly(bool value) {
  if (value == dataLink_->ReadOnly()) return;
  dataLink_->SetReadOnly(value);
  // The link keeps the property and the window needs its own copy, so both are set before the
  // colours are chosen from the new state.
  TCustomEdit::SetReadOnly(value);
  UpdateColors();
  if (lyrcore::QEVNoTabStopOnReadOnly) SetTabStop(!value);
}

bool TQEVLYRCustomDbEdit::ExecuteAction(TBasicAction* action) {
  return TCustomEdit::ExecuteAction(action) || (dataLink_ && dataLink_->ExecuteAction(action));
}

bool TQEVLYRCustomDbEdit::UpdateAction(TBasicAction* action) {
  return TCustomEdit::UpdateAction(action) || (dataLink_ && dataLink_->UpdateAction(action));
}

// ---- Property writers --------------------------------------------------------------

void TQEVLYRCustomDbEdit::SetFlat(bool value) {
  if (flat_ == value) return;
  flat_ = value;
  // The flat frame can be painted over the present window; going back needs a new window, so that
  // the standard frame is drawn again.
  if (flat_)
    FlattenControl();
  else
    RecreateWnd();
}

void TQEVLYRCustomDbEdit::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  RecreateWnd();
}

void TQEVLYRCustomDbEdit::SetBlankWhenNull(bool value) {
  if (blankWhenNull_ == value) return;
  blankWhenNull_ = value;
  DisplayText();
}

void TQEVLYRCustomDbEdit::SetNullStr(const std::string& value) {
  if (nullStr_ == value) return;
  nullStr_ = value;
  DisplayText();
}

bool TQEVLYRCustomDbEdit::StoreNullStr() const {
  // The text is left out of the form file when it equals the global default, and also while nulls
  // show as blank.
  return nullStr_ != lyrcore::QEVNullStr && !blankWhenNull_;
}

namespace {
// Stores a colour and refreshes when it changed.
template <typename Refresh>
void StoreColor(TColor& slot, TColor value, Refresh refresh) {
  if (slot == value) return;
  // Stored before the refresh, since the refresh reads the slot.
  slot = value;
  refresh();
}
}  // namespace

void TQEVLYRCustomDbEdit::SetColorBorderFocus(TColor value) {
  StoreColor(colorBorderFocus_, value, [this] { UpdateColors(); });
}
void TQEVLYRCustomDbEdit::SetColorBorderUnfocus(TColor value) {
  StoreColor(colorBorderUnfocus_, value, [this] { UpdateColors(); });
}
void TQEVLYRCustomDbEdit::SetColorFocus(TColor value) {
  StoreColor(colorFocus_, value, [this] { UpdateColors(); });
}
void TQEVLYRCustomDbEdit::SetColorRO(TColor value) {
  StoreColor(colorRO_, value, [this] { UpdateColors(); });
}
void TQEVLYRCustomDbEdit::SetColorRW(TColor value) {
  StoreColor(colorRW_, value, [this] { UpdateColors(); });
}

// A disabled control shows the new colour by being enabled and disabled again.
void TQEVLYRCustomDbEdit::SetColorDisabled(TColor value) {
  StoreColor(colorDisabled_, value, [this] {
    if (Enabled()) return;
    SetEnabled(true);
    SetEnabled(false);
  });
}

// ---- TQEVLYRDbEdit -------------------------------------------------------------------

TQEVLYRDbEdit::TQEVLYRDbEdit(TComponent* owner) : TQEVLYRCustomDbEdit(owner) {
  trimTrailing_ = true;
}

void TQEVLYRDbEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  std::string text = Text();
  // Runs as trailing, leading, then proper case. With the default options two spaces, "ab" and one
  // space are saved as two spaces and "ab".
  if (trimTrailing_) text = TrimRight(text);
  if (trimLeading_) text = TrimLeft(text);
  if (properAdjust_) text = lyrcore::QEVProperStr(text);
  Field()->SetText(text);
  // Shows the text as it was saved, but leaves the edit alone when nothing was adjusted.
  if (Text() != text) SetText(text);
}

void TQEVLYRDbEdit::DoEnter() {
  TField* field = Field();
  // An unmodified value is loaded again on entry. CMEnter has set the focus state by now, so
  // DataChange can swap the display text for the editable one. A null or a pending change is left
  // as it stands.
  if (field && !DataLink()->IsModified() && !IsNull()) DataLink()->Reset();
  TQEVLYRCustomDbEdit::DoEnter();
}

std::string TQEVLYRDbEdit::TrimmedText() const {
  return Trim(Text());
}
std::string TQEVLYRDbEdit::LowerText() const {
  return AnsiLowerCase(TrimmedText());
}
std::string TQEVLYRDbEdit::UpperText() const {
  return AnsiUpperCase(TrimmedText());
}
std::string TQEVLYRDbEdit::ProperText() const {
  return lyrcore::QEVProperStr(TrimmedText());
}

// ---- TQEVDbBaseEdit ------------------------------------------------------------------

TQEVDbBaseEdit::TQEVDbBaseEdit(TComponent* owner) : TQEVLYRCustomDbEdit(owner) {
  SetAlignment(taLeftJustify);
  boundsEnabled_ = false;
  boundsErrorCode_ = 0;
  strValue_.clear();
  maxLengthMirror_ = 0;
  strictConvert_ = false;
  colorFontNeg_ = clWindowText;
  colorFontPos_ = clWindowText;
  SetWidth(81);
  convertOK_ = true;
}

std::string TQEVDbBaseEdit::GetStrValue() const {
  // Reading refreshes the mirror, which SetStrValue compares against. Code that sets the text
  // directly calls this to bring the two back in step.
  strValue_ = Text();
  return strValue_;
}

// An equal value does nothing: that ends the recursion with DisplayText.
void TQEVDbBaseEdit::SetStrValue(const std::string& value) {
  if (value == strValue_) return;
  strValue_ = value;
  SetText(value);
  ConvertText();
  DisplayText();
}

// The raw text of a value the edit cannot hold stays until the user or a
// value writer replaces it: a redisplay would show the empty value instead.
// A redisplay of the loaded value (a display option changed) is what the
// edit now shows for it.
void TQEVDbBaseEdit::DisplayText() {
  // Asked before the redisplay, which may change the very text that the answer depends on.
  const bool untouched = Untouched();
  ShowNullOrValue();
  if (untouched) loadedText_ = Text();
}

void TQEVDbBaseEdit::ShowNullOrValue() {
  if (IsNull()) {
    unreadable_ = false;
    const std::string shown = GetBlankWhenNull() ? std::string() : GetNullStr();
    // Set directly as well, because SetStrValue returns early when the mirror already holds the
    // null text although the edit shows something else.
    SetText(shown);
    SetStrValue(shown);
  } else if (!unreadable_) {
    ShowValue();
  }
}

void TQEVDbBaseEdit::ShowValue() {
  SetStrValue(Text());
}

// Set as the text itself: through SetStrValue the redisplay would show a
// value instead. In the designer the name is not read as a value either (a
// hex edit would take "FaceEdit" for one and store it).
void TQEVDbBaseEdit::ShowUnbound() {
  if (IsDesigning()) return ShowUnconverted(Name());
  SetText(std::string());
  GetStrValue();  // the mirror follows the text
}

void TQEVDbBaseEdit::ShowUnconverted(const std::string& text) {
  {
    // While the guard is set, Change skips the conversion and leaves unreadable_ alone, so the raw
    // text is not taken for a value.
    lyrcore::TQEVSettingGuard<bool> unconverted(showingUnconverted_, true);
    SetText(text);
  }
  GetStrValue();  // the mirror follows the text
}

// ---- TQEVDbBaseEdit: the data protocol ----------------------------------------------

void TQEVDbBaseEdit::ReadValue(const TField& field) {
  // A null field leaves the text alone here; the DisplayText call that follows in DataChange puts
  // up the null text.
  if (!field.IsNull())
    SetText(FocusState() && DataLink()->CanModify() ? field.Text() : field.DisplayText());
}

void TQEVDbBaseEdit::WriteValue(TField& field) {
  field.SetText(Text());
}

// A value the edit cannot hold leaves the form usable: the edit shows the
// stored text, reports the error to the application (once while the same
// value stays) and, untouched, never writes it back.
void TQEVDbBaseEdit::DataChange(TObject*) {
  TField* field = Field();
  unreadable_ = false;
  if (!field) {
    ShowUnbound();
  } else {
    SetNull(field->IsNull());
    try {
      ReadValue(*field);
      ForgetUnreadable();
      DisplayText();
    } catch (const std::exception&) {
      ShowUnreadable(*field);
    }
  }
  // Runs for unbound and unreadable fields as well, so whatever is shown becomes the baseline that
  // Untouched compares with.
  RememberLoaded();
}

void TQEVDbBaseEdit::ShowUnreadable(const TField& field) {
  unreadable_ = true;
  // The raw text goes in before the report, which builds its key from what the edit shows.
  ShowUnconverted(RawText(field));
  ReportUnreadable(field);
}

void TQEVDbBaseEdit::RememberLoaded() {
  loadedText_ = Text();
  loadedNull_ = IsNull();
  loaded_ = true;
  touched_ = false;
  valueWritten_ = false;
  waivedText_.reset();
}

bool TQEVDbBaseEdit::Untouched() const {
  // Text typed and put back before the exit still counts as untouched: "5" changed to "57" and
  // back to "5" is not written. A value writer or an exit with changed text ends that, whatever
  // the text is.
  return loaded_ && !touched_ && !valueWritten_ && IsNull() == loadedNull_ && Text() == loadedText_;
}

// Text the strict conversion rejects never reaches the field: the write
// raises instead (a post fails and the record stays in edit mode), except
// right after an exit whose rejection OnConvertError handled, which keeps the
// value pending so that a later post still refuses it.
void TQEVDbBaseEdit::UpdateData(TObject*) {
  assert(Field() && "UpdateData runs only with a bound field");
  assert(!strictConvert_);
  if (Untouched()) return;
  if (!SaveNullToField()) {
    // The waiver covers exactly the text it was given for. Any later edit makes the two differ and
    // brings the strict conversion back; without a waiver the comparison also comes out unequal.
    if (Text() != waivedText_) {
      // The exit was rejected and its handler has run: nothing is written, but the link is marked
      // again so that the text stays pending.
      if (exitRejected_) return MarkModified();
      ConvertStrictly(true);
    }
    WriteValue(*Field());
  }
  // The saved text becomes the new baseline, so a second update without changes writes nothing.
  RememberLoaded();
}

void TQEVDbBaseEdit::ConvertText() {
  assert(!strictConvert_ && "the strict conversion never runs on a text change");
  lyrcore::TQEVSettingGuard<bool> converting(converting_, true);
  Convert2Value();
}

void TQEVDbBaseEdit::ConvertStrictly(bool strict) {
  lyrcore::TQEVSettingGuard<bool> converting(converting_, true);
  // The guard puts the flag back even when the conversion throws, which the assertions in
  // ConvertText, UpdateData and DoExitStart rely on.
  lyrcore::TQEVSettingGuard<bool> strictly(strictConvert_, strict);
  Convert2Value();
}

void TQEVDbBaseEdit::MarkModified() {
  if (DataLink()->CanModify()) DataLink()->Modified();
}

void TQEVDbBaseEdit::SetDataField(const std::string& value) {
  // Checked before the name is passed on, so a refused field leaves the old binding in place.
  // While the link is inactive the check waits for ActiveChange.
  if (DataLink()->Active() && !value.empty()) CheckFieldKind(value);
  TQEVLYRCustomDbEdit::SetDataField(value);
}

void TQEVDbBaseEdit::ActiveChange(TObject* sender) {
  const std::string& name = DataLink()->FieldName();
  if (DataLink()->Active() && !name.empty()) CheckFieldKind(name);
  TQEVLYRCustomDbEdit::ActiveChange(sender);
}

void TQEVDbBaseEdit::CheckFieldKind(const std::string& name) const {
  const TFieldKind kind = FieldKind();
  // An edit that supplies no test accepts a field of any type.
  if (!kind.test) return;
  // Names the control, or its class when it has no name, so a message begins like "BirthEdit
  // (field 'BORN'): ".
  const std::string where =
      (Name().empty() ? std::string(ClassName()) : Name()) + " (field '" + name + "'): ";
  bool accepted = false;
  try {
    accepted = (this->*kind.test)(name);
  } catch (Exception& error) {
    // The same exception goes on with the prefix added, so callers can still catch it by its type.
    error.SetMessage(where + error.Message());
    throw;
  }
  if (!accepted) throw lyrcore::EInvalidFieldType(where + kind.refusal);
}

void TQEVDbBaseEdit::Change() {
  if (IsLoading()) return;
  // A real change of text ends the unreadable state and is converted leniently, so half-typed
  // input raises no strict error. Raw text put up by ShowUnconverted skips both steps.
  if (!showingUnconverted_) {
    unreadable_ = false;
    ConvertText();
  }
  TQEVLYRCustomDbEdit::Change();
}

int TQEVDbBaseEdit::GetMaxLength() const {
  maxLengthMirror_ = MaxLength();
  return maxLengthMirror_;
}

// Compared with the edit's own limit, not only the mirror: ResetMaxLength
// changes the limit behind the mirror's back, and setting the old value again
// must still take effect.
void TQEVDbBaseEdit::SetMaxLength(int value) {
  if (value == GetMaxLength()) return;
  maxLengthMirror_ = value;
  TCustomEdit::SetMaxLength(value);
  DisplayText();
}

void TQEVDbBaseEdit::DoEnter() {
  TQEVLYRCustomDbEdit::DoEnter();
  convertOK_ = false;
}

void TQEVDbBaseEdit::DoExit() {
  convertOK_ = true;
  TQEVLYRCustomDbEdit::DoExit();
}

void TQEVDbBaseEdit::KeyPress(char32_t& key) {
  TQEVLYRCustomDbEdit::KeyPress(key);
}

void TQEVDbBaseEdit::CMExit(TMessage& message) {
  // Clears the rejection on each way out, exceptions included. It thus holds while this exit's
  // UpdateRecord runs, and a later post meets the strict conversion again.
  struct TExitScope {
    bool& rejected;
    ~TExitScope() { rejected = false; }
  } scope{exitRejected_};
  TQEVLYRCustomDbEdit::CMExit(message);
}

// An exit that leaves the text as it was loaded converts nothing, so the
// value keeps its stored precision and nothing is written.
void TQEVDbBaseEdit::DoExitStart() {
  assert(!strictConvert_);
  exitRejected_ = false;
  // Kept because the hook and the redisplay below may set new text, which could disturb the flag;
  // it is put back at the end.
  const bool wasModified = Modified();
  bool validate = true;
  // The handler may replace the text and may switch validation off. Edit mode is requested before
  // its text goes into the control.
  if (OnExitStart) {
    std::string value = GetStrValue();
    OnExitStart(this, value, validate);
    strValue_ = value;
    DataLink()->Edit();
    SetText(strValue_);
  }
  const bool untouched = Untouched();
  // From here the value counts as changed even if the redisplay formats it back to the loaded
  // text, so it is still written.
  if (!untouched) touched_ = true;
  if (ignoreConvertError_) {
    // With conversion errors ignored, the present text is waived and UpdateData writes it without
    // the strict conversion.
    waivedText_ = Text();
  } else {
    if (!untouched) {
      try {
        ConvertStrictly(validate);
      } catch (const std::exception&) {
        // Without a handler the error leaves through CMExit before anything is written. With one,
        // the rejection is noted first, so a write attempted during the handler is held back too.
        if (!onConvertError_) throw;
        exitRejected_ = true;
        onConvertError_(this, GetStrValue());
        // Called during the exit, this sets focusTakenBack_, and CMExit then stops before OnExit.
        if (CanFocus()) SetFocus();
        return;
      }
      DisplayText();
      // Taken after the redisplay, because UpdateData compares the waiver with the text as it is
      // then shown.
      if (!validate) waivedText_ = Text();
    }
    // Raw text of an unreadable value has no converted value to hold against the bounds.
    if ((boundsEnabled_ || yearValidation_) && validate && !unreadable_) DoBoundsValidation();
  }
  SetModified(wasModified);
}

void TQEVDbBaseEdit::DoBoundsValidation() {
  if (!boundsEnabled_) return;
  if (OnBoundsError)
    OnBoundsError(this, GetStrValue(), boundsErrorCode_);
  else
    lyrcore::ErrorMsg(lyrcore::rsUnaccept);
}

void TQEVDbBaseEdit::ReportBounds(std::uint8_t code,
                                  const std::function<std::string(std::uint8_t)>& boundText) {
  if (!boundsEnabled_ && !yearValidation_) return;
  // Stored for code 0 too, so a value back in range clears the earlier error code.
  SetBoundsErrorCode(code);
  if (code == 0) return;
  if (OnBoundsError) {
    OnBoundsError(this, GetStrValue(), code);
    return;
  }
  std::string bound;
  {
    // The bound is built with both global display switches off, so a bound of zero is not blanked
    // and a positive one gets no plus sign. The guards restore them before the message is shown.
    lyrcore::TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, false);
    lyrcore::TQEVSettingGuard<bool> plus(lyrcore::QEVNumPosSign, false);
    bound = boundText(code);
  }
  // Code 1 means the lower bound; any other code but 0 is reported as the upper one.
  lyrcore::ErrorMsg((code == 1 ? lyrcore::rsLowerBound : lyrcore::rsUpperBound) + bound);
  if (CanFocus()) SetFocus();
}

void TQEVDbBaseEdit::SetBoundsValidation(bool value) {
  boundsEnabled_ = value;
}

void TQEVDbBaseEdit::SetColorFontNeg(TColor value) {
  StoreOption(colorFontNeg_, value);
}

void TQEVDbBaseEdit::SetColorFontPos(TColor value) {
  StoreOption(colorFontPos_, value);
}

void TQEVDbBaseEdit::ColourBySign(bool negative) {
  const TColor wanted = negative ? colorFontNeg_ : colorFontPos_;
  // Leaves the font alone when the colour fits already, which saves a repaint for each redisplay.
  if (Font()->Color() == wanted) return;
  Font()->SetColor(wanted);
  Invalidate();
}

TField* TQEVDbBaseEdit::FieldOfKind(const std::string& name) const {
  if (name.empty() || !DataLink()) return nullptr;
  TDataSet* dataSet = DataLink()->DataSet();
  // A closed dataset gives no field, so the kind tests below answer false until it is open.
  if (!dataSet || !dataSet->Active()) return nullptr;
  return dataSet->FieldByName(name);
}

namespace {
bool HasType(const TField* field, std::initializer_list<TFieldType> types) {
  if (!field) return false;
  for (TFieldType type : types)
    if (field->DataType() == type) return true;
  return false;
}
}  // namespace

bool TQEVDbBaseEdit::IsIntegerField(const std::string& name) const {
  return HasType(FieldOfKind(name), {ftSmallint, ftInteger, ftWord, ftLargeint});
}
bool TQEVDbBaseEdit::IsQEVCurrencyField(const std::string& name) const {
  // Narrower than IsIntegerField: a small or large integer field is refused.
  return HasType(FieldOfKind(name), {ftInteger});
}
bool TQEVDbBaseEdit::IsFloatField(const std::string& name) const {
  return HasType(FieldOfKind(name), {ftFloat, ftBCD});
}
bool TQEVDbBaseEdit::IsCurrencyField(const std::string& name) const {
  return HasType(FieldOfKind(name), {ftFloat, ftCurrency});
}
bool TQEVDbBaseEdit::IsDateField(const std::string& name) const {
  // A date-time field passes this test, the time test and the date-time test alike.
  return HasType(FieldOfKind(name), {ftDate, ftDateTime});
}
bool TQEVDbBaseEdit::IsTimeField(const std::string& name) const {
  return HasType(FieldOfKind(name), {ftTime, ftDateTime});
}
bool TQEVDbBaseEdit::IsStringField(const std::string& name) const {
  return HasType(FieldOfKind(name), {ftString, ftFixedChar, ftWideString});
}
bool TQEVDbBaseEdit::IsDateTimeField(const std::string& name) const {
  // Takes the combined type alone; a plain date or time field is refused here.
  return HasType(FieldOfKind(name), {ftDateTime});
}

}  // namespace lyrdata
