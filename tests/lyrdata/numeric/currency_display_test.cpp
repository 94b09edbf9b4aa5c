// The currency edits as a person sees them: decimal places, the three
// format types and the application's settings around them, scale, full
// accuracy, the negative font colour, AsInt64 and the value writers.
#include <string>
#include <tuple>
#include <vector>

#include "currency_fixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using namespace lyrcore;
using lyrdata::testing::CurrencyFixture;

namespace lyrdata {
namespace {

// Each test adds its edits over the fixture's records, whose first two supply a positive and a
// negative amount (1234 and -500 in Cents), and reads the shown text back. Tests that type or tab
// call StartUser() once their edits exist, because that call places the edit that takes the focus
// and creates the user they drive.
class CurrencyDisplayTest : public CurrencyFixture {
 protected:
  // The application's currency settings, to see that displays leave them alone.
  struct AppSettings {
    std::string symbol;
    bool useSymbol;
    bool blankWhenZero;
    TCurrencyFormatType position;
    TNegativeFormatType negative;
    // Comparing all members lets one EXPECT_EQ cover every setting. A setting added here also has
    // to be filled in Current(), in the same position.
    bool operator==(const AppSettings&) const = default;
  };
  // Takes a snapshot by value, so a later change to the globals does not reach a copy taken
  // earlier. The initialisers follow the order of the members.
  static AppSettings Current() {
    return {FormatSettings().CurrencyString, QEVUseCurrencySymbol, QEVBlankWhenZero,
            QEVCurrencyFormatType, QEVNegativeFormatType};
  }
};

TEST_F(CurrencyDisplayTest, DecimalPlacesAreRefusedBeyondTheMaximumWithAMessage) {
  auto* cents = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  auto* money = AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 1);
  auto* ratio =
      AddEdit<TQEVDbCurrencyEdit>("Ratio", "Ratio", 2, [](auto& e) { e.SetUseFloat(true); });
  // The limit depends on the class and on UseFloat: 2 for the edit on cents, 4 for the currency
  // edit, 19 once that edit works with floats.
  const std::vector<std::tuple<TQEVDbBaseCurrEdit*, int, const char*>> cases = {
      {cents, 2, "0.25"}, {money, 4, "0.2500"}, {ratio, 19, "0.2500000000000000000"}};
  for (const auto& [edit, maximum, shownAtMaximum] : cases) {
    // 0.25 is exact in binary, so the extra places can only be zeros, even at 19 of them.
    edit->SetFloatValue(0.25L);
    // Cleared before the allowed maximum is set, so the single message expected below also proves
    // that the maximum itself passes silently.
    messages.Clear();
    edit->SetDecimals(static_cast<std::uint8_t>(maximum));
    EXPECT_EQ(edit->Text(), shownAtMaximum) << edit->Name();
    edit->SetDecimals(static_cast<std::uint8_t>(maximum + 1));
    EXPECT_EQ(edit->GetDecimalPlaces(), maximum) << edit->Name();
    EXPECT_EQ(edit->Text(), shownAtMaximum) << edit->Name();
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{std::string(rsCannot) + std::to_string(maximum) +
                                        rsDecimalPlaces}))
        << edit->Name();
  }
  // The loop builds its expectation from the same resource strings as the message, so the wording
  // is pinned once against a literal.
  EXPECT_EQ(std::string(rsCannot) + "2" + rsDecimalPlaces,
            "Cannot show more than 2 decimal places.");

  // Leaving UseFloat keeps the places it allowed; only new ones are checked against 4.
  ratio->SetUseFloat(false);
  EXPECT_EQ(ratio->GetMaxDecimals(), 4);
  EXPECT_EQ(ratio->GetDecimalPlaces(), 19);
}

