/*
 * Shows and edits a complex number held in two database fields, using two float edits with bracket
 * and comma labels around them. When an edit loads its field, OnLoaded leads to PartLoaded, which
 * reads both fields into value_ and isNull_. In the other direction, typed parts enter value_ when
 * an edit is left, and values set by the application pass through RefreshEdits into the edits. In
 * polar display the edits are read-only and carry replacement texts worked out from value_.
 * complexDisplay_ chooses between the two paths, so it has to be set before a display method runs.
 */
#include "lyrdata/lists/QEVLYRDbComplexEdit.h"

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumbers.h"

namespace lyrdata {

using namespace vcl;
using lyrcore::TQEVSettingGuard;

VCL_REGISTER(TQEVComplexPartEdit);
VCL_REGISTER(TQEVDbComplexEdit);

// ---- TQEVComplexPartEdit ----

void TQEVComplexPartEdit::DataChange(TObject* sender) {
  // The inherited load comes first, so that the panel's handler finds the edit up to date and can
  // put a polar text over what the load displayed.
  TQEVDbFloatEdit::DataChange(sender);
  if (OnLoaded) OnLoaded(this);
}

void TQEVComplexPartEdit::DisplayText() {
  // While a replacement text is set, a repeated display request shows that text again, so the
  // value cannot reappear under the polar display.
  if (shownInstead_) return ShowUnconverted(*shownInstead_);
  TQEVDbFloatEdit::DisplayText();
}

void TQEVComplexPartEdit::ShowInstead(const std::string& text) {
  // Stored before it is shown, because later DisplayText calls repeat it from here.
  shownInstead_ = text;
  ShowUnconverted(text);
}

void TQEVComplexPartEdit::ShowValueAgain() {
  if (!shownInstead_) return;
  // The reset must come before the reload. DataChange fires OnLoaded, and in polar display that
  // leads through PartLoaded and ShowPolar back to this method, where the test above now ends the
  // recursion.
  shownInstead_.reset();
  if (GetField())
    DataChange(nullptr);  // the field's value, as loaded
  else
    TQEVDbFloatEdit::DisplayText();
}

// ---- TQEVDbComplexEdit ----

void TQEVDbComplexEdit::DescribeProperties(TPropertyTable& t) {
  // Alignment and TabStop are hidden as properties of the panel and declared again below with
  // accessors that pass the setting to both edits.
  for (const char* hidden :
       {"Caption", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "Alignment", "TabStop"})
    t.Hide(hidden);
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
  t.Bool("Flat", &Self::GetFlat, &Self::SetFlat).Default(false);
  t.String("DataFieldReal", &Self::GetDataFieldReal, &Self::SetRealDataField);
  t.String("DataFieldImaginary", &Self::GetDataFieldImaginary, &Self::SetImaginaryDataField);
  t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
  t.Enum("Alignment", &Self::GetAlignment, &Self::SetAlignment).Default(taRightJustify);
  t.Bool("AllowKbdNull", &Self::GetAllowKbdNull, &Self::SetAllowKbdNull).Default(true);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Bool("BlankWhenNull", &Self::GetBlankWhenNull, &Self::SetBlankWhenNull).Default(false);
  t.Color("ColorBorderFocus", &Self::GetColorBorderFocus, &Self::SetColorBorderFocus)
      .Default(clWindowText);
  t.Color("ColorBorderUnfocus", &Self::GetColorBorderUnfocus, &Self::SetColorBorderUnfocus)
      .Default(clWindow);
  t.Color("ColorDisabled", &Self::GetColorDisabled, &Self::SetColorDisabled).Default(clBtnFace);
  t.Color("ColorFocus", &Self::GetColorFocus, &Self::SetColorFocus).Default(clWindow);
  t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
  t.Color("ColorRW", &Self::GetColorRW, &Self::SetColorRW).Default(clWindow);
  t.Enum("ComplexDisplay", &Self::GetComplexDisplay, &Self::SetComplexDisplay)
      .Default(lyrcore::cxtRectangular);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(4);
  t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
  t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  t.Bool("ShowBrackets", &Self::GetShowBrackets, &Self::SetShowBrackets).Default(true);
  t.Bool("TabStop", &Self::GetTabStop, &Self::SetTabStop).Default(true);
  t.Event("OnChange", &Self::OnChange);
  t.Event("OnNull", &Self::OnNull);
  t.Redeclare<int>("Height").Default(21);
  t.Redeclare<int>("Width").Default(121);
  // The edits a person types into, for those who drive the form.
  t.Reference("RealEdit", &Self::RealEdit, nullptr).Stored(false);
  t.Reference("ImaginaryEdit", &Self::ImaginaryEdit, nullptr).Stored(false);
}

TQEVDbComplexEdit::TQEVDbComplexEdit(TComponent* owner) : lyrcore::TQEVCustomPanel(owner) {
  colorFocus_ = lyrcore::QEVFocusColor;
  colorRO_ = lyrcore::QEVROColor;
  colorRW_ = lyrcore::QEVRWColor;
  colorBorderFocus_ = lyrcore::QEVBorderFocusColor;
  colorBorderUnfocus_ = lyrcore::QEVBorderNonFocusColor;
  colorDisabled_ = lyrcore::QEVDisabledColor;
  nullStr_ = lyrcore::QEVNullStr;
  // The starting positions add up to the default width: bracket 0 to 7, real edit to 58, comma to
  // 63, imaginary edit to 114, bracket to 121. The brackets start at -4 and are 25 high, so they
  // end at 21, the height of the control.
  openBracket_ = CreateLabel("OpenBracket", "(", 0, -4, 7, 25);
  realEdit_ = CreateEdit("RealEdit", 7, 0, 0);
  comma_ = CreateLabel("Comma", ",", 58, 0, 5, 21);
  imaginaryEdit_ = CreateEdit("ImaginaryEdit", 63, 1, 1);
  closeBracket_ = CreateLabel("CloseBracket", ")", 114, -4, 7, 25);
  // All five children exist from here on, so Resize can lay them out. Before that it only calls
  // the inherited method.
  SetBounds(Left(), Top(), 121, 21);
  SetCaption(" ");
  SetBevelOuter(bvNone);
  // Qualified on purpose: this class's own SetTabStop would turn off the tab stop of both edits
  // and leave the panel's as it was.
  TWinControl::SetTabStop(false);
  // Both edits start at zero instead of null, which agrees with isNull_ starting as false.
  realEdit_->SetFloatValue(0);
  imaginaryEdit_->SetFloatValue(0);
}

namespace {
// Forgets a child before freeing it, so that no handler reaches it.
template <typename T>
void FreeChild(T*& child) {
  // Resize, PartLoaded, DoEnter and GetEnabled test these pointers, so a call that arrives during
  // the delete finds null and leaves the child alone.
  T* control = child;
  child = nullptr;
  delete control;
}
}  // namespace

// The children go in the order imaginary edit, comma, brackets, real edit.
TQEVDbComplexEdit::~TQEVDbComplexEdit() {
  FreeChild(imaginaryEdit_);
  FreeChild(comma_);
  FreeChild(closeBracket_);
  FreeChild(openBracket_);
  FreeChild(realEdit_);
}

TQEVComplexPartEdit* TQEVDbComplexEdit::CreateEdit(const char* name, int left, int tabOrder,
                                                   int element) {
  auto* edit = new TQEVComplexPartEdit(this);
  edit->SetName(name);
  edit->SetParent(this);
  edit->SetBounds(left, 0, 51, 21);
  edit->SetAlignment(taRightJustify);
  edit->SetTabOrder(tabOrder);
  // The event names the panel as its sender, and the captured element, 0 or 1, is what tells a
  // handler which edit changed.
  edit->OnChange = [this, element](TObject*) {
    if (OnChange) OnChange(this, element);
  };
  // ElementExit needs the sender to know which part was left. PartLoaded below takes none, because
  // it reads both fields on each call.
  edit->OnExit = [this](TObject* sender) { ElementExit(sender); };
  edit->OnLoaded = [this](TObject*) { PartLoaded(); };
  ForwardMouse(*edit);
  ForwardKeys(*edit);
  return edit;
}

TLabel* TQEVDbComplexEdit::CreateLabel(const char* name, const char* caption, int left, int top,
                                       int width, int height) {
  auto* label = new TLabel(this);
  label->SetName(name);
  label->SetParent(this);
  // Automatic sizing is off because Resize computes the layout from the label widths, which would
  // otherwise follow the caption and the font.
  label->SetAutoSize(false);
  label->SetBounds(left, top, width, height);
  label->SetCaption(caption);
  label->Font()->SetHeight(-21);
  ForwardMouse(*label);
  return label;
}

void TQEVDbComplexEdit::ForwardMouse(TControl& child) {
  // The panel's event is looked up when the child's fires, so a handler assigned after
  // construction is still reached. The sender stays the child, and the mouse coordinates below are
  // passed on unchanged.
  child.OnClick = [this](TObject* sender) {
    if (OnClick) OnClick(sender);
  };
  child.OnDblClick = [this](TObject* sender) {
    if (OnDblClick) OnDblClick(sender);
  };
  child.OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                             int y) {
    if (OnMouseDown) OnMouseDown(sender, button, shift, x, y);
  };
  child.OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(sender, shift, x, y);
  };
  child.OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(sender, button, shift, x, y);
  };
}

