// Every palette class of the edit and spin/combo pages: registered,
// creatable by name as a form file creates it, on its base, with its
// published Value.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lyrcore/QEVComboBox.h"
#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVCustomLabel.h"
#include "lyrcore/QEVLYREdit.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Forms.h"

namespace lyrcore {
namespace {

struct PaletteClass {
  const char* name;
  const vcl::TMetaClass& base;
  const char* valueType;  // the type of the published Value; nullptr: none
};

const PaletteClass kClasses[] = {
    {"TQEVLYREdit", TQEVLYRCustomEdit::StaticClass(), "string"},
    {"TQEVPosEdit", TQEVLYRCustomEdit::StaticClass(), "Int64"},
    {"TQEVIntEdit", TQEVLYRCustomEdit::StaticClass(), "Int64"},
    {"TQEVPosFloatEdit", TQEVLYRCustomEdit::StaticClass(), "Extended"},
    {"TQEVFloatEdit", TQEVLYRCustomEdit::StaticClass(), "Extended"},
    {"TQEVSciFloatEdit", TQEVLYRCustomEdit::StaticClass(), "Extended"},
    {"TQEVPercentEdit", TQEVLYRCustomEdit::StaticClass(), "Extended"},
    {"TQEVIPEdit", TQEVLYRCustomEdit::StaticClass(), "Cardinal"},
    {"TQEVHexEdit", TQEVLYRCustomEdit::StaticClass(), "Cardinal"},
    {"TQEVYearEdit", TQEVLYRCustomEdit::StaticClass(), "Word"},
    {"TQEVDateEdit", TQEVLYRCustomEdit::StaticClass(), "TDateTime"},
    {"TQEVTimeEdit", TQEVLYRCustomEdit::StaticClass(), "TDateTime"},
    {"TQEVDOWEdit", TQEVLYRCustomEdit::StaticClass(), "Byte"},
    {"TQEVMonthEdit", TQEVLYRCustomEdit::StaticClass(), "Word"},
    {"TQEVDateTimeEdit", TQEVLYRCustomEdit::StaticClass(), "TDateTime"},
    {"TQEVCurrEdit", TQEVLYRCustomEdit::StaticClass(), "TQEVCurrency"},
    {"TQEVLongCurrEdit", TQEVLYRCustomEdit::StaticClass(), "TQEVLongCurrency"},
    {"TQEVCurrencyEdit", TQEVLYRCustomEdit::StaticClass(), "Currency"},
    {"TQEVComplexEdit", TQEVLYRCustomEdit::StaticClass(), nullptr},
    {"TQEVFractionEdit", TQEVLYRCustomEdit::StaticClass(), nullptr},
    {"TQEVFractEdit", TQEVLYRCustomEdit::StaticClass(), "Extended"},
    {"TQEVPosSpinEdit", TQEVCustomPanel::StaticClass(), "Integer"},
    {"TQEVIntSpinEdit", TQEVCustomPanel::StaticClass(), "Integer"},
    {"TQEVFloatSpinEdit", TQEVCustomPanel::StaticClass(), "Extended"},
    {"TQEVYearSpinEdit", TQEVCustomPanel::StaticClass(), "Integer"},
    {"TQEVMonthSpinEdit", TQEVCustomPanel::StaticClass(), "Integer"},
    {"TQEVDOWSpinEdit", TQEVCustomPanel::StaticClass(), "Integer"},
    {"TQEVComboBox", TQEVCustomComboBox::StaticClass(), "string"},
    {"TQEVMonthComboBox", TQEVCustomComboBox::StaticClass(), "Word"},
    {"TQEVDOWComboBox", TQEVCustomComboBox::StaticClass(), "Byte"},
    {"TQEVTZComboBox", TQEVCustomComboBox::StaticClass(), nullptr},
    {"TQEVEMUComboBox", TQEVCustomComboBox::StaticClass(), "string"},
    {"TQEVCountryComboBox", TQEVCustomComboBox::StaticClass(), "string"},
    {"TQEVCalcEdit", TQEVCustomPanel::StaticClass(), "Extended"},
    {"TQEVCurrCalcEdit", TQEVCustomPanel::StaticClass(), "TQEVCurrency"},
    {"TQEVLongCurrCalcEdit", TQEVCustomPanel::StaticClass(), "TQEVLongCurrency"},
    {"TQEVCurrencyCalcEdit", TQEVCustomPanel::StaticClass(), "Currency"},
    {"TQEVTimeStatusLabel", TQEVCustomLabel::StaticClass(), nullptr},
};

TEST(PaletteTest, EachClassIsCreatableByNameOnItsBaseWithItsValue) {
  vcl::TForm form(nullptr);
  for (const PaletteClass& c : kClasses) {
    SCOPED_TRACE(c.name);
    const vcl::TMetaClass* cls = vcl::ClassRegistry::Find(c.name);
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(cls->CanCreate());
    EXPECT_TRUE(cls->InheritsFrom(c.base));
    std::unique_ptr<vcl::TObject> made(cls->Create(&form));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), c.name);
    EXPECT_EQ(vcl::GetPropValueText(*made, "Version"), "'1.5.0'");
    const vcl::TPropInfo* value = cls->Properties().Find("Value");
    if (c.valueType) {
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->Type().Name(), c.valueType);
    }
  }
}

TEST(PaletteTest, TheTimeZoneControlsPublishTheirNames) {
  for (const char* name : {"KeyName", "DisplayName", "StandardName", "DaylightName"})
    EXPECT_NE(TQEVTZComboBox::StaticClass().Properties().Find(name), nullptr) << name;
  const vcl::TMetaClass& label = *vcl::ClassRegistry::Find("TQEVTimeStatusLabel");
  EXPECT_NE(label.Properties().Find("KeyName"), nullptr);
  EXPECT_NE(label.Properties().Find("DisplayName"), nullptr);
}

}  // namespace
}  // namespace lyrcore
