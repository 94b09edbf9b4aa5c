/*
 * Gives each field class typed access to the loosely typed values of a dataset's current record.
 * Reads start at TField::Value and convert whatever kind was stored. Writes pass through the typed
 * setters, where text is parsed and numbers are rounded and checked, and end in SetValue, which
 * hands the value to the dataset. The base accessors raise, and a class overrides those it
 * supports. Null reads as zero, false or empty text, and setting empty text clears a field of the
 * non-string classes. Membership, name and size can be changed only while the dataset is closed.
 */
#include "vcl/db/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "vcl/db/DataSet.h"
#include "vcl/db/FieldText.h"
#include "vcl/sysutils/FormatSettings.h"

namespace vcl {

namespace ft = fieldtext;

namespace {

// TField::Value returns a reference, so the null for an unbound field must be an object that
// outlives the call.
const TFieldValue kNullValue;

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// Number of code points of UTF-8 text.
std::size_t CodePoints(const std::string& text) {
  std::size_t n = 0;
  // Counts the bytes that do not continue a character. A two-byte letter such as "é" therefore
  // counts once.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool FitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

// Round half to even, as the platform's Round; nullopt outside int64.
std::optional<std::int64_t> RoundToInt64(double value) {
  // The upper constant becomes 2^63 as a double, which is already too large, hence >=. The lower
  // one is exact and allowed. The test must come before the cast, which is undefined for values
  // out of range.
  if (!std::isfinite(value) || value >= 9223372036854775807.0 || value < -9223372036854775808.0)
    return std::nullopt;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<std::int64_t>(std::nearbyint(value));
}

// Amounts are held as integers in units of 1/Scale. The four-digit fraction in CurrencyToText and
// the unit loop in TBCDField::SetAsCurrency depend on the scale being 10000.
constexpr std::int64_t CurrencyScale = Currency::Scale;

std::string CurrencyToText(std::int64_t value, int decimals) {
  // Exact: integer arithmetic, no binary rounding.
  bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the lowest 64-bit value, which has no positive
  // counterpart.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string text = std::to_string(magnitude / CurrencyScale);
  std::string fraction = std::to_string(magnitude % CurrencyScale);
  // Restores leading zeros lost in the conversion: 10500 splits into 1 and 500, the fraction
  // becomes "0500", and the text is "1.05".
  fraction.insert(0, 4 - fraction.size(), '0');
  // Cuts the extra digits off without rounding, so a caller that needs rounding must do it
  // beforehand. Trailing zeros go as well.
  fraction.resize(static_cast<std::size_t>(std::clamp(decimals, 0, 4)));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += ft::DecimalSeparator() + fraction;
  return negative ? "-" + text : text;
}

// Storage may hand a column a value of another kind than the field's own (a
// SQLite column is typed loosely); these read it without loss where they can.
double NumberOf(const TFieldValue& v) {
  // An integer is read as a plain number, not as a scaled amount. Null and unreadable text both
  // give 0, so a caller that must tell bad text from zero has to test it first, as
  // TFloatField::AsFloat does.
  if (const double* d = v.IfDouble()) return *d;
  if (const std::int64_t* i = v.IfInt()) return static_cast<double>(*i);
  if (v.IsBool()) return v.Bool() ? 1 : 0;
  if (v.IsText()) return ft::ParseFloat(v.Text()).value_or(0);
  return 0;
}

// Null gives an empty string. Numbers are written without any display format.
std::string TextOf(const TFieldValue& v) {
  if (v.IsText()) return v.Text();
  if (const std::int64_t* i = v.IfInt()) return std::to_string(*i);
  if (const double* d = v.IfDouble()) return ft::FloatToGeneral(*d);
  if (v.IsBool()) return v.Bool() ? "True" : "False";
  return std::string();
}

}  // namespace

// Always throws. The component's name, when it has one, goes in front of the message.
void DatabaseError(const std::string& message, const TComponent* component) {
  if (component && !component->Name().empty())
    throw EDatabaseError(component->Name() + ": " + message);
  throw EDatabaseError(message);
}

const char* FieldTypeName(TFieldType type) {
  switch (type) {
    case ftString:
      return "ftString";
    case ftFixedChar:
      return "ftFixedChar";
    case ftWideString:
      return "ftWideString";
    case ftSmallint:
      return "ftSmallint";
    case ftInteger:
      return "ftInteger";
    case ftWord:
      return "ftWord";
    case ftLargeint:
      return "ftLargeint";
    case ftFloat:
      return "ftFloat";
    case ftBCD:
      return "ftBCD";
    case ftCurrency:
      return "ftCurrency";
    case ftDate:
      return "ftDate";
    case ftTime:
      return "ftTime";
    case ftDateTime:
      return "ftDateTime";
    case ftBoolean:
      return "ftBoolean";
    // There is no default label, so a compiler can warn when a new enumerator is not handled. A
    // value outside the list still reaches the return below.
    case ftUnknown:
      break;
  }
  return "ftUnknown";
}

// ---- TField ----

VCL_REGISTER_ABSTRACT(TField);

void TField::DescribeProperties(TPropertyTable& t) {
  // The dataset must be closed to change a field's name once the field belongs to it, see
  // SetFieldName.
  t.String("FieldName", &Self::FieldName, &Self::SetFieldName).Default("");
  t.String("DisplayLabel", &Self::DisplayLabel, &Self::SetDisplayLabel)
      .Stored(&Self::IsDisplayLabelStored);
  t.Bool("Required", &Self::Required, &Self::SetRequired).Default(false);
  t.Bool("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly).Default(false);
  t.Event("OnChange", &Self::OnChange);
  t.Event("OnGetText", &Self::OnGetText);
  t.Event("OnSetText", &Self::OnSetText);
  t.Event("OnValidate", &Self::OnValidate);
}

TField::TField(TComponent* owner, TFieldType dataType, int size) : TComponent(owner), size_(size) {
  // Set through the method and not in the initialiser list, so that floatAsHeld_ is worked out
  // together with the type.
  SetDataType(dataType);
}

// Sets the type and the flag derived from it together. Writing dataType_ directly would let the
// two drift apart.
void TField::SetDataType(TFieldType type) {
  dataType_ = type;
  // The classes of these types read a double value as it is (TFloatField,
  // TDateTimeField): FloatOrNull need not ask them.
  floatAsHeld_ = type == ftFloat || type == ftCurrency || type == ftDate || type == ftTime ||
                 type == ftDateTime;
}

TField::~TField() {
  // Takes the field out of the dataset's list so that no pointer to it stays behind. Unlike
  // SetDataSet, this does not call CheckInactive first.
  if (dataSet_) dataSet_->RemoveField(this);
}

// Checks the rules and leaves the bookkeeping to RemoveField and AddField; dataSet_ is not
// assigned here.
void TField::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) {
    dataSet_->CheckInactive();
    dataSet_->RemoveField(this);
  }
  if (dataSet) {
    dataSet->CheckInactive();
    // A field without a name skips the duplicate test and gets it later, in SetFieldName.
    if (!fieldName_.empty() && dataSet->FindField(fieldName_))
      DatabaseError("Duplicate field name '" + fieldName_ + "'", dataSet);
    dataSet->AddField(this);
  }
}

void TField::SetFieldName(const std::string& name) {
  if (name == fieldName_) return;
  if (dataSet_) {
    dataSet_->CheckInactive();
    TField* other = dataSet_->FindField(name);
    // The lookup may find this field itself, which is not a clash.
    if (other && other != this) DatabaseError("Duplicate field name '" + name + "'", dataSet_);
  }
  fieldName_ = name;
}

void TField::SetSize(int size) {
  if (dataSet_) dataSet_->CheckInactive();
  // Negative sizes become 0, which TStringField treats as no length limit.
  size_ = std::max(size, 0);
}

int TField::Index() const {
  // A field that belongs to no dataset has index -1.
  return dataSet_ ? dataSet_->Fields().IndexOf(this) : -1;
}

bool TField::CanModify() const {
  return !readOnly_ && dataSet_ && dataSet_->CanModify();
}

const TFieldValue& TField::Value() const {
  // Field numbers start at 1, and 0 or less means the field is not bound to a column. Reading is
  // lenient here and gives null, whereas SetValue raises in the same case.
  if (!dataSet_ || fieldNo_ <= 0) return kNullValue;
  return dataSet_->ActiveValue(static_cast<std::size_t>(fieldNo_ - 1));
}

void TField::SetValue(TFieldValue value) {
  if (!dataSet_ || fieldNo_ <= 0)
    DatabaseError("Field '" + DisplayLabel() + "' is not bound to an open dataset");
  // The typed setters all store through this call, so their conversions and range checks must be
  // done before it.
  dataSet_->StoreFieldValue(this, std::move(value));
}

// Always throws. Callers rely on this and use a parsed optional right after the call without
// another test.
void TField::ConvertError(const std::string& value, const char* typeName) const {
  throw EConvertError(Quoted(value) + " is not a valid " + typeName + " value for field '" +
                      DisplayLabel() + "'");
}

void TField::AccessError(const char* typeName) const {
  throw EConvertError("Cannot access field '" + DisplayLabel() + "' as type " + typeName);
}

void TField::RangeError(const std::string& value, const std::string& low,
                        const std::string& high) const {
  throw EDatabaseError(value + " is not a valid value for field '" + DisplayLabel() +
                       "'. The allowed range is " + low + " to " + high);
}

std::string TField::AsString() const {
  // Unlike the other base accessors this one does not raise. It gives the edit text, which is
  // empty unless a class overrides GetText.
  return GetText(false);
}
void TField::SetAsString(const std::string&) {
  AccessError("String");
}
// A class that does not override an accessor refuses that type through these base versions.
// AccessError always throws, so no value is returned.
std::int32_t TField::AsInteger() const {
  AccessError("Integer");
}
void TField::SetAsInteger(std::int32_t) {
  AccessError("Integer");
}
std::int64_t TField::AsLargeInt() const {
  AccessError("Largeint");
}
void TField::SetAsLargeInt(std::int64_t) {
  AccessError("Largeint");
}
double TField::AsFloat() const {
  AccessError("Float");
}
void TField::SetAsFloat(double) {
  AccessError("Float");
}
Currency TField::AsCurrency() const {
  AccessError("Currency");
}
void TField::SetAsCurrency(Currency) {
  AccessError("Currency");
}
TDateTime TField::AsDateTime() const {
  AccessError("DateTime");
}
void TField::SetAsDateTime(TDateTime) {
  AccessError("DateTime");
}
bool TField::AsBoolean() const {
  AccessError("Boolean");
}
void TField::SetAsBoolean(bool) {
  AccessError("Boolean");
}

// Picks the setter by the kind the value holds, not by the type of the field. The virtual setter
// then converts it or raises: an integer given to a Boolean field goes to SetAsLargeInt, not to
// SetAsBoolean.
void TField::SetAsVariant(const TFieldValue& value) {
  if (value.IsNull())
    Clear();
  else if (value.IsBool())
    SetAsBoolean(value.Bool());
  else if (value.IsInt())
    SetAsLargeInt(value.Int());
  else if (value.IsDouble())
    SetAsFloat(value.Double());
  else
    SetAsString(value.Text());
}

std::string TField::GetText(bool) const {
  return std::string();
}

std::string TField::Text() const {
  std::string text;
  // A handler replaces the built-in text completely and starts from an empty string, so if it
  // writes nothing the field shows nothing. The last argument is false for the text to edit and
  // true in DisplayText.
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), text, false);
  else
    text = GetText(false);
  return text;
}