void TQEVDbComplexEdit::ForwardKeys(TQEVDbFloatEdit& edit) {
  // The key is passed on by reference, here and in OnKeyPress, so a handler on the panel can
  // change or cancel it for the edit.
  edit.OnKeyDown = [this](TObject* sender, Word& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(sender, key, shift);
  };
  edit.OnKeyUp = [this](TObject* sender, Word& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(sender, key, shift);
  };
  edit.OnKeyPress = [this](TObject* sender, char32_t& key) {
    if (OnKeyPress) OnKeyPress(sender, key);
  };
}

// ---- Layout ----

void TQEVDbComplexEdit::Loaded() {
  lyrcore::TQEVCustomPanel::Loaded();
  Resize();
}

void TQEVDbComplexEdit::Resize() {
  // Resize can arrive while the children are still being made or already being freed, so the
  // layout waits until all five are there.
  if (realEdit_ && imaginaryEdit_ && comma_ && openBracket_ && closeBracket_) {
    const int brackets = showBrackets_ ? openBracket_->Width() + closeBracket_->Width() : 0;
    const int left = showBrackets_ ? openBracket_->Width() : 0;
    // The edits share equally what the labels leave. At a client width of 121 that is (121 - 5 -
    // 14) / 2 = 51 each, or (121 - 5) / 2 = 58 with the brackets hidden. An odd remainder is
    // dropped and stays as one free pixel at the right.
    const int width = (ClientWidth() - comma_->Width() - brackets) / 2;
    const int height = ClientHeight();
    realEdit_->SetBounds(left, realEdit_->Top(), width, height);
    // The comma moves before the imaginary edit is placed, since that edit takes its left side
    // from the comma's new position.
    comma_->SetLeft(left + width);
    imaginaryEdit_->SetBounds(comma_->Left() + comma_->Width(), imaginaryEdit_->Top(), width,
                              height);
    if (showBrackets_) closeBracket_->SetLeft(imaginaryEdit_->Left() + width);
  }
  lyrcore::TQEVCustomPanel::Resize();
}

