// The money, calculator and time-zone property editors over real
// components, as the inspector uses them.
#include <gtest/gtest.h>

#include <algorithm>

#include "DesignFixture.h"
#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVTimeZone.h"
#include "vcl/design/DesignEditors.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/testing/User.h"

namespace lyrdesign::testing {
namespace {

class Editors : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    LoadPackage();
  }
  std::unique_ptr<vcl::TPropertyEditor> EditorOver(const std::vector<vcl::TPersistent*>& selection,
                                                   const std::string& property) {
    return vcl::CreatePropertyEditor(designer_, selection, property);
  }
};

// Each money type shown under both settings; the global symbol switch is
// what it was afterwards.
TEST_F(Editors, MoneyTextFollowsTheDesignSettingsAndRestoresTheSymbolSwitch) {
  struct Case {
    const char* className;
    const char* stored;  // the form file's text of 1000000.5
    const char* plain;
    const char* grouped;
  };
  const Case cases[] = {
      {"TQEVCurrEdit", "100000050", "$1000000.50", "$1,000,000.50"},
      {"TQEVLongCurrEdit", "100000050", "$1000000.50", "$1,000,000.50"},
      {"TQEVCurrencyEdit", "1000000.5", "$1000000.50", "$1,000,000.50"},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto& edit = Make(c.className, "Money" + std::to_string(n++));
    vcl::SetPropValueText(edit, "Value", c.stored);
    auto editor = EditorOver({&edit}, "Value");
    EXPECT_EQ(editor->GetAttributes().Bits(), 152u);
    for (const bool switchBefore : {true, false}) {
      lyrcore::QEVUseCurrencySymbol = switchBefore;
      DesignCurrencySymbol = true;
      DesignThousandSeparators = false;
      EXPECT_EQ(editor->GetValue(), c.plain) << c.className;
      DesignThousandSeparators = true;
      EXPECT_EQ(editor->GetValue(), c.grouped) << c.className;
      DesignCurrencySymbol = false;
      EXPECT_EQ(editor->GetValue(), std::string(c.grouped).substr(1)) << c.className;
      EXPECT_EQ(lyrcore::QEVUseCurrencySymbol, switchBefore);
    }
  }
}

TEST_F(Editors, MoneyTextIsReadStrictlyAndBadTextKeepsTheValue) {
  auto& small = Make("TQEVCurrEdit", "Small");
  auto& large = Make("TQEVLongCurrEdit", "Large");
  auto& currency = Make("TQEVCurrencyEdit", "Exact");
  for (vcl::TComponent* c : {&small, &large, &currency}) {
    auto editor = EditorOver({c}, "Value");
    editor->SetValue("$1,234.56");
    EXPECT_EQ(editor->GetValue(), "$1234.56") << c->ClassName();
    const int modified = designer_.ModifiedCount();
    for (const char* bad : {"", "12abc", "one", "1 2", "$"})
      EXPECT_THROW(editor->SetValue(bad), vcl::EConvertError) << c->ClassName() << " " << bad;
    EXPECT_EQ(editor->GetValue(), "$1234.56") << c->ClassName();
    EXPECT_EQ(designer_.ModifiedCount(), modified);
  }
  // Beyond the 32-bit amount: refused, not clamped.
  auto editor = EditorOver({&small}, "Value");
  EXPECT_THROW(editor->SetValue("30000000"), vcl::EConvertError);
  // Currency keeps four decimals and shows them.
  auto exact = EditorOver({&currency}, "Value");
  exact->SetValue("(0.1234)");
  EXPECT_EQ(exact->GetValue(), "($0.1234)");
  EXPECT_EQ(vcl::GetPropValueText(currency, "Value"), "-0.1234");
}

