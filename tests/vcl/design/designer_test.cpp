// The designer interface driven as a designer host drives it: palette
// registration, editor lookup, property editors over a selection and
// component editors with verbs.
#include <gtest/gtest.h>

#include "vcl/design/DesignEditors.h"
#include "vcl/design/DesignIntf.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/ValueGuard.h"

using namespace vcl;

namespace {

enum class TMode : std::uint8_t { mdOff, mdOn, mdAuto };
VCL_ENUM_NAMES(TMode, "mdOff", "mdOn", "mdAuto")

// A 32-bit money amount with its own type identity.
struct TMoney {
  std::int32_t Value = 0;
};
// The pointer merely selects this overload and is not read, so callers may pass null. The alias
// keeps the 32-bit integer handling but can be told apart from a plain integer when an editor is
// looked up.
const TTypeInfo& VclTypeInfo(TMoney*) {
  static const TTypeInfo info = TTypeInfo::Alias("TMoney", TypeInfo<std::int32_t>());
  return info;
}

// Offers the kinds of property the editors have to tell apart: three float widths, two money
// types, an integer, a string, an enum and an event. The setters store what they get without
// checks, so the range errors seen in the tests arise before a setter is called.
class TGauge : public TComponent {
  VCL_CLASS(TGauge, TComponent)

 public:
  using TComponent::TComponent;
  // The accessor types decide the property type: the three Float lines describe a Double, an
  // Extended and a Single. Cost goes through the general Property call, because TMoney supplies
  // its own type description.
  static void DescribeProperties(TPropertyTable& t) {
    t.Float("Level", &Self::GetLevel, &Self::SetLevel);
    t.Float("Scale", &Self::GetScale, &Self::SetScale);
    t.Float("Ratio", &Self::GetRatio, &Self::SetRatio);
    t.Currency("Price", &Self::GetPrice, &Self::SetPrice);
    t.Property("Cost", &Self::GetCost, &Self::SetCost);
    t.Int("Count", &Self::GetCount, &Self::SetCount);
    t.String("Caption", &Self::GetCaption, &Self::SetCaption);
    t.Enum("Mode", &Self::GetMode, &Self::SetMode).Default(TMode::mdOff);
    t.Event("OnClick", &Self::OnClick);
  }
  double GetLevel() const { return level_; }
  void SetLevel(double v) { level_ = v; }
  long double GetScale() const { return scale_; }
  void SetScale(long double v) { scale_ = v; }
  float GetRatio() const { return ratio_; }
  void SetRatio(float v) { ratio_ = v; }
  Currency GetPrice() const { return price_; }
  void SetPrice(Currency v) { price_ = v; }
  TMoney GetCost() const { return cost_; }
  void SetCost(TMoney v) { cost_ = v; }
  std::int32_t GetCount() const { return count_; }
  void SetCount(std::int32_t v) { count_ = v; }
  std::string GetCaption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  TMode GetMode() const { return mode_; }
  void SetMode(TMode v) { mode_ = v; }
  TNotifyEvent OnClick;

 private:
  double level_ = 0;
  long double scale_ = 0;
  float ratio_ = 0;
  Currency price_;
  TMoney cost_;
  std::int32_t count_ = 0;
  std::string caption_;
  TMode mode_ = TMode::mdOff;
};
VCL_REGISTER(TGauge);

// Adds nothing of its own; it gives the lookups a descendant for which registrations on TGauge
// must also count.
class TBigGauge : public TGauge {
  VCL_CLASS(TBigGauge, TGauge)

 public:
  using TGauge::TGauge;
};
VCL_REGISTER(TBigGauge);

// Unrelated to TGauge apart from a Level of the same name and type. It has neither a Count nor an
// event, which the tests for failing and empty cases rely on.
class TDial : public TComponent {
  VCL_CLASS(TDial, TComponent)