void TQEVDbComplexEdit::SetShowBrackets(bool value) {
  if (value == showBrackets_) return;
  // Set before Resize, which reads it to decide whether the brackets take up width.
  showBrackets_ = value;
  openBracket_->SetVisible(value);
  closeBracket_->SetVisible(value);
  Resize();
}

// The panel is no tab stop; focused, it hands the focus to the real edit.
void TQEVDbComplexEdit::DoEnter() {
  if (realEdit_ && !realEdit_->Focused() && realEdit_->CanFocus()) realEdit_->SetFocus();
  lyrcore::TQEVCustomPanel::DoEnter();
}

void TQEVDbComplexEdit::SetFocus() {
  // When the real edit cannot take the focus, for example because it is disabled, the request goes
  // to the panel's inherited method.
  if (realEdit_ && realEdit_->CanFocus())
    realEdit_->SetFocus();
  else
    lyrcore::TQEVCustomPanel::SetFocus();
}

// ---- Data ----

void TQEVDbComplexEdit::SetRealDataField(const std::string& value) {
  realEdit_->SetDataField(value);
}

void TQEVDbComplexEdit::SetImaginaryDataField(const std::string& value) {
  imaginaryEdit_->SetDataField(value);
}

void TQEVDbComplexEdit::SetDataSource(TDataSource* value) {
  realEdit_->SetDataSource(value);
  imaginaryEdit_->SetDataSource(value);
}