// One edit goes through the three format types in turn, and each is checked on a positive and a
// negative record. The application's settings are compared after each pass, since a display that
// borrowed them without restoring them would alter other texts.
TEST_F(CurrencyDisplayTest, FormatTypesShowTheirSymbolAndLeaveTheApplicationsSettings) {
  FormatSettings().CurrencyString = "$";
  QEVUseCurrencySymbol = false;  // the application's own choice, for its own texts
  QEVNegativeFormatType = nfMinusSymbolAmount;
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  // Taken after the changes above, so it holds the values this test chose and not the fixture's.
  const AppSettings before = Current();

  struct Case {
    TQEVCurrencyFormatType type;
    const char* positive;
    const char* negative;
  };
  // With qcfSystem the symbol appears although QEVUseCurrencySymbol is false: the format type
  // decides for the control. The negative form there follows the application's
  // nfMinusSymbolAmount, giving -$5.00.
  for (const Case& c : {Case{qcfNoSymbol, "12.34", "-5.00"}, Case{qcfSystem, "$12.34", "-$5.00"},
                        Case{qcfCustom, "12.34 EUR", "-5.00 EUR"}}) {
    edit->SetFormatType(c.type);
    // The setters below take effect only while the type is qcfCustom, so the type is set first.
    if (c.type == qcfCustom) {
      // The surrounding blanks must not reach the display; the single space in "12.34 EUR" comes
      // from cfAmountSpaceSymbol.
      edit->SetCurrencyStr("  EUR ");
      edit->SetCurrencyFormat(cfAmountSpaceSymbol);
      edit->SetNegativeFormat(nfMinusAmountSpaceSymbol);
    }
    // The previous pass ended on the second record, so each pass has to go back to the first.
    data->First();
    EXPECT_EQ(edit->Text(), c.positive) << int(c.type);
    data->Next();
    EXPECT_EQ(edit->Text(), c.negative) << int(c.type);
    EXPECT_EQ(Current(), before) << int(c.type);
  }
  EXPECT_EQ(edit->GetCurrencyStr(), "EUR");  // trimmed

  // Typed text is read in the control's own format too.
  StartUser();
  data->First();
  // The symbol is typed in front although the format puts it behind the amount. It is still
  // recognised, and 7.5 is stored as 750 hundredths and shown again in the control's format.
  Retype(*edit, "EUR 7.5");
  user->Tab();
  EXPECT_EQ(FieldOf("Cents")->AsInteger(), 750);
  EXPECT_EQ(edit->Text(), "7.50 EUR");
  EXPECT_EQ(Current(), before);
}

// The format properties belong to the control only under qcfCustom. Under the other types they
// mirror the application's format, and a write to them is dropped: silently at run time, with a
// warning in the designer.
TEST_F(CurrencyDisplayTest, FormatTypeReloadsTheApplicationsFormatAndOtherwiseRefusesOwnOnes) {
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  edit->SetCurrencyStr("EUR");  // not the control's own format: ignored, quietly at run time
  edit->SetNegativeFormat(nfParenAmountSymbol);
  EXPECT_EQ(edit->GetCurrencyStr(), "$");
  EXPECT_EQ(edit->GetNegativeFormat(), nfParenSymbolAmount);
  EXPECT_TRUE(messages.Messages().empty());

  // From here the same setters are accepted. The text changes at once, without a move to another
  // record.
  edit->SetFormatType(qcfCustom);
  edit->SetCurrencyStr("EUR");
  edit->SetCurrencyFormat(cfAmountSymbol);
  EXPECT_EQ(edit->Text(), "12.34EUR");
  edit->SetFormatType(qcfSystem);  // discards the control's own format
  EXPECT_EQ(edit->GetCurrencyStr(), "$");
  EXPECT_EQ(edit->GetCurrencyFormat(), cfSymbolAmount);
  EXPECT_EQ(edit->Text(), "$12.34");

  // The type is qcfSystem again, so all three setters are refused; designing mode only adds the
  // warnings, one per setter and in the order of the calls.
  edit->SetDesigning(true);
  messages.Clear();
  edit->SetCurrencyStr("EUR");
  edit->SetCurrencyFormat(cfAmountSymbol);
  edit->SetNegativeFormat(nfParenAmountSymbol);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{rsCurrencyFormat1, rsCurrencyFormat2, rsCurrencyFormat3}));
  EXPECT_EQ(messages.Messages()[0].Kind, TQEVMessageKind::Warning);
  EXPECT_EQ(edit->GetCurrencyStr(), "$");
}

// OnChange runs in the middle of a display, so it is the place to see whether the control's EUR
// leaks into the application's settings. The handler must see "$", and its exception must leave
// "$" behind too.
TEST_F(CurrencyDisplayTest, AnExceptionDuringTheDisplayLeavesTheApplicationsSymbol) {
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0, [](auto& e) {
    e.SetFormatType(qcfCustom);
    e.SetCurrencyStr("EUR");
  });
  std::string symbolSeenByTheApplication;
  // Attached after the edit is bound, so the display made while binding does not throw. Were the
  // handler not called at all, the recorded symbol would stay empty and the check below would
  // fail.
  edit->OnChange = [&](TObject*) {
    symbolSeenByTheApplication = FormatSettings().CurrencyString;
    throw EConvertError("handler failed");
  };
  EXPECT_THROW(edit->SetFloatValue(3), EConvertError);
  EXPECT_EQ(symbolSeenByTheApplication, "$");
  EXPECT_EQ(FormatSettings().CurrencyString, "$");
  EXPECT_TRUE(QEVUseCurrencySymbol);
}