TEST_F(Editors, AllEqualComparesTheAmountsOfTheSelection) {
  for (const char* className : {"TQEVCurrEdit", "TQEVLongCurrEdit", "TQEVCurrencyEdit"}) {
    auto& a = Make(className, std::string("A") + className);
    auto& b = Make(className, std::string("B") + className);
    auto both = EditorOver({&a, &b}, "Value");
    EXPECT_TRUE(both->AllEqual()) << className;
    EditorOver({&b}, "Value")->SetValue("2.50");
    EXPECT_FALSE(both->AllEqual()) << className;
    EXPECT_TRUE(EditorOver({&a}, "Value")->AllEqual()) << className;
    both->SetValue("2.5");  // the selection takes one value
    EXPECT_TRUE(both->AllEqual()) << className;
    EXPECT_EQ(vcl::GetPropValueText(a, "Value"), vcl::GetPropValueText(b, "Value"));
  }
}

// The ellipsis button opens the calculator; the person works it.
TEST_F(Editors, TheCalculatorOpensCaptionedWithFourDecimalsAndWritesOnlyWhenAccepted) {
  auto& edit = Make("TQEVFloatEdit", "Float1");
  vcl::SetPropValueText(edit, "Value", "1.5");
  auto editor = EditorOver({&edit}, "Value");
  EXPECT_EQ(editor->GetAttributes().Bits(), 140u);
  vcl::testing::TUser user(*form_);
  std::string caption;
  int decimals = -1;
  user.WhenModal([&](vcl::TCustomForm& shown) {
    caption = shown.Caption();
    decimals = dynamic_cast<lyrcore::TQEVCalculatorForm&>(shown).Engine().Decimals();
    vcl::testing::TUser person(shown);
    person.Type("*3=");
    person.Press(vcl::VK_RETURN);
  });
  editor->Edit();
  EXPECT_EQ(caption, "QEV Calc");
  EXPECT_EQ(decimals, 4);
  EXPECT_EQ(editor->GetFloatValue(), 4.5L);
  EXPECT_EQ(designer_.ModifiedCount(), 1);

  user.WhenModal([&](vcl::TCustomForm& shown) {
    vcl::testing::TUser person(shown);
    person.Type("+1");
    person.Press(vcl::VK_ESCAPE);
  });
  editor->Edit();
  EXPECT_EQ(editor->GetFloatValue(), 4.5L);
  EXPECT_EQ(designer_.ModifiedCount(), 1);
}

// The string list's order: ignoring case.
bool SortedAsAList(const std::vector<std::string>& values) {
  return std::is_sorted(
      values.begin(), values.end(),
      [](const std::string& a, const std::string& b) { return vcl::AnsiCompareText(a, b) < 0; });
}

std::vector<std::string> ValuesOf(const vcl::TPropertyEditor& editor) {
  std::vector<std::string> values;
  editor.GetValues([&](const std::string& v) { values.push_back(v); });
  return values;
}

TEST_F(Editors, TimeZoneListsAreSortedButTheDisplayNamesKeepTheZoneOrder) {
  auto& combo = Make("TQEVTZComboBox", "Zones");
  const auto keys = ValuesOf(*EditorOver({&combo}, "KeyName"));
  ASSERT_FALSE(keys.empty()) << "no time-zone database";
  EXPECT_TRUE(SortedAsAList(keys));
  EXPECT_NE(std::find(keys.begin(), keys.end(), "Europe/Berlin"), keys.end());
  for (const char* property : {"StandardName", "DaylightName"}) {
    const auto names = ValuesOf(*EditorOver({&combo}, property));
    EXPECT_TRUE(SortedAsAList(names)) << property;
    EXPECT_NE(std::find(names.begin(), names.end(),
                        std::string(property) == "StandardName" ? "CET" : "CEST"),
              names.end());
  }
  auto display = EditorOver({&combo}, "DisplayName");
  EXPECT_EQ(display->GetAttributes().Bits(), 25u);
  std::vector<std::string> inZoneOrder;
  for (const auto& zone : lyrcore::GetTimeZoneArray()) inZoneOrder.push_back(zone.DisplayName);
  EXPECT_EQ(ValuesOf(*display), inZoneOrder);
  // The value list is what the inspector offers; a chosen name is stored.
  display->SetValue(inZoneOrder.front());
  EXPECT_EQ(display->GetValue(), inZoneOrder.front());
}

}  // namespace
}  // namespace lyrdesign::testing
