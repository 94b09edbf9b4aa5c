/*
 * Lets a designer show and change one property across a selection of objects, as text or as typed
 * values. Initialize must succeed first, as it fills the designer, the objects and their property
 * entries that the other methods use. Reads without an index show the first object; writes go to
 * the whole selection and report Modified to the designer when a value changed. The derived
 * property editors turn text into a checked value and hand it to the typed setters, which end in
 * WriteToAll. The component editors at the end choose what editing a component itself does.
 */
#include "vcl/design/DesignEditors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

// ---- TPropertyEditor ----

void TPropertyEditor::Initialize(TDesigner& designer, const std::vector<TPersistent*>& selection,
                                 const std::string& propertyName) {
  if (selection.empty()) throw EPropertyError("No objects selected to edit " + propertyName);
  // Each object gets its own entry, since the selected objects may be of different classes;
  // props_[i] always belongs to selection_[i].
  std::vector<const TPropInfo*> props;
  for (TPersistent* object : selection) {
    const TPropInfo* prop = object ? GetPropList(*object).Find(propertyName) : nullptr;
    if (!prop)
      throw EPropertyError(std::string(object ? object->ClassName() : "A null object") +
                           " has no property " + propertyName);
    props.push_back(prop);
  }
  // The members are set only after every object proved to have the property, so a failed check
  // leaves the editor as it was.
  designer_ = &designer;
  selection_ = selection;
  props_ = std::move(props);
}

TPropertyAttributes TPropertyEditor::GetAttributes() const {
  TPropertyAttributes attributes{paMultiSelect, paRevertable};
  if (GetPropInfo().IsReadOnly()) attributes += paReadOnly;
  return attributes;
}

std::string TPropertyEditor::GetValue() const {
  return GetPropValueText(*selection_.front(), GetName());
}

void TPropertyEditor::SetValue(const std::string& text) {
  // The first object's text conversion decides; bad text raises before
  // anything is written.
  const TPropValue before = GetPropValueAt(0);
  SetPropValueText(*selection_.front(), GetName(), text);
  const TPropValue after = GetPropValueAt(0);
  // The others receive the value read back from the first object, not the text, so the text is
  // converted just once.
  const bool othersChanged = WriteToAll(after);
  if (after != before || othersChanged) designer_->Modified();
}

// Compares typed values rather than their texts; a single object counts as equal.
bool TPropertyEditor::AllEqual() const {
  const TPropValue first = GetPropValueAt(0);
  for (int i = 1; i < PropCount(); ++i)
    if (GetPropValueAt(i) != first) return false;
  return true;
}

// Steps to the value after the current one and wraps at the end: with three values and the last
// one current, (2 + 1) % 3 gives index 0. A current value that is not in the list also leads to
// the first entry. Editors without paValueList do nothing here.
void TPropertyEditor::Edit() {
  if (!GetAttributes().Contains(paValueList)) return;
  std::vector<std::string> values;
  GetValues([&values](const std::string& value) { values.push_back(value); });
  if (values.empty()) return;
  const std::string current = GetValue();
  std::size_t next = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (SameText(values[i], current)) next = (i + 1) % values.size();
  SetValue(values[next]);
}

void TPropertyEditor::GetValues(const TGetStrProc&) const {}

const std::string& TPropertyEditor::GetName() const {
  return GetPropInfo().Name();
}

