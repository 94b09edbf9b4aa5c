/*
 * Checks property tables and type descriptions on small component classes declared here. Each
 * class lists its properties in DescribeProperties with accessors and defaults; a derived table
 * begins with the inherited entries and may redeclare them. The tests look entries up by name,
 * then read, write or compare values on live objects through them. The last test follows this into
 * streaming, where a property that counts as default is left out of the written text.
 */
#include <gtest/gtest.h>

#include "vcl/classes/Streaming.h"
#include "vcl/classes/TypInfo.h"

using namespace vcl;

namespace {

enum TAlign : std::uint8_t { alLeft, alRight, alCenter };
// Names are matched to values by position, so they must follow the order of the enumeration: value
// 2 is "alCenter".
VCL_ENUM_NAMES(TAlign, "alLeft", "alRight", "alCenter")
enum class TStyle { fsBold, fsItalic, fsUnderline };
VCL_ENUM_NAMES(TStyle, "fsBold", "fsItalic", "fsUnderline")

const TTypeInfo& MoneyTypeInfo() {
  // The static gives one object for the whole program. Its address serves as the type's identity,
  // which is why the tests compare addresses.
  static const TTypeInfo info = TTypeInfo::Alias("TMoney", TypeInfo<std::int32_t>());
  return info;
}

class TBase : public TComponent {
  VCL_CLASS(TBase, TComponent)

 public:
  using TComponent::TComponent;
  static void DescribeProperties(TPropertyTable& t) {
    // The declared default should agree with the initial value of align_. A property at its
    // default is not written, so a reader is left with whatever the new object starts with.
    t.Enum("Align", &Self::GetAlign, &Self::SetAlign).Default(alLeft);
    t.Int("Width", &Self::GetWidth, &Self::SetWidth).Default(10);
  }
  TAlign GetAlign() const { return align_; }
  void SetAlign(TAlign a) { align_ = a; }
  // Virtual, so that the entry TBase puts in its table also reaches an override in a derived
  // class.
  virtual int GetWidth() const { return width_; }
  void SetWidth(int w) { width_ = w; }

 protected:
  int width_ = 10;

 private:
  TAlign align_ = alLeft;
};
VCL_REGISTER(TBase);

const TTypeInfo& ExitEventTypeInfo() {
  // Describes an event type by name. Passing it to Event replaces the name that a plain notify
  // event would get.
  static const TTypeInfo info = TTypeInfo::Method("TExitEvent");
  return info;
}
using TExitEvent = std::function<void(TObject*, std::string&, bool&)>;

class TDerived : public TBase {
  VCL_CLASS(TDerived, TBase)

 public:
  using TBase::TBase;
  static void DescribeProperties(TPropertyTable& t) {
    // Only the default changes; accessors and place in the table are those of TBase. The value is
    // 20 because GetWidth here doubles the initial width_ of 10.
    t.Redeclare<int>("Width").Default(20);
    t.SetOf("Style", &Self::GetStyle, &Self::SetStyle).Default({TStyle::fsBold});
    t.Typed(MoneyTypeInfo(), "Price", &Self::GetPrice, &Self::SetPrice).Default(0);
    // With no type given, the property is described as a TNotifyEvent.
    t.Event("OnClick", &Self::OnClick);
    // Explicit forms: the enumeration, the referenced class, the event type.
    t.Enum<TAlign>("Align2", &Self::GetAlign, &Self::SetAlign).Default(alRight);
    // The class named here is what SetValue checks an assigned object against.
    t.Reference<TBase>("Buddy", &Self::GetBuddy, &Self::SetBuddy);
    t.Event(ExitEventTypeInfo(), "OnExitStart", &Self::OnExitStart);
    // A null setter makes the property read-only, and SetValue on it throws.
    t.String("Version", &Self::GetVersion, nullptr);
  }
  TBase* GetBuddy() const { return buddy_; }
  // Stores a plain pointer and takes no ownership.
  void SetBuddy(TBase* b) { buddy_ = b; }
  std::string GetVersion() const { return "1.5.0"; }
  TExitEvent OnExitStart;
  int GetWidth() const override { return width_ * 2; }
  Set<TStyle> GetStyle() const { return style_; }
  void SetStyle(Set<TStyle> s) { style_ = s; }
  std::int32_t GetPrice() const { return price_; }
  void SetPrice(std::int32_t p) { price_ = p; }
  TNotifyEvent OnClick;

