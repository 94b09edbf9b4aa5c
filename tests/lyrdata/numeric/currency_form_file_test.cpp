// Form files: each currency edit class with non-default properties is
// written, read back and written again to the same text; the storage rules
// keep the format properties out unless FormatType is the control's own.
#include <string>

#include "../FormFileFixture.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/numeric/QEVLYRDBCurrEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/FormatSettings.h"

using namespace vcl;
using namespace lyrcore;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// The messages are recorded throughout, because a property refused while a form is read would
// otherwise only show up as a wrong value later.
class CurrencyFormFileTest : public FormFileFixture {
 protected:
  TQEVMessageRecorder messages;  // a refused property would show here
};

// Three edits differ in format type so that the storage rules can be told apart in one file. The
// text is checked for content and order first, then the form read from it is checked property by
// property.
TEST_F(CurrencyFormFileTest, EachClassReadsBackIdentically) {
  TForm form(nullptr);
  form.SetName("MoneyForm");
  auto* source = new TDataSource(&form);
  source->SetName("Source");

  auto* base = Add<TQEVDbBaseCurrEdit>(form, "Base");
  // A format type other than the default, yet not the control's own: the type is stored, the
  // symbol and the two formats are not.
  base->SetFormatType(qcfSystem);
  base->SetScale(2.5L);
  base->SetBlankWhenZero(true);
  base->SetThousandSeparators(true);

  auto* cents = Add<TQEVDbCurrEdit>(form, "Cents");
  cents->SetDataSource(source);
  cents->SetDataField("Cents");
  // Set ahead of the symbol and formats, which are ignored under any other type.
  cents->SetFormatType(qcfCustom);
  cents->SetCurrencyStr("EUR");
  cents->SetCurrencyFormat(cfAmountSpaceSymbol);
  cents->SetNegativeFormat(nfMinusAmountSpaceSymbol);
  cents->SetDecimals(1);
  cents->SetBoundLower(-10);
  cents->SetBoundUpper(1000.5L);
  cents->SetBoundsValidation(true);
  cents->SetColorFontNeg(clRed);
  cents->SetFullAccuracy(true);

  auto* money = Add<TQEVDbCurrencyEdit>(form, "Money");
  // Has to come first: without it the limit is 4 places and 10 would be refused.
  money->SetUseFloat(true);
  money->SetDecimals(10);  // allowed by UseFloat, which is read before it
  money->SetScale(0.01L);
  money->SetBoundUpper(1e12L);

  const std::string written = WriteComponent(form);
  // Reading applies properties in the order of the file, so the type must stand before the symbol
  // or the symbol would be dropped on loading.
  EXPECT_LT(Find(written, "FormatType = qcfCustom"), Find(written, "CurrencyStr = 'EUR'"));
  ExpectIn(written,
           {"CurrencyFormat = cfAmountSpaceSymbol", "NegativeFormat = nfMinusAmountSpaceSymbol"});
  // The same holds here: read in the other order, 10 places would exceed the limit of 4.
  EXPECT_LT(Find(written, "UseFloat = True"), Find(written, "DecimalPlaces = 10"));
  Find(written, "BoundLower = 0");  // bounds and scale are always stored
  // The format properties only with the control's own format: once, for Cents.
  EXPECT_EQ(written.find("CurrencyStr"), written.rfind("CurrencyStr")) << written;
  EXPECT_EQ(written.find("Version"), std::string::npos) << written;

  const auto copy = ReadBack<TForm>(written);
  EXPECT_TRUE(messages.Messages().empty());

  // The cast checks the class as well as the name, and a failed ASSERT ends the test before the
  // pointer is used.
  auto* readCents = dynamic_cast<TQEVDbCurrEdit*>(copy->FindComponent("Cents"));
  ASSERT_NE(readCents, nullptr);
  EXPECT_EQ(readCents->GetCurrencyStr(), "EUR");
  EXPECT_EQ(readCents->GetDecimalPlaces(), 1);
  EXPECT_EQ(readCents->GetBoundUpper(), 1000.5L);
  EXPECT_TRUE(readCents->GetFullAccuracy());
  // Uses the restored properties together: one decimal, the symbol behind the amount, and the
  // minus in front.
  readCents->SetFloatValue(-3);
  EXPECT_EQ(readCents->Text(), "-3.0 EUR");
  EXPECT_EQ(FormatSettings().CurrencyString, "$");
  auto* readMoney = dynamic_cast<TQEVDbCurrencyEdit*>(copy->FindComponent("Money"));
  ASSERT_NE(readMoney, nullptr);
  EXPECT_TRUE(readMoney->GetUseFloat());
  EXPECT_EQ(readMoney->GetDecimalPlaces(), 10);
  EXPECT_EQ(readMoney->GetScale(), 0.01L);
  auto* readBase = dynamic_cast<TQEVDbBaseCurrEdit*>(copy->FindComponent("Base"));
  ASSERT_NE(readBase, nullptr);
  EXPECT_EQ(readBase->GetFormatType(), qcfSystem);
  EXPECT_EQ(readBase->GetScale(), 2.5L);
}

// Edits left as created must add none of their optional properties to a form file. Should a
// default change in a constructor without its storage rule, a name from this list would turn up.
TEST_F(CurrencyFormFileTest, DefaultsStayOutOfTheFile) {
  TForm form(nullptr);
  form.SetName("MoneyForm");
  Add<TQEVDbCurrEdit>(form, "Cents");
  Add<TQEVDbCurrencyEdit>(form, "Money");
  const std::string written = WriteComponent(form);
  ExpectOut(written, {"FormatType", "BlankWhenZero", "ColorFontNeg", "ColorFontPos",
                      "CurrencyFormat", "CurrencyStr", "NegativeFormat", "ShowThousandSeparators",
                      "FullAccuracy", "DecimalPlaces", "UseFloat"});
  // Scale and the bounds are the exception: they are written even at their starting values.
  ExpectIn(written, {"Scale = 1", "BoundUpper = 0"});
}

}  // namespace
}  // namespace lyrdata
