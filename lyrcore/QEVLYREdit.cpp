/*
 * Gives the edits their shared behaviour: colours that follow the state, a filter on typed
 * characters, and conversion around the focus. Entering saves the value, each change by the user
 * reads the text leniently, and leaving reads it strictly, shows it again and checks the bounds. A
 * failed conversion or a broken bound can keep the focus in the edit. Derived classes override the
 * conversion, display and save hooks, and the plain text edit at the end uses the exit step to
 * tidy its text.
 */
#include "lyrcore/QEVLYREdit.h"

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVText.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVLYRCustomEdit);
VCL_REGISTER(TQEVLYREdit);

namespace {
constexpr char32_t kEnter = 13;
}  // namespace

// ---- TQEVLYRCustomEdit ---------------------------------------------------------------

void TQEVLYRCustomEdit::DescribeProperties(TPropertyTable& t) {
  // The colour follows the state and the text the value: neither is stored.
  t.Hide("Color");
  t.Hide("ParentColor");
  t.Hide("Text");
  t.Bool("BoundsEnabled", &Self::GetBoundsEnabled, &Self::SetBoundsEnabled).Default(false);
  // The colour defaults only decide what a form file leaves out; the starting colours come from
  // the globals, read in the constructor.
  t.Color("ColorDisabled", &Self::GetColorDisabled, &Self::SetColorDisabled).Default(clBtnFace);
  t.Color("ColorFocus", &Self::GetColorFocus, &Self::SetColorFocus).Default(clWindow);
  t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg).Default(clWindowText);
  t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos).Default(clWindowText);
  t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
  t.Color("ColorRW", &Self::GetColorRW, &Self::SetColorRW).Default(clWindow);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
  t.Event("OnExitStart", &Self::OnExitStart);
  t.Event("OnConvertError", &Self::OnConvertError);
  t.Event("OnBoundsError", &Self::OnBoundsError);
}

TQEVLYRCustomEdit::TQEVLYRCustomEdit(TComponent* owner)
    : TCustomEdit(owner),
      colorFocus_(QEVFocusColor),
      colorRO_(QEVROColor),
      colorRW_(QEVRWColor),
      colorDisabled_(QEVDisabledColor),
      colorFontNeg_(clWindowText),
      colorFontPos_(clWindowText) {
  allowedChars_ = TQEVCharSet::Range(32, 255);
  UpdateColors();
}

void TQEVLYRCustomEdit::Convert2Value(bool) {}

void TQEVLYRCustomEdit::DisplayText() {}

void TQEVLYRCustomEdit::Loaded() {
  TCustomEdit::Loaded();
  // Text is not stored, so it is built here from the value once the properties have been read.
  DisplayText();
  UpdateColors();
}

// The user's mark of a change stays as it was.
void TQEVLYRCustomEdit::ShowText(const std::string& text) {
  // While this is set, Change does not convert. Otherwise showing a rounded text would read it
  // straight back and lose the exact value. The guard clears it even if SetText raises.
  TValueGuard<bool> showing(showing_, true);
  const bool modified = Modified();
  SetText(text);
  SetModified(modified);
}

void TQEVLYRCustomEdit::ColourBySign(bool negative) {
  // Remembered so that a new font colour can be applied later without asking the derived class for
  // its value.
  negative_ = negative;
  Font()->SetColor(negative ? colorFontNeg_ : colorFontPos_);
}

void TQEVLYRCustomEdit::UpdateColors() {
  // The first match wins: a disabled edit looks disabled even if read-only, and a read-only edit
  // keeps its colour while focused.
  if (!Enabled())
    SetColor(colorDisabled_);
  else if (ReadOnly())
    SetColor(colorRO_);
  else if (Focused())
    SetColor(colorFocus_);
  else
    SetColor(colorRW_);
  Invalidate();
}

void TQEVLYRCustomEdit::SetColorFocus(TColor value) {
  colorFocus_ = value;
  UpdateColors();
}

void TQEVLYRCustomEdit::SetColorRO(TColor value) {
  colorRO_ = value;
  UpdateColors();
}

void TQEVLYRCustomEdit::SetColorRW(TColor value) {
  colorRW_ = value;
  UpdateColors();
}

void TQEVLYRCustomEdit::SetColorDisabled(TColor value) {
  colorDisabled_ = value;
  UpdateColors();
}

void TQEVLYRCustomEdit::SetColorFontNeg(TColor value) {
  colorFontNeg_ = value;
  ColourBySign(negative_);
}

void TQEVLYRCustomEdit::SetColorFontPos(TColor value) {
  colorFontPos_ = value;
  ColourBySign(negative_);
}

void TQEVLYRCustomEdit::SetReadOnly(bool value) {
  TCustomEdit::SetReadOnly(value);
  UpdateColors();
}

