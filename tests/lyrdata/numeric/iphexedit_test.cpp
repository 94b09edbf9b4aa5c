// The IP-address and hexadecimal edits: unsigned values kept as the 32-bit
// pattern of an integer field, conversion errors only at exit, zero
// padding, and unsigned bounds in the edits' own notation.
#include <string>
#include <vector>

#include "NumericFixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using lyrdata::testing::NumericFixture;

namespace lyrdata {
namespace {

class IPHexEditTest : public NumericFixture {};

TEST_F(IPHexEditTest, TheIPEditKeepsTheAddressAsThe32BitPattern) {
  auto* edit = Add<TQEVDbIPEdit>("IPEdit", "Addr");
  EXPECT_EQ(edit->Text(), "192.168.1.1");
  EXPECT_EQ(edit->GetLongWord(), 3232235777u);
  Start(*edit);
  Retype("255.255.255.254");
  user->Tab();
  EXPECT_EQ(FieldOf("Addr")->AsInteger(), -2);

  auto* wide = Add<TQEVDbIPEdit>("WideEdit", "BigAddr");  // a 64-bit field holds the value itself
  EXPECT_EQ(wide->Text(), "10.0.0.1");
  user->Focus(*wide);
  Retype("192.168.1.1");
  user->Tab();
  EXPECT_EQ(FieldOf("BigAddr")->AsLargeInt(), 3232235777);
  FieldOf("BigAddr")->SetAsLargeInt(-1062731519);  // the pattern reads as well
  EXPECT_EQ(wide->Text(), "192.168.1.1");
}

TEST_F(IPHexEditTest, AnIncompleteAddressRaisesOnlyAtExit) {
  auto* edit = Add<TQEVDbIPEdit>("IPEdit", "Addr");
  Start(*edit);
  user->Type("x");
  EXPECT_EQ(user->Beeps(), 1);
  Retype("192.168");
  EXPECT_TRUE(user->Exceptions().empty());
  EXPECT_EQ(edit->GetLongWord(), 3232235520u);  // lenient: 192.168.0.0
  user->Tab();
  ASSERT_EQ(user->Exceptions().size(), 1u);
  EXPECT_NE(user->Exceptions()[0].find(lyrcore::rsInvalidIPAddress), std::string::npos);
  EXPECT_EQ(user->Focused(), edit);
  EXPECT_FALSE(lyrcore::QEVRaiseIPError);
  EXPECT_EQ(FieldOf("Addr")->AsInteger(), static_cast<std::int32_t>(3232235777u));

  std::vector<std::string> seen;
  edit->SetOnConvertError([&](TObject*, const std::string& text) { seen.push_back(text); });
  user->Tab();
  EXPECT_EQ(seen, std::vector<std::string>{"192.168"});
  EXPECT_EQ(user->Focused(), edit);

  edit->SetIgnoreConvertError(true);
  user->Tab();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(user->Focused(), next);
}

struct HexCase {
  bool zeroPad;
  int maxLength;
  std::string shown;
};

TEST_F(IPHexEditTest, TheHexEditFillsWithZerosToMaxLength) {
  auto* edit = Add<TQEVDbHexEdit>("HexEdit", "Flags");
  EXPECT_EQ(edit->GetMaxLength(), 8);
  const std::vector<HexCase> cases = {
      {true, 8, "000000FF"}, {false, 8, "FF"},   {true, 4, "00FF"},
      {true, 0, "FF"},       {true, 259, "0FF"},  // the digit count is 8 bits wide
  };
  for (const HexCase& c : cases) {
    edit->SetZeroPad(c.zeroPad);
    edit->SetMaxLength(c.maxLength);
    EXPECT_EQ(edit->Text(), c.shown) << c.zeroPad << " " << c.maxLength;
  }
  edit->SetMaxLength(8);
  Start(*edit);
  Retype("fFfFfFfF");
  user->Tab();
  EXPECT_EQ(FieldOf("Flags")->AsInteger(), -1);
  EXPECT_EQ(edit->Text(), "FFFFFFFF");
  user->Focus(*edit);
  user->Type("g");
  EXPECT_EQ(user->Beeps(), 1);
}

TEST_F(IPHexEditTest, BlankWhenZeroInBothEdits) {
  auto* ip = Add<TQEVDbIPEdit>("IPEdit", "Addr");
  auto* hex = Add<TQEVDbHexEdit>("HexEdit", "Flags");
  ip->SetLongWord(0);
  hex->SetLongWord(0);
  EXPECT_EQ(ip->Text(), "0.0.0.0");
  EXPECT_EQ(hex->Text(), "00000000");
  ip->SetBlankWhenZero(true);
  hex->SetBlankWhenZero(true);
  EXPECT_EQ(ip->Text(), "");
  EXPECT_EQ(hex->Text(), "");
}

TEST_F(IPHexEditTest, BoundsCompareUnsignedAndShowTheEditsNotation) {
  auto* hex = Add<TQEVDbHexEdit>("HexEdit", "Flags");
  auto* ip = Add<TQEVDbIPEdit>("IPEdit", "Addr");
  EXPECT_EQ(hex->GetBoundLower(), "00000000");
  EXPECT_EQ(hex->GetBoundUpper(), "FFFFFFFF");
  EXPECT_EQ(ip->GetBoundUpper(), "255.255.255.255");
  hex->SetBoundsValidation(true);

  Start(*hex);
  Retype("FFFFFFFF");  // the default bounds admit every value
  user->Tab();
  EXPECT_TRUE(messages.Messages().empty());

  hex->SetBoundUpper("7fffffff");
  ip->SetBoundUpper("127.255.255.255");
  ip->SetBoundLower("10.0.0.0");
  EXPECT_EQ(hex->GetBoundUpper(), "7FFFFFFF");
  user->Focus(*hex);
  user->Tab();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsUpperBound) + "7FFFFFFF"});
  EXPECT_EQ(user->Focused(), hex);

  hex->SetBoundsValidation(false);
  ip->SetBoundsValidation(true);
  messages.Clear();
  user->Focus(*ip);
  Retype("255.255.255.255");
  user->Tab();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsUpperBound) + "127.255.255.255"});
  messages.Clear();
  user->Focus(*ip);
  Retype("9.255.255.255");
  user->Tab();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsLowerBound) + "10.0.0.0"});
}