std::string TField::DisplayText() const {
  std::string text;
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), text, true);
  else
    text = GetText(true);
  return text;
}

// With a handler assigned nothing is stored here, and the handler has to set the value itself.
void TField::SetText(const std::string& text) {
  if (OnSetText)
    OnSetText(this, text);
  else
    SetAsString(text);
}

// ---- TStringField ----

VCL_REGISTER(TStringField);

void TStringField::DescribeProperties(TPropertyTable& t) {
  // The default equals the size of 20 that the constructor passes to TField.
  t.Int("Size", &Self::Size, &Self::SetSize).Default(20);
  t.Bool("FixedChar", &Self::FixedChar, &Self::SetFixedChar).Default(false);
}

TStringField::TStringField(TComponent* owner) : TStringField(owner, ftString) {}
TStringField::TStringField(TComponent* owner, TFieldType type) : TField(owner, type, 20) {}

void TStringField::SetFixedChar(bool fixed) {
  // A wide string has no fixed-length form, so the request is ignored and the type stays.
  if (DataType() == ftWideString) return;
  SetDataType(fixed ? ftFixedChar : ftString);
}

std::string TStringField::AsString() const {
  const TFieldValue& v = Value();
  // A stored value of another kind is converted to text, and null gives an empty string.
  return v.IsText() ? v.Text() : TextOf(v);
}

