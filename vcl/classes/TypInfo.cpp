/*
 * Builds the runtime type descriptions and per-class property tables through which properties are
 * found by name, range-checked and written. Factory functions fill a TTypeInfo with a kind and a
 * storage type, and the range and name lookups work from those fields. A TPropInfo joins such a
 * type to an accessor and tests ordinal values against the type before the accessor sees them. A
 * class's table is made on first request from a copy of its parent's, which the class's describer
 * then changes. Type infos refer to each other by address, so one that is referred to must outlive
 * its users; the built-in ones are function-local statics.
 */
#include "vcl/classes/TypInfo.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace vcl {

// ---- TTypeInfo ----

TTypeInfo TTypeInfo::Ordinal(std::string name, TOrdType ordType) {
  TTypeInfo info(std::move(name), TTypeKind::tkInteger);
  info.ordType_ = ordType;
  return info;
}

TTypeInfo TTypeInfo::Int64(std::string name, bool isSigned) {
  TTypeInfo info(std::move(name), TTypeKind::tkInt64);
  info.ordType_ = isSigned ? TOrdType::otSQWord : TOrdType::otUQWord;
  return info;
}

TTypeInfo TTypeInfo::Float(std::string name, TFloatType floatType) {
  TTypeInfo info(std::move(name), TTypeKind::tkFloat);
  info.floatType_ = floatType;
  // The kind stays tkFloat even for these two, so IsOrdinal is false and TPropInfo::SetValue
  // applies no range check to them.
  if (floatType == TFloatType::ftCurr || floatType == TFloatType::ftComp)
    info.ordType_ = TOrdType::otSQWord;  // held in an int64
  return info;
}

TTypeInfo TTypeInfo::Enumeration(std::string name, std::vector<std::string> names) {
  TTypeInfo info(std::move(name), TTypeKind::tkEnumeration);
  // One byte holds ordinals 0 to 255, so 256 names still fit and 257 need a word. The size has to
  // be read before the next line moves names away.
  info.ordType_ = names.size() <= 256 ? TOrdType::otUByte : TOrdType::otUWord;
  info.enumNames_ = std::move(names);
  return info;
}

TTypeInfo TTypeInfo::SetOf(std::string name, const TTypeInfo& element) {
  TTypeInfo info(std::move(name), TTypeKind::tkSet);
  // A set is held as a 64-bit mask whatever its element count; MaxValue narrows it to the bits
  // that have members.
  info.ordType_ = TOrdType::otUQWord;
  // Only the address is kept, so element must outlive this info. Its count is read later, by
  // MaxValue.
  info.element_ = &element;
  return info;
}

TTypeInfo TTypeInfo::Class(std::string name, const TMetaClass& (*metaClass)()) {
  TTypeInfo info(std::move(name), TTypeKind::tkClass);
  info.metaClass_ = metaClass;
  return info;
}

TTypeInfo TTypeInfo::Method(std::string name) {
  return TTypeInfo(std::move(name), TTypeKind::tkMethod);
}
TTypeInfo TTypeInfo::String(std::string name) {
  return TTypeInfo(std::move(name), TTypeKind::tkString);
}
TTypeInfo TTypeInfo::StringList(std::string name) {
  return TTypeInfo(std::move(name), TTypeKind::tkStringList);
}

TTypeInfo TTypeInfo::Alias(std::string name, const TTypeInfo& base,
                           std::vector<TIdentMapEntry> idents) {
  // The copy brings over the kind, storage type, enum names, element and identifiers of the base,
  // so an alias behaves like it in every check. Only the name and the link to the base are set
  // anew.
  TTypeInfo info = base;
  info.name_ = std::move(name);
  info.base_ = &base;
  // An alias given no identifiers keeps the copied ones: an alias of TColor would still resolve
  // clRed.
  if (!idents.empty()) info.idents_ = std::move(idents);
  return info;
}

bool TTypeInfo::IsOrdinal() const {
  return kind_ == TTypeKind::tkInteger || kind_ == TTypeKind::tkInt64 ||
         kind_ == TTypeKind::tkEnumeration || kind_ == TTypeKind::tkSet;
}

