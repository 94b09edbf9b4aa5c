// What the currency edits store: the 32-bit amount in an integer field, a
// Currency or a float in a currency or float field, null; the field-kind
// checks; the refusal of amounts a field cannot hold; and the bounds.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "currency_fixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using namespace lyrcore;
using lyrdata::testing::CurrencyFixture;

namespace lyrdata {
namespace {

class CurrencyStorageTest : public CurrencyFixture {
 protected:
  // The message of the only exception the user met, "" when none.
  std::string OnlyException() const {
    const auto exceptions = user->Exceptions();
    EXPECT_EQ(exceptions.size(), 1u);
    return exceptions.empty() ? std::string() : exceptions.front();
  }
};

TEST_F(CurrencyStorageTest, CurrEditStoresTheAmountInCentsInAnIntegerField) {
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  EXPECT_EQ(edit->Text(), "12.34");
  EXPECT_EQ(edit->GetCurrencyValue(), TQEVCurrency(1234));
  StartUser();
  Retype(*edit, "-56.789");
  user->Tab();
  EXPECT_EQ(edit->Text(), "-56.79");
  data->Post();
  EXPECT_EQ(FieldOf("Cents")->AsInteger(), -5679);

  user->Focus(*edit);
  user->Press('N', {ssCtrl});
  user->Tab();
  data->Post();
  EXPECT_TRUE(FieldOf("Cents")->IsNull());
  EXPECT_EQ(edit->Text(), "(null)");
}

TEST_F(CurrencyStorageTest, CurrencyEditStoresACurrencyInACurrencyOrFloatField) {
  auto* money =
      AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 0, [](auto& e) { e.SetDecimals(4); });
  auto* ratio = AddEdit<TQEVDbCurrencyEdit>("Ratio", "Ratio", 1, [](auto& e) { e.SetDecimals(4); });
  EXPECT_EQ(money->GetCurrencyValue(), Currency(123400));
  EXPECT_EQ(ratio->GetCurrencyValue(), Currency(12346));  // 1.23456 read as Currency
  EXPECT_EQ(ratio->Text(), "1.2346");
  StartUser();
  Retype(*money, "1234.56789");
  user->Tab();
  Retype(*ratio, "-0.00005");
  user->Tab();
  data->Post();
  EXPECT_EQ(FieldOf("Amount")->AsCurrency(), Currency(12345679));
  EXPECT_EQ(FieldOf("Ratio")->AsFloat(), -0.0001);  // half away from zero at 4 places
}

TEST_F(CurrencyStorageTest, UseFloatReadsAndWritesTheFieldAsAFloat) {
  auto* ratio = AddEdit<TQEVDbCurrencyEdit>("Ratio", "Ratio", 0, [](auto& e) {
    e.SetUseFloat(true);
    e.SetDecimals(9);
  });
  EXPECT_EQ(ratio->Text(), "1.234560000");
  EXPECT_EQ(ratio->GetFloatValue(), 1.23456L);  // as the text reads
  EXPECT_EQ(ratio->GetCurrencyValue(), Currency(12346));
  StartUser();
  Retype(*ratio, "2.718281828");
  user->Tab();
  data->Post();
  EXPECT_EQ(FieldOf("Ratio")->AsFloat(), 2.718281828);  // not cut to 4 places

  // Beyond the range of Currency a float field still takes the amount.
  data->Edit();
  ratio->SetFloatValue(1e20L);
  data->Post();
  EXPECT_EQ(FieldOf("Ratio")->AsFloat(), 1e20);
}

TEST_F(CurrencyStorageTest, NullAndUnboundShowAsTheOtherEditsDo) {
  FieldOf("Amount")->SetRequired(true);
  auto* cents = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  auto* money = AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 1);
  data->Last();
  EXPECT_EQ(cents->Text(), "(null)");
  EXPECT_FALSE(money->IsNull());  // a required field is never shown as null
  EXPECT_EQ(money->Text(), "0.00");

  cents->SetDataField("");
  EXPECT_EQ(cents->Text(), "");  // at run time an unbound edit is empty
  money->SetDesigning(true);
  money->SetDataField("");
  EXPECT_EQ(money->Text(), "Money");  // in the designer it shows its name
}

TEST_F(CurrencyStorageTest, FieldKindsAreCheckedWhenBindingAndWhenTheDataSetOpens) {
  auto* cents = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  auto* money = AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 1);
  struct Case {
    TQEVDbBaseCurrEdit* edit;
    const char* field;
    const char* refusal;  // null: accepted
  };
  const std::vector<Case> cases = {
      {cents, "Amount", rs32IntOnly},  {cents, "Ratio", rs32IntOnly},
      {cents, "Big", rs32IntOnly},     {cents, "Name", rs32IntOnly},
      {cents, "Cents", nullptr},       {money, "Cents", rsCurrencyOnly},
      {money, "Name", rsCurrencyOnly}, {money, "Ratio", nullptr},
      {money, "Amount", nullptr}};
  for (const Case& c : cases) {
    const std::string before = c.edit->GetDataField();
    if (!c.refusal) {
      c.edit->SetDataField(c.field);
      EXPECT_EQ(c.edit->GetDataField(), c.field);
      continue;
    }
    try {
      c.edit->SetDataField(c.field);
      ADD_FAILURE() << c.edit->Name() << " took " << c.field;
    } catch (const EInvalidFieldType& e) {
      EXPECT_EQ(e.Message(), c.edit->Name() + " (field '" + c.field + "'): " + c.refusal);
    }
    EXPECT_EQ(c.edit->GetDataField(), before) << c.field;
  }

  data->Close();
  cents->SetDataField("Name");  // not checked while closed
  EXPECT_THROW(data->Open(), EInvalidFieldType);
}