 private:
  Set<TStyle> style_{TStyle::fsBold};
  std::int32_t price_ = 0;
  TBase* buddy_ = nullptr;
};
VCL_REGISTER(TDerived);

TEST(PropertyTable, InheritedFirstRedeclaredInPlace) {
  const TPropertyTable& t = TDerived::StaticClass().Properties();
  std::vector<std::string> names;
  for (const TPropInfo& p : t) names.push_back(p.Name());
  // "Name" and "Tag" come from TComponent, then the properties of TBase, then those of TDerived.
  // "Width" stays in the place TBase gave it although TDerived redeclares it.
  EXPECT_EQ(names,
            (std::vector<std::string>{"Name", "Tag", "Align", "Width", "Style", "Price", "OnClick",
                                      "Align2", "Buddy", "OnExitStart", "Version"}));
  EXPECT_EQ(t.Find("Buddy")->Type().ClassType(), &TBase::StaticClass());
  EXPECT_TRUE(t.Find("Buddy")->IsReference());
  EXPECT_EQ(t.Find("OnExitStart")->Type().Name(), "TExitEvent");
  EXPECT_EQ(t.Find("OnClick")->Type().Name(), "TNotifyEvent");
  EXPECT_TRUE(t.Find("Version")->IsReadOnly());
  // Lookup by name ignores case. The redeclared 20 belongs to the table of TDerived alone, as the
  // next check shows: TBase still has 10.
  EXPECT_EQ(std::get<std::int64_t>(*t.Find("width")->DefaultValue()), 20);
  EXPECT_EQ(
      std::get<std::int64_t>(*TBase::StaticClass().Properties().Find("Width")->DefaultValue()), 10);
}

TEST(PropertyTable, GettersDispatchVirtually) {
  TDerived d(nullptr);
  d.SetWidth(7);
  const TPropInfo* width = TBase::StaticClass().Properties().Find("Width");
  // The entry comes from the TBase table, yet the getter of TDerived runs: 7 * 2 = 14.
  EXPECT_EQ(std::get<std::int64_t>(width->GetValue(d)), 14);
  width->SetValue(d, std::int64_t{10});
  // Storing 10 makes the getter return 20, the default in the TDerived table.
  EXPECT_TRUE(d.ClassType().Properties().Find("Width")->IsDefault(d));
}

TEST(PropertyTable, SetValueChecksRangeClassAndAccess) {
  TDerived d(nullptr);
  TComponent other(nullptr);
  const TPropertyTable& t = d.ClassType().Properties();
  // The values run from 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(t.Find("Align")->SetValue(d, std::int64_t{3}), EPropertyError);
  // Sets are passed as a bit mask: three members use the bits 1, 2 and 4, so 7 is the largest
  // valid value.
  EXPECT_THROW(t.Find("Style")->SetValue(d, std::int64_t{8}), EPropertyError);  // no 4th member
  // Fits the 64-bit integer that carries it but not the 32-bit property.
  EXPECT_THROW(t.Find("Price")->SetValue(d, std::int64_t{1} << 40), EPropertyError);
  EXPECT_THROW(t.Find("Buddy")->SetValue(d, &other), EPropertyError);  // not a TBase
  EXPECT_THROW(t.Find("Version")->SetValue(d, std::string("2")), EPropertyError);
  // Width is writable, but a string is the wrong kind of value for an integer property.
  EXPECT_THROW(t.Find("Width")->SetValue(d, std::string("2")), EPropertyError);
  // A TDerived is also a TBase, so the class check accepts it.
  t.Find("Buddy")->SetValue(d, &d);
  EXPECT_EQ(d.GetBuddy(), &d);
}

TEST(TypeInfo, AliasesHaveTheirOwnIdentity) {
  // An alias shares the kind of its base type and points to it through Base(), but remains a
  // separate object.
  EXPECT_NE(&MoneyTypeInfo(), &TypeInfo<std::int32_t>());
  EXPECT_EQ(MoneyTypeInfo().Kind(), TTypeKind::tkInteger);
  EXPECT_EQ(MoneyTypeInfo().Base(), &TypeInfo<std::int32_t>());
  EXPECT_NE(&ColorTypeInfo(), &TypeInfo<std::uint32_t>());
  EXPECT_NE(&CurrencyTypeInfo(), &TypeInfo<long double>());
  EXPECT_EQ(&TypeInfo<TAlign>(), &TypeInfo<TAlign>());
  EXPECT_EQ(TypeInfo<TAlign>().EnumName(2), "alCenter");
  EXPECT_EQ(TypeInfo<Set<TStyle>>().ElementType(), &TypeInfo<TStyle>());
  std::string ident;
  EXPECT_TRUE(ColorToIdent(0x8000000F, ident));
  EXPECT_EQ(ident, "clBtnFace");
}

// Floats and strings without a declared default count as default at 0 and
// empty; NoDefault() makes a property always stored instead.
class TGauge : public TComponent {
  VCL_CLASS(TGauge, TComponent)