void TQEVLYRCustomEdit::KeyPress(char32_t& key) {
  if (key == kEnter && QEVEnterAsTab) {
    // Zero marks the key as handled, though the inherited KeyPress is still called with it. With
    // the switch off, Enter passes the filter below because it is under 32.
    key = 0;
    if (TCustomForm* form = GetParentForm(this)) form->Perform(WM_NEXTDLGCTL, 0, 0);
  } else if (key >= 32 && !allowedChars_.Contains(key)) {
    // Only keys from 32 up are filtered, so Backspace and other control keys work whatever the
    // allowed set holds.
    key = 0;
    MessageBeep(0);
  }
  TCustomEdit::KeyPress(key);
}

// Typing never raises: the text is read leniently.
void TQEVLYRCustomEdit::Change() {
  if (!showing_) Convert2Value(false);
  TCustomEdit::Change();
}

void TQEVLYRCustomEdit::CMEnter(TMessage& message) {
  // Has to happen before any typing, since each change may overwrite the value; ValidateOnExit
  // falls back on this copy.
  RememberValue();
  SetModified(false);
  TCustomEdit::CMEnter(message);
  UpdateColors();
}

void TQEVLYRCustomEdit::CMExit(TMessage& message) {
  // A refused exit skips the inherited handling and the recolouring, so the edit keeps its focused
  // look.
  if (!ValidateOnExit()) return;
  TCustomEdit::CMExit(message);
  UpdateColors();
}

void TQEVLYRCustomEdit::CMEnabledChanged(TMessage& message) {
  TCustomEdit::CMEnabledChanged(message);
  UpdateColors();
}

bool TQEVLYRCustomEdit::ValidateOnExit() {
  bool validate = true;
  if (OnExitStart) {
    std::string text = Text();
    OnExitStart(this, text, validate);
    // SetText and not ShowText: showing_ stays off, so the handler's text is converted like typed
    // text.
    if (text != Text()) SetText(text);
  }
  // The handler can waive the checks. The exit then goes ahead with the value last read leniently,
  // without a strict reading or a bounds test.
  if (!validate) return true;
  try {
    Convert2Value(true);
  } catch (const EConvertError&) {
    // Lenient readings have already changed the value during typing, so the one saved on entry is
    // put back. The text stays as typed for the user to correct.
    RecallValue();
    if (!OnConvertError) throw;  // the exit is refused and the focus stays
    OnConvertError(this, Text());
    if (CanFocus()) SetFocus();
    return false;
  }
  DisplayText();
  return CheckBounds();
}

bool TQEVLYRCustomEdit::CheckBounds() {
  // 0 means within bounds or not checked, 1 below the lower bound, anything else above the upper
  // one.
  boundsErrorCode_ = boundsEnabled_ ? BoundsCode() : 0;
  if (boundsErrorCode_ == 0) return true;
  if (OnBoundsError) {
    // A handler takes the place of the message, and the exit then goes ahead.
    OnBoundsError(this, Text(), boundsErrorCode_);
    return true;
  }
  std::string bound;
  {
    // Without this a bound of 0 could appear as nothing in the message. The inner block ends the
    // guards before the message is shown.
    TValueGuard<bool> blank(QEVBlankWhenZero, false);
    TValueGuard<bool> plus(QEVNumPosSign, false);
    bound = BoundText(boundsErrorCode_);
  }
  ErrorMsg((boundsErrorCode_ == 1 ? rsLowerBound : rsUpperBound) + bound);
  // An edit that cannot take the focus lets the exit pass, as there is no way to send the user
  // back to it.
  if (!CanFocus()) return true;
  SetFocus();
  return false;
}

// ---- TQEVLYREdit -------------------------------------------------------------------

void TQEVLYREdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("ProperAdjust", &Self::GetProperAdjust, &Self::SetProperAdjust).Default(false);
  t.Bool("TrimLeading", &Self::GetTrimLeading, &Self::SetTrimLeading).Default(false);
  t.Bool("TrimTrailing", &Self::GetTrimTrailing, &Self::SetTrimTrailing).Default(false);
  t.String("Value", &Self::GetValue, &Self::SetValue).Default(std::string());
}

TQEVLYREdit::TQEVLYREdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {
  SetAllowedChars(TQEVCharSet::Range(0, 255));
}

// At exit the text is adjusted as set; any text is a value.
void TQEVLYREdit::Convert2Value(bool strict) {
  // Trimming during typing would remove a blank the moment it was entered, so lenient calls leave
  // the text alone.
  if (!strict) return;
  std::string text = Text();
  if (trimLeading_) text = TrimLeft(text);
  if (trimTrailing_) text = TrimRight(text);
  if (properAdjust_) text = QEVProperStr(text);
  // ShowText keeps the Modified mark as the user left it, and unchanged text is not written again.
  if (text != Text()) ShowText(text);
}

}  // namespace lyrcore
