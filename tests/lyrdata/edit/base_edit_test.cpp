// The validating base edit, through a small typed edit built on it the way
// the numeric edits are: conversion on change and at exit, the exit-start,
// conversion-error and bounds hooks, MaxLength, and the field-kind tests.
#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "EditFixture.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/classes/Streaming.h"

using namespace vcl;
using lyrdata::testing::EditFixture;

namespace lyrdata {

// A whole quantity over an integer field. Lenient conversion reads the
// leading digits; strict conversion refuses anything else.
class TQtyEdit : public TQEVDbBaseEdit {
  VCL_CLASS(TQtyEdit, TQEVDbBaseEdit)

 public:
  // The display is refreshed here because a virtual call from the base constructor would not reach
  // this class's overrides. The call also means that Displays starts at 1, which is why the tests
  // compare it with a saved count.
  explicit TQtyEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
    SetAllowedChars(TQEVCharSet::Of("0123456789"));
    DisplayText();
  }

  void Convert2Value() override {
    ++Conversions;
    // A null leaves Value as it was, though the call has already been counted.
    if (IsNull()) return;
    const std::string text = GetStrValue();
    // Taking each byte as unsigned keeps isdigit defined for the bytes of non-ASCII text, which
    // may be negative as plain char.
    const auto digitsEnd =
        std::find_if(text.begin(), text.end(), [](unsigned char c) { return !std::isdigit(c); });
    if (digitsEnd != text.end() && GetStrictConvert())
      throw EConvertError("'" + text + "' is not a quantity");
    // The leading zero lets text without digits at the start convert to 0, where stoll would throw
    // on an empty string. For example, 12x in lenient mode becomes 012 and gives 12.
    Value = std::stoll("0" + std::string(text.begin(), digitsEnd));
  }
  void DisplayText() override {
    ++Displays;
    TQEVDbBaseEdit::DisplayText();
  }
  void DoBoundsValidation() override {
    if (!GetBoundsEnabled()) return;
    // The code is 1 below Low, 2 above High and 0 within the range. It is set before the base
    // method runs, because that method does the reporting and the handler receives the code.
    SetBoundsErrorCode(Value < Low ? 1 : Value > High ? 2 : 0);
    if (GetBoundsErrorCode() != 0) TQEVDbBaseEdit::DoBoundsValidation();
  }

 protected:
  TFieldKind FieldKind() const override {
    return {&TQEVDbBaseEdit::IsIntegerField, "whole numbers"};
  }
  void ReadValue(const TField& field) override {
    ReadInto(Value, field, [](const TField& f) { return f.AsInteger(); });
  }
  void WriteValue(TField& field) override { field.SetAsInteger(static_cast<std::int32_t>(Value)); }
  void ShowValue() override { SetStrValue(std::to_string(Value)); }

 public:
  long long Value = 0;
  long long Low = 0, High = 100;
  int Conversions = 0, Displays = 0;
};
// Registration lets the form reader create this class from its name in the text, as the loading
// test does.
VCL_REGISTER(TQtyEdit);

namespace {

class BaseEditTest : public EditFixture {
 protected:
  void Start() {
    qty = AddEdit<TQtyEdit>("QtyEdit", "Qty", 0);
    // The second edit gives Tab somewhere to go, so a test can tell a completed exit from a
    // refused one.
    code = AddEdit("CodeEdit", "Code", 1);
    StartUser();
    user->Focus(*qty);
  }
  void Retype(const std::string& text) {
    user->Press('A', {ssCtrl});
    user->Type(text);
  }
  void RepasteAndLeave(const std::string& text) {
    user->Press('A', {ssCtrl});
    // Pasting gets letters past the filter for typed characters, which would refuse the x in 12x
    // with a beep.
    user->Paste(text);
    user->Tab();
  }
  TField* QtyField() const { return data->FieldByName("Qty"); }