void TStringField::SetAsString(const std::string& value) {
  // The limit counts characters, not bytes, so accented text is not refused early. A size of 0
  // means no limit.
  std::size_t length = CodePoints(value);
  if (Size() > 0 && length > static_cast<std::size_t>(Size()))
    throw EDatabaseError("Value too long for field '" + DisplayLabel() + "' (" +
                         std::to_string(length) + " characters, at most " + std::to_string(Size()) +
                         ")");
  // Fills up with blanks to the full size: "abc" in a field of size 5 is stored with two blanks
  // after it. The check above guarantees length <= Size, so the subtraction cannot wrap. Empty
  // text is stored as text and not turned into null.
  if (FixedChar() && Size() > 0)
    SetValue(value + std::string(static_cast<std::size_t>(Size()) - length, ' '));
  else
    SetValue(value);
}

std::string TStringField::GetText(bool) const {
  return AsString();
}

std::int32_t TStringField::AsInteger() const {
  std::int64_t v = AsLargeInt();
  // The text may hold a valid 64-bit number that does not fit here, and it is refused rather than
  // cut.
  if (!FitsInt32(v)) ConvertError(AsString(), "integer");
  return static_cast<std::int32_t>(v);
}

std::int64_t TStringField::AsLargeInt() const {
  // Null reads as 0, but a text that is present and empty does not parse and raises.
  if (IsNull()) return 0;
  std::string text = AsString();
  auto v = ft::ParseInteger(text);
  if (!v) ConvertError(text, "integer");
  return *v;
}

double TStringField::AsFloat() const {
  if (IsNull()) return 0;
  std::string text = AsString();
  auto v = ft::ParseFloat(text);
  if (!v) ConvertError(text, "floating point");
  return *v;
}