TEST_F(IPHexEditTest, AValueTheFieldCannotHoldIsRefused) {
  auto* hex = Add<TQEVDbHexEdit>("HexEdit", "Word");
  EXPECT_EQ(hex->Text(), "00000007");
  Start(*hex);
  Retype("10000");  // 65536 does not fit a word field
  user->Tab();
  ASSERT_EQ(user->Exceptions().size(), 1u);
  EXPECT_EQ(user->Focused(), hex);
  EXPECT_EQ(FieldOf("Word")->AsInteger(), 7);
  data->Cancel();

  data->Edit();
  FieldOf("BigAddr")->SetAsLargeInt(std::int64_t{1} << 40);  // no 32-bit value
  data->Post();
  auto* ip = Add<TQEVDbIPEdit>("IPEdit", "BigAddr");  // reported, not raised
  EXPECT_EQ(ip->Text(), "1099511627776");
  ASSERT_EQ(user->Exceptions().size(), 2u);
  EXPECT_THAT(user->Exceptions()[1], ::testing::StartsWith("EConvertError"));
}

// A record whose value the IP edit cannot hold: moving there reports it, the
// edit shows the field's own text instead of the last record's address, and
// the controls after it still move with the dataset.
TEST_F(IPHexEditTest, MovingToAValueTheEditCannotHoldLeavesNothingStale) {
  data->Next();
  data->Edit();
  FieldOf("BigAddr")->SetAsLargeInt(std::int64_t{1} << 40);
  FieldOf("Flags")->SetAsInteger(16);
  FieldOf("Name")->SetAsString("Bob");
  data->Post();
  data->First();
  auto* ip = Add<TQEVDbIPEdit>("IPEdit", "BigAddr");
  auto* flags = Add<TQEVDbHexEdit>("FlagsEdit", "Flags");
  EXPECT_EQ(ip->Text(), "10.0.0.1");

  const std::size_t reported = vcl::Application.HandledExceptions().size();
  data->Next();  // the error goes to the application
  EXPECT_EQ(vcl::Application.HandledExceptions().size(), reported + 1);
  EXPECT_EQ(ip->Text(), "1099511627776");
  EXPECT_EQ(flags->Text(), "00000010");
  EXPECT_EQ(next->Text(), "Bob");
  EXPECT_EQ(data->State(), dsBrowse);

  data->First();
  EXPECT_EQ(ip->Text(), "10.0.0.1");
  EXPECT_EQ(flags->Text(), "000000FF");
}

// A bounds message or a handled conversion error puts the focus back: the
// edit stays focused, in the focus colour, and fires no OnExit.
TEST_F(IPHexEditTest, TakingTheFocusBackKeepsTheEditFocused) {
  auto* ip = Add<TQEVDbIPEdit>("IPEdit", "Addr");
  ip->SetColorFocus(clYellow);
  ip->SetBoundUpper("10.255.255.255");
  ip->SetBoundsValidation(true);
  int exits = 0;
  ip->OnExit = [&](TObject*) { ++exits; };
  Start(*ip);
  for (const std::string typed : {"11.0.0.1", "300.1.1.1"}) {
    if (typed == "300.1.1.1") ip->SetOnConvertError([](TObject*, const std::string&) {});
    Retype(typed);
    user->Tab();
    EXPECT_EQ(user->Focused(), ip) << typed;
    EXPECT_TRUE(ip->FocusState()) << typed;
    EXPECT_EQ(ip->Color(), clYellow) << typed;
    EXPECT_EQ(exits, 0) << typed;
  }
  Retype("10.0.0.1");
  user->Tab();
  EXPECT_EQ(user->Focused(), next);
  EXPECT_EQ(ip->Color(), ip->GetColorRW());
  EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace lyrdata