bool TQEVDbComplexEdit::ExecuteActionReal(TBasicAction* action) {
  return realEdit_->ExecuteAction(action);
}
bool TQEVDbComplexEdit::UpdateActionReal(TBasicAction* action) {
  return realEdit_->UpdateAction(action);
}
bool TQEVDbComplexEdit::ExecuteActionImaginary(TBasicAction* action) {
  return imaginaryEdit_->ExecuteAction(action);
}
bool TQEVDbComplexEdit::UpdateActionImaginary(TBasicAction* action) {
  return imaginaryEdit_->UpdateAction(action);
}

void TQEVDbComplexEdit::SetFullAccuracy(bool value) {
  // The panel keeps no copy of this setting. GetFullAccuracy asks the real edit, so the two edits
  // have to be set together.
  realEdit_->SetFullAccuracy(value);
  imaginaryEdit_->SetFullAccuracy(value);
}

bool TQEVDbComplexEdit::StoreNullStr() const {
  return nullStr_ != lyrcore::QEVNullStr && !blankWhenNull_;
}

void TQEVDbComplexEdit::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  ApplyReadOnly();
}

void TQEVDbComplexEdit::ApplyReadOnly() {
  // readOnly_ keeps the property's own value while polar display forces the edits to read-only.
  // With ReadOnly false, the edits are locked on entering polar and open again on leaving it.
  realEdit_->SetReadOnly(readOnly_ || Polar());
  imaginaryEdit_->SetReadOnly(readOnly_ || Polar());
}

// A part read from a field that cannot give a float keeps the value's part.
void TQEVDbComplexEdit::PartLoaded() {
  // A load can be reported while only one edit exists, during construction or destruction.
  if (!realEdit_ || !imaginaryEdit_) return;
  // The value is null only if each bound field is null. With a null real field and 2 in the
  // imaginary field, value_ becomes (0, 2) and isNull_ false; with both null it becomes (0, 0) and
  // isNull_ true.
  bool allNull = true, anyBound = false;
  for (auto [edit, part] :
       {std::pair{realEdit_, &value_.Real}, std::pair{imaginaryEdit_, &value_.Imaginary}}) {
    TField* field = edit->GetField();
    if (!field) continue;
    anyBound = true;
    if (field->IsNull()) {
      *part = 0;
      continue;
    }
    // Cleared before the conversion is tried, so a field whose content gives no float still counts
    // as not null.
    allNull = false;
    try {
      *part = field->AsFloat();
    } catch (const std::exception&) {
    }
  }
  // Without a bound field, the null state stays as the application set it.
  if (anyBound) isNull_ = allNull;
  if (Polar()) ShowPolar();
}

// Only what the user typed: an untouched exit keeps the loaded precision.
void TQEVDbComplexEdit::ElementExit(TObject* sender) {
  if (Polar()) return;  // the polar texts are no parts
  // An edit that is null has no number to give and leaves its part of value_ unchanged.
  if (sender == realEdit_ && realEdit_->Modified() && !realEdit_->IsNull())
    value_.Real = realEdit_->GetFloatValue();
  if (sender == imaginaryEdit_ && imaginaryEdit_->Modified() && !imaginaryEdit_->IsNull())
    value_.Imaginary = imaginaryEdit_->GetFloatValue();
}