// Two steps, not one rounding to a whole number: 12.994 becomes 12.99 at two places and then 12.
// At four places 12.996 stays 12.9960 and gives 12, while 12.99996 becomes 13.0000 and gives 13.
TEST_F(CurrencyDisplayTest, AsInt64RoundsAtTheLastAllowedDecimalThenDropsTheFraction) {
  auto* cents = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  auto* money =
      AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 1, [](auto& e) { e.SetDecimals(4); });
  const std::vector<std::tuple<TQEVDbBaseCurrEdit*, Extended, std::int64_t>> cases = {
      {cents, 12.996L, 13},   {cents, 12.994L, 12}, {cents, -12.996L, -13},
      {money, 12.99996L, 13}, {money, 12.996L, 12}, {money, -12.99996L, -13},
      {money, 0.00004L, 0}};
  for (const auto& [edit, amount, expected] : cases) {
    edit->SetFloatValue(amount);
    EXPECT_EQ(edit->GetInt64(), expected) << edit->Name() << " " << static_cast<double>(amount);
  }
  // The integer counts whole units, not the smallest unit of the type: -42 shows as -42.0000.
  money->SetInt64(-42);
  EXPECT_EQ(money->GetFloatValue(), -42);
  EXPECT_EQ(money->Text(), "-42.0000");

  // The typed text counts, before the edit is left.
  StartUser();
  // There is no Tab here: 7.996 is rounded to 8.00 straight from the text being typed.
  Retype(*cents, "7.996");
  EXPECT_EQ(cents->GetInt64(), 8);
}

// The colour follows the sign of the amount whichever way it arrives: by moving between records,
// by typing, or by changing the colour property while a negative amount is on show.
TEST_F(CurrencyDisplayTest, ANegativeAmountShowsInTheNegativeFontColour) {
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0, [](auto& e) {
    e.SetColorFontNeg(clRed);
    e.SetColorFontPos(clNavy);
  });
  EXPECT_EQ(edit->Font()->Color(), clNavy);
  data->Next();
  EXPECT_EQ(edit->Font()->Color(), clRed);
  data->Prior();
  EXPECT_EQ(edit->Font()->Color(), clNavy);
  StartUser();
  Retype(*edit, "-0.01");
  user->Tab();
  EXPECT_EQ(edit->Font()->Color(), clRed);
  edit->SetColorFontNeg(clMaroon);
  EXPECT_EQ(edit->Font()->Color(), clMaroon);
}

// The shown amount is the field's amount divided by Scale, and typed text is multiplied back. A
// scale of zero, or one as small as 1e-13, is dropped and the former scale stays.
TEST_F(CurrencyDisplayTest, ScaleShowsFieldUnitsDividedAndIgnoresZero) {
  auto* edit = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0, [](auto& e) {
    e.SetScale(-100);  // the magnitude counts
    // Keeps the held amount at 12.34 although the text has room only for 0.12.
    e.SetFullAccuracy(true);
  });
  EXPECT_EQ(edit->GetScale(), 100);
  EXPECT_EQ(edit->Text(), "0.12");  // 12.34 / 100
  EXPECT_EQ(edit->GetFloatValue(), 12.34L);
  // The quotient is not exact in binary, hence the tolerance.
  EXPECT_NEAR(static_cast<double>(edit->GetScaledFloat()), 0.1234, 1e-15);
  EXPECT_EQ(edit->GetScaledCurrency(), TQEVCurrency(12));
  edit->SetScale(0);
  edit->SetScale(1e-13L);
  EXPECT_EQ(edit->GetScale(), 100);

  StartUser();
  Retype(*edit, "2.5");
  user->Tab();
  EXPECT_EQ(FieldOf("Cents")->AsInteger(), 25000);  // 250.00 in field units
  // The argument is in shown units: 150 hundredths are 1.50, which times 100 is 150 in field
  // units.
  edit->SetScaledCurrency(TQEVCurrency(150));
  EXPECT_EQ(edit->GetFloatValue(), 150);
  EXPECT_EQ(edit->Text(), "1.50");
}

// The parameter is the FullAccuracy setting; both values must meet the same expectations.
class FullAccuracyTest : public CurrencyFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(FullAccuracyTest, KeepsTheFieldsDecimalsWhileTheTextShowsThem) {
  const bool fullAccuracy = GetParam();
  auto* edit = AddEdit<TQEVDbCurrencyEdit>("Ratio", "Ratio", 0, [&](auto& e) {
    e.SetUseFloat(true);
    e.SetFullAccuracy(fullAccuracy);
  });
  StartUser();
  EXPECT_EQ(edit->Text(), "1.23");
  // Entering and leaving must not count as an edit, or without full accuracy the field would be
  // cut to the 1.23 on show.
  user->Focus(*edit);
  user->Tab();  // an untouched exit writes nothing
  EXPECT_EQ(FieldOf("Ratio")->AsFloat(), 1.23456);

  Retype(*edit, "1.24");  // a different text takes the typed amount either way
  user->Tab();
  EXPECT_EQ(FieldOf("Ratio")->AsFloat(), 1.24);
}
INSTANTIATE_TEST_SUITE_P(WithAndWithout, FullAccuracyTest, ::testing::Bool());

