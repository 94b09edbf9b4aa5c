// The numeric base through the integer edits: sign keys, display options,
// bounds, and loading and saving all 64 bits.
#include <string>
#include <vector>

#include "NumericFixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using lyrdata::testing::NumericFixture;

namespace lyrdata {
namespace {

// The tests press keys as a person would and then compare two things: the text the edit shows and
// the value the field holds. Most of them count on Qty starting at 5, and on Tab being the step
// that writes the typed text to the field, so a field check comes after the Tab.
class IntEditTest : public NumericFixture {
 protected:
  // Binds the edit to the field before it starts the form, so the field's value is already loaded
  // and keys typed right after this call go to the edit.
  TQEVDbIntEdit* StartInt(const std::string& field = "Qty") {
    auto* edit = Add<TQEVDbIntEdit>("IntEdit", field);
    Start(*edit);
    return edit;
  }
};

// One row of the sign table. The shown text is compared while the edit still has the focus, the
// stored value after Tab has written it.
struct SignCase {
  bool toggling;
  std::string start;  // typed before the keys, then the caret goes to the end
  std::string keys;
  std::string shown;
  std::int64_t stored;
};

TEST_F(IntEditTest, SignKeysSetOrFlipTheSignOfTheWholeValue) {
  // With toggling, repeating a sign takes it back: "5" becomes "-5" and then "5" again, and "+"
  // brings the plus sign in and out the same way. Without toggling a sign key only sets the sign,
  // so "-" leaves "-5" alone and "+" turns it into "5".
  const std::vector<SignCase> cases = {
      {true, "5", "-", "-5", -5},   {true, "5", "--", "5", 5},   {true, "-5", "-", "5", 5},
      {false, "-5", "-", "-5", -5}, {false, "5", "-", "-5", -5}, {true, "5", "+", "+5", 5},
      {true, "5", "++", "5", 5},    {true, "-5", "+", "+5", 5},  {false, "-5", "+", "5", 5},
      {false, "5", "+", "5", 5},
  };
  auto* edit = StartInt();
  for (const SignCase& c : cases) {
    edit->SetSignToggling(c.toggling);
    // A "+" with toggling switches the plus sign on for the edit itself, so it is switched off
    // here; otherwise the "+5" of one row would carry over into the next.
    edit->SetShowPosSign(false);
    user->Focus(*edit);
    Retype(c.start);
    // Moving the caret leaves no selection. With the text selected, the sign would be typed over
    // it instead of changing the value.
    user->Press(VK_END);
    user->Type(c.keys);
    EXPECT_EQ(edit->Text(), c.shown) << c.start << " then " << c.keys;
    user->Tab();
    EXPECT_EQ(FieldOf("Qty")->AsInteger(), c.stored) << c.start << " then " << c.keys;
  }
  // No beep in any row, so a sign key that changes nothing is accepted as quietly as one that
  // does.
  EXPECT_EQ(user->Beeps(), 0);
}

TEST_F(IntEditTest, ASignKeyOverASelectionOrIntoAnEmptyEditIsTyped) {
  auto* edit = StartInt();
  // Ctrl+A selects the 5, which the minus then replaces rather than negates.
  user->Press('A', {ssCtrl});
  user->Type("-");
  EXPECT_EQ(edit->Text(), "-");  // the selection went, the sign is typed
  user->Type("7");
  user->Tab();
  EXPECT_EQ(FieldOf("Qty")->AsInteger(), -7);
  user->Focus(*edit);
  user->Press('A', {ssCtrl});
  user->Type("+");  // with sign toggling the + shows the plus sign from now on
  EXPECT_EQ(edit->Text(), "+");
  EXPECT_TRUE(edit->GetShowPosSign());
}

TEST_F(IntEditTest, SignKeysChangeNothingTheFieldCannotTake) {
  FieldOf("Qty")->SetReadOnly(true);
  auto* edit = StartInt();
  user->Type("-");
  EXPECT_EQ(edit->Text(), "5");
  user->Tab();  // leaving an untouched edit writes nothing to a read-only field
  EXPECT_TRUE(user->Exceptions().empty());
  EXPECT_EQ(user->Focused(), next);
  // Neither the ignored key nor leaving the edit put the dataset into edit mode.
  EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(IntEditTest, ThePositiveEditRefusesTheMinusKey) {
  auto* edit = Add<TQEVDbPosEdit>("PosEdit", "Qty");
  Start(*edit);
  user->Type("-");
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(edit->Text(), "5");
  // A field can be assigned only while its dataset is in edit mode. The positive edit refuses the
  // key, not the value, so -3 set through the field is displayed.
  data->Edit();
  FieldOf("Qty")->SetAsInteger(-3);  // a negative value from the field still shows
  EXPECT_EQ(edit->Text(), "-3");
}

struct PadCase {
  int maxLength;
  bool posSign;
  std::string typed;
  std::string shown;
};

TEST_F(IntEditTest, ZeroPadFillsToMaxLengthBehindTheSign) {
  // The width includes the sign: -42 in 6 places is the minus and five digits, "-00042". "-4"
  // already fills 2 places and gets no zero, and zero itself is padded to the full width.
  const std::vector<PadCase> cases = {
      {6, false, "42", "000042"}, {6, false, "-42", "-00042"}, {6, true, "42", "+00042"},
      {6, true, "-42", "-00042"}, {6, false, "0", "000000"},   {2, false, "-4", "-4"},
      {260, false, "42", "0042"},  // the width is 8 bits: 260 wraps to 4
  };
  auto* edit = StartInt();
  edit->SetZeroPad(true);
  for (const PadCase& c : cases) {
    edit->SetMaxLength(c.maxLength);
    edit->SetShowPosSign(c.posSign);
    user->Focus(*edit);
    Retype(c.typed);
    user->Tab();
    EXPECT_EQ(edit->Text(), c.shown) << c.typed << " in " << c.maxLength;
  }
}

TEST_F(IntEditTest, DisplayOptions) {
  auto* edit = StartInt();
  Retype("0");
  user->Tab();
  // The option redraws the value already held, without a new entry or a reload.
  edit->SetBlankWhenZero(true);
  EXPECT_EQ(edit->Text(), "");
  edit->SetBlankWhenZero(false);
  EXPECT_EQ(edit->Text(), "0");

  edit->SetThousandSeparators(true);
  user->Focus(*edit);
  Retype("1,234,567");  // the separator can be typed
  EXPECT_EQ(user->Beeps(), 0);
  user->Tab();
  EXPECT_EQ(FieldOf("Qty")->AsInteger(), 1234567);
  EXPECT_EQ(edit->Text(), "1,234,567");

  ResetFormatSettings();
  FormatSettings().ThousandSeparator = U'.';
  FormatSettings().DecimalSeparator = U',';
  // Created after the separators were changed, this edit takes the dot both for its display and
  // for the characters it lets the user type. It shows the 1234567 that the first edit wrote to
  // the same field.
  auto* dotted = Add<TQEVDbIntEdit>("Dotted", "Qty");
  dotted->SetThousandSeparators(true);
  EXPECT_EQ(dotted->Text(), "1.234.567");
  EXPECT_TRUE(dotted->AllowedChars().Contains(U'.'));
}

TEST_F(IntEditTest, ANegativeValueHasItsOwnFontColour) {
  auto* edit = StartInt();
  edit->SetColorFontNeg(clRed);
  Retype("-5");
  user->Tab();
  EXPECT_EQ(edit->Font()->Color(), clRed);
  user->Focus(*edit);
  // Zero does not count as negative, so the normal window text colour returns.
  Retype("0");
  user->Tab();
  EXPECT_EQ(edit->Font()->Color(), clWindowText);
}

TEST_F(IntEditTest, BoundsAreInclusiveAndReportedWithTheBound) {
  auto* edit = StartInt();
  edit->SetBoundsValidation(true);  // 0..0 accepts only 0
  Retype("0");
  user->Tab();
  EXPECT_TRUE(messages.Messages().empty());

  // With both bounds at 0, 1 is just above the upper and -1 just below the lower, and each message
  // ends in the bound that was broken.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", std::string(lyrcore::rsUpperBound) + "0"},
      {"-1", std::string(lyrcore::rsLowerBound) + "0"},
  };
  for (const auto& [typed, message] : cases) {
    messages.Clear();
    user->Focus(*edit);
    Retype(typed);
    user->Tab();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{message});
    EXPECT_EQ(user->Focused(), edit);              // the focus comes back
    EXPECT_EQ(FieldOf("Qty")->AsString(), typed);  // and the value is still written
  }

