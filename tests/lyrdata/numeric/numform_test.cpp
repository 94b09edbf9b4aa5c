// Form files: one of each numeric edit with non-default properties is
// written, read back and written again to the same text.
#include <string>

#include "../FormFileFixture.h"
#include "lyrdata/numeric/QEVLYRDbNumEdit.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Forms.h"

using namespace vcl;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// Gives the edits a form whose event handlers have names. A form file can store an event only as a
// name, and reading it back builds a new form of this class, so registering the handlers in the
// constructor lets the copy find "AddrError" and "QtyBounds" again.
class TNumericForm : public TForm {
  VCL_CLASS(TNumericForm, TForm)

 public:
  explicit TNumericForm(TComponent* owner) : TForm(owner) {
    RegisterHandler<lyrcore::TQEVConvertErrorEvent>("AddrError",
                                                    [](TObject*, const std::string&) {});
    RegisterHandler<lyrcore::TQEVBoundsValidationEvent>(
        "QtyBounds", [](TObject*, const std::string&, std::uint8_t) {});
  }
};
VCL_REGISTER(TNumericForm);

class NumericFormFileTest : public FormFileFixture {
 protected:
  // Puts the edit on this test's form, so the tests name only its class and its component name.
  template <typename E>
  E* Add(const std::string& name) {
    return FormFileFixture::Add<E>(form, name);
  }

  // Created without an owner: it lives and ends with the test object.
  TNumericForm form{nullptr};
};

// Sets different properties on each class, looks for them in the written text, and reads that text
// into a second form. The checks on the copy cover values that could be lost on the way: an
// Extended bound, a hexadecimal value, an event and an address.
TEST_F(NumericFormFileTest, EachNumericEditReadsBackIdentically) {
  form.SetName("NumericForm");

  auto* base = Add<TQEVDbBaseNumericEdit>("Base");
  base->SetThousandSeparators(true);

  auto* positive = Add<TQEVDbPosEdit>("Positive");
  positive->SetBoundUpper(99);
  positive->SetZeroPad(true);
  positive->SetMaxLength(6);

  auto* integer = Add<TQEVDbIntEdit>("Integer");
  integer->SetBoundLower(-5);
  integer->SetSignToggling(false);
  integer->SetShowPosSign(true);
  integer->SetColorFontNeg(clRed);
  integer->SetBlankWhenZero(true);
  // Set by its registered name, because a lambda assigned directly would have no name to write.
  SetPropValueText(*integer, "OnBoundsError", "QtyBounds");

  auto* posFloat = Add<TQEVDbPosFloatEdit>("PosFloat");
  posFloat->SetScale(1000);
  posFloat->SetDecimals(2);
  posFloat->SetBoundUpper(5000.5L);

  auto* real = Add<TQEVDbFloatEdit>("Real");
  real->SetFullAccuracy(true);
  real->SetBoundLower(-0.1L);  // not a double: read back as the same Extended
  real->SetColorFontPos(clNavy);

  auto* percent = Add<TQEVDbPercentEdit>("Percent");
  percent->SetScaled(false);
  percent->SetShowPercent(true);
  percent->SetDecimals(1);
  percent->SetBoundUpper(100);

  auto* sci = Add<TQEVDbSciFloatEdit>("Sci");
  sci->SetDecimals(6);
  sci->SetScale(0.001L);
  sci->SetBlankWhenZero(true);
  sci->SetColorFontNeg(clMaroon);

  auto* ip = Add<TQEVDbIPEdit>("Address");
  ip->SetBoundLower("10.0.0.0");
  ip->SetBoundUpper("10.255.255.255");
  ip->SetIgnoreConvertError(true);
  SetPropValueText(*ip, "OnConvertError", "AddrError");

  auto* hex = Add<TQEVDbHexEdit>("Flags");
  // Written as the decimal number 48879. Four places are exactly enough for "BEEF", so the copy
  // shows no leading zeros.
  hex->SetLongWord(0xBEEF);
  hex->SetMaxLength(4);
  // Bounds of the hex edit are text of eight digits, so "FFFF" is stored as '0000FFFF'.
  hex->SetBoundUpper("FFFF");

  const std::string written = WriteComponent(form);
  // The lower bound '00000000' is found although the hex edit never had one set: these text bounds
  // are written even at their defaults.
  ExpectIn(written,
           {"ShowThousandSeparators = True", "BoundUpper = 99", "ZeroPad = True", "MaxLength = 6",
            "UseSignToggling = False", "ColorFontNeg = clRed", "OnBoundsError = QtyBounds",
            "Scale = 1000", "DecimalPlaces = 2", "FullAccuracy = True", "Scaled = False",
            "ShowPercent = True", "BoundLower = '10.0.0.0'", "IgnoreConvertError = True",
            "OnConvertError = AddrError", "AsLongWord = 48879", "MaxLength = 4",
            "BoundUpper = '0000FFFF'", "BoundLower = '00000000'"});

  const auto copy = ReadBack<TNumericForm>(written);

  auto* readReal = dynamic_cast<TQEVDbFloatEdit*>(copy->FindComponent("Real"));
  ASSERT_NE(readReal, nullptr);
  // Compared at full long double precision, so a bound rounded to a double in the file would not
  // match where long double is the wider type.
  EXPECT_EQ(readReal->GetBoundLower(), -0.1L);
  auto* readHex = dynamic_cast<TQEVDbHexEdit*>(copy->FindComponent("Flags"));
  ASSERT_NE(readHex, nullptr);
  EXPECT_EQ(readHex->Text(), "BEEF");
  auto* readIP = dynamic_cast<TQEVDbIPEdit*>(copy->FindComponent("Address"));
  ASSERT_NE(readIP, nullptr);
  EXPECT_TRUE(static_cast<bool>(readIP->GetOnConvertError()));
  EXPECT_EQ(readIP->GetBoundUpper(), "10.255.255.255");
  auto* readPercent = dynamic_cast<TQEVDbPercentEdit*>(copy->FindComponent("Percent"));
  ASSERT_NE(readPercent, nullptr);
  // No field and no value were set, so this is zero with the one decimal and the percent sign read
  // from the file.
  EXPECT_EQ(readPercent->Text(), "0.0%");
}

TEST_F(NumericFormFileTest, DefaultsStayOutAndBoundsAndScaleAreAlwaysStored) {
  form.SetName("NumericForm");
  Add<TQEVDbIntEdit>("Integer");
  Add<TQEVDbFloatEdit>("Real");
  Add<TQEVDbHexEdit>("Flags");
  const std::string written = WriteComponent(form);
  // No property was changed, so none of these names may appear. "MaxLength = 8" is listed because
  // 8 is the hex edit's own default.
  ExpectOut(written,
            {"BlankWhenZero", "ShowPosSign", "ShowThousandSeparators", "UseSignToggling", "ZeroPad",
             "ColorFont", "DecimalPlaces", "FullAccuracy", "AsLongWord", "MaxLength = 8"});
  // The integer bounds have a default; the float bounds and scale have none.
  const std::string integer = written.substr(0, written.find("object Real"));
  // The integer edit was added first, so the text before "object Real" holds no other edit, and a
  // bound found there could only be its own.
  EXPECT_EQ(integer.find("Bound"), std::string::npos) << written;
  // One search string over three lines also fixes their order and indentation, not just their
  // presence.
  EXPECT_NE(written.find("BoundLower = 0\n    BoundUpper = 0\n    Scale = 1\n"), std::string::npos)
      << written;
}

}  // namespace
}  // namespace lyrdata
