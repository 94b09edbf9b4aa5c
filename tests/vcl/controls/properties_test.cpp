#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/classes/TypInfo.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

using namespace vcl;

namespace {

TEST(ControlProperties, EveryControlClassPublishesItsTableWithDefaults) {
  TForm form(nullptr);
  const char* classes[] = {"TEdit", "TComboBox", "TLabel", "TButton", "TCheckBox", "TPanel", "TForm"};
  for (const char* name : classes) {
    const TMetaClass& meta = ClassRegistry::Get(name);
    ASSERT_TRUE(meta.CanCreate()) << name;
    std::unique_ptr<TObject> object(meta.Create(&form));
    const TPropertyTable& props = GetPropList(*object);
    EXPECT_NE(props.Find("Left"), nullptr) << name;
    EXPECT_NE(props.Find("Font"), nullptr) << name;
    EXPECT_TRUE(IsDefaultPropValue(*object, "Visible")) << name;
  }
}

TEST(ControlProperties, EditPropertiesReadAndWriteByName) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  EXPECT_TRUE(IsDefaultPropValue(*edit, "TabStop"));
  SetPropValueText(*edit, "MaxLength", "5");
  SetPropValueText(*edit, "CharCase", "ecUpperCase");
  SetPropValueText(*edit, "Text", "'abc'");
  SetPropValueText(*edit, "Font.Color", "clRed");
  EXPECT_EQ(edit->MaxLength(), 5);
  EXPECT_EQ(edit->Text(), "ABC");
  EXPECT_EQ(edit->Font()->Color(), clRed);
  EXPECT_FALSE(edit->ParentFont());
  EXPECT_EQ(GetPropValueText(*edit, "Color"), "clWindow");
}

TEST(ControlProperties, ParentFontFollowsTheParentUntilTheControlGetsItsOwn) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* edit = new TEdit(&form);
  edit->SetParent(panel);
  form.Font()->SetHeight(-20);
  EXPECT_EQ(panel->Font()->Height(), -20);
  EXPECT_EQ(edit->Font()->Height(), -20);
  edit->Font()->SetColor(clBlue);
  EXPECT_FALSE(edit->ParentFont());
  form.Font()->SetHeight(-12);
  EXPECT_EQ(edit->Font()->Height(), -20);
  edit->SetParentFont(true);
  EXPECT_EQ(edit->Font()->Height(), -12);
}

}  // namespace