  std::vector<int> codes;
  // An assigned handler takes the place of the message, which is why the message list has to stay
  // empty at the end.
  edit->OnBoundsError = [&](TObject*, const std::string&, std::uint8_t code) {
    codes.push_back(code);
  };
  edit->SetBoundLower(-10);
  edit->SetBoundUpper(10);
  messages.Clear();
  for (const char* typed : {"10", "11", "-11"}) {
    user->Focus(*edit);
    Retype(typed);
    user->Tab();
  }
  // 10 equals the upper bound and passes; 11 reports code 2 for the upper bound and -11 reports
  // code 1 for the lower.
  EXPECT_EQ(codes, (std::vector<int>{2, 1}));
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(IntEditTest, NullShowsTheNullTextUnlessTheFieldIsRequired) {
  auto* edit = StartInt();
  data->Next();
  EXPECT_TRUE(edit->IsNull());
  EXPECT_EQ(edit->Text(), lyrcore::QEVNullStr);
  user->Focus(*edit);
  user->Type("-5");  // typing replaces the null text
  EXPECT_EQ(edit->Text(), "-5");
  user->Tab();
  EXPECT_EQ(FieldOf("Qty")->AsInteger(), -5);
  // Drops the -5, so that the record is null again when the test comes back to it.
  data->Cancel();
  // Going back and forth loads the null value a second time, now from a required field, and it is
  // then shown as 0.
  data->Prior();
  FieldOf("Qty")->SetRequired(true);
  data->Next();
  EXPECT_FALSE(edit->IsNull());
  EXPECT_EQ(edit->Text(), "0");
}

TEST_F(IntEditTest, ValueWritersStoreMarkAndShow) {
  auto* edit = StartInt();
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetIntValue(5);  // the value it holds: nothing
  EXPECT_EQ(changes, 0);
  edit->SetIntValue(-8);
  EXPECT_EQ(edit->Text(), "-8");
  // The low 32 bits of -8 read unsigned: 4294967296 - 8 = 4294967288.
  EXPECT_EQ(edit->GetLWordValue(), 0xFFFFFFF8u);
  edit->SetLWordValue(0xFFFFFFF8u);  // zero-extended: a different 64-bit value
  EXPECT_EQ(edit->GetInt64Value(), 4294967288);
  // The 32-bit reading keeps only the low half, so 4294967288 comes back as -8.
  EXPECT_EQ(edit->GetIntValue(), -8);

  data->Next();
  ASSERT_TRUE(edit->IsNull());
  edit->SetIntValue(0);  // equal to the held 0, but null: shown and no longer null
  EXPECT_FALSE(edit->IsNull());
  EXPECT_EQ(edit->Text(), "0");
}

TEST_F(IntEditTest, ALargeintFieldIsReadAndWrittenInAll64Bits) {
  auto* edit = StartInt("Big");
  // This is 2^53 + 1, which a double cannot hold; a detour through one would show a last digit of
  // 2.
  EXPECT_EQ(edit->Text(), "9007199254740993");
  Retype("-9223372036854775808");
  user->Tab();
  EXPECT_EQ(FieldOf("Big")->AsLargeInt(), std::numeric_limits<std::int64_t>::min());
  user->Focus(*edit);
  user->Press(VK_END);
  user->Type("-");  // its negation does not exist: the nearest value
  user->Tab();
  EXPECT_EQ(FieldOf("Big")->AsLargeInt(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(IntEditTest, AValueTooLargeForTheFieldIsRefusedAndKept) {
  auto* edit = StartInt();
  // Above 2147483647, the largest value of a 32-bit integer field. The typed text stays for the
  // user to correct, while the field keeps its 5.
  Retype("5000000000");
  user->Tab();
  ASSERT_EQ(user->Exceptions().size(), 1u);
  EXPECT_NE(user->Exceptions()[0].find("5000000000 is not a valid value for field 'Qty'"),
            std::string::npos)
      << user->Exceptions()[0];
  EXPECT_EQ(user->Focused(), edit);
  EXPECT_EQ(edit->Text(), "5000000000");
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(FieldOf("Qty")->AsInteger(), 5);
  EXPECT_THROW(data->Post(), EDatabaseError);  // posting refuses it too
  EXPECT_EQ(data->State(), dsEdit);

  auto* words = Add<TQEVDbPosEdit>("WordEdit", "Word");
  user->Focus(*words);
  // One more than the 65535 a word field can hold, so the focus stays and the field keeps its 7.
  Retype("65536");
  user->Tab();
  EXPECT_EQ(user->Focused(), words);
  EXPECT_EQ(FieldOf("Word")->AsInteger(), 7);
}

}  // namespace
}  // namespace lyrdata