TPersistent* TPropertyEditor::GetComponent(int index) const {
  if (index < 0 || index >= PropCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return selection_[static_cast<std::size_t>(index)];
}

TPropValue TPropertyEditor::GetPropValueAt(int index) const {
  // GetComponent checks the range and raises EListError, which also guards the index into props_,
  // a vector of the same length.
  TPersistent* object = GetComponent(index);
  return props_[static_cast<std::size_t>(index)]->GetValue(*object);
}

bool TPropertyEditor::WriteToAll(const TPropValue& value) {
  bool changed = false;
  for (std::size_t i = 0; i < selection_.size(); ++i) {
    // Objects that already hold the value are skipped, so their setters don't run and the result
    // tells whether anything was written.
    if (props_[i]->GetValue(*selection_[i]) == value) continue;
    props_[i]->SetValue(*selection_[i], value);
    changed = true;
  }
  return changed;
}

void TPropertyEditor::SetPropValue(const TPropValue& value) {
  // However many objects were written, the designer is notified once, and not at all when none
  // differed.
  if (WriteToAll(value)) designer_->Modified();
}

namespace {

[[noreturn]] void ThrowNotOfKind(const TPropInfo& prop, const char* kind) {
  throw EPropertyError("Property " + prop.Name() + " is not " + kind);
}

std::int64_t OrdinalOf(const TPropInfo& prop, const TPropValue& value) {
  const std::int64_t* ord = std::get_if<std::int64_t>(&value);
  if (!ord) ThrowNotOfKind(prop, "an ordinal");
  return *ord;
}

// Currency properties carry their value as an int64 amount multiplied by Currency::Scale, unlike
// other floats, which carry a long double. The float accessors use this test to choose the
// conversion.
bool IsCurrency(const TTypeInfo& type) {
  return type.Kind() == TTypeKind::tkFloat && type.FloatType() == TFloatType::ftCurr;
}

}  // namespace

std::int64_t TPropertyEditor::GetOrdValueAt(int index) const {
  return OrdinalOf(GetPropInfo(), GetPropValueAt(index));
}

void TPropertyEditor::SetOrdValue(std::int64_t value) {
  // The kind is checked on the first object before anything is written, so a property of another
  // kind raises with the selection untouched.
  if (!std::holds_alternative<std::int64_t>(GetPropValueAt(0)))
    ThrowNotOfKind(GetPropInfo(), "an ordinal");
  SetPropValue(value);
}

std::int64_t TPropertyEditor::GetInt64ValueAt(int index) const {
  return GetOrdValueAt(index);
}

void TPropertyEditor::SetInt64Value(std::int64_t value) {
  SetOrdValue(value);
}

long double TPropertyEditor::GetFloatValueAt(int index) const {
  const TPropValue value = GetPropValueAt(index);
  // A long double is returned as it is. Only a currency's int64 is scaled down; any other int64,
  // such as an enum's, falls through to the error.
  if (const long double* f = std::get_if<long double>(&value)) return *f;
  if (IsCurrency(GetPropInfo().Type()))
    return static_cast<long double>(std::get<std::int64_t>(value)) /
           static_cast<long double>(Currency::Scale);
  ThrowNotOfKind(GetPropInfo(), "a float");
}

void TPropertyEditor::SetFloatValue(long double value) {
  const TTypeInfo& type = GetPropInfo().Type();
  if (IsCurrency(type)) {
    // Rounds to the nearest unit the amount can hold, halves away from zero; the cast below would
    // otherwise just cut the fraction off. The upper bound is exclusive because 2^63 itself does
    // not fit an int64, while -2^63 does.
    const long double raw = std::round(value * static_cast<long double>(Currency::Scale));
    // Outside int64 (or NaN) the amount cannot be held.
    if (!(raw >= -9223372036854775808.0L && raw < 9223372036854775808.0L))
      throw EConvertError(FloatToStr(value) + " is not a valid currency amount");
    SetPropValue(static_cast<std::int64_t>(raw));
    return;
  }
  if (type.Kind() != TTypeKind::tkFloat) ThrowNotOfKind(GetPropInfo(), "a float");
  SetPropValue(value);
}

std::string TPropertyEditor::GetStrValueAt(int index) const {
  const TPropValue value = GetPropValueAt(index);
  const std::string* text = std::get_if<std::string>(&value);
  if (!text) ThrowNotOfKind(GetPropInfo(), "a string");
  return *text;
}

void TPropertyEditor::SetStrValue(const std::string& value) {
  if (!std::holds_alternative<std::string>(GetPropValueAt(0)))
    ThrowNotOfKind(GetPropInfo(), "a string");
  SetPropValue(value);
}

// ---- Ordinal editors ----

std::string TIntegerProperty::GetValue() const {
  return IntToStr(GetOrdValue());
}

void TIntegerProperty::SetValue(const std::string& text) {
  std::int64_t value = 0;
  if (!TryStrToInt64(text, value))
    throw EConvertError("'" + text + "' is not a valid integer value");
  const TTypeInfo& type = GetPropInfo().Type();
  // The range is tested on the full 64-bit number before the write, so a value too large for the
  // property's type is refused rather than stored.
  if (value < type.MinValue() || value > type.MaxValue())
    throw EPropertyError("Value must be between " + IntToStr(type.MinValue()) + " and " +
                         IntToStr(type.MaxValue()));
  SetOrdValue(value);
}

std::string TInt64Property::GetValue() const {
  const std::int64_t value = GetInt64Value();
  // An unsigned 64-bit value travels in a signed one; without the cast the highest value would
  // show as -1 instead of 18446744073709551615.
  if (!GetPropInfo().Type().IsSigned()) return std::to_string(static_cast<std::uint64_t>(value));
  return IntToStr(value);
}

void TInt64Property::SetValue(const std::string& text) {
  std::int64_t value = 0;
  if (!TryStrToInt64(text, value))
    throw EConvertError("'" + text + "' is not a valid integer value");
  SetInt64Value(value);
}

// paValueList is what lets the inherited Edit step through the names supplied by GetValues.
TPropertyAttributes TEnumProperty::GetAttributes() const {
  return TPropertyEditor::GetAttributes() + paValueList + paSortList;
}

std::string TEnumProperty::GetValue() const {
  const std::int64_t value = GetOrdValue();
  const TTypeInfo& type = GetPropInfo().Type();
  // An ordinal without a name is shown as a number, which keeps EnumName within its range.
  if (value < 0 || value >= type.EnumCount()) return IntToStr(value);
  return type.EnumName(static_cast<int>(value));
}

void TEnumProperty::SetValue(const std::string& text) {
  // Blanks around the name are ignored; a negative result means the type has no such name.
  const int value = GetPropInfo().Type().EnumValue(Trim(text));
  if (value < 0) throw EPropertyError("Invalid property value");
  SetOrdValue(value);
}

void TEnumProperty::GetValues(const TGetStrProc& proc) const {
  const TTypeInfo& type = GetPropInfo().Type();
  for (int i = 0; i < type.EnumCount(); ++i) proc(type.EnumName(i));
}

// ---- TFloatProperty ----

namespace {

// Digits to show for each float type: few enough that binary rounding noise stays hidden, so a
// single holding 0.1 shows as 0.1. The default of 19 is the length of the largest int64, which is
// how a currency is stored.
int SignificantDigits(const TTypeInfo& type) {
  switch (type.FloatType()) {
    case TFloatType::ftSingle:
      return 7;
    case TFloatType::ftDouble:
      return 15;
    case TFloatType::ftExtended:
      return 18;
    default:
      return 19;
  }
}

// "%g" text ("1e+20", "2.5e-07") in the platform's form ("1E20", "2.5E-7")
// with the locale's decimal separator.
std::string FormatGeneral(long double value, int digits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // 80 characters are ample for 19 digits with sign, point, leading zeros and exponent.
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, value);
  const std::string text(buffer);
  std::string out;
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c == '.')
      Utf8Append(out, FormatSettings().DecimalSeparator);
    else
      out += c;
  }
  if (e != std::string::npos) {
    out += 'E';
    std::size_t pos = e + 1;
    if (text[pos] == '-') out += '-';
    // The sign is passed over, then the zeros padding the exponent; the loop's bound keeps at
    // least its last digit.
    if (text[pos] == '-' || text[pos] == '+') ++pos;
    while (pos + 1 < text.size() && text[pos] == '0') ++pos;
    out += text.substr(pos);
  }
  return out;
}

