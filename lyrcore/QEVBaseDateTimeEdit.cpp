/*
 * Edits one date-time value that may be null through two inner editors, one for the date and one
 * for the time. Keys and clipboard messages first ask the owner through BeginChange, which also
 * takes it out of null. Each change is then read leniently into date_ or time_, and leaving a
 * changed editor reads it strictly before the part is shown again in its standard form. Text the
 * owner writes itself goes through ShowPart, whose showing_ flag keeps it from being taken for
 * user input.
 */
#include "lyrcore/QEVBaseDateTimeEdit.h"

#include <cmath>

#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVGlobals.h"
#include "vcl/controls/Windows.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVDateTimePartEdit);
VCL_REGISTER(TQEVBaseDateTimeEdit);

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kCtrlN = 14;
constexpr char32_t kCtrlV = 22;
constexpr char32_t kCtrlX = 24;
constexpr int kPartGap = 2;

// Characters that change the text once the window lets them through.
bool IsChangingKey(char32_t key) {
  // Ctrl+C is code 3 and matches nothing here, so copying needs no permission.
  return key == kBackspace || key == kCtrlV || key == kCtrlX || key >= 32;
}

}  // namespace

// ---- TQEVDateTimePartEdit ------------------------------------------------------------

TQEVDateTimePartEdit::TQEVDateTimePartEdit(TQEVBaseDateTimeEdit& owner, TPart part)
    : TCustomEdit(&owner), owner_(owner), part_(part) {
  SetParent(&owner);
  SetTabStop(true);
}

// Permission comes first, so a refused change leaves a null value null. Null has to end before the
// edit takes effect, because that step puts today's date into the editor for the edit to work on.
bool TQEVDateTimePartEdit::BeginChange() {
  if (!owner_.DoBeginChange(this)) return false;
  if (owner_.IsNull()) owner_.LeaveNullForTyping();
  return true;
}

void TQEVDateTimePartEdit::KeyDown(Word& key, TShiftState shift) {
  TCustomEdit::KeyDown(key, shift);
  // These keys edit the text without passing through KeyPress as a character, so a null value must
  // be left here.
  if (key == VK_DELETE || (key == VK_INSERT && shift.Contains(ssShift))) BeginChange();
}

void TQEVDateTimePartEdit::KeyPress(char32_t& key) {
  TCustomEdit::KeyPress(key);
  if (key == kCtrlN) {
    key = 0;
    owner_.SetNull(true);
  } else if (IsChangingKey(key) && !BeginChange()) {
    key = 0;
    MessageBeep(0);
  }
}

void TQEVDateTimePartEdit::Change() {
  TCustomEdit::Change();
  // Without this test, text shown by the owner would be read back, losing any precision the format
  // does not print, and would be announced as a change.
  if (owner_.showing_) return;
  // Lenient, because half-typed text is normal here and must not raise on each key.
  owner_.ReadPart(*this, false);
  owner_.DoChange(this);
}

void TQEVDateTimePartEdit::CMEnter(TMessage& message) {
  TCustomEdit::CMEnter(message);
  SelectAll();
}

// A text that is no date or time keeps the focus here and raises; the owner
// hears of the exit only after the text read well. A text the user did not
// change is not read again: the value keeps its full precision.
void TQEVDateTimePartEdit::CMExit(TMessage& message) {
  if (Modified()) owner_.ReadPart(*this, true);
  if (part_ == ptDate)
    owner_.DoDateExit(this);
  else
    owner_.DoTimeExit(this);
  TCustomEdit::CMExit(message);
}

void TQEVDateTimePartEdit::WMCut(TMessage& message) {
  // Cut, paste and undo can also arrive without a key press, as from a context menu, so these
  // handlers ask on their own and drop the message when refused.
  if (BeginChange()) TCustomEdit::WMCut(message);
}

void TQEVDateTimePartEdit::WMPaste(TMessage& message) {
  if (BeginChange()) TCustomEdit::WMPaste(message);
}

void TQEVDateTimePartEdit::WMUndo(TMessage& message) {
  if (BeginChange()) TCustomEdit::WMUndo(message);
}