 public:
  using TComponent::TComponent;
  static void DescribeProperties(TPropertyTable& t) {
    t.Float("Level", &Self::GetLevel, &Self::SetLevel);
  }
  double GetLevel() const { return 0; }
  void SetLevel(double) {}
};
VCL_REGISTER(TDial);

// Distinct editor classes to see which one a lookup picks.
class TAnyDoubleEditor : public TFloatProperty {
  VCL_PROPERTY_EDITOR(TAnyDoubleEditor)
};
class TGaugeDoubleEditor : public TFloatProperty {
  VCL_PROPERTY_EDITOR(TGaugeDoubleEditor)
};
class TLevelEditor : public TFloatProperty {
  VCL_PROPERTY_EDITOR(TLevelEditor)
};
class TBigLevelEditor : public TFloatProperty {
  VCL_PROPERTY_EDITOR(TBigLevelEditor)
};
class TMoneyEditor : public TPropertyEditor {
  VCL_PROPERTY_EDITOR(TMoneyEditor)
};

// A component editor with one verb, as a design-time package adds.
class TAboutEditor : public TDefaultEditor {
  VCL_COMPONENT_EDITOR(TAboutEditor)

 public:
  using TDefaultEditor::TDefaultEditor;
  int GetVerbCount() const override { return 1; }
  // The ampersand marks the access key in menu text and is part of what callers receive.
  std::string GetVerb(int) const override { return "Abo&ut"; }
  void ExecuteVerb(int) override {
    ++runs;
    // A verb works outside the property editors, so it has to report the change itself; this is
    // what raises ModifiedCount.
    Designer().Modified();
  }
  int runs = 0;
};
class TGaugeEditor : public TDefaultEditor {
  VCL_COMPONENT_EDITOR(TGaugeEditor)

 public:
  using TDefaultEditor::TDefaultEditor;
};

// Takes the place of a host's code editor: it notes which event it was asked to edit, as in
// Gauge1.OnClick, and opens nothing.
class TRecordingDesigner : public TDesigner {
 public:
  void EditEvent(TComponent& component, const std::string& eventName) override {
    edited = component.Name() + "." + eventName;
  }
  std::string edited;
};

class DesignerTest : public ::testing::Test {
 protected:
  // Registrations are shared by the whole process, so one left behind would change the lookups of
  // the next test.
  void SetUp() override { UnregisterAllDesignItems(); }
  void TearDown() override { UnregisterAllDesignItems(); }

  // Uses the run-time class of the component, so a TBigGauge passed as TComponent is still looked
  // up as TBigGauge. The property must exist, since the result of Find is dereferenced unchecked.
  std::string EditorFor(const TComponent& component, const std::string& property) {
    return GetPropertyEditorClass(*GetPropList(component).Find(property), component.ClassType())
        .Name;
  }

  // Owner of the components the tests create with new; it frees them when the fixture goes.
  TComponent form{nullptr};
  TDesigner designer;
};

TEST_F(DesignerTest, PalettePagesKeepRegistrationOrderAndClassesPerPage) {
  RegisterComponents("Gauges", {&TGauge::StaticClass(), &TBigGauge::StaticClass()});
  RegisterComponents("Dials", {&TDial::StaticClass()});
  // Joins the existing Gauges page instead of adding a third one. TBigGauge is already there and
  // is skipped, so 2 + 1 gives three classes; TDial may stand on both pages.
  RegisterComponents("Gauges", {&TBigGauge::StaticClass(), &TDial::StaticClass()});
  const std::vector<TPalettePage>& pages = PalettePages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Name, "Gauges");
  EXPECT_EQ(pages[0].Classes,
            (std::vector<const TMetaClass*>{&TGauge::StaticClass(), &TBigGauge::StaticClass(),
                                            &TDial::StaticClass()}));
  EXPECT_EQ(pages[1].Name, "Dials");
  // TPersistent is not a component class. The refusal must leave no empty page X behind, as the
  // unchanged count shows.
  EXPECT_THROW(RegisterComponents("X", {&TPersistent::StaticClass()}), EComponentError);
  EXPECT_EQ(pages.size(), 2u);
}