  TQtyEdit* qty = nullptr;
  lyrcore::TQEVMessageRecorder messages;
};

TEST_F(BaseEditTest, ConvertsOnEveryChangeAndReformatsAtExit) {
  Start();
  EXPECT_EQ(qty->Text(), "3");
  // Loading from the field does not count as a checked conversion. The flag turns true after a
  // successful exit.
  EXPECT_FALSE(qty->GetConvertOK());
  Retype("007");
  EXPECT_EQ(qty->Value, 7);
  EXPECT_EQ(qty->Text(), "007");  // lenient while typing
  user->Tab();
  EXPECT_EQ(qty->Text(), "7");
  EXPECT_EQ(QtyField()->AsInteger(), 7);
  EXPECT_TRUE(qty->GetConvertOK());
  user->Focus(*qty);
  user->Type("xé東");
  // The three characters take six bytes in UTF-8, so three beeps show that refusal goes by
  // character and not by byte.
  EXPECT_EQ(user->Beeps(), 3);  // outside the accepted characters, other scripts included
  EXPECT_EQ(qty->Text(), "7");
  user->Type("\b");  // Backspace passes the smaller set
  EXPECT_EQ(qty->Text(), "");
}

TEST_F(BaseEditTest, SettingStrValueToItsValueDoesNothing) {
  Start();
  // The counts are saved first because construction and loading have already raised them.
  const int conversions = qty->Conversions, displays = qty->Displays;
  qty->SetStrValue("3");
  EXPECT_EQ(qty->Conversions, conversions);
  EXPECT_EQ(qty->Displays, displays);
  qty->SetStrValue("12");
  // Setting the text in code converts it at once, without waiting for an exit.
  EXPECT_EQ(qty->Value, 12);
  EXPECT_EQ(qty->Text(), "12");
}

TEST_F(BaseEditTest, ConversionErrorWithoutHandlerStopsTheExit) {
  Start();
  int exits = 0;
  qty->OnExit = [&](TObject*) { ++exits; };
  // The change itself converts leniently and passes. The exit converts strictly, fails on the x
  // and stops before OnExit, so the focus and the field value stay.
  RepasteAndLeave("12x");
  EXPECT_EQ(user->Focused(), qty);
  EXPECT_EQ(exits, 0);
  ASSERT_EQ(user->Exceptions().size(), 1u);
  EXPECT_NE(user->Exceptions()[0].find("'12x' is not a quantity"), std::string::npos);
  EXPECT_EQ(QtyField()->AsInteger(), 3);
  // Strict conversion applies during the exit alone and has to be switched back even when the
  // conversion throws.
  EXPECT_FALSE(qty->GetStrictConvert());
}

TEST_F(BaseEditTest, ConversionErrorHandlerSeesTheTextAndTheFocusComesBack) {
  Start();
  std::vector<std::string> seen;
  // With a handler set, the error goes to it instead of being raised, but the exit is still
  // refused.
  qty->SetOnConvertError([&](TObject*, const std::string& text) { seen.push_back(text); });
  RepasteAndLeave("12x");
  EXPECT_EQ(seen, (std::vector<std::string>{"12x"}));
  EXPECT_EQ(user->Focused(), qty);
  EXPECT_TRUE(user->Exceptions().empty());
  // The rejected text never reaches the field: a post refuses it.
  EXPECT_EQ(QtyField()->AsInteger(), 3);
  EXPECT_THROW(data->Post(), EConvertError);
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(QtyField()->AsInteger(), 3);
}

TEST_F(BaseEditTest, ExitStartHandlerMayReplaceTheText) {
  Start();
  // The handler gets the text by reference and runs before the exit's conversion, so its
  // replacement is what gets converted, shown and written.
  qty->OnExitStart = [](TObject*, std::string& value, bool&) {
    if (value == "0") value = "42";
  };
  Retype("0");
  user->Tab();
  EXPECT_EQ(qty->Text(), "42");
  EXPECT_EQ(QtyField()->AsInteger(), 42);
}

TEST_F(BaseEditTest, ExitStartHandlerMaySwitchValidationOff) {
  Start();
  qty->SetBoundsValidation(true);
  int boundsErrors = 0;
  qty->OnBoundsError = [&](TObject*, const std::string&, std::uint8_t) { ++boundsErrors; };
  // Clearing the flag makes the exit lenient and skips the bounds check: 500x is read as 500,
  // above High, without a report. The text is still reformatted and the focus moves on.
  qty->OnExitStart = [](TObject*, std::string&, bool& validate) { validate = false; };
  RepasteAndLeave("500x");
  EXPECT_TRUE(user->Exceptions().empty());
  EXPECT_EQ(boundsErrors, 0);
  EXPECT_EQ(qty->Text(), "500");
  EXPECT_EQ(QtyField()->AsInteger(), 500);
  EXPECT_EQ(user->Focused(), code);
}

TEST_F(BaseEditTest, IgnoreConvertErrorSkipsConversionAndBoundsAtExit) {
  Start();
  qty->SetIgnoreConvertError(true);
  qty->SetBoundsValidation(true);
  RepasteAndLeave("500x");
  EXPECT_TRUE(user->Exceptions().empty());
  EXPECT_EQ(qty->Text(), "500x");  // not reformatted
  EXPECT_TRUE(messages.Messages().empty());
  // The field gets 500 from the lenient conversion made when the text was pasted, even though the
  // exit converts nothing and leaves the x on show.
  EXPECT_EQ(QtyField()->AsInteger(), 500);
}

TEST_F(BaseEditTest, BoundsErrorsReportAndTheValueIsStillWritten) {
  Start();
  qty->SetBoundsValidation(true);
  std::vector<std::pair<std::string, int>> reports;
  qty->OnBoundsError = [&](TObject*, const std::string& value, std::uint8_t error_code) {
    reports.emplace_back(value, error_code);
  };
  Retype("500");
  user->Tab();
  // Code 2 means above High, which is 100 here. The report is no veto: the value is written and
  // the focus moves on.
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{"500", 2}}));
  EXPECT_EQ(QtyField()->AsInteger(), 500);
  EXPECT_EQ(user->Focused(), code);

  // Without a handler the report becomes a message, which the recorder picks up.
  qty->OnBoundsError = nullptr;
  user->Focus(*qty);
  Retype("50");
  user->Tab();  // within bounds: no report
  EXPECT_TRUE(messages.Messages().empty());
  // The value 50 was accepted before Low rose to 60, so this shows that an exit checks the bounds
  // even when nothing was typed.
  qty->Low = 60;
  user->Focus(*qty);
  user->Tab();
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{lyrcore::rsUnaccept}));

  qty->SetBoundsValidation(false);
  messages.Clear();
  user->Focus(*qty);
  user->Tab();
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(BaseEditTest, MaxLengthChangesRedisplayAndSurviveTheFieldSizeReset) {
  Start();
  int displays = qty->Displays;
  qty->SetMaxLength(6);
  // One change of the limit costs one redisplay, and repeating the same limit costs none.
  EXPECT_EQ(qty->Displays, displays + 1);
  qty->SetMaxLength(6);
  EXPECT_EQ(qty->Displays, displays + 1);

  auto* text = AddEdit<TQEVDbBaseEdit>("CodeText", "Code", 2);
  // A limit equal to the field's size counts as taken from the field and is reset to 0 on
  // reopening. The same limit set while the dataset is open is kept.
  text->SetMaxLength(10);
  data->Close();
  data->Open();  // Code has size 10: the limit only repeated it
  EXPECT_EQ(text->MaxLength(), 0);
  text->SetMaxLength(10);
  EXPECT_EQ(text->MaxLength(), 10);
}