// ---- Display ----

// Pending typed parts are written first, as an exit would, so that neither
// is lost under the polar texts; the switch itself writes nothing.
void TQEVDbComplexEdit::SetComplexDisplay(lyrcore::TQEVComplexType value) {
  if (value == complexDisplay_) return;
  // Only the way into polar needs this step, because the edits are read-only there and leave no
  // typed part behind.
  if (value == lyrcore::cxtPolar) {
    for (TQEVComplexPartEdit* edit : {realEdit_, imaginaryEdit_}) {
      if (!edit->Modified() || edit->IsNull()) continue;
      (edit == realEdit_ ? value_.Real : value_.Imaginary) = edit->GetFloatValue();
      // Writing can make the edit load its field again. complexDisplay_ still has its old value
      // here, so PartLoaded does not cover the second edit with a polar text before its turn. If
      // the write throws, the display stays as it was.
      if (edit->DataLink()->IsModified()) edit->DataLink()->UpdateRecord();
    }
  }
  // ApplyReadOnly and ShowPolar depend on the new value, and so does the way back: ShowValueAgain
  // may run PartLoaded, which would put the polar texts on again if Polar() were still true.
  complexDisplay_ = value;
  ApplyReadOnly();
  if (Polar()) {
    ShowPolar();
  } else {
    realEdit_->ShowValueAgain();
    imaginaryEdit_->ShowValueAgain();
  }
}

void TQEVDbComplexEdit::ShowPolar() {
  // A null value has no absolute value or amplitude to show, so the edits go back to their own
  // display.
  if (isNull_) {
    realEdit_->ShowValueAgain();
    imaginaryEdit_->ShowValueAgain();
    return;
  }
  // Both settings are global and meant for the two conversions below. The guards need names,
  // because an unnamed one would be destroyed at the end of its own statement.
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  TQEVSettingGuard<bool> plus(lyrcore::QEVNumPosSign, false);
  // For the value (3, 4) the real edit shows the absolute value 5. value_ itself is not touched.
  realEdit_->ShowInstead(lyrcore::Float2EStr(GetAbsValue(), decimalPlaces_));
  imaginaryEdit_->ShowInstead(lyrcore::Float2EStr(GetAmplitude(), decimalPlaces_));
}

// Rectangular: the parts through the float edits' value writers, so
// they reach the fields. Polar: only shown. Other ordinals: nothing.
void TQEVDbComplexEdit::RefreshEdits() {
  if (Polar()) return ShowPolar();
  if (complexDisplay_ != lyrcore::cxtRectangular) return;
  realEdit_->SetFloatValue(value_.Real);
  imaginaryEdit_->SetFloatValue(value_.Imaginary);
}

std::string TQEVDbComplexEdit::ShownText() const {
  // Built from the texts on screen and not from value_, so it gives the polar texts in polar
  // display and includes typing that value_ has not taken over yet.
  const std::string parts = realEdit_->Text() + comma_->Caption() + imaginaryEdit_->Text();
  return showBrackets_ ? openBracket_->Caption() + parts + closeBracket_->Caption() : parts;
}

// ---- Value ----

void TQEVDbComplexEdit::SetComplex(const TQEVComplex& value) {
  // An equal value is skipped only when the control is not null. Setting (0, 0) on a null control
  // must still make it a real zero.
  if (lyrcore::ComplexEqual(value, value_) && !isNull_) return;
  // The null state is lifted before value_ is assigned, so that a load set off by the edits cannot
  // overwrite the new value. The setters below keep the same order.
  SetNull(false);
  value_ = value;
  RefreshEdits();
}

void TQEVDbComplexEdit::SetRealPortion(Extended value) {
  if (value == value_.Real && !isNull_) return;
  SetNull(false);
  value_.Real = value;
  RefreshEdits();
}