// Locale text (blanks around it allowed) as a number; false unless all of
// it is one finite number.
bool ParseFloat(const std::string& text, long double& value) {
  std::string separator;
  Utf8Append(separator, FormatSettings().DecimalSeparator);
  std::string plain = Trim(text);
  if (separator != ".") {
    // With a comma as separator, "1.5" is refused instead of being read as if the point were the
    // separator, while "1,5" becomes "1.5" for from_chars.
    if (plain.find('.') != std::string::npos) return false;
    for (std::size_t pos = plain.find(separator); pos != std::string::npos;
         pos = plain.find(separator, pos + 1))
      plain.replace(pos, separator.size(), ".");
  }
  // from_chars accepts a minus but no leading plus.
  if (!plain.empty() && plain.front() == '+') plain.erase(0, 1);
  if (plain.empty()) return false;
  const char* end = plain.data() + plain.size();
  auto [ptr, error] = std::from_chars(plain.data(), end, value, std::chars_format::general);
  // Text left over after the number fails on ptr, as in "1.2.3". The finite test is needed because
  // from_chars also reads "inf" and "nan".
  return error == std::errc() && ptr == end && std::isfinite(value);
}

// Checks magnitude only, not precision: for a single, 1E39 is refused but 0.1 passes. Currency
// falls under the default, as SetFloatValue checks its range.
bool FitsFloatType(long double value, const TTypeInfo& type) {
  switch (type.FloatType()) {
    case TFloatType::ftSingle:
      return std::fabs(value) <= std::numeric_limits<float>::max();
    case TFloatType::ftDouble:
      return std::fabs(value) <= std::numeric_limits<double>::max();
    default:
      return true;
  }
}

}  // namespace

