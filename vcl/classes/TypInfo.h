// Published-property RTTI: type information with identity, the per-class
// property table that form files and the designer work from, and generic
// access to a property by name as the text a form file holds.
//
// A class publishes its properties in a static DescribeProperties:
//
//   void TMyEdit::DescribeProperties(vcl::TPropertyTable& t) {
//     t.Bool("Flat", &Self::GetFlat, &Self::SetFlat).Default(false);
//     t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
//     t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
//     t.Enum("Alignment", &Self::GetAlignment, &Self::SetAlignment).Default(taLeftJustify);
//     t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
//     t.Object("Font", &Self::GetFont);     // owned sub-object, written inline
//     t.Event("OnNull", &Self::OnNull);     // std::function member
//   }
//
// Inherited properties come first. Declaring a property again under an
// inherited name replaces it in place; Redeclare(name) changes only its
// default or storage rule.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "vcl/classes/Classes.h"
#include "vcl/sysutils/Currency.h"

namespace vcl {

// ---- Type information ----

enum class TTypeKind : std::uint8_t {
  tkInteger,      // ordinal integer of at most 32 bits (see TOrdType)
  tkInt64,        // 64-bit integer, signed or not
  tkEnumeration,  // named values 0..n-1; Boolean is one (False, True)
  tkSet,          // vcl::Set<E> of an enumeration
  tkFloat,        // see TFloatType; Currency is a scaled int64
  tkString,       // UTF-8 std::string
  tkStringList,   // a list of strings (TStrings.Strings), written ('a' 'b')
  tkClass,        // a TObject-derived class: reference or owned sub-object
  tkMethod,       // an event: a std::function member
};

enum class TOrdType : std::uint8_t {
  otSByte,
  otUByte,
  otSWord,
  otUWord,
  otSLong,
  otULong,
  otSQWord,
  otUQWord
};
enum class TFloatType : std::uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// A value/name pair of an integer type written by name where it has one
// (TColor: clWindow, ...).
struct TIdentMapEntry {
  std::int64_t Value;
  const char* Name;
};

// One type. Identity is the address: two aliases over the same storage
// (TColor over uint32, TQEVCurrency over int32) are distinct type infos.
class TTypeInfo {
 public:
  // Factories for the types a layer declares itself. Each result must live
  // for the whole program: keep it in a function-local static.
  static TTypeInfo Ordinal(std::string name, TOrdType ordType);
  static TTypeInfo Int64(std::string name, bool isSigned);
  static TTypeInfo Float(std::string name, TFloatType floatType);
  static TTypeInfo Enumeration(std::string name, std::vector<std::string> names);
  static TTypeInfo SetOf(std::string name, const TTypeInfo& element);
  static TTypeInfo Class(std::string name, const TMetaClass& (*metaClass)());
  static TTypeInfo Method(std::string name);
  static TTypeInfo String(std::string name);
  static TTypeInfo StringList(std::string name);
  // A named alias: same kind and storage as base, its own identity and name,
  // optionally with identifiers for some values (written instead of numbers).
  static TTypeInfo Alias(std::string name, const TTypeInfo& base,
                         std::vector<TIdentMapEntry> idents = {});

  const std::string& Name() const { return name_; }
  TTypeKind Kind() const { return kind_; }
  TOrdType OrdType() const { return ordType_; }
  TFloatType FloatType() const { return floatType_; }
  // The type this one aliases, or null.
  const TTypeInfo* Base() const { return base_; }
  bool IsOrdinal() const;
  bool IsSigned() const;
  // Range of an ordinal type (for tkSet: of the bit mask).
  std::int64_t MinValue() const;
  std::int64_t MaxValue() const;

  // Enumerations (and Boolean).
  int EnumCount() const { return static_cast<int>(enumNames_.size()); }
  const std::string& EnumName(int value) const;
  int EnumValue(const std::string& name) const;  // case-insensitive; -1 when unknown
  // Sets: the element enumeration.
  const TTypeInfo* ElementType() const { return element_; }
  // Classes: the declared class of the property.
  const TMetaClass* ClassType() const { return metaClass_ ? &metaClass_() : nullptr; }