void TStringField::SetAsFloat(double value) {
  SetAsString(ft::FloatToGeneral(value));
}

Currency TStringField::AsCurrency() const {
  if (IsNull()) return Currency();
  std::string text = AsString();
  auto v = ft::ParseFloat(text);
  // One empty result stands for both failures, unreadable text and an amount too large to scale.
  // "1.2345" becomes 12345.
  std::optional<std::int64_t> scaled = v ? RoundToInt64(*v * CurrencyScale) : std::nullopt;
  if (!scaled) ConvertError(text, "currency");
  return Currency(*scaled);
}

void TStringField::SetAsCurrency(Currency value) {
  // Goes through exact integer text with up to four decimals, not through a double.
  SetAsString(CurrencyToText(value.Value, 4));
}

TDateTime TStringField::AsDateTime() const {
  if (IsNull()) return 0;
  std::string text = AsString();
  auto v = ft::ParseDateTime(text);
  if (!v) ConvertError(text, "date and time");
  return *v;
}

void TStringField::SetAsDateTime(TDateTime value) {
  // The text follows the current locale settings, and AsDateTime parses it by the settings in
  // force when it is read.
  SetAsString(FormatDateTime("c", value));
}

bool TStringField::AsBoolean() const {
  if (IsNull()) return false;
  std::string text = AsString();
  std::string lower;
  // Blanks are left out wherever they stand, so the padding of a fixed-length field does not
  // matter.
  for (char c : text)
    if (c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Blank text counts as false. A word in neither list raises instead of being guessed.
  if (lower.empty() || lower == "false" || lower == "f" || lower == "no" || lower == "n" ||
      lower == "0")
    return false;
  if (lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "1")
    return true;
  ConvertError(text, "boolean");
}

VCL_REGISTER(TWideStringField);

TWideStringField::TWideStringField(TComponent* owner) : TStringField(owner, ftWideString) {}

// ---- TNumericField ----

VCL_REGISTER_ABSTRACT(TNumericField);

void TNumericField::DescribeProperties(TPropertyTable& t) {
  t.String("DisplayFormat", &Self::DisplayFormat, &Self::SetDisplayFormat).Default("");
  t.String("EditFormat", &Self::EditFormat, &Self::SetEditFormat).Default("");
}

// ---- TIntegerField family ----

VCL_REGISTER(TIntegerField);
VCL_REGISTER(TSmallintField);
VCL_REGISTER(TWordField);
VCL_REGISTER(TLargeintField);

void TIntegerField::DescribeProperties(TPropertyTable& t) {
  // Zero for both bounds means no limits of the field's own.
  t.Int("MinValue", &Self::MinValue, &Self::SetMinValue).Default(0);
  t.Int("MaxValue", &Self::MaxValue, &Self::SetMaxValue).Default(0);
}

TIntegerField::TIntegerField(TComponent* owner)
    : TIntegerField(owner, ftInteger, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max()) {}

// typeLow_ and typeHigh_ are the limits of the column type. They hold even when MinValue and
// MaxValue are not set.
TIntegerField::TIntegerField(TComponent* owner, TFieldType type, std::int64_t low,
                             std::int64_t high)
    : TNumericField(owner, type), typeLow_(low), typeHigh_(high) {}

TSmallintField::TSmallintField(TComponent* owner)
    : TIntegerField(owner, ftSmallint, -32768, 32767) {}
TWordField::TWordField(TComponent* owner) : TIntegerField(owner, ftWord, 0, 65535) {}
TLargeintField::TLargeintField(TComponent* owner)
    : TIntegerField(owner, ftLargeint, std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max()) {}

std::int64_t TIntegerField::AsLargeInt() const {
  const TFieldValue& v = Value();
  if (const std::int64_t* i = v.IfInt()) return *i;
  if (v.IsNull()) return 0;
  if (v.IsText()) {
    // Text must be a whole number, so "2.5" raises, while a stored double 2.5 is rounded to 2
    // below.
    auto parsed = ft::ParseInteger(v.Text());
    if (!parsed) ConvertError(v.Text(), "integer");
    return *parsed;
  }
  // Doubles and Booleans are left at this point, and a Boolean reads as 0 or 1.
  auto rounded = RoundToInt64(NumberOf(v));
  if (!rounded) ConvertError(TextOf(v), "integer");
  return *rounded;
}

std::int32_t TIntegerField::AsInteger() const {
  std::int64_t v = AsLargeInt();
  // Reached when a large stored integer is asked for as 32 bits.
  if (!FitsInt32(v)) ConvertError(std::to_string(v), "integer");
  return static_cast<std::int32_t>(v);
}

void TIntegerField::SetAsLargeInt(std::int64_t value) {
  // One bound other than zero switches both on. With MaxValue 10 and MinValue left at 0, the range
  // is 0 to 10 and negative values are refused.
  bool bounded = minValue_ != 0 || maxValue_ != 0;
  // The field's own bounds can only narrow the type's: a small integer field with MaxValue 100000
  // still stops at 32767.
  std::int64_t low = bounded ? std::max(minValue_, typeLow_) : typeLow_;
  std::int64_t high = bounded ? std::min(maxValue_, typeHigh_) : typeHigh_;
  if (value < low || value > high)
    RangeError(std::to_string(value), std::to_string(low), std::to_string(high));
  SetValue(value);
}

void TIntegerField::SetAsString(const std::string& value) {
  // Only a truly empty text clears the field. A text of blanks does not parse and raises.
  if (value.empty()) return Clear();
  auto v = ft::ParseInteger(value);
  if (!v) ConvertError(value, "integer");
  SetAsLargeInt(*v);
}

void TIntegerField::SetAsFloat(double value) {
  // Halves go to the even neighbour, so 2.5 is stored as 2. SetAsCurrency rounds the same amount
  // to 3.
  auto v = RoundToInt64(value);
  if (!v) ConvertError(ft::FloatToGeneral(value), "integer");
  SetAsLargeInt(*v);
}

Currency TIntegerField::AsCurrency() const {
  std::int64_t v = AsLargeInt();
  // Tested by division before the multiplication, because signed overflow is undefined.
  if (v > std::numeric_limits<std::int64_t>::max() / CurrencyScale ||
      v < std::numeric_limits<std::int64_t>::min() / CurrencyScale)
    ConvertError(std::to_string(v), "currency");
  return Currency(v * CurrencyScale);
}

void TIntegerField::SetAsCurrency(Currency value) {
  // Half away from zero on the exact amount.
  std::int64_t whole = value.Value / CurrencyScale, rest = value.Value % CurrencyScale;
  // Division cuts toward zero and the remainder keeps the sign. 25000, which is 2.5, gives 2 with
  // rest 5000 and becomes 3; -25000 gives -2 with rest -5000 and becomes -3.
  if (rest >= CurrencyScale / 2)
    ++whole;
  else if (rest <= -CurrencyScale / 2)
    --whole;
  SetAsLargeInt(whole);
}

std::string TIntegerField::AsString() const {
  return IsNull() ? std::string() : std::to_string(AsLargeInt());
}

std::string TIntegerField::GetText(bool displayText) const {
  if (IsNull()) return std::string();
  const std::string& format = FormatFor(displayText);
  std::int64_t v = AsLargeInt();
  // Without a format every digit is exact. With one the value goes through a double, and
  // FormatFloat keeps fifteen significant digits.
  return format.empty() ? std::to_string(v) : ft::FormatFloat(format, static_cast<double>(v));
}

// ---- TFloatField ----

VCL_REGISTER(TFloatField);
VCL_REGISTER(TCurrencyField);

void TFloatField::DescribeProperties(TPropertyTable& t) {
  t.Bool("Currency", &Self::Currency, &Self::SetCurrency).Default(false);
  t.Int("Precision", &Self::Precision, &Self::SetPrecision).Default(15);
  t.Float("MinValue", &Self::MinValue, &Self::SetMinValue).Default(0.0);
  t.Float("MaxValue", &Self::MaxValue, &Self::SetMaxValue).Default(0.0);
}

void TCurrencyField::DescribeProperties(TPropertyTable& t) {
  // Changes only the default, to match the constructor, which switches the currency display on.
  t.Redeclare<bool>("Currency").Default(true);
}

TFloatField::TFloatField(TComponent* owner) : TFloatField(owner, ftFloat) {}
TFloatField::TFloatField(TComponent* owner, TFieldType type) : TNumericField(owner, type) {}

TCurrencyField::TCurrencyField(TComponent* owner) : TFloatField(owner, ftCurrency) {
  SetCurrency(true);
}

void TFloatField::SetPrecision(int precision) {
  // Seventeen significant digits are all a double needs to be read back exactly.
  precision_ = std::clamp(precision, 2, 17);
}

double TFloatField::AsFloat() const {
  const TFieldValue& v = Value();
  if (const double* d = v.IfDouble()) return *d;
  // NumberOf would read bad text as 0, so it is tested and refused first. Null passes this test
  // and reads as 0.
  if (v.IsText() && !ft::ParseFloat(v.Text())) ConvertError(v.Text(), "floating point");
  return NumberOf(v);
}

void TFloatField::SetAsFloat(double value) {
  // Infinities and NaN are refused before the range test, where a NaN would compare false with
  // both bounds and pass.
  if (!std::isfinite(value)) ConvertError(ft::FloatToGeneral(value), "floating point");
  // As with the integer fields, both bounds at zero mean no limits, and one other than zero makes
  // both count.
  if ((minValue_ != 0 || maxValue_ != 0) && (value < minValue_ || value > maxValue_))
    RangeError(ft::FloatToGeneral(value), ft::FloatToGeneral(minValue_),
               ft::FloatToGeneral(maxValue_));
  SetValue(value);
}

void TFloatField::SetAsString(const std::string& value) {
  // Null is how an empty entry is stored, so clearing an edit does not write 0.
  if (value.empty()) return Clear();
  auto v = ft::ParseFloat(value);
  if (!v) ConvertError(value, "floating point");
  SetAsFloat(*v);
}

std::int32_t TFloatField::AsInteger() const {
  auto v = RoundToInt64(AsFloat());
  // Both a value outside 64 bits and one that only exceeds 32 bits end here.
  if (!v || !FitsInt32(*v)) ConvertError(ft::FloatToGeneral(AsFloat()), "integer");
  return static_cast<std::int32_t>(*v);
}

std::int64_t TFloatField::AsLargeInt() const {
  auto v = RoundToInt64(AsFloat());
  if (!v) ConvertError(ft::FloatToGeneral(AsFloat()), "integer");
  return *v;
}

vcl::Currency TFloatField::AsCurrency() const {
  // Scales first and then rounds to the nearest unit, so digits beyond the fourth decimal are
  // lost.
  auto v = RoundToInt64(AsFloat() * CurrencyScale);
  if (!v) ConvertError(ft::FloatToGeneral(AsFloat()), "currency");
  return vcl::Currency(*v);
}

void TFloatField::SetAsCurrency(vcl::Currency value) {
  SetAsFloat(static_cast<double>(value.Value) / CurrencyScale);
}

std::string TFloatField::AsString() const {
  return IsNull() ? std::string() : ft::FloatToGeneral(AsFloat(), precision_);
}

std::string TFloatField::GetText(bool displayText) const {
  if (IsNull()) return std::string();
  double v = AsFloat();
  const std::string& format = FormatFor(displayText);
  // An explicit format wins over the currency layout, and that wins over the general format.
  if (!format.empty()) return ft::FormatFloat(format, v);
  if (currency_) {
    int digits = FormatSettings().CurrencyDecimals;
    // The edit text leaves out the symbol and the thousands separators: an amount displayed as
    // "$1,234.50" is edited as "1234.50".
    return displayText ? ft::FloatToCurrency(v, digits) : ft::FloatToFixed(v, digits);
  }
  return ft::FloatToGeneral(v, precision_);
}

// ---- TBCDField ----

VCL_REGISTER(TBCDField);

void TBCDField::DescribeProperties(TPropertyTable& t) {
  t.Bool("Currency", &Self::Currency, &Self::SetCurrency).Default(false);
  t.Int("Precision", &Self::Precision, &Self::SetPrecision).Default(18);
  t.Int("Size", &Self::Size, &Self::SetSize).Default(4);
  t.Currency("MinValue", &Self::MinValueAmount, &Self::SetMinValueAmount).Default(0);
  t.Currency("MaxValue", &Self::MaxValueAmount, &Self::SetMaxValueAmount).Default(0);
}

// The 4 is the size, which in this class is the number of decimals kept.
TBCDField::TBCDField(TComponent* owner) : TNumericField(owner, ftBCD, 4) {}

void TBCDField::SetSize(int size) {
  // More than four decimals cannot be held in the scaled integer.
  TField::SetSize(std::clamp(size, 0, 4));
}

vcl::Currency TBCDField::AsCurrency() const {
  const TFieldValue& v = Value();
  // A stored integer is already scaled: 12345 means 1.2345. Other kinds hold the plain number and
  // are multiplied below, so this test must come first.
  if (const std::int64_t* i = v.IfInt()) return vcl::Currency(*i);
  if (v.IsNull()) return vcl::Currency();
  // NumberOf would turn unreadable text into 0, so it is refused here.
  if (v.IsText() && !ft::ParseFloat(v.Text())) ConvertError(v.Text(), "BCD");
  auto scaled = RoundToInt64(NumberOf(v) * CurrencyScale);
  if (!scaled) ConvertError(TextOf(v), "BCD");
  return vcl::Currency(*scaled);
}

void TBCDField::SetAsCurrency(vcl::Currency amount) {
  std::int64_t value = amount.Value;
  // Keep Size decimals, rounding half away from zero.
  std::int64_t unit = 1;
  // The unit is the smallest step the field keeps, 100 at Size 2 and 1 at Size 4.
  for (int i = Size(); i < 4; ++i) unit *= 10;
  if (unit > 1) {
    // At Size 2, 12345 has rest 45 and becomes 12300, while 12350 has rest 50 and becomes 12400.
    // The rest carries the sign, so -12350 becomes -12400.
    std::int64_t rest = value % unit;
    value -= rest;
    if (rest >= unit / 2)
      value += unit;
    else if (rest <= -unit / 2)
      value -= unit;
  }
  std::int64_t low = minValue_.Value, high = maxValue_.Value;
  // The bounds are tested after rounding, so the value compared is the one that is stored.
  if ((low != 0 || high != 0) && (value < low || value > high))
    RangeError(CurrencyToText(value, 4), CurrencyToText(low, 4), CurrencyToText(high, 4));
  SetValue(value);
}

void TBCDField::SetAsString(const std::string& value) {
  if (value.empty()) return Clear();
  auto v = ft::ParseFloat(value);
  if (!v) ConvertError(value, "BCD");
  // The parsed number is scaled in SetAsFloat and then cut to Size and checked in SetAsCurrency.
  SetAsFloat(*v);
}

std::int32_t TBCDField::AsInteger() const {
  std::int64_t v = AsLargeInt();
  if (!FitsInt32(v)) ConvertError(CurrencyToText(AsCurrency().Value, 4), "integer");
  return static_cast<std::int32_t>(v);
}

std::int64_t TBCDField::AsLargeInt() const {
  std::int64_t c = AsCurrency().Value;
  std::int64_t whole = c / CurrencyScale, rest = c % CurrencyScale;
  // Rounds half away from zero, unlike TFloatField: 2.5 reads as 3 here and as 2 there.
  if (rest >= CurrencyScale / 2)
    ++whole;
  else if (rest <= -CurrencyScale / 2)
    --whole;
  return whole;
}

void TBCDField::SetAsLargeInt(std::int64_t value) {
  // Tested before multiplying, because the scaled product could overflow.
  if (value > std::numeric_limits<std::int64_t>::max() / CurrencyScale ||
      value < std::numeric_limits<std::int64_t>::min() / CurrencyScale)
    ConvertError(std::to_string(value), "BCD");
  SetAsCurrency(vcl::Currency(value * CurrencyScale));
}

double TBCDField::AsFloat() const {
  return static_cast<double>(AsCurrency().Value) / CurrencyScale;
}

void TBCDField::SetAsFloat(double value) {
  auto v = RoundToInt64(value * CurrencyScale);
  if (!v) ConvertError(ft::FloatToGeneral(value), "BCD");
  SetAsCurrency(vcl::Currency(*v));
}

std::string TBCDField::AsString() const {
  // Shows up to four decimals whatever Size says, whereas GetText limits them to Size.
  return IsNull() ? std::string() : CurrencyToText(AsCurrency().Value, 4);
}

std::string TBCDField::GetText(bool displayText) const {
  if (IsNull()) return std::string();
  const std::string& format = FormatFor(displayText);
  // A format and the currency layout work on a double. Only the plain case at the end stays in
  // exact integer arithmetic.
  if (!format.empty()) return ft::FormatFloat(format, AsFloat());
  if (currency_) {
    int digits = FormatSettings().CurrencyDecimals;
    return displayText ? ft::FloatToCurrency(AsFloat(), digits)
                       : ft::FloatToFixed(AsFloat(), digits);
  }
  return CurrencyToText(AsCurrency().Value, Size());
}

// ---- TDateTimeField family ----

VCL_REGISTER(TDateTimeField);
VCL_REGISTER(TDateField);
VCL_REGISTER(TTimeField);

void TDateTimeField::DescribeProperties(TPropertyTable& t) {
  t.String("DisplayFormat", &Self::DisplayFormat, &Self::SetDisplayFormat).Default("");
  t.String("EditFormat", &Self::EditFormat, &Self::SetEditFormat).Default("");
}

TDateTimeField::TDateTimeField(TComponent* owner) : TDateTimeField(owner, ftDateTime) {}
TDateTimeField::TDateTimeField(TComponent* owner, TFieldType type) : TField(owner, type) {}
// The date and time classes differ from the base only in the type they pass. The setters, parsers
// and default formats choose by it.
TDateField::TDateField(TComponent* owner) : TDateTimeField(owner, ftDate) {}
TTimeField::TTimeField(TComponent* owner) : TDateTimeField(owner, ftTime) {}

TDateTime TDateTimeField::AsDateTime() const {
  const TFieldValue& v = Value();
  if (const double* d = v.IfDouble()) return *d;
  if (v.IsText()) {
    // Text from storage may hold a date, a time or both, whatever the field's type.
    auto parsed = ft::ParseDateTime(v.Text());
    if (!parsed) ConvertError(v.Text(), "date and time");
    return *parsed;
  }
  // An integer is taken as a number of days, and null reads as 0.
  return NumberOf(v);
}

void TDateTimeField::SetAsDateTime(TDateTime value) {
  // Checked before the value is reduced to the part the type keeps. A value counts days with the
  // time as its fraction: of 2.75 a date field keeps 2 and a time field 0.75. For -1.25 the time
  // is 0.25, because fabs removes the sign.
  if (!IsValidDateTime(value)) ConvertError(ft::FloatToGeneral(value), "date and time");
  if (DataType() == ftDate)
    value = std::trunc(value);
  else if (DataType() == ftTime)
    value = std::fabs(value - std::trunc(value));
  SetValue(value);
}

void TDateTimeField::SetAsString(const std::string& value) {
  if (value.empty()) return Clear();
  std::optional<TDateTime> v;
  // The parser follows the field's type, so a time field does not accept a date and the error
  // names the kind expected.
  switch (DataType()) {
    case ftDate:
      v = ft::ParseDate(value);
      break;
    case ftTime:
      v = ft::ParseTime(value);
      break;
    default:
      v = ft::ParseDateTime(value);
      break;
  }
  if (!v)
    ConvertError(value, DataType() == ftDate   ? "date"
                        : DataType() == ftTime ? "time"
                                               : "date and time");
  SetAsDateTime(*v);
}

namespace {
// These are the short date, the long time and the combined date and time of the format settings.
const char* DefaultDateTimeFormat(TFieldType type) {
  return type == ftDate ? "ddddd" : type == ftTime ? "tt" : "c";
}
}  // namespace

std::string TDateTimeField::AsString() const {
  return IsNull() ? std::string() : FormatDateTime(DefaultDateTimeFormat(DataType()), AsDateTime());
}

std::string TDateTimeField::GetText(bool displayText) const {
  if (IsNull()) return std::string();
  std::string format = displayText ? displayFormat_ : editFormat_;
  // An empty format falls back to the default of the field's type, the same one AsString always
  // uses.
  if (format.empty()) format = DefaultDateTimeFormat(DataType());
  return FormatDateTime(format, AsDateTime());
}

// ---- TBooleanField ----

VCL_REGISTER(TBooleanField);

void TBooleanField::DescribeProperties(TPropertyTable& t) {
  t.String("DisplayValues", &Self::DisplayValues, &Self::SetDisplayValues).Default("True;False");
}

TBooleanField::TBooleanField(TComponent* owner) : TField(owner, ftBoolean) {}

void TBooleanField::SetDisplayValues(const std::string& values) {
  // Splits at the first semicolon, so "Yes;No" gives the two words. Without a semicolon the whole
  // text is the word for true and false shows as empty.
  auto semicolon = values.find(';');
  std::string trueText = values.substr(0, semicolon);
  std::string falseText =
      semicolon == std::string::npos ? std::string() : values.substr(semicolon + 1);
  // At least one word is needed. The test comes before the members are assigned, so a refused text
  // leaves the old words in place.
  if (trueText.empty() && falseText.empty())
    DatabaseError("'" + values + "' is not a valid boolean display value for field '" +
                  DisplayLabel() + "'");
  displayValues_ = values;
  trueText_ = trueText;
  falseText_ = falseText;
}

bool TBooleanField::AsBoolean() const {
  const TFieldValue& v = Value();
  if (v.IsBool()) return v.Bool();
  if (v.IsText()) {
    std::string text = v.Text();
    // The field's own words are tried along with the plain True and False, so stored text stays
    // readable after DisplayValues is changed.
    if (SameName(text, trueText_) || SameName(text, "True")) return true;
    if (SameName(text, falseText_) || SameName(text, "False")) return false;
    ConvertError(text, "boolean");
  }
  // Any number other than zero is true, and null reads as false.
  return NumberOf(v) != 0;
}

void TBooleanField::SetAsBoolean(bool value) {
  SetValue(value);
}

void TBooleanField::SetAsString(const std::string& value) {
  if (value.empty()) return Clear();
  auto same = [](const std::string& a, const std::string& b) {
    // A word that was left empty in DisplayValues never matches.
    return !b.empty() && SameName(a, b);
  };
  if (same(value, trueText_) || same(value, "True")) return SetAsBoolean(true);
  if (same(value, falseText_) || same(value, "False")) return SetAsBoolean(false);
  ConvertError(value, "boolean");
}

std::string TBooleanField::GetText(bool) const {
  // Null shows as empty text, which keeps it apart from false.
  if (IsNull()) return std::string();
  return AsBoolean() ? trueText_ : falseText_;
}

TField* CreateFieldOfType(TFieldType type, TComponent* owner) {
  switch (type) {
    case ftString:
      return new TStringField(owner);
    case ftFixedChar: {
      // Fixed-length text has no class of its own. It is a TStringField whose type is switched
      // after construction.
      auto* f = new TStringField(owner);
      f->SetFixedChar(true);
      return f;
    }
    case ftWideString:
      return new TWideStringField(owner);
    case ftSmallint:
      return new TSmallintField(owner);
    case ftInteger:
      return new TIntegerField(owner);
    case ftWord:
      return new TWordField(owner);
    case ftLargeint:
      return new TLargeintField(owner);
    case ftFloat:
      return new TFloatField(owner);
    case ftBCD:
      return new TBCDField(owner);
    case ftCurrency:
      return new TCurrencyField(owner);
    case ftDate:
      return new TDateField(owner);
    case ftTime:
      return new TTimeField(owner);
    case ftDateTime:
      return new TDateTimeField(owner);
    case ftBoolean:
      return new TBooleanField(owner);
    case ftUnknown:
      break;
  }
  // Reached for ftUnknown and for values outside the enumeration, so the function never returns
  // null.
  throw EDatabaseError(std::string("Cannot create a field of type ") + FieldTypeName(type));
}

}  // namespace vcl