// Tells callers how to read the limits, which come back as int64 either way. For an unsigned
// 64-bit type the maximum of -1 stands for 2^64 - 1.
bool TTypeInfo::IsSigned() const {
  switch (ordType_) {
    case TOrdType::otSByte:
    case TOrdType::otSWord:
    case TOrdType::otSLong:
    case TOrdType::otSQWord:
      return kind_ != TTypeKind::tkEnumeration && kind_ != TTypeKind::tkSet;
    default:
      return false;
  }
}

std::int64_t TTypeInfo::MinValue() const {
  if (kind_ == TTypeKind::tkEnumeration || kind_ == TTypeKind::tkSet) return 0;
  switch (ordType_) {
    case TOrdType::otSByte:
      return std::numeric_limits<std::int8_t>::min();
    case TOrdType::otSWord:
      return std::numeric_limits<std::int16_t>::min();
    case TOrdType::otSLong:
      return std::numeric_limits<std::int32_t>::min();
    case TOrdType::otSQWord:
      return std::numeric_limits<std::int64_t>::min();
    default:
      return 0;
  }
}

std::int64_t TTypeInfo::MaxValue() const {
  // Ordinals count from 0, so Boolean with its two names gives 1. With no names the result is -1,
  // below MinValue, and no value is in range.
  if (kind_ == TTypeKind::tkEnumeration) return EnumCount() - 1;
  if (kind_ == TTypeKind::tkSet) {
    // The maximum of a set is the mask of its usable bits: 3 elements give (1 << 3) - 1 = 7.
    // Shifting a 64-bit value by 64 is undefined, so from 64 elements on, or with no element type,
    // -1 (all bits set) is returned directly.
    int n = element_ ? element_->EnumCount() : 64;
    return n >= 64 ? -1 : static_cast<std::int64_t>((std::uint64_t{1} << n) - 1);
  }
  switch (ordType_) {
    case TOrdType::otSByte:
      return std::numeric_limits<std::int8_t>::max();
    case TOrdType::otUByte:
      return std::numeric_limits<std::uint8_t>::max();
    case TOrdType::otSWord:
      return std::numeric_limits<std::int16_t>::max();
    case TOrdType::otUWord:
      return std::numeric_limits<std::uint16_t>::max();
    case TOrdType::otSLong:
      return std::numeric_limits<std::int32_t>::max();
    case TOrdType::otULong:
      return std::numeric_limits<std::uint32_t>::max();
    case TOrdType::otSQWord:
      return std::numeric_limits<std::int64_t>::max();
    case TOrdType::otUQWord:
      return -1;  // all 64 bits; see IsSigned
  }
  return 0;
}

const std::string& TTypeInfo::EnumName(int value) const {
  if (value < 0 || value >= EnumCount())
    throw EPropertyError(std::to_string(value) + " is not a value of " + name_);
  return enumNames_[static_cast<std::size_t>(value)];
}

// Returns the position in the name list, which is the ordinal itself. -1 means no match and cannot
// clash with a real ordinal.
int TTypeInfo::EnumValue(const std::string& name) const {
  for (std::size_t i = 0; i < enumNames_.size(); ++i)
    if (SameName(enumNames_[i], name)) return static_cast<int>(i);
  return -1;
}

// If several identifiers share a value, the first in the list wins. On false, ident is left as it
// was.
bool TTypeInfo::OrdToIdent(std::int64_t value, std::string& ident) const {
  for (const TIdentMapEntry& e : idents_)
    if (e.Value == value) {
      ident = e.Name;
      return true;
    }
  return false;
}

bool TTypeInfo::IdentToOrd(const std::string& ident, std::int64_t& value) const {
  for (const TIdentMapEntry& e : idents_)
    if (SameName(e.Name, ident)) {
      value = e.Value;
      return true;
    }
  return false;
}

// ---- Built-in type infos ----

