// The plain text edit: trimming and proper case on saving, the text
// transforms, and null values that are saved as nulls.
#include <string>

#include "EditFixture.h"

using namespace vcl;
using lyrdata::testing::EditFixture;

namespace lyrdata {
namespace {

class TextEditTest : public EditFixture {
 protected:
  // Selects everything in the name edit, types text and tabs away.
  void Enter(const std::string& text) {
    user->Focus(*name);
    user->Press('A', {ssCtrl});
    user->Type(text);
    user->Tab();
  }
};

TEST_F(TextEditTest, TrailingBlanksAreTrimmedOnSaveByDefault) {
  StartWithTwoEdits();
  EXPECT_TRUE(name->GetTrimTrailing());
  Enter("  Bo  ");
  EXPECT_EQ(NameField()->AsString(), "  Bo");
  EXPECT_EQ(name->Text(), "  Bo");  // the user sees what was saved
}

TEST_F(TextEditTest, TrimLeadingRemovesBothEnds) {
  StartWithTwoEdits();
  name->SetTrimLeading(true);
  Enter("  Bo  ");
  EXPECT_EQ(NameField()->AsString(), "Bo");
  EXPECT_EQ(name->Text(), "Bo");
  name->SetTrimTrailing(false);
  Enter("  Al  ");
  EXPECT_EQ(NameField()->AsString(), "Al  ");
}

TEST_F(TextEditTest, ProperAdjustSavesAndShowsProperCase) {
  StartWithTwoEdits();
  name->SetProperAdjust(true);
  Enter("jean-luc o'NEIL ");
  EXPECT_EQ(NameField()->AsString(), "Jean-Luc O'neil");
  EXPECT_EQ(name->Text(), "Jean-Luc O'neil");
}

TEST_F(TextEditTest, TransformsReadTheTextWithoutChangingIt) {
  StartWithTwoEdits();
  Enter("  élan VITAL ");
  user->Focus(*name);
  name->SetText("  élan VITAL  ");
  EXPECT_EQ(name->TrimmedText(), "élan VITAL");
  EXPECT_EQ(name->LowerText(), "élan vital");
  EXPECT_EQ(name->UpperText(), "ÉLAN VITAL");
  EXPECT_EQ(name->ProperText(), "Élan Vital");
  EXPECT_EQ(name->Text(), "  élan VITAL  ");
}

TEST_F(TextEditTest, BlankNullIsSavedAsNullNotAsAnEmptyText) {
  StartWithTwoEdits();
  name->SetBlankWhenNull(true);
  user->Focus(*name);
  user->Press('N', {ssCtrl});
  EXPECT_EQ(name->Text(), "");
  user->Tab();
  data->Post();
  EXPECT_TRUE(NameField()->IsNull());
}

TEST_F(TextEditTest, EditingTheNullTextKeepsTheValueNull) {
  StartWithTwoEdits();
  data->Next();
  user->Focus(*name);
  user->Press(VK_END);
  user->Type("\b");  // Backspace is no accepted character: the null state stays
  EXPECT_EQ(name->Text(), "(null");
  EXPECT_TRUE(name->IsNull());
  user->Tab();
  data->Post();
  EXPECT_TRUE(NameField()->IsNull());
}

TEST_F(TextEditTest, TextBeyondTheScriptsOfLatinOneIsAccepted) {
  StartWithTwoEdits();
  Enter("Ωμέγα 東京");
  EXPECT_EQ(NameField()->AsString(), "Ωμέγα 東京");
  EXPECT_EQ(user->Beeps(), 0);
}

}  // namespace
}  // namespace lyrdata
