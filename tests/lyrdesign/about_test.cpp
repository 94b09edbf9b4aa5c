// The About/Config verb and its dialog, worked by a person, and what it
// keeps in the user's settings.
#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "apps/LyrProcess.h"
#include "vcl/controls/Buttons.h"
#include "vcl/testing/User.h"

namespace lyrdesign::testing {
namespace {

class About : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    LoadPackage();
    user_ = std::make_unique<vcl::testing::TUser>(*form_);
  }
  void TearDown() override {
    user_.reset();
    DesignTest::TearDown();
  }

  // Runs the verb of a component; the person does what act does at the dialog.
  void RunVerb(const std::function<void(TDesAboutForm&, vcl::testing::TUser&)>& act) {
    auto& label = Make("TQEVLYRLabel", "Label" + std::to_string(++verbs_));
    auto editor = vcl::CreateComponentEditor(label, designer_);
    user_->WhenModal([&](vcl::TCustomForm& shown) {
      auto& dialog = dynamic_cast<TDesAboutForm&>(shown);
      vcl::testing::TUser person(dialog);
      act(dialog, person);
    });
    editor->ExecuteVerb(0);
  }

  static vcl::TControl& Control(vcl::TCustomForm& form, const char* name) {
    return dynamic_cast<vcl::TControl&>(*form.FindComponent(name));
  }
  // Goes to the Properties page as a person does.
  static void ToProperties(vcl::TCustomForm& dialog, vcl::testing::TUser& person) {
    person.ClickTab(dynamic_cast<vcl::TTabSheet&>(*dialog.FindComponent("TabSheet2")));
  }

  std::unique_ptr<vcl::testing::TUser> user_;
  int verbs_ = 0;
};

TEST_F(About, TheDialogFollowsItsFormFile) {
  RunVerb([](TDesAboutForm& dialog, vcl::testing::TUser& person) {
    EXPECT_EQ(dialog.Caption(), "About QEVLYR");
    EXPECT_EQ(dialog.ClientWidth(), 426);
    EXPECT_EQ(dialog.ClientHeight(), 261);
    EXPECT_EQ(dialog.PC->ActivePage(), dialog.AboutTS);
    struct Place {
      const char* name;
      int left, top, width, height;
    };
    const Place places[] = {{"Panel1", 0, 0, 426, 41},         {"PC", 0, 41, 426, 183},
                            {"Panel2", 0, 224, 426, 37},       {"ThousandsCB", 10, 28, 200, 17},
                            {"CurrSymbolCB", 10, 53, 200, 17}, {"AllowCalcCB", 10, 81, 236, 17},
                            {"BitBtn1", 270, 6, 75, 25},       {"BitBtn2", 345, 6, 75, 25}};
    for (const Place& p : places) {
      const vcl::TControl& c = Control(dialog, p.name);
      EXPECT_EQ(c.Left(), p.left) << p.name;
      EXPECT_EQ(c.Top(), p.top) << p.name;
      EXPECT_EQ(c.Width(), p.width) << p.name;
      EXPECT_EQ(c.Height(), p.height) << p.name;
    }
    EXPECT_EQ(dialog.CurrSymbolCB->Hint(),
              "Show local Currency Symbol  in Object Inspector for Currency Types");
    person.Press(vcl::VK_ESCAPE);
  });
}

TEST_F(About, WithoutSettingsTheBoxesShowTheInitialValues) {
  RunVerb([](TDesAboutForm& dialog, vcl::testing::TUser& person) {
    EXPECT_FALSE(dialog.ThousandsCB->Checked());
    EXPECT_TRUE(dialog.CurrSymbolCB->Checked());
    EXPECT_TRUE(dialog.AllowCalcCB->Checked());
    person.Press(vcl::VK_ESCAPE);
  });
  EXPECT_EQ(designer_.ModifiedCount(), 1);  // whatever the outcome
}

// A click changes its setting at once (the inspector shows it while the
// dialog is open); Cancel puts all three back and writes nothing.
TEST_F(About, CancelWritesNothingAndPutsTheSettingsBack) {
  RunVerb([](TDesAboutForm& dialog, vcl::testing::TUser& person) {
    ToProperties(dialog, person);
    person.Click(*dialog.CurrSymbolCB);
    EXPECT_FALSE(DesignCurrencySymbol);
    person.Click(*dialog.ThousandsCB);
    EXPECT_TRUE(DesignThousandSeparators);
    person.Click(Control(dialog, "BitBtn2"));
  });
  EXPECT_FALSE(SettingsWritten());
  EXPECT_FALSE(DesignThousandSeparators);
  EXPECT_TRUE(DesignCurrencySymbol);
  EXPECT_TRUE(DesignCalcInFloats);
}

TEST_F(About, OKWritesAllThreeAndTheNextLoadReadsThem) {
  RunVerb([](TDesAboutForm& dialog, vcl::testing::TUser& person) {
    person.Press(vcl::VK_TAB, {vcl::ssCtrl});  // Ctrl+Tab: the next page
    EXPECT_EQ(dialog.PC->ActivePage()->Name(), "TabSheet2");
    person.Click(*dialog.AllowCalcCB);
    person.Click(Control(dialog, "BitBtn1"));
  });
  EXPECT_EQ(ReadText(SettingsFile()), "[QEVLYR]\nThousSep=0\nCurrSymbol=1\nCalcInFloats=0\n\n");
  EXPECT_EQ(designer_.ModifiedCount(), 1);

  SetInitialSettings();
  vcl::UnregisterAllDesignItems();
  LoadPackage();
  EXPECT_FALSE(DesignCalcInFloats);
  RunVerb([](TDesAboutForm& dialog, vcl::testing::TUser& person) {
    EXPECT_FALSE(dialog.AllowCalcCB->Checked());
    person.Press(vcl::VK_ESCAPE);
  });
}

TEST_F(About, StoredValuesThatAreNotBooleansKeepTheInitialValues) {
  SetInitialSettings();
  vcl::UnregisterAllDesignItems();
  LoadPackage("[qevlyr]\nthoussep=1\nCurrSymbol=yes\nCalcInFloats=0\n");
  EXPECT_TRUE(DesignThousandSeparators);
  EXPECT_TRUE(DesignCurrencySymbol);
  EXPECT_FALSE(DesignCalcInFloats);
}

}  // namespace
}  // namespace lyrdesign::testing