namespace detail {

const TTypeInfo& BuiltinOrdinal(TOrdType type) {
  static const TTypeInfo infos[] = {
      TTypeInfo::Ordinal("ShortInt", TOrdType::otSByte),
      TTypeInfo::Ordinal("Byte", TOrdType::otUByte),
      TTypeInfo::Ordinal("SmallInt", TOrdType::otSWord),
      TTypeInfo::Ordinal("Word", TOrdType::otUWord),
      TTypeInfo::Ordinal("Integer", TOrdType::otSLong),
      TTypeInfo::Ordinal("Cardinal", TOrdType::otULong),
  };
  // The enum value is the index, so the entries above must stay in TOrdType order. They cover
  // storage up to 32 bits; BuiltinInt64 supplies the 64-bit types.
  return infos[static_cast<int>(type)];
}

const TTypeInfo& BuiltinInt64(bool isSigned) {
  static const TTypeInfo signedInfo = TTypeInfo::Int64("Int64", true);
  static const TTypeInfo unsignedInfo = TTypeInfo::Int64("UInt64", false);
  return isSigned ? signedInfo : unsignedInfo;
}

const TTypeInfo& BuiltinFloat(TFloatType type) {
  static const TTypeInfo infos[] = {
      TTypeInfo::Float("Single", TFloatType::ftSingle),
      TTypeInfo::Float("Double", TFloatType::ftDouble),
      TTypeInfo::Float("Extended", TFloatType::ftExtended),
      TTypeInfo::Float("Comp", TFloatType::ftComp),
      TTypeInfo::Float("Currency", TFloatType::ftCurr),
  };
  // Indexed by the enum value, so the entries must keep the order of TFloatType.
  return infos[static_cast<int>(type)];
}

const TTypeInfo& BooleanTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Enumeration("Boolean", {"False", "True"});
  return info;
}

const TTypeInfo& StringTypeInfo() {
  static const TTypeInfo info = TTypeInfo::String("string");
  return info;
}

const TTypeInfo& StringListTypeInfo() {
  static const TTypeInfo info = TTypeInfo::StringList("TStringArray");
  return info;
}

const TTypeInfo& NotifyEventTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Method("TNotifyEvent");
  return info;
}

void ThrowWrongChannel() {
  throw EPropertyError("Property value of the wrong kind or read-only");
}

void ThrowWrongClass(const TObject& value, const TMetaClass& expected) {
  throw EPropertyError("A " + value.ClassName() + " is not a " + expected.Name());
}

void ThrowHandlerTypeMismatch() {
  throw EPropertyError("The handler does not match the event's type");
}

}  // namespace detail

// The platform's colour identifiers. System colours are 0x80000000 + index.
static const std::vector<TIdentMapEntry>& ColorIdents() {
  // Red is in the lowest byte: clRed is 0x0000FF and clBlue 0xFF0000. System colours are positive
  // here, so clBtnFace is 2147483663; the same 32 bits sign-extended to a negative int64 would not
  // match in OrdToIdent.
  static const std::vector<TIdentMapEntry> idents = {
      {0x000000, "clBlack"},
      {0x000080, "clMaroon"},
      {0x008000, "clGreen"},
      {0x008080, "clOlive"},
      {0x800000, "clNavy"},
      {0x800080, "clPurple"},
      {0x808000, "clTeal"},
      {0x808080, "clGray"},
      {0xC0C0C0, "clSilver"},
      {0x0000FF, "clRed"},
      {0x00FF00, "clLime"},
      {0x00FFFF, "clYellow"},
      {0xFF0000, "clBlue"},
      {0xFF00FF, "clFuchsia"},
      {0xFFFF00, "clAqua"},
      {0xFFFFFF, "clWhite"},
      {0xC0DCC0, "clMoneyGreen"},
      {0xF0CAA6, "clSkyBlue"},
      {0xF0FBFF, "clCream"},
      {0xA4A0A0, "clMedGray"},
      {0x1FFFFFFF, "clNone"},
      {0x20000000, "clDefault"},
      {0x80000000, "clScrollBar"},
      {0x80000001, "clBackground"},
      {0x80000002, "clActiveCaption"},
      {0x80000003, "clInactiveCaption"},
      {0x80000004, "clMenu"},
      {0x80000005, "clWindow"},
      {0x80000006, "clWindowFrame"},
      {0x80000007, "clMenuText"},
      {0x80000008, "clWindowText"},
      {0x80000009, "clCaptionText"},
      {0x8000000A, "clActiveBorder"},
      {0x8000000B, "clInactiveBorder"},
      {0x8000000C, "clAppWorkSpace"},
      {0x8000000D, "clHighlight"},
      {0x8000000E, "clHighlightText"},
      {0x8000000F, "clBtnFace"},
      {0x80000010, "clBtnShadow"},
      {0x80000011, "clGrayText"},
      {0x80000012, "clBtnText"},
      {0x80000013, "clInactiveCaptionText"},
      {0x80000014, "clBtnHighlight"},
      {0x80000015, "cl3DDkShadow"},
      {0x80000016, "cl3DLight"},
      {0x80000017, "clInfoText"},
      {0x80000018, "clInfoBk"},
      {0x8000001A, "clHotLight"},
      {0x8000001B, "clGradientActiveCaption"},
      {0x8000001C, "clGradientInactiveCaption"},
      {0x8000001D, "clMenuHighlight"},
      {0x8000001E, "clMenuBar"},
  };
  return idents;
}