// Switching the option off rounds the amount held by the edit to its text, 1.23456 to 1.23, but
// does not mark it as changed for the field.
TEST_F(CurrencyDisplayTest, TurningFullAccuracyOffTakesTheShownAmount) {
  auto* edit = AddEdit<TQEVDbCurrencyEdit>("Ratio", "Ratio", 0, [](auto& e) {
    e.SetUseFloat(true);
    e.SetFullAccuracy(true);
  });
  EXPECT_EQ(edit->GetFloatValue(), static_cast<Extended>(1.23456));  // the field's double
  edit->SetFullAccuracy(false);
  EXPECT_EQ(edit->GetFloatValue(), 1.23L);
  StartUser();
  user->Focus(*edit);
  user->Tab();  // an option is no value write: the field keeps its decimals
  EXPECT_EQ(FieldOf("Ratio")->AsFloat(), 1.23456);
}

TEST_F(CurrencyDisplayTest, BlankWhenZeroAndThousandSeparators) {
  auto* edit = AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 0);
  edit->SetThousandSeparators(true);
  edit->SetFloatValue(1234567.891L);
  EXPECT_EQ(edit->Text(), "1,234,567.89");
  edit->SetFloatValue(0);
  EXPECT_EQ(edit->Text(), "0.00");
  // Acts on the zero already shown, and is the control's own option: the application's flag stays
  // false.
  edit->SetBlankWhenZero(true);
  EXPECT_EQ(edit->Text(), "");
  EXPECT_FALSE(QEVBlankWhenZero);
}

TEST_F(CurrencyDisplayTest, ValueWritersShowTheValueWithoutEnteringEditMode) {
  auto* cents = AddEdit<TQEVDbCurrEdit>("Cents", "Cents", 0);
  auto* money = AddEdit<TQEVDbCurrencyEdit>("Money", "Amount", 1);
  // The two types count different units: TQEVCurrency hundredths, so 250 is 2.50, and Currency
  // ten-thousandths, so -12345 is -1.2345.
  cents->SetCurrencyValue(TQEVCurrency(250));
  EXPECT_EQ(cents->Text(), "2.50");
  EXPECT_EQ(cents->GetFloatValue(), 2.5L);
  money->SetCurrencyValue(Currency(-12345));
  EXPECT_EQ(money->Text(), "-1.23");
  EXPECT_EQ(money->GetFloatValue(), -1.23L);  // without FullAccuracy the amount is what shows
  EXPECT_EQ(money->GetCurrencyValue(), Currency(-12300));
  money->SetDecimals(4);
  money->SetCurrencyValue(Currency(-12345));
  EXPECT_EQ(money->Text(), "-1.2345");
  EXPECT_EQ(money->GetFloatValue(), -1.2345L);
  // Needed to hold 2.00005, which has one place more than the four shown.
  money->SetFullAccuracy(true);
  money->SetFloatValue(2.00005L);
  EXPECT_EQ(money->GetCurrencyValue(), Currency(20001));  // x 10000, rounded to nearest
  EXPECT_EQ(data->State(), dsBrowse);

  data->Last();  // null record
  ASSERT_TRUE(cents->IsNull());
  // A shortcut that skipped writes of an equal amount would leave the edit null here, so the null
  // state has to be compared as well.
  cents->SetCurrencyValue(TQEVCurrency());  // equal to the held 0, but null: it takes
  EXPECT_FALSE(cents->IsNull());
  EXPECT_EQ(cents->Text(), "0.00");
}

// The form passed to each constructor owns the edit, so nothing is deleted here. Unlike the plain
// base, the two derived classes show a zero amount as soon as they are created.
TEST_F(CurrencyDisplayTest, ANewEditHasThePartsStartingValues) {
  auto* base = new TQEVDbBaseCurrEdit(form.get());
  EXPECT_EQ(base->GetDecimalPlaces(), 2);
  EXPECT_EQ(base->GetMaxDecimals(), 2);
  EXPECT_EQ(base->GetScale(), 1);
  EXPECT_EQ(base->GetFormatType(), qcfNoSymbol);
  EXPECT_EQ(base->GetCurrencyStr(), "$");
  EXPECT_EQ(base->Text(), "");  // no display yet
  auto* cents = new TQEVDbCurrEdit(form.get());
  EXPECT_EQ(cents->Text(), "0.00");
  auto* money = new TQEVDbCurrencyEdit(form.get());
  EXPECT_EQ(money->Text(), "0.00");
  EXPECT_EQ(money->GetMaxDecimals(), 4);
  EXPECT_FALSE(money->GetUseFloat());
  money->SetUseFloat(true);
  EXPECT_EQ(money->GetMaxDecimals(), 19);
}

}  // namespace
}  // namespace lyrdata
