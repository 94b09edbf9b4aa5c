// Register as the designer calls it: the palette, which editor each kind of
// property gets, and the About/Config verb on the suite's classes and their
// descendants.
#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "lyrdata/lists/QEVLYRDbLabel.h"
#include "lyrdata/lists/QEVLYRDbUrlLabel.h"
#include "lyrdata/panels/QEVLYRDBCalcEdit.h"
#include "lyrdata/panels/QEVLYRDBSpinEdit.h"
#include "vcl/design/DesignEditors.h"

namespace lyrdesign::testing {
namespace {

class Registration : public DesignTest {};

TEST_F(Registration, SixPagesInOrderWithTheirClasses) {
  LoadPackage();
  const auto& pages = vcl::PalettePages();
  struct Expected {
    const char* page;
    std::size_t count;
    const char* first;
    const char* last;
  };
  const Expected expected[] = {
      {"QEVLYR", 21, "TQEVLYREdit", "TQEVFractEdit"},
      {"QEVLYRSpCo", 16, "TQEVPosSpinEdit", "TQEVCurrencyCalcEdit"},
      {"QEVLYRNV", 3, "TQEVGlobalSettings", "TQEVCalculator"},
      {"QEVLYRVE", 3, "TQEVVectorEdit", "TQEVMatrixEdit"},
      {"QEVLYRMisc", 9, "TQEVLYRLabel", "TQEVSpeedBtn"},
      {"QEVLYRConv", 16, "TQEVTempConvertor", "TQEVRActiveConvertor"},
  };
  ASSERT_EQ(pages.size(), std::size(expected));
  std::size_t total = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].Name, expected[i].page);
    ASSERT_EQ(pages[i].Classes.size(), expected[i].count) << pages[i].Name;
    EXPECT_EQ(pages[i].Classes.front()->Name(), expected[i].first);
    EXPECT_EQ(pages[i].Classes.back()->Name(), expected[i].last);
    total += pages[i].Classes.size();
  }
  EXPECT_EQ(total, 68u);
}

// Which editor the inspector uses, with the calculator setting on and off
// at the package's load; money and time-zone editors come either way.
TEST_F(Registration, FloatEditorsFollowTheSettingAtLoadOthersAlwaysCome) {
  struct Case {
    const char* className;
    const char* property;
    const char* withCalc;
    const char* withoutCalc;
  };
  const Case cases[] = {
      {"TQEVFloatEdit", "Value", "TQEVCalcProperty", "TFloatProperty"},
      {"TQEVCurrEdit", "Value", "TQEVCurrProperty", "TQEVCurrProperty"},
      {"TQEVLongCurrEdit", "Value", "TQEVLongCurrProperty", "TQEVLongCurrProperty"},
      {"TQEVCurrencyEdit", "Value", "TQEVCurrencyProperty", "TQEVCurrencyProperty"},
      {"TQEVTZComboBox", "KeyName", "TTZKeyNameProperty", "TTZKeyNameProperty"},
      {"TQEVTZComboBox", "DisplayName", "TTZDisplayNameProperty", "TTZDisplayNameProperty"},
      {"TQEVTZComboBox", "StandardName", "TTZStandardNameProperty", "TTZStandardNameProperty"},
      {"TQEVTZComboBox", "DaylightName", "TTZDaylightNameProperty", "TTZDaylightNameProperty"},
      {"TQEVTimeStatusLabel", "KeyName", "TTZKeyNameProperty", "TTZKeyNameProperty"},
      {"TQEVTimeStatusLabel", "DisplayName", "TTZDisplayNameProperty", "TTZDisplayNameProperty"},
      // Other string properties keep the standard editor.
      {"TQEVTimeStatusLabel", "TimeFormat", "TStringProperty", "TStringProperty"},
      {"TQEVLYREdit", "Value", "TStringProperty", "TStringProperty"},
  };
  for (const bool calc : {true, false}) {
    vcl::UnregisterAllDesignItems();
    LoadPackage(calc ? "" : "[QEVLYR]\nCalcInFloats=0\n");
    ASSERT_EQ(DesignCalcInFloats, calc);
    int n = 0;
    for (const Case& c : cases) {
      auto& component = Make(c.className, "C" + std::to_string(calc) + std::to_string(n++));
      EXPECT_EQ(EditorName(component, c.property), calc ? c.withCalc : c.withoutCalc)
          << c.className << "." << c.property << " calc " << calc;
    }
  }
}

// The time-status label has no standard or daylight name: the editors of
// those stay with the time-zone combo box, also for a label's descendant
// property of the same name elsewhere.
TEST_F(Registration, TheTimeStatusLabelGetsOnlyTheKeyAndDisplayNameEditors) {
  LoadPackage();
  auto& label = Make("TQEVTimeStatusLabel", "Status");
  EXPECT_FALSE(vcl::FindPropInfo(label, "StandardName"));
  EXPECT_FALSE(vcl::FindPropInfo(label, "DaylightName"));
  auto& combo = Make("TQEVTZComboBox", "Zones");
  EXPECT_EQ(EditorName(combo, "StandardName"), "TTZStandardNameProperty");
}

TEST_F(Registration, TheAboutVerbServesTheBasesAndTheirDescendants) {
  LoadPackage();
  // lyrcore classes of every base, and data-aware classes of lyrdata that
  // descend from the label and panel bases.
  std::vector<const vcl::TMetaClass*> classes;
  for (const char* className :
       {"TQEVLYREdit", "TQEVCurrencyEdit", "TQEVLYRLabel", "TQEVTimeStatusLabel", "TQEVTZComboBox",
        "TQEVHLine", "TQEVVLine", "TQEVDLine", "TQEVCalculator", "TQEVTempConvertor",
        "TQEVGlobalSettings", "TQEVDescStats", "TQEVFloatSpinEdit"})
    classes.push_back(&vcl::ClassRegistry::Get(className));
  for (const vcl::TMetaClass* cls :
       {&lyrdata::TQEVDBLabel::StaticClass(), &lyrdata::TQEVDbUrlLabel::StaticClass(),
        &lyrdata::TQEVDBIntSpinEdit::StaticClass(), &lyrdata::TQEVDBCalcEdit::StaticClass()})
    classes.push_back(cls);
  for (const vcl::TMetaClass* cls : classes) {
    auto& component = Make(*cls, "X" + cls->Name());
    auto editor = vcl::CreateComponentEditor(component, designer_);
    EXPECT_STREQ(editor->ClassName(), "TQEVAboutEditor") << cls->Name();
    ASSERT_EQ(editor->GetVerbCount(), 1) << cls->Name();
    EXPECT_EQ(editor->GetVerb(0), "Abo&ut/Config QEVLYR") << cls->Name();
  }
  // A platform control keeps the default editor.
  auto editor = vcl::CreateComponentEditor(Make("TLabel", "Plain"), designer_);
  EXPECT_EQ(editor->GetVerbCount(), 0);
}

TEST_F(Registration, ASettingsStoreThatCannotBeOpenedAtLoadIsReportedByRegister) {
  {
    vcl::testing::TScopedEnv noConfig("XDG_CONFIG_HOME", "");
    vcl::testing::TScopedEnv noHome("HOME", "");
    LoadDesignSettings();  // a package's load does not fail the process
  }
  EXPECT_THROW(Register(), vcl::EFOpenError);
  EXPECT_TRUE(vcl::PalettePages().empty());
  LoadPackage();  // the next load reads it
  EXPECT_EQ(vcl::PalettePages().size(), 6u);
}

}  // namespace
}  // namespace lyrdesign::testing