TEST_F(BaseEditTest, NullShowsTheNullTextAndTypingStartsAFreshValue) {
  Start();
  data->Next();
  EXPECT_TRUE(qty->IsNull());
  EXPECT_EQ(qty->GetStrValue(), "(null)");
  qty->SetBlankWhenNull(true);
  EXPECT_EQ(qty->Text(), "");
  // Typing ends the null state at once, before the exit writes the value.
  user->Type("5");
  EXPECT_FALSE(qty->IsNull());
  user->Tab();
  EXPECT_EQ(QtyField()->AsInteger(), 5);
}

TEST_F(BaseEditTest, ANewBaseEditHasThePartsStartingValues) {
  // The edit has no parent or data source, so the checks see the constructor's values and nothing
  // loaded.
  auto* edit = new TQEVDbBaseEdit(form.get());
  EXPECT_EQ(edit->Width(), 81);
  EXPECT_EQ(edit->GetColorFontNeg(), clWindowText);
  EXPECT_EQ(edit->GetColorFontPos(), clWindowText);
  EXPECT_FALSE(edit->GetBoundsEnabled());
  EXPECT_EQ(edit->GetBoundsErrorCode(), 0);
  EXPECT_TRUE(edit->GetConvertOK());
  EXPECT_EQ(edit->GetAlignment(), taLeftJustify);
  EXPECT_EQ(edit->GetStrValue(), "");
}

// ---- Form loading ------------------------------------------------------------------

class TQtyForm : public TForm {
  VCL_CLASS(TQtyForm, TForm)

 public:
  explicit TQtyForm(TComponent* owner) : TForm(owner) {
    // The name has to be registered before the form text is read, because OnChange = QtyChange is
    // resolved through it.
    RegisterHandler<TNotifyEvent>("QtyChange", [this](TObject*) { ++Changes; });
  }
  int Changes = 0;
};
VCL_REGISTER(TQtyForm);