 public:
  using TComponent::TComponent;
  static void DescribeProperties(TPropertyTable& t) {
    t.Float("Ratio", &Self::GetRatio, &Self::SetRatio);
    t.Float("Level", &Self::GetLevel, &Self::SetLevel).NoDefault();
    t.String("Unit", &Self::GetUnit, &Self::SetUnit).NoDefault();
  }
  long double GetRatio() const { return ratio_; }
  void SetRatio(long double r) { ratio_ = r; }
  double GetLevel() const { return level_; }
  void SetLevel(double l) { level_ = l; }
  std::string GetUnit() const { return unit_; }
  void SetUnit(const std::string& u) { unit_ = u; }

 private:
  long double ratio_ = 0;
  double level_ = 0;
  std::string unit_;
};
VCL_REGISTER(TGauge);

class TNamedGauge : public TGauge {
  VCL_CLASS(TNamedGauge, TGauge)

 public:
  using TGauge::TGauge;
  // Takes over the accessors of TGauge and only adds a default, so 0 counts as default again for
  // this class.
  static void DescribeProperties(TPropertyTable& t) { t.Redeclare<double>("Level").Default(0.0); }
};
VCL_REGISTER(TNamedGauge);

TEST(PropertyTable, NoDefaultMeansAlwaysStored) {
  TGauge gauge(nullptr);
  gauge.SetName("Gauge1");
  const TPropertyTable& t = gauge.ClassType().Properties();
  EXPECT_TRUE(t.Find("Ratio")->IsDefault(gauge));
  EXPECT_FALSE(t.Find("Level")->IsDefault(gauge));
  EXPECT_FALSE(t.Find("Unit")->IsDefault(gauge));
  // Level and Unit are written although they are zero and empty; Ratio, also zero, is left out.
  EXPECT_EQ(WriteComponent(gauge), "object Gauge1: TGauge\n  Level = 0\n  Unit = ''\nend\n");

  TGauge copy(nullptr);
  // Values other than those in the text show that reading really sets them. Had Level been left
  // out of the text, the 3 would remain.
  copy.SetLevel(3);
  copy.SetUnit("kg");
  ReadComponent(WriteComponent(gauge), copy);
  EXPECT_EQ(copy.GetLevel(), 0);
  EXPECT_EQ(copy.GetUnit(), "");

  TNamedGauge named(nullptr);  // a redeclared default lifts NoDefault
  EXPECT_TRUE(named.ClassType().Properties().Find("Level")->IsDefault(named));
}

}  // namespace