// A lookup matches on property type, component class and property name. A nearer class beats a
// more distant one, and within a class a registration with the property's name beats one without.
TEST_F(DesignerTest, MostSpecificPropertyEditorRegistrationWins) {
  auto* gauge = new TGauge(&form);
  auto* big = new TBigGauge(&form);
  auto* dial = new TDial(&form);
  const TTypeInfo& dbl = TypeInfo<double>();
  // Registered from the most to the least specific, so order does not decide.
  RegisterPropertyEditor(dbl, &TBigGauge::StaticClass(), "Level",
                         PropertyEditorClass<TBigLevelEditor>());
  RegisterPropertyEditor(dbl, &TGauge::StaticClass(), "Level", PropertyEditorClass<TLevelEditor>());
  RegisterPropertyEditor(dbl, &TGauge::StaticClass(), "",
                         PropertyEditorClass<TGaugeDoubleEditor>());
  // A null class and an empty name match a Double property of whatever component, which makes this
  // the fallback for TDial.
  RegisterPropertyEditor(dbl, nullptr, "", PropertyEditorClass<TAnyDoubleEditor>());
  RegisterPropertyEditor(VclTypeInfo(static_cast<TMoney*>(nullptr)), nullptr, "",
                         PropertyEditorClass<TMoneyEditor>());
  struct Case {
    TComponent* component;
    const char* property;
    std::string editor;
  } cases[] = {
      {big, "Level", "TBigLevelEditor"},
      {gauge, "Level", "TLevelEditor"},
      {dial, "Level", "TAnyDoubleEditor"},
      {gauge, "Cost", "TMoneyEditor"},       // the alias, not its int32 base
      {gauge, "Count", "TIntegerProperty"},  // the base type keeps the standard editor
      {gauge, "Scale", "TFloatProperty"},    // Extended is not Double
      {gauge, "Caption", "TStringProperty"},
      {gauge, "Mode", "TEnumProperty"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditorFor(*c.component, c.property), c.editor) << c.property;

  // Among equally specific registrations the later one wins.
  RegisterPropertyEditor(dbl, nullptr, "", PropertyEditorClass<TLevelEditor>());
  // TDial matches just the two registrations without a class, so this result shows the newer one
  // replacing TAnyDoubleEditor.
  EXPECT_EQ(EditorFor(*dial, "Level"), "TLevelEditor");
}

TEST_F(DesignerTest, FloatEditorOverTwoComponents) {
  auto* first = new TGauge(&form);
  auto* second = new TGauge(&form);
  first->SetLevel(1.5);
  second->SetLevel(2.25);
  // One editor stands for the property on both components. GetValue shows the first one's value,
  // and AllEqual tells whether the second agrees.
  auto editor = CreatePropertyEditor(designer, {first, second}, "Level");
  EXPECT_STREQ(editor->ClassName(), "TFloatProperty");
  EXPECT_EQ(editor->PropCount(), 2);
  EXPECT_EQ(editor->GetValue(), "1.5");
  EXPECT_FALSE(editor->AllEqual());
  EXPECT_EQ(editor->GetFloatValueAt(1), 2.25L);

  editor->SetValue("3.75");
  EXPECT_EQ(first->GetLevel(), 3.75);
  EXPECT_EQ(second->GetLevel(), 3.75);
  EXPECT_TRUE(editor->AllEqual());
  // Two components were written, but one edit counts as one modification.
  EXPECT_EQ(designer.ModifiedCount(), 1);

  editor->SetValue("3.75");  // nothing changes: the form is not modified
  EXPECT_EQ(designer.ModifiedCount(), 1);

  // Text is converted before a component is touched, so a refusal changes neither the values nor
  // the count. 1,5 fails because the decimal separator is a point here, and 1e99999 exceeds even
  // the Extended range.
  for (const char* bad : {"", "abc", "1.5x", "1,5", "1e99999"}) {
    EXPECT_THROW(editor->SetValue(bad), EConvertError) << bad;
  }
  EXPECT_EQ(first->GetLevel(), 3.75);
  EXPECT_EQ(designer.ModifiedCount(), 1);
}

TEST_F(DesignerTest, FloatTextFollowsTheTypeAndTheLocale) {
  auto* gauge = new TGauge(&form);
  // Widened to a double, 1.1f is about 1.10000002. The text has to be made with the precision of a
  // Single to read 1.1.
  gauge->SetRatio(1.1f);
  gauge->SetScale(1e20L);
  EXPECT_EQ(CreatePropertyEditor(designer, {gauge}, "Ratio")->GetValue(), "1.1");
  EXPECT_EQ(CreatePropertyEditor(designer, {gauge}, "Scale")->GetValue(), "1E20");
  // A Single cannot hold a Double's range.
  EXPECT_THROW(CreatePropertyEditor(designer, {gauge}, "Ratio")->SetValue("1E300"), EConvertError);

  // The separator is shared by the process and this fixture does not reset it, so the change is
  // tied to the scope of a guard.
  TValueGuard<char32_t> comma(FormatSettings().DecimalSeparator, U',');
  auto level = CreatePropertyEditor(designer, {gauge}, "Level");
  // Blanks around the number are accepted and do not return in the text.
  level->SetValue(" -2,5 ");
  EXPECT_EQ(gauge->GetLevel(), -2.5);
  EXPECT_EQ(level->GetValue(), "-2,5");
  EXPECT_THROW(level->SetValue("2.5"), EConvertError);
}

TEST_F(DesignerTest, CurrencyReadsAsAmountAndIsWrittenRounded) {
  auto* gauge = new TGauge(&form);
  // Currency counts ten-thousandths in an integer: 12345 is 1.2345. The float accessor gives the
  // amount, the ordinal one the raw integer.
  gauge->SetPrice(Currency(12345));
  auto price = CreatePropertyEditor(designer, {gauge}, "Price");
  EXPECT_EQ(price->GetFloatValue(), 1.2345L);
  EXPECT_EQ(price->GetOrdValue(), 12345);
  // 2.00005 times 10000 is 20000.5, which rounds up to 20001; cutting off the fraction would give
  // 20000.
  price->SetFloatValue(2.00005L);
  EXPECT_EQ(gauge->GetPrice().Value, 20001);
  // The scaled amount does not fit, so the write is refused and the earlier 20001 stays.
  EXPECT_THROW(price->SetFloatValue(1e300L), EConvertError);
  EXPECT_EQ(gauge->GetPrice().Value, 20001);
}

TEST_F(DesignerTest, OrdinalAndStringAccessorsCheckTheirProperty) {
  auto* first = new TGauge(&form);
  auto* second = new TGauge(&form);
  first->SetCaption("a");
  second->SetCaption("b");
  auto caption = CreatePropertyEditor(designer, {first, second}, "Caption");
  EXPECT_EQ(caption->GetStrValueAt(1), "b");
  EXPECT_FALSE(caption->AllEqual());
  // An accessor of the wrong kind throws instead of converting: b has no ordinal value, just as
  // Count below has no float value.
  EXPECT_THROW(caption->GetOrdValue(), EPropertyError);
  EXPECT_EQ(caption->GetEditLimit(), 255);

  auto count = CreatePropertyEditor(designer, {first, second}, "Count");
  // Writes to both components, as SetValue does; the second is read to show it.
  count->SetOrdValue(7);
  EXPECT_EQ(second->GetCount(), 7);
  EXPECT_EQ(count->GetInt64Value(), 7);
  // 2^40 does not fit the 32 bits of Count. A number out of range raises EPropertyError and text
  // that is no number EConvertError; both leave the 7 in place.
  EXPECT_THROW(count->SetInt64Value(std::int64_t{1} << 40), EPropertyError);
  EXPECT_THROW(count->SetValue("99999999999"), EPropertyError);
  EXPECT_THROW(count->SetValue("seven"), EConvertError);
  EXPECT_THROW(count->GetFloatValue(), EPropertyError);
  EXPECT_EQ(first->GetCount(), 7);
  // 136 is 2^3 + 2^7, so the comparison also fails if a further attribute is set.
  EXPECT_EQ(count->GetAttributes().Bits(), 136u);  // paMultiSelect, paRevertable

  // An editor needs at least one component, and all of them must have the property: TDial has no
  // Count, so the mixed selection is refused.
  EXPECT_THROW(CreatePropertyEditor(designer, {}, "Count"), EPropertyError);
  auto* dial = new TDial(&form);
  EXPECT_THROW(CreatePropertyEditor(designer, {first, dial}, "Count"), EPropertyError);
}

TEST_F(DesignerTest, EnumEditorListsNamesAndEditStepsThroughThem) {
  auto* gauge = new TGauge(&form);
  auto mode = CreatePropertyEditor(designer, {gauge}, "Mode");
  EXPECT_TRUE(mode->GetAttributes().Contains(paValueList));
  std::vector<std::string> names;
  mode->GetValues([&names](const std::string& name) { names.push_back(name); });
  EXPECT_EQ(names, (std::vector<std::string>{"mdOff", "mdOn", "mdAuto"}));
  // Steps to the next value in declaration order, from mdOff to mdOn.
  mode->Edit();
  EXPECT_EQ(gauge->GetMode(), TMode::mdOn);
  // Names match regardless of case. From this last value the step wraps round to mdOff.
  mode->SetValue("mdauto");
  mode->Edit();  // after the last, the first
  EXPECT_EQ(mode->GetValue(), "mdOff");
  EXPECT_THROW(mode->SetValue("mdNever"), EPropertyError);
}

// A component editor also serves the descendants of its class. For TBigGauge both registrations
// match, and TGauge is the nearer ancestor; TDial descends from TComponent alone and gets the
// general one.
TEST_F(DesignerTest, ComponentEditorServesDescendantsAndTheNearestWins) {
  RegisterComponentEditor(TComponent::StaticClass(), ComponentEditorClass<TAboutEditor>());
  RegisterComponentEditor(TGauge::StaticClass(), ComponentEditorClass<TGaugeEditor>());
  auto* big = new TBigGauge(&form);
  auto* dial = new TDial(&form);
  EXPECT_STREQ(CreateComponentEditor(*big, designer)->ClassName(), "TGaugeEditor");

  auto about = CreateComponentEditor(*dial, designer);
  ASSERT_STREQ(about->ClassName(), "TAboutEditor");
  EXPECT_EQ(about->GetVerbCount(), 1);
  EXPECT_EQ(about->GetVerb(0), "Abo&ut");
  about->ExecuteVerb(0);
  // The cast relies on the class name asserted above: ASSERT ends the test there if another editor
  // was created.
  EXPECT_EQ(static_cast<TAboutEditor&>(*about).runs, 1);
  EXPECT_EQ(designer.ModifiedCount(), 1);

  // Clearing the registrations affects new lookups; with none left, TDefaultEditor is used.
  UnregisterAllDesignItems();
  EXPECT_STREQ(CreateComponentEditor(*dial, designer)->ClassName(), "TDefaultEditor");
}

TEST_F(DesignerTest, DefaultEditorEditsTheDefaultEvent) {
  TRecordingDesigner recording;
  auto* gauge = new TGauge(&form);
  gauge->SetName("Gauge1");
  auto editor = CreateComponentEditor(*gauge, recording);
  EXPECT_EQ(editor->GetVerbCount(), 0);
  // TDefaultEditor picks the event, here the single one TGauge publishes, and passes it to the
  // designer's EditEvent. This counts as one modification of the form.
  editor->Edit();
  EXPECT_EQ(recording.edited, "Gauge1.OnClick");
  EXPECT_EQ(recording.ModifiedCount(), 1);

  auto* dial = new TDial(&form);  // no events: a double click does nothing
  CreateComponentEditor(*dial, recording)->Edit();
  EXPECT_EQ(recording.ModifiedCount(), 1);
}

}  // namespace