TEST(BaseEditLoading, ReadingAFormFiresNoOnChange) {
  TQtyForm form(nullptr);
  ReadComponent(
      "object QtyForm: TQtyForm\n"
      "  object Qty: TQtyEdit\n"
      "    OnChange = QtyChange\n"
      "    NullStr = '-'\n"
      "    MaxLength = 4\n"
      "  end\n"
      "end\n",
      form);
  auto* qty = dynamic_cast<TQtyEdit*>(form.FindComponent("Qty"));
  ASSERT_NE(qty, nullptr);
  EXPECT_EQ(form.Changes, 0);
  EXPECT_EQ(qty->MaxLength(), 4);
  // Assigning the member alone does not touch the text. DisplayText then changes it, and that
  // fires the event once.
  qty->Value = 5;
  qty->DisplayText();
  EXPECT_EQ(form.Changes, 1);  // after loading, a text change fires it
}

// ---- Field-kind tests ----------------------------------------------------------------

class FieldKindTest : public EditFixture {};

TEST_F(FieldKindTest, EachTestKnowsItsFieldTypes) {
  auto* kinds = new TMemDataSet(form.get());
  const std::vector<std::pair<std::string, TFieldType>> fields = {
      {"S", ftString},    {"FC", ftFixedChar}, {"WS", ftWideString}, {"SI", ftSmallint},
      {"I", ftInteger},   {"W", ftWord},       {"LI", ftLargeint},   {"F", ftFloat},
      {"BCD", ftBCD},     {"C", ftCurrency},   {"D", ftDate},        {"T", ftTime},
      {"DT", ftDateTime}, {"B", ftBoolean}};
  for (const auto& [fieldName, type] : fields)
    kinds->FieldDefs().Add(fieldName, type, type == ftBCD ? 4 : (type <= ftWideString ? 10 : 0));
  kinds->CreateDataSet();
  // The source now serves this second dataset. The probe is bound to no field, since the tests
  // take the field name as an argument.
  source->SetDataSet(kinds);
  auto* edit = AddEdit<TQEVDbBaseEdit>("Probe", "", 0);

  using KindTest = bool (TQEVDbBaseEdit::*)(const std::string&) const;
  // Each row names the fields for which its test answers true, and any field left out is expected
  // to answer false. The groups overlap: DT counts as a date, a time and a date-time, and F as
  // both a float and a currency field.
  const std::vector<std::tuple<const char*, KindTest, std::vector<std::string>>> table = {
      {"IsIntegerField", &TQEVDbBaseEdit::IsIntegerField, {"SI", "I", "W", "LI"}},
      {"IsQEVCurrencyField", &TQEVDbBaseEdit::IsQEVCurrencyField, {"I"}},
      {"IsFloatField", &TQEVDbBaseEdit::IsFloatField, {"F", "BCD"}},
      {"IsCurrencyField", &TQEVDbBaseEdit::IsCurrencyField, {"F", "C"}},
      {"IsDateField", &TQEVDbBaseEdit::IsDateField, {"D", "DT"}},
      {"IsTimeField", &TQEVDbBaseEdit::IsTimeField, {"T", "DT"}},
      {"IsStringField", &TQEVDbBaseEdit::IsStringField, {"S", "FC", "WS"}},
      {"IsDateTimeField", &TQEVDbBaseEdit::IsDateTimeField, {"DT"}},
  };
  for (const auto& [testName, test, trueFor] : table) {
    for (const auto& [fieldName, type] : fields) {
      const bool expected = std::find(trueFor.begin(), trueFor.end(), fieldName) != trueFor.end();
      EXPECT_EQ((edit->*test)(fieldName), expected) << testName << "(" << fieldName << ")";
    }
    // An empty name simply answers false, whereas an unknown name in an open dataset is an error.
    EXPECT_FALSE((edit->*test)("")) << testName;
    EXPECT_THROW((edit->*test)("Missing"), EDatabaseError) << testName;
  }

  kinds->Close();  // a closed dataset answers false without looking
  EXPECT_FALSE(edit->IsIntegerField("Missing"));
  EXPECT_FALSE(edit->IsStringField("S"));
  // The dataset is opened again, so the false answer for an existing string field comes from the
  // missing data source alone.
  edit->SetDataSource(nullptr);
  kinds->Open();
  EXPECT_FALSE(edit->IsStringField("S"));
}

}  // namespace
}  // namespace lyrdata