  // Integer identifiers (colours): false when the value or name has none.
  bool OrdToIdent(std::int64_t value, std::string& ident) const;
  bool IdentToOrd(const std::string& ident, std::int64_t& value) const;
  const std::vector<TIdentMapEntry>& Idents() const { return idents_; }

 private:
  TTypeInfo(std::string name, TTypeKind kind) : name_(std::move(name)), kind_(kind) {}

  std::string name_;
  TTypeKind kind_;
  TOrdType ordType_ = TOrdType::otSLong;
  TFloatType floatType_ = TFloatType::ftExtended;
  const TTypeInfo* base_ = nullptr;
  std::vector<std::string> enumNames_;
  const TTypeInfo* element_ = nullptr;
  const TMetaClass& (*metaClass_)() = nullptr;
  std::vector<TIdentMapEntry> idents_;
};

// ---- Named types of the platform ----

// A colour: 0x00BBGGRR, or a system colour (top bit set, index in the low bits).
using TColor = std::uint32_t;

const TTypeInfo& ColorTypeInfo();     // TColor, written by name where it has one
const TTypeInfo& CurrencyTypeInfo();  // Currency: int64 holding amount x 10000
const TTypeInfo& DateTimeTypeInfo();  // TDateTime: double days since 1899-12-30
const TTypeInfo& DateTypeInfo();      // TDate
const TTypeInfo& TimeTypeInfo();      // TTime
const TTypeInfo& CaptionTypeInfo();   // TCaption: a string

// Colour identifiers (clBlack ... clWhite, clNone, clDefault, the system
// colours clScrollBar ... clMenuBar). The graphics layer reuses this table.
bool ColorToIdent(std::int64_t color, std::string& ident);
bool IdentToColor(const std::string& ident, std::int64_t& color);

// ---- Type info of C++ types ----

// Declares the names of an enumeration, in ordinal order, at namespace scope
// next to the enumeration: VCL_ENUM_NAMES(TAlignment, "taLeftJustify", ...).
#define VCL_ENUM_NAMES(ENUM, ...)                                                             \
  [[maybe_unused]] inline const ::vcl::TTypeInfo& VclEnumTypeInfo(ENUM*) {                    \
    static const ::vcl::TTypeInfo info = ::vcl::TTypeInfo::Enumeration(#ENUM, {__VA_ARGS__}); \
    return info;                                                                              \
  }

// Names a set type (optional; an unnamed set type is "set of <Element>"):
// VCL_SET_NAME(TFontStyles, TFontStyle).
#define VCL_SET_NAME(NAME, ENUM)                                                      \
  [[maybe_unused]] inline const ::vcl::TTypeInfo& VclSetTypeInfo(ENUM*) {             \
    static const ::vcl::TTypeInfo info =                                              \
        ::vcl::TTypeInfo::SetOf(#NAME, VclEnumTypeInfo(static_cast<ENUM*>(nullptr))); \
    return info;                                                                      \
  }

// The type info of Currency (found by argument-dependent lookup, as a layer's
// own value types are: declare "const vcl::TTypeInfo& VclTypeInfo(T*)" in
// T's namespace to give T a type info that TypeInfo<T>() and
// TPropertyTable::Property use).
const TTypeInfo& VclTypeInfo(Currency*);

namespace detail {
template <typename T>
struct IsStdFunction : std::false_type {};
template <typename F>
struct IsStdFunction<std::function<F>> : std::true_type {};

template <typename T>
struct IsSet : std::false_type {};
template <typename E>
struct IsSet<Set<E>> : std::true_type {
  using Element = E;
};

template <typename E>
auto SetTypeInfoOf(int) -> decltype(VclSetTypeInfo(static_cast<E*>(nullptr))) {
  return VclSetTypeInfo(static_cast<E*>(nullptr));
}
template <typename E>
const TTypeInfo& SetTypeInfoOf(long) {
  const TTypeInfo& element = VclEnumTypeInfo(static_cast<E*>(nullptr));
  static const TTypeInfo info = TTypeInfo::SetOf("set of " + element.Name(), element);
  return info;
}

// A value struct holding one integer member Value (Currency, TQEVCurrency):
// carried in the ordinal channel.
template <typename T>
concept IntegerValueStruct = std::is_class_v<T> && requires(T t) {
  requires std::is_integral_v<decltype(t.Value)>;
};

template <typename T>
concept HasVclTypeInfo = requires {
  VclTypeInfo(static_cast<T*>(nullptr));
};

template <typename T>
const TTypeInfo& ClassTypeInfoOf() {
  static const TTypeInfo info = TTypeInfo::Class(T::StaticClass().Name(), &T::StaticClass);
  return info;
}

template <typename F>
const TTypeInfo& MethodTypeInfoOf() {
  static const TTypeInfo info = TTypeInfo::Method("TMethod");
  return info;
}
const TTypeInfo& NotifyEventTypeInfo();

const TTypeInfo& BuiltinOrdinal(TOrdType type);
const TTypeInfo& BuiltinInt64(bool isSigned);
const TTypeInfo& BuiltinFloat(TFloatType type);
const TTypeInfo& BooleanTypeInfo();
const TTypeInfo& StringTypeInfo();
const TTypeInfo& StringListTypeInfo();
}  // namespace detail

// The type info of a C++ type: integers by size and sign, bool, float,
// double, long double (Extended), std::string, enumerations with
// VCL_ENUM_NAMES, Set<E>, pointers to TObject classes, std::function events,
// and any type with a VclTypeInfo (Currency).
template <typename T>
const TTypeInfo& TypeInfo() {
  using U = std::remove_cv_t<T>;
  if constexpr (detail::HasVclTypeInfo<U>) {
    return VclTypeInfo(static_cast<U*>(nullptr));
  } else if constexpr (std::is_same_v<U, bool>) {
    return detail::BooleanTypeInfo();
  } else if constexpr (std::is_enum_v<U>) {
    return VclEnumTypeInfo(static_cast<U*>(nullptr));
  } else if constexpr (std::is_integral_v<U>) {
    constexpr bool s = std::is_signed_v<U>;
    if constexpr (sizeof(U) == 1)
      return detail::BuiltinOrdinal(s ? TOrdType::otSByte : TOrdType::otUByte);
    else if constexpr (sizeof(U) == 2)
      return detail::BuiltinOrdinal(s ? TOrdType::otSWord : TOrdType::otUWord);
    else if constexpr (sizeof(U) == 4)
      return detail::BuiltinOrdinal(s ? TOrdType::otSLong : TOrdType::otULong);
    else
      return detail::BuiltinInt64(s);
  } else if constexpr (std::is_same_v<U, float>) {
    return detail::BuiltinFloat(TFloatType::ftSingle);
  } else if constexpr (std::is_same_v<U, double>) {
    return detail::BuiltinFloat(TFloatType::ftDouble);
  } else if constexpr (std::is_same_v<U, long double>) {
    return detail::BuiltinFloat(TFloatType::ftExtended);
  } else if constexpr (std::is_same_v<U, std::string>) {
    return detail::StringTypeInfo();
  } else if constexpr (std::is_same_v<U, std::vector<std::string>>) {
    return detail::StringListTypeInfo();
  } else if constexpr (detail::IsSet<U>::value) {
    return detail::SetTypeInfoOf<typename detail::IsSet<U>::Element>(0);
  } else if constexpr (std::is_pointer_v<U> &&
                       std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<U>>>) {
    return detail::ClassTypeInfoOf<std::remove_cv_t<std::remove_pointer_t<U>>>();
  } else if constexpr (std::is_same_v<U, TNotifyEvent>) {
    return detail::NotifyEventTypeInfo();
  } else if constexpr (detail::IsStdFunction<U>::value) {
    return detail::MethodTypeInfoOf<U>();
  } else {
    static_assert(sizeof(U) == 0, "no published type info for this type");
  }
}

// ---- Property values ----

// A property value in the channel of its storage: every ordinal (integers,
// enumerations, Boolean, set bits, Currency) as int64, floats as long double,
// strings, string lists, and object pointers (references and sub-objects).
using TPropValue =
    std::variant<std::int64_t, long double, std::string, std::vector<std::string>, TObject*>;

// Reads and writes one property of an object; made by TPropertyTable.
class TPropAccessor {
 public:
  virtual ~TPropAccessor() = default;
  virtual TPropValue Get(const TObject& obj) const = 0;
  virtual void Set(TObject& obj, const TPropValue& value) const = 0;
  virtual bool CanWrite() const = 0;
  // Events: whether a handler is assigned, and binding one (a std::any
  // holding the event's std::function type; null clears it).
  virtual bool HandlerAssigned(const TObject&) const { return false; }
  virtual void SetHandler(TObject& obj, const std::any* handler) const;
};

enum class TPropRole : std::uint8_t {
  prValue,      // written as a value
  prReference,  // a component reference, written by name
  prSubObject,  // an owned TPersistent, written inline as Name.Sub = value
  prEvent,      // a std::function, written as a handler name
};

// One published property.
class TPropInfo {
 public:
  TPropInfo(std::string name, const TTypeInfo& type, TPropRole role,
            std::shared_ptr<const TPropAccessor> access);

  const std::string& Name() const { return name_; }
  const TTypeInfo& Type() const { return *type_; }
  TPropRole Role() const { return role_; }
  bool IsEvent() const { return role_ == TPropRole::prEvent; }
  bool IsReference() const { return role_ == TPropRole::prReference; }
  bool IsSubObject() const { return role_ == TPropRole::prSubObject; }
  bool IsReadOnly() const { return !access_->CanWrite(); }

  TPropValue GetValue(const TObject& obj) const { return access_->Get(obj); }
  // Raises EPropertyError for a read-only property or a value of the wrong class.
  void SetValue(TObject& obj, const TPropValue& value) const;
  const TPropAccessor& Accessor() const { return *access_; }

  // The declared default, if any. Without one: ordinals are always stored;
  // floats default to 0, strings and lists to empty, references, objects and
  // events to none, unless NoDefault() made the property always stored.
  const std::optional<TPropValue>& DefaultValue() const { return default_; }
  // Whether the value equals the (declared or implicit) default.
  bool IsDefault(const TObject& obj) const;
  // The storage rule: false when the form file must not hold the property.
  bool IsStored(const TObject& obj) const;
  // Whether a storage predicate decides; then a property without a declared
  // default is written whenever the predicate says so, even when empty.
  bool HasStoragePredicate() const { return static_cast<bool>(stored_); }

 private:
  friend class TPropertyTable;
  template <typename T>
  friend class TPropBuilder;

  std::string name_;
  const TTypeInfo* type_;
  TPropRole role_;
  std::shared_ptr<const TPropAccessor> access_;
  std::optional<TPropValue> default_;
  bool noDefault_ = false;                      // NoDefault(): no implicit default either
  std::function<bool(const TObject&)> stored_;  // empty: stored
};

namespace detail {

template <typename M>
struct MemberFn;
#define VCL_MEMBER_FN_(QUAL)                       \
  template <typename R, typename C, typename... A> \
  struct MemberFn<R (C::*)(A...) QUAL> {           \
    using Class = C;                               \
    using Result = std::remove_cvref_t<R>;         \
  };
VCL_MEMBER_FN_()
VCL_MEMBER_FN_(const)
VCL_MEMBER_FN_(noexcept)
VCL_MEMBER_FN_(const noexcept)
#undef VCL_MEMBER_FN_

template <typename T>
TPropValue ToPropValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>)
    return std::int64_t{value ? 1 : 0};
  else if constexpr (std::is_enum_v<T>)
    return static_cast<std::int64_t>(value);
  else if constexpr (std::is_integral_v<T>)
    return static_cast<std::int64_t>(value);
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<long double>(value);
  else if constexpr (IsSet<T>::value)
    return static_cast<std::int64_t>(value.Bits());
  else if constexpr (IntegerValueStruct<T>)
    return static_cast<std::int64_t>(value.Value);
  else if constexpr (std::is_pointer_v<T>)
    return const_cast<TObject*>(static_cast<const TObject*>(value));
  else
    return value;  // std::string, std::vector<std::string>
}

[[noreturn]] void ThrowWrongChannel();
[[noreturn]] void ThrowWrongClass(const TObject& value, const TMetaClass& expected);

template <typename T>
T FromPropValue(const TPropValue& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T> ||
                IsSet<T>::value || IntegerValueStruct<T>) {
    const std::int64_t* ord = std::get_if<std::int64_t>(&v);
    if (!ord) ThrowWrongChannel();
    if constexpr (std::is_same_v<T, bool>) {
      return *ord != 0;
    } else if constexpr (IsSet<T>::value) {
      return T::FromBits(static_cast<std::uint64_t>(*ord));
    } else if constexpr (IntegerValueStruct<T>) {
      T result{};
      result.Value = static_cast<decltype(result.Value)>(*ord);
      return result;
    } else {
      return static_cast<T>(*ord);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    const long double* f = std::get_if<long double>(&v);
    if (!f) ThrowWrongChannel();
    return static_cast<T>(*f);
  } else if constexpr (std::is_pointer_v<T>) {
    TObject* const* obj = std::get_if<TObject*>(&v);
    if (!obj) ThrowWrongChannel();
    if (!*obj) return nullptr;
    auto* typed = dynamic_cast<T>(*obj);
    if (!typed) ThrowWrongClass(**obj, std::remove_pointer_t<T>::StaticClass());
    return typed;
  } else {
    const T* value = std::get_if<T>(&v);
    if (!value) ThrowWrongChannel();
    return *value;
  }
}

// The class an accessor pair works on: the more derived of the two.
template <typename Getter, typename Setter>
struct AccessorClass {
  using Type = typename MemberFn<Getter>::Class;
};
template <typename Getter, typename Setter>
requires std::is_member_function_pointer_v<Setter>
struct AccessorClass<Getter, Setter> {
  using G = typename MemberFn<Getter>::Class;
  using S = typename MemberFn<Setter>::Class;
  using Type = std::conditional_t<std::is_base_of_v<G, S>, S, G>;
};

// Calls a getter or setter member function of class C (or a base) on obj;
// virtual functions dispatch virtually.
template <typename T, typename C, typename Getter, typename Setter>
class TMethodAccessor final : public TPropAccessor {
 public:
  TMethodAccessor(Getter get, Setter set) : get_(get), set_(set) {}
  TPropValue Get(const TObject& obj) const override {
    return ToPropValue<T>(std::invoke(get_, static_cast<const C&>(Downcast(obj))));
  }
  void Set(TObject& obj, const TPropValue& value) const override {
    if constexpr (std::is_null_pointer_v<Setter>) {
      (void)obj, (void)value;
      ThrowWrongChannel();
    } else {
      std::invoke(set_, Downcast(obj), FromPropValue<T>(value));
    }
  }
  bool CanWrite() const override { return !std::is_null_pointer_v<Setter>; }

 private:
  static C& Downcast(const TObject& obj) { return const_cast<C&>(dynamic_cast<const C&>(obj)); }
  Getter get_;
  Setter set_;
};

// A std::function data member bound by handler name.
template <typename F, typename C>
class TEventAccessor final : public TPropAccessor {
 public:
  explicit TEventAccessor(F C::*member) : member_(member) {}
  TPropValue Get(const TObject&) const override { return std::string(); }
  void Set(TObject&, const TPropValue&) const override { ThrowWrongChannel(); }
  bool CanWrite() const override { return true; }
  bool HandlerAssigned(const TObject& obj) const override {
    return static_cast<bool>(dynamic_cast<const C&>(obj).*member_);
  }
  void SetHandler(TObject& obj, const std::any* handler) const override {
    F& event = dynamic_cast<C&>(obj).*member_;
    if (!handler) {
      event = nullptr;
      return;
    }
    const F* typed = std::any_cast<F>(handler);
    if (!typed) ThrowWrongHandlerType();
    event = *typed;
  }

 private:
  [[noreturn]] static void ThrowWrongHandlerType();
  F C::*member_;
};

[[noreturn]] void ThrowHandlerTypeMismatch();
template <typename F, typename C>
void TEventAccessor<F, C>::ThrowWrongHandlerType() {
  ThrowHandlerTypeMismatch();
}

}  // namespace detail

class TPropertyTable;

// Refines a property just declared: .Default(value), .Stored(...).
template <typename T>
class TPropBuilder {
 public:
  explicit TPropBuilder(TPropInfo& prop) : prop_(&prop) {}