// ---- TQEVBaseDateTimeEdit ------------------------------------------------------------

void TQEVBaseDateTimeEdit::DescribeProperties(TPropertyTable& t) {
  t.Hide("Color");
  t.Hide("ParentColor");
  t.Bool("BlankWhenNull", &Self::GetBlankWhenNull, &Self::SetBlankWhenNull).Default(false);
  t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
  t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
  t.Event("OnChange", &Self::OnChange);
  // There is no setter and nothing is stored, since the constructor creates both editors itself.
  t.Reference("DateEdit", &Self::DateEdit, nullptr).Stored(false);
  t.Reference("TimeEdit", &Self::TimeEdit, nullptr).Stored(false);
}

TQEVBaseDateTimeEdit::TQEVBaseDateTimeEdit(TComponent* owner) : TCustomControl(owner) {
  nullStr_ = QEVNullStr;
  dateEdit_ = new TQEVDateTimePartEdit(*this, TQEVDateTimePartEdit::ptDate);
  timeEdit_ = new TQEVDateTimePartEdit(*this, TQEVDateTimePartEdit::ptTime);
  SetBounds(Left(), Top(), 201, 24);
  date_ = vcl::Date();
  ShowValue();
  UpdateColors();
}

// The inner editors go first, while everything they call here still lives.
TQEVBaseDateTimeEdit::~TQEVBaseDateTimeEdit() {
  delete timeEdit_;
  delete dateEdit_;
}

TCustomEdit* TQEVBaseDateTimeEdit::DateEdit() const {
  return dateEdit_;
}

TCustomEdit* TQEVBaseDateTimeEdit::TimeEdit() const {
  return timeEdit_;
}

TDateTime TQEVBaseDateTimeEdit::GetDateTime() const {
  // Null also reads as 0, so a caller that must tell it from a real zero value has to check
  // IsNull.
  return isNull_ ? 0 : CombineDateTime(date_, time_);
}

void TQEVBaseDateTimeEdit::SetDateTime(TDateTime value) {
  date_ = Int(value);
  // In a negative TDateTime the fraction still counts forward from midnight: -1.25 is day -1 at
  // 06:00, so date_ becomes -1 and time_ 0.25.
  time_ = std::fabs(Frac(value));
  isNull_ = false;
  showsText_ = false;
  ShowValue();
}

void TQEVBaseDateTimeEdit::ShowText(const std::string& text) {
  // The parts stay 0 until the text is read; showsText_ makes ValidateParts read it even if the
  // user never touched it.
  date_ = time_ = 0;
  isNull_ = false;
  showsText_ = true;
  ShowPart(*dateEdit_, text);
  ShowPart(*timeEdit_, std::string());
}

void TQEVBaseDateTimeEdit::ValidateParts() {
  if (isNull_) return;
  // An untouched part is skipped, as its text may hold less than the value. If the date raises,
  // the time is not read.
  if (showsText_ || dateEdit_->Modified()) ReadPart(*dateEdit_, true);
  if (showsText_ || timeEdit_->Modified()) ReadPart(*timeEdit_, true);
}

void TQEVBaseDateTimeEdit::ReadPart(const TQEVDateTimePartEdit& part, bool strict) {
  // The null text is no date and must not be parsed.
  if (isNull_) return;
  // The error setting is global, so it is changed only for this one reading.
  TQEVSettingGuard<bool> raise(QEVRaiseDateError, strict);
  if (part.Part() == TQEVDateTimePartEdit::ptDate)
    date_ = Str2Date(part.Text());
  else
    time_ = Str2Time(part.Text());
}

std::string TQEVBaseDateTimeEdit::PartText(TQEVDateTimePartEdit::TPart part) const {
  if (isNull_) {
    if (part == TQEVDateTimePartEdit::ptTime || blankWhenNull_) return std::string();
    return nullStr_;
  }
  // With blanking on, midnight would show as empty text and look like a missing time.
  TQEVSettingGuard<bool> blank(QEVBlankWhenZero, false);
  return part == TQEVDateTimePartEdit::ptDate ? Date2Str(date_) : Time2Str(time_);
}