const TTypeInfo& ColorTypeInfo() {
  // The unsigned 32-bit base puts system colours, from 0x80000000 up, within the range that
  // SetValue accepts.
  static const TTypeInfo info =
      TTypeInfo::Alias("TColor", TypeInfo<std::uint32_t>(), ColorIdents());
  return info;
}

bool ColorToIdent(std::int64_t color, std::string& ident) {
  return ColorTypeInfo().OrdToIdent(color, ident);
}

bool IdentToColor(const std::string& ident, std::int64_t& color) {
  return ColorTypeInfo().IdentToOrd(ident, color);
}

const TTypeInfo& CurrencyTypeInfo() {
  return detail::BuiltinFloat(TFloatType::ftCurr);
}
// The pointer only selects this overload by its type; it is never read.
const TTypeInfo& VclTypeInfo(Currency*) {
  return CurrencyTypeInfo();
}

const TTypeInfo& DateTimeTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Alias("TDateTime", TypeInfo<double>());
  return info;
}

const TTypeInfo& DateTypeInfo() {
  // Links TDate to TDateTime and through it to double. Calling DateTimeTypeInfo here also
  // completes that static first, so it is destroyed after this one.
  static const TTypeInfo info = TTypeInfo::Alias("TDate", DateTimeTypeInfo());
  return info;
}

const TTypeInfo& TimeTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Alias("TTime", DateTimeTypeInfo());
  return info;
}

const TTypeInfo& CaptionTypeInfo() {
  static const TTypeInfo info = TTypeInfo::Alias("TCaption", TypeInfo<std::string>());
  return info;
}

// ---- TPropAccessor, TPropInfo ----

void TPropAccessor::SetHandler(TObject&, const std::any*) const {
  throw EPropertyError("Not an event property");
}

TPropInfo::TPropInfo(std::string name, const TTypeInfo& type, TPropRole role,
                     std::shared_ptr<const TPropAccessor> access)
    : name_(std::move(name)), type_(&type), role_(role), access_(std::move(access)) {
  // Tests the member, because the parameter was already moved from in the initialiser list.
  if (!TComponent::IsValidIdent(name_))
    throw EPropertyError("\"" + name_ + "\" is not a valid property name");
}

// Whether an ordinal value fits the type: a set only its members' bits.
static bool InOrdinalRange(const TTypeInfo& type, std::int64_t value) {
  // With three members the mask is 7: 5 passes, while 8 leaves a bit outside the mask and fails. A
  // maximum of -1 means all 64 bits are in use, so negative values pass too.
  if (type.Kind() == TTypeKind::tkSet)
    return type.MaxValue() == -1 ||
           (static_cast<std::uint64_t>(value) & ~static_cast<std::uint64_t>(type.MaxValue())) == 0;
  // Must come before the comparison below, where the limits would read as 0 to -1 and reject
  // everything.
  if (type.OrdType() == TOrdType::otUQWord) return true;  // every bit pattern
  return value >= type.MinValue() && value <= type.MaxValue();
}

// Both checks run before the accessor, so a rejected value leaves the object untouched: 300 for a
// Byte property throws here. Values that are not int64, or whose type is not ordinal, go to the
// accessor without a range check.
void TPropInfo::SetValue(TObject& obj, const TPropValue& value) const {
  if (IsReadOnly()) throw EPropertyError("Property " + name_ + " is read-only");
  const std::int64_t* ord = std::get_if<std::int64_t>(&value);
  if (ord && type_->IsOrdinal() && !InOrdinalRange(*type_, *ord))
    throw EPropertyError(std::to_string(*ord) + " is out of range for property " + name_);
  access_->Set(obj, value);
}