std::string TFloatProperty::GetValue() const {
  return FormatGeneral(GetFloatValue(), SignificantDigits(GetPropInfo().Type()));
}

void TFloatProperty::SetValue(const std::string& text) {
  long double value = 0;
  // Both tests run before the write, so bad or oversized text leaves every object unchanged.
  if (!ParseFloat(text, value) || !FitsFloatType(value, GetPropInfo().Type()))
    throw EConvertError("'" + text + "' is not a valid floating point value");
  SetFloatValue(value);
}

// Compares the numbers, not the shown texts, so values that differ only beyond the displayed
// digits count as different.
bool TFloatProperty::AllEqual() const {
  const long double first = GetFloatValue();
  for (int i = 1; i < PropCount(); ++i)
    if (GetFloatValueAt(i) != first) return false;
  return true;
}

// Goes through GetStrValue, so a property that holds no string raises EPropertyError instead of
// comparing.
bool TStringProperty::AllEqual() const {
  const std::string first = GetStrValue();
  for (int i = 1; i < PropCount(); ++i)
    if (GetStrValueAt(i) != first) return false;
  return true;
}

// ---- Component editors ----

void TComponentEditor::Edit() {
  // The first verb is the default action; a component without verbs ignores the edit.
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

// Tries the preferred names in the order listed, so OnCreate wins over OnClick when both exist. A
// property of that name that is no event is passed over. Failing those, the first event in the
// property table is taken, and an empty string means there is none.
std::string TDefaultEditor::DefaultEventName() const {
  const TPropertyTable& props = GetPropList(Component());
  for (const char* preferred : {"OnCreate", "OnChange", "OnClick"})
    if (const TPropInfo* prop = props.Find(preferred); prop && prop->IsEvent()) return prop->Name();
  for (const TPropInfo& prop : props)
    if (prop.IsEvent()) return prop.Name();
  return std::string();
}

void TDefaultEditor::Edit() {
  const std::string event = DefaultEventName();
  // Without an event there is nothing to open, and the designer is not marked as modified.
  if (event.empty()) return;
  Designer().EditEvent(Component(), event);
  Designer().Modified();
}

}  // namespace vcl