void TQEVDbComplexEdit::SetImaginaryPortion(Extended value) {
  if (value == value_.Imaginary && !isNull_) return;
  SetNull(false);
  value_.Imaginary = value;
  RefreshEdits();
}

void TQEVDbComplexEdit::SetAbsValue(Extended value) {
  if (value == GetAbsValue() && !isNull_) return;
  SetNull(false);
  // The amplitude is taken from the old value and kept. Setting 10 on (3, 4) gives (6, 8), within
  // rounding.
  value_ = lyrcore::Polar2Complex(value, GetAmplitude());
  RefreshEdits();
}

void TQEVDbComplexEdit::SetAmplitude(Extended value) {
  if (value == GetAmplitude() && !isNull_) return;
  SetNull(false);
  // Only the two parts are stored, never the angle. If the absolute value is 0, the result is (0,
  // 0) and the amplitude set here is lost.
  value_ = lyrcore::Polar2Complex(GetAbsValue(), value);
  RefreshEdits();
}

void TQEVDbComplexEdit::SetNull(bool value) {
  if (value == isNull_) return;
  // The flag changes before the edits do, so anything they call back sees the new state. value_ is
  // not cleared here.
  isNull_ = value;
  realEdit_->SetNull(value);
  imaginaryEdit_->SetNull(value);
}

void TQEVDbComplexEdit::Add(const TQEVComplex& z) {
  // The arithmetic methods work on value_ and then refresh the edits, so in rectangular display
  // the result goes out like a value that was set. Multiplying (1, 2) by (3, 4), for instance,
  // gives (-5, 10).
  value_ = lyrcore::ComplexAdd(value_, z);
  RefreshEdits();
}
void TQEVDbComplexEdit::Subtract(const TQEVComplex& z) {
  value_ = lyrcore::ComplexSubtract(value_, z);
  RefreshEdits();
}
void TQEVDbComplexEdit::Multiply(const TQEVComplex& z) {
  value_ = lyrcore::ComplexMultiply(value_, z);
  RefreshEdits();
}
void TQEVDbComplexEdit::Divide(const TQEVComplex& z) {
  value_ = lyrcore::ComplexDivide(value_, z);
  RefreshEdits();
}
void TQEVDbComplexEdit::Conjugate() {
  value_ = lyrcore::ComplexConjugate(value_);
  RefreshEdits();
}

std::string TQEVDbComplexEdit::XYStr() const {
  // These three texts are formatted from value_ and do not depend on ComplexDisplay, on the
  // brackets or on unfinished typing.
  return lyrcore::Complex2XYStr(value_, decimalPlaces_);
}
std::string TQEVDbComplexEdit::PairStr() const {
  return lyrcore::Complex2PairStr(value_, decimalPlaces_);
}
std::string TQEVDbComplexEdit::PolarPairStr() const {
  return lyrcore::Complex2PolarStr(value_, decimalPlaces_);
}

// ---- Enabled, right to left ----

bool TQEVDbComplexEdit::GetEnabled() const {
  // The real edit answers for the whole control; the panel's own flag counts only while that edit
  // does not exist.
  return realEdit_ ? realEdit_->Enabled() : lyrcore::TQEVCustomPanel::GetEnabled();
}

void TQEVDbComplexEdit::SetEnabled(bool value) {
  if (!realEdit_ || !imaginaryEdit_ || !comma_ || !openBracket_ || !closeBracket_)
    return lyrcore::TQEVCustomPanel::SetEnabled(value);
  for (TControl* child : std::initializer_list<TControl*>{realEdit_, imaginaryEdit_, comma_,
                                                          openBracket_, closeBracket_})
    child->SetEnabledProp(value);
}

bool TQEVDbComplexEdit::UseRightToLeftAlignment() const {
  return realEdit_->UseRightToLeftAlignment() && imaginaryEdit_->UseRightToLeftAlignment();
}

}  // namespace lyrdata