  TPropBuilder& Default(const T& value) {
    prop_->default_ = detail::ToPropValue<T>(value);
    prop_->noDefault_ = false;
    return *this;
  }
  // No default at all, declared or implicit: the property is always stored
  // (unless a storage predicate says otherwise). The one way to say "always
  // stored"; a later Default() lifts it.
  TPropBuilder& NoDefault() {
    prop_->default_.reset();
    prop_->noDefault_ = true;
    return *this;
  }
  TPropBuilder& Stored(bool stored) {
    if (stored)
      prop_->stored_ = nullptr;
    else
      prop_->stored_ = [](const TObject&) { return false; };
    return *this;
  }
  // A storage predicate: a const member function returning bool.
  template <typename Pred>
  TPropBuilder& Stored(Pred pred) {
    using C = typename detail::MemberFn<Pred>::Class;
    prop_->stored_ = [pred](const TObject& obj) {
      return static_cast<bool>(std::invoke(pred, dynamic_cast<const C&>(obj)));
    };
    return *this;
  }
  const TPropInfo& Info() const { return *prop_; }

 private:
  TPropInfo* prop_;
};

// The published properties of one class, inherited ones first.
class TPropertyTable {
 public:
  TPropertyTable() = default;
  TPropertyTable(const TPropertyTable& parent);
  TPropertyTable& operator=(const TPropertyTable&) = delete;

