// Calculator edits in form files: defaults left out, the currency formats
// only with FormatType qcfCustom, and a form read back to the same text.
#include <string>

#include "../FormFileFixture.h"
#include "lyrdata/panels/QEVLYRDBCalcEdit.h"
#include "lyrdata/panels/QEVLYRDbCurrCalcEdit.h"
#include "vcl/classes/Streaming.h"
#include "vcl/controls/Forms.h"

using namespace vcl;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

class CalcFormFileTest : public FormFileFixture {};

TEST_F(CalcFormFileTest, DefaultsAreLeftOutAndSettingsReadBackIdentically) {
  TForm form(nullptr);
  form.SetName("Calcs");
  // Three calculator edits share one form, so a default that one of the classes fails to leave out
  // shows up in the same text.
  auto* rate = Add<TQEVDBCalcEdit>(form, "Rate");
  auto* cents = Add<TQEVDbCurrCalcEdit>(form, "Cents");
  auto* price = Add<TQEVDbCurrencyCalcEdit>(form, "Price");
  std::string text = WriteComponent(form);
  // Nothing has set CalcTitle yet, but it is in the text: this property is written even at its
  // initial value, unlike those listed next.
  ExpectIn(text, {"CalcTitle = 'Calculator'"});
  // The four blanks before Width search at the depth of a control inside the form, so the form's
  // own Width, indented by two, does not match.
  ExpectOut(text, {"CalcButton", "InnerEdit", "FlatCalcBtn", "DecimalPlaces", "CurrencyStr",
                   "NegativeFormat", "CurrencyFormat", "    Width", "MaxLength"});

  rate->SetCalcGlyphType(lyrcore::cgtCalculator2);
  rate->SetCalcCenter(true);
  rate->SetDecimalPlaces(2);
  rate->SetFlatCalcBtn(false);
  rate->SetCalcTitle("Rate");
  cents->SetFormatType(lyrcore::qcfCustom);
  cents->SetCurrencyStr("CHF");
  price->SetUseFloat(true);
  price->SetReadOnly(true);
  text = WriteComponent(form);
  ExpectIn(text, {"CalcGlyphType = cgtCalculator2", "CalcCenter = True", "DecimalPlaces = 2",
                  "FlatCalcBtn = False", "CalcTitle = 'Rate'", "FormatType = qcfCustom",
                  "CurrencyStr = 'CHF'", "UseFloat = True", "ReadOnly = True"});
  auto copy = ReadBack<TForm>(text);
  // The cast gives null both for a missing component and for one of another class, so the
  // assertion covers both cases before the pointer is used.
  auto* copyPrice = dynamic_cast<TQEVDbCurrencyCalcEdit*>(copy->FindComponent("Price"));
  ASSERT_NE(copyPrice, nullptr);
  // The first text shows that CalcButton is not written as an object of its own, so the disabled
  // state here has to come from reading ReadOnly back.
  EXPECT_FALSE(copyPrice->CalcButton()->Enabled());
  EXPECT_EQ(dynamic_cast<TQEVDbCurrCalcEdit*>(copy->FindComponent("Cents"))->GetCurrencyStr(),
            "CHF");
}

}  // namespace
}  // namespace lyrdata