void TQEVBaseDateTimeEdit::ShowPart(TQEVDateTimePartEdit& part, const std::string& text) {
  TQEVSettingGuard<bool> showing(showing_, true);
  part.SetText(text);
}

void TQEVBaseDateTimeEdit::ShowValue() {
  ShowPart(*dateEdit_, PartText(TQEVDateTimePartEdit::ptDate));
  ShowPart(*timeEdit_, PartText(TQEVDateTimePartEdit::ptTime));
}

void TQEVBaseDateTimeEdit::SetNull(bool value) {
  if (value == isNull_) return;
  isNull_ = value;
  showsText_ = false;
  // Both directions clear the value: leaving null this way gives 0, not today's date.
  date_ = time_ = 0;
  ShowValue();
}

void TQEVBaseDateTimeEdit::LeaveNullForTyping() {
  SetNull(false);
  if (isNull_) return;  // a descendant kept it
  date_ = vcl::Date();
  time_ = 0;
  ShowValue();
  // The selection lets the pending key replace the date just filled in instead of being inserted
  // into it.
  if (dateEdit_->Focused()) dateEdit_->SelectAll();
  if (timeEdit_->Focused()) timeEdit_->SelectAll();
}

bool TQEVBaseDateTimeEdit::GetReadOnly() const {
  return readOnly_;
}

void TQEVBaseDateTimeEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  dateEdit_->SetReadOnly(value);
  timeEdit_->SetReadOnly(value);
  UpdateColors();
}

bool TQEVBaseDateTimeEdit::DoBeginChange(TObject*) {
  return !GetReadOnly();
}

void TQEVBaseDateTimeEdit::DoChange(TObject*) {
  if (OnChange) OnChange(this);
}

void TQEVBaseDateTimeEdit::DoDateExit(TObject*) {
  // Runs after the strict reading, so the editor shows the value just read, in the standard
  // format.
  ShowPart(*dateEdit_, PartText(TQEVDateTimePartEdit::ptDate));
}

void TQEVBaseDateTimeEdit::DoTimeExit(TObject*) {
  ShowPart(*timeEdit_, PartText(TQEVDateTimePartEdit::ptTime));
}

void TQEVBaseDateTimeEdit::SetNullStr(const std::string& value) {
  if (nullStr_ == value) return;
  nullStr_ = value;
  ShowValue();
}

bool TQEVBaseDateTimeEdit::StoreNullStr() const {
  // Only a text that differs from the global default is saved, and only while null is not shown
  // blank.
  return nullStr_ != QEVNullStr && !blankWhenNull_;
}

void TQEVBaseDateTimeEdit::SetBlankWhenNull(bool value) {
  if (blankWhenNull_ == value) return;
  blankWhenNull_ = value;
  ShowValue();
}

void TQEVBaseDateTimeEdit::UpdateColors() {
  // The global colors are copied here, so a later change to them shows only after the next call.
  const TColor background = GetReadOnly() ? QEVROColor : QEVRWColor;
  dateEdit_->SetColor(background);
  timeEdit_->SetColor(background);
}

void TQEVBaseDateTimeEdit::SetFocus() {
  dateEdit_->SetFocus();
}

TWinControl* TQEVBaseDateTimeEdit::FirstInnerEdit() const {
  return dateEdit_;
}

std::string TQEVBaseDateTimeEdit::CompositeText() const {
  return dateEdit_->Text() + " " + timeEdit_->Text();
}

void TQEVBaseDateTimeEdit::Resize() {
  TCustomControl::Resize();
  LayOut();
}

// The date and the time take half of the width each.
void TQEVBaseDateTimeEdit::LayOut() {
  // Does nothing until both editors exist.
  if (!dateEdit_ || !timeEdit_) return;
  const int dateWidth = Width() / 2;
  dateEdit_->SetBounds(0, 0, dateWidth, Height());
  // The gap comes out of the time's half: a width of 201 gives the date 100, and the time starts
  // at 102 with 99.
  timeEdit_->SetBounds(dateWidth + kPartGap, 0, Width() - dateWidth - kPartGap, Height());
}

}  // namespace lyrcore