  int Count() const { return static_cast<int>(props_.size()); }
  const TPropInfo& operator[](int index) const { return *props_[static_cast<std::size_t>(index)]; }
  auto begin() const { return Iterator{props_.begin()}; }
  auto end() const { return Iterator{props_.end()}; }
  const TPropInfo* Find(const std::string& name) const;  // case-insensitive

  // ---- Declaring properties ----
  // Getters are const member functions returning the value (or a const
  // reference); setters take it by value or const reference; pass nullptr
  // for a read-only property. Both may be virtual and belong to a base.

  template <typename Getter, typename Setter>
  auto Bool(const std::string& name, Getter get, Setter set) {
    return Declare<bool>(name, TypeInfo<bool>(), get, set);
  }
  // An integer of the getter's size and sign.
  template <typename Getter, typename Setter>
  auto Int(const std::string& name, Getter get, Setter set) {
    using T = typename detail::MemberFn<Getter>::Result;
    static_assert(std::is_integral_v<T>, "Int needs an integer getter");
    return Declare<T>(name, TypeInfo<T>(), get, set);
  }
  // Single, Double or Extended after the getter's type.
  template <typename Getter, typename Setter>
  auto Float(const std::string& name, Getter get, Setter set) {
    using T = typename detail::MemberFn<Getter>::Result;
    static_assert(std::is_floating_point_v<T>, "Float needs a floating-point getter");
    return Declare<T>(name, TypeInfo<T>(), get, set);
  }
  template <typename Getter, typename Setter>
  auto String(const std::string& name, Getter get, Setter set) {
    return Declare<std::string>(name, TypeInfo<std::string>(), get, set);
  }
  template <typename Getter, typename Setter>
  auto Color(const std::string& name, Getter get, Setter set) {
    return Declare<TColor>(name, ColorTypeInfo(), get, set);
  }
  // Currency: the accessors take a vcl::Currency or the int64 amount x 10000.
  template <typename Getter, typename Setter>
  auto Currency(const std::string& name, Getter get, Setter set) {
    using T = typename detail::MemberFn<Getter>::Result;
    return Declare<T>(name, CurrencyTypeInfo(), get, set);
  }
  template <typename Getter, typename Setter>
  auto DateTime(const std::string& name, Getter get, Setter set) {
    return Declare<double>(name, DateTimeTypeInfo(), get, set);
  }
  // An enumeration with VCL_ENUM_NAMES; E is deduced from the getter.
  template <typename E = void, typename Getter, typename Setter>
  auto Enum(const std::string& name, Getter get, Setter set) {
    using T = std::conditional_t<std::is_void_v<E>, typename detail::MemberFn<Getter>::Result, E>;
    static_assert(std::is_enum_v<T>, "Enum needs an enumeration");
    return Declare<T>(name, TypeInfo<T>(), get, set);
  }
  // A Set<E> of an enumeration with VCL_ENUM_NAMES.
  template <typename Getter, typename Setter>
  auto SetOf(const std::string& name, Getter get, Setter set) {
    using T = typename detail::MemberFn<Getter>::Result;
    static_assert(detail::IsSet<T>::value, "SetOf needs a vcl::Set getter");
    return Declare<T>(name, TypeInfo<T>(), get, set);
  }
  // A property whose type info comes from the getter's C++ type (TypeInfo<T>):
  // any of the above, or a type with its own VclTypeInfo (TQEVCurrency).
  template <typename Getter, typename Setter>
  auto Property(const std::string& name, Getter get, Setter set) {
    using T = typename detail::MemberFn<Getter>::Result;
    return Declare<T>(name, TypeInfo<T>(), get, set);
  }
  // A property of a named type info (TDate over double, ...) whose accessors
  // use the storage type of the getter.
  template <typename Getter, typename Setter>
  auto Typed(const TTypeInfo& type, const std::string& name, Getter get, Setter set) {
    using T = typename detail::MemberFn<Getter>::Result;
    return Declare<T>(name, type, get, set);
  }
  // A reference to a component elsewhere (owned by someone else), written by
  // name. T* is the getter's result unless given.
  template <typename T = void, typename Getter, typename Setter>
  auto Reference(const std::string& name, Getter get, Setter set) {
    using P = std::conditional_t<std::is_void_v<T>, typename detail::MemberFn<Getter>::Result, T*>;
    static_assert(std::is_pointer_v<P>, "Reference needs a pointer getter");
    return Declare<P>(name, TypeInfo<P>(), get, set, TPropRole::prReference);
  }
  // An owned sub-object (TFont, TStrings, ...) whose properties are written
  // inline; the getter returns a pointer. A setter (usually Assign) is optional.
  template <typename Getter, typename Setter = std::nullptr_t>
  auto Object(const std::string& name, Getter get, Setter set = nullptr) {
    using P = typename detail::MemberFn<Getter>::Result;
    static_assert(std::is_pointer_v<P>, "Object needs a pointer getter");
    return Declare<P>(name, TypeInfo<P>(), get, set, TPropRole::prSubObject);
  }
  // A string list: getter returns std::vector<std::string>.
  template <typename Getter, typename Setter>
  auto Lines(const std::string& name, Getter get, Setter set) {
    return Declare<std::vector<std::string>>(name, TypeInfo<std::vector<std::string>>(), get, set);
  }
  // An event: a std::function data member.
  template <typename F, typename C>
  TPropBuilder<F> Event(const std::string& name, F C::*member) {
    static_assert(detail::IsStdFunction<F>::value, "Event needs a std::function member");
    auto access = std::make_shared<detail::TEventAccessor<F, C>>(member);
    return TPropBuilder<F>(Add(TPropInfo(name, TypeInfo<F>(), TPropRole::prEvent, access)));
  }