TEST_F(CurrencyStorageTest, CurrEditRefusesAnAmountBeyondThirtyTwoBits) {
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  StartUser();
  Retype(*edit, "21474836.48");
  user->Tab();
  EXPECT_EQ(OnlyException(), std::string("EDatabaseError: ") + rsAmountOutOfRange +
                                 "-21,474,836.48" + rsAmountRangeTo + "21,474,836.47");
  EXPECT_EQ(user->Focused(), edit);
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(edit->Text(), "21474836.48");  // the typed amount stays
  EXPECT_EQ(FieldOf("Cents")->AsInteger(), 1234);

  // Posting refuses it too, and the record stays in edit mode.
  EXPECT_THROW(data->Post(), EDatabaseError);
  EXPECT_EQ(data->State(), dsEdit);
  Retype(*edit, "21474836.47");
  user->Tab();
  data->Post();
  EXPECT_EQ(FieldOf("Cents")->AsInteger(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(CurrencyStorageTest, CurrencyEditRefusesAnAmountBeyondSixtyFourBits) {
  auto* edit = AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 0);
  StartUser();
  // Text beyond the range stops the exit as a conversion error, as typed.
  Retype(*edit, "99999999999999999999");
  user->Tab();
  EXPECT_EQ(OnlyException(),
            std::string("EConvertError: ") + rsAmountTooLarge + "99999999999999999999");
  EXPECT_EQ(user->Focused(), edit);
  EXPECT_EQ(edit->Text(), "99999999999999999999");
  EXPECT_THROW(data->Post(), EConvertError);  // never its nearest end
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(FieldOf("Amount")->AsCurrency(), Currency(123400));
  data->Cancel();

  // An amount set beyond the range of Currency is refused when written back.
  data->Edit();
  edit->SetFloatValue(1e15L);
  EXPECT_THROW(data->Post(), EConvertError);
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(edit->GetFloatValue(), 1e15L);
}

TEST_F(CurrencyStorageTest, BoundsCompareTheStoredFormAndNameTheBound) {
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0, [](auto& e) {
    e.SetBoundsValidation(true);
    e.SetBoundLower(0);
    e.SetBoundUpper(100);
  });
  StartUser();
  Retype(*edit, "100.01");
  user->Tab();
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{std::string(rsUpperBound) + "100.00"}));
  EXPECT_EQ(user->Focused(), edit);  // the focus comes back
  EXPECT_EQ(edit->GetBoundsErrorCode(), 2);
  data->Post();
  EXPECT_EQ(FieldOf("Cents")->AsInteger(), 10001);  // still written

  messages.Clear();
  Retype(*edit, "100");
  user->Tab();  // bounds are inclusive
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(edit->GetBoundsErrorCode(), 0);

  // In the control's own format, the bound shows it too; the application's stays.
  edit->SetFormatType(qcfCustom);
  edit->SetCurrencyStr("EUR");
  edit->SetCurrencyFormat(cfAmountSpaceSymbol);
  edit->SetNegativeFormat(nfMinusAmountSpaceSymbol);
  edit->SetBoundLower(-0.5L);
  QEVBlankWhenZero = true;  // the application's; a bound of 0 would still show
  Retype(*edit, "-1");
  user->Tab();
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{std::string(rsLowerBound) + "-0.50 EUR"}));
  EXPECT_EQ(FormatSettings().CurrencyString, "$");
  EXPECT_TRUE(QEVBlankWhenZero);

  // With a handler the handler reports instead.
  std::vector<std::pair<std::string, int>> reports;
  edit->OnBoundsError = [&](TObject*, const std::string& text, std::uint8_t code) {
    reports.emplace_back(text, code);
  };
  messages.Clear();
  Retype(*edit, "200");
  user->Tab();
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{"200.00 EUR", 2}}));
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CurrencyStorageTest, BoundsAreInFieldUnitsWhateverTheScale) {
  auto* edit = AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 0, [](auto& e) {
    e.SetBoundsValidation(true);
    e.SetBoundLower(-1000);
    e.SetBoundUpper(150);
    e.SetScale(100);
  });
  StartUser();
  Retype(*edit, "1.5");  // 150 in field units
  user->Tab();
  EXPECT_TRUE(messages.Messages().empty());
  Retype(*edit, "1.51");
  user->Tab();
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{std::string(rsUpperBound) + "150.00"}));
  data->Post();
  EXPECT_EQ(FieldOf("Amount")->AsCurrency(), Currency(1510000));
}

}  // namespace
}  // namespace lyrdata