bool TPropInfo::IsDefault(const TObject& obj) const {
  // Events and sub-objects are settled by role before the value is read. An event counts as
  // default while no handler is assigned, a sub-object never does.
  if (role_ == TPropRole::prEvent) return !access_->HandlerAssigned(obj);
  if (role_ == TPropRole::prSubObject) return false;
  TPropValue value = access_->Get(obj);
  // A declared default takes precedence over noDefault_. Variants are equal only if they hold the
  // same alternative, so the default must be of the kind that Get returns.
  if (default_) return value == *default_;
  if (noDefault_) return false;
  switch (type_->Kind()) {
    case TTypeKind::tkFloat:
      // A zero may arrive as an int64 or as a long double, and the two never compare equal as
      // variants, so both forms are tried.
      return value == TPropValue(std::int64_t{0}) || value == TPropValue(0.0L);
    case TTypeKind::tkString:
      return value == TPropValue(std::string());
    case TTypeKind::tkStringList:
      return value == TPropValue(std::vector<std::string>());
    case TTypeKind::tkClass:
      return value == TPropValue(static_cast<TObject*>(nullptr));
    default:
      return false;  // ordinals without a declared default are always stored
  }
}

bool TPropInfo::IsStored(const TObject& obj) const {
  // Without a predicate the property counts as stored.
  return !stored_ || stored_(obj);
}

// ---- TPropertyTable ----

TPropertyTable::TPropertyTable(const TPropertyTable& parent) : props_(parent.props_) {}

// Null when absent. The pointer is good only while some table still holds the entry; Add, Replace
// and Hide can drop it from this one.
const TPropInfo* TPropertyTable::Find(const std::string& name) const {
  for (const auto& p : props_)
    if (SameName(p->Name(), name)) return p.get();
  return nullptr;
}

TPropInfo& TPropertyTable::Add(TPropInfo prop) {
  // A new object is made even for a redeclaration, because tables copied from one another share
  // their entries; writing into the old one would change the parent's property too. The returned
  // reference is to this object, so it stays good when the vector grows.
  auto fresh = std::make_shared<TPropInfo>(std::move(prop));
  for (auto& p : props_)
    if (SameName(p->Name(), fresh->Name())) {
      p = fresh;  // a redeclaration keeps the inherited position
      return *p;
    }
  props_.push_back(fresh);
  return *props_.back();
}

// Unlike Add, starts from the inherited entry, so its accessor, type and other settings carry over
// until the caller changes them.
TPropInfo& TPropertyTable::Replace(const std::string& name) {
  for (auto& p : props_)
    if (SameName(p->Name(), name)) {
      p = std::make_shared<TPropInfo>(*p);  // the parent's table keeps its own
      return *p;
    }
  throw EPropertyError("No inherited property " + name + " to redeclare");
}

// Drops only this table's pointer. The parent still has the property, while classes whose tables
// are later copied from this one do not. An unknown name does nothing.
void TPropertyTable::Hide(const std::string& name) {
  std::erase_if(props_, [&](const auto& p) { return SameName(p->Name(), name); });
}

const TPropertyTable& TMetaClass::Properties() const {
  static std::recursive_mutex mutex;  // a describer may ask for another class's table
  // Held while the parent's table is fetched below, which locks the same mutex again on this
  // thread; a plain mutex would deadlock there.
  std::lock_guard lock(mutex);
  if (!properties_) {
    auto* table = parent_ ? new TPropertyTable(parent_->Properties()) : new TPropertyTable();
    // Runs after the inherited entries are in place, so the describer can redeclare or hide them.
    // It must not ask for its own class's table: properties_ is still null, and the build would
    // start over without end.
    if (describe_) describe_(*table);
    // Set only once the table is complete. If the describer throws, properties_ stays null and the
    // next call builds again.
    properties_ = table;  // lives as long as the class
  }
  return *properties_;
}

// ---- Generic access ----

const TPropertyTable& GetPropList(const TObject& obj) {
  // The first request for a class builds its table, and those of its ancestors where needed; later
  // ones return the same table.
  return obj.ClassType().Properties();
}

}  // namespace vcl