  // An event of a named event type (TTypeInfo::Method("TQEVExitStartEvent")).
  template <typename F, typename C>
  TPropBuilder<F> Event(const TTypeInfo& type, const std::string& name, F C::*member) {
    static_assert(detail::IsStdFunction<F>::value, "Event needs a std::function member");
    auto access = std::make_shared<detail::TEventAccessor<F, C>>(member);
    return TPropBuilder<F>(Add(TPropInfo(name, type, TPropRole::prEvent, access)));
  }

  // Changes an inherited property in place; raises EPropertyError when there
  // is none of that name.
  template <typename T>
  TPropBuilder<T> Redeclare(const std::string& name) {
    return TPropBuilder<T>(Replace(name));
  }
  // Removes an inherited property (one the class does not publish).
  void Hide(const std::string& name);

 private:
  struct Iterator {
    std::vector<std::shared_ptr<TPropInfo>>::const_iterator it;
    const TPropInfo& operator*() const { return **it; }
    Iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator==(const Iterator&) const = default;
  };

  template <typename T, typename Getter, typename Setter>
  TPropBuilder<T> Declare(const std::string& name, const TTypeInfo& type, Getter get, Setter set,
                          TPropRole role = TPropRole::prValue) {
    using C = typename detail::AccessorClass<Getter, Setter>::Type;
    auto access = std::make_shared<detail::TMethodAccessor<T, C, Getter, Setter>>(get, set);
    return TPropBuilder<T>(Add(TPropInfo(name, type, role, std::move(access))));
  }
  TPropInfo& Add(TPropInfo prop);
  TPropInfo& Replace(const std::string& name);

  std::vector<std::shared_ptr<TPropInfo>> props_;
};

// ---- Generic access by name ----

// The properties of an object's class.
const TPropertyTable& GetPropList(const TObject& obj);
// A property by name or dotted path through sub-objects ("Font.Color");
// null when there is none.
const TPropInfo* FindPropInfo(const TObject& obj, const std::string& path);

// A property's value as a form file writes it ("clRed", "taCenter", "'It''s'",
// "[fsBold, fsItalic]", "1.5", "Edit1", "('a' 'b')"); events give the handler
// name. Raises EPropertyError for an unknown property.
std::string GetPropValueText(const TObject& obj, const std::string& path);
// Sets a property from such text. References are looked up among the
// components of obj's owner (or "Root.Name" across roots); events by handler
// name through obj and its owners (TComponent::RegisterHandler); "" clears
// either. Raises EPropertyError for an unknown property or bad text.
void SetPropValueText(TObject& obj, const std::string& path, const std::string& text);
// Whether the property equals its default (so a form file leaves it out).
bool IsDefaultPropValue(const TObject& obj, const std::string& path);

// The same through pointers; a null object raises EPropertyError.
namespace detail {
template <typename T>
T& Deref(T* obj) {
  if (!obj) throw EPropertyError("No object to access a property of");
  return *obj;
}
}  // namespace detail
inline std::string GetPropValueText(const TObject* obj, const std::string& path) {
  return GetPropValueText(detail::Deref(obj), path);
}
inline void SetPropValueText(TObject* obj, const std::string& path, const std::string& text) {
  SetPropValueText(detail::Deref(obj), path, text);
}
inline bool IsDefaultPropValue(const TObject* obj, const std::string& path) {
  return IsDefaultPropValue(detail::Deref(obj), path);
}

}  // namespace vcl
