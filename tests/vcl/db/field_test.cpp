/*
 * Checks how fields convert, round, limit and format their values, one column per type. The
 * fixture leaves a fresh record in insert mode, so tests write to fields directly and read them
 * back as other types. Three text views are kept apart: AsString ignores formats, Text is for
 * editing and has to parse back, and DisplayText is for showing. Separators and date formats come
 * from shared settings, which the fixture resets around every test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vcl/db/DbFixture.h"
#include "vcl/sysutils/FormatSettings.h"

using namespace vcl;

namespace {

// One column of every field type, in edit mode on one record.
struct AllTypes : ::testing::Test {
  TMemDataSet ds{nullptr};
  void SetUp() override {
    // The settings outlive a test, so they are reset here and in TearDown; otherwise the test that
    // swaps the separators would change how later ones parse.
    ResetFormatSettings();
    // The number is the field's size: eight characters for S, two decimals for B, and 0 where no
    // size is given.
    for (auto [name, type, size] :
         std::vector<std::tuple<const char*, TFieldType, int>>{{"S", ftString, 8},
                                                               {"W", ftWideString, 0},
                                                               {"Sm", ftSmallint, 0},
                                                               {"I", ftInteger, 0},
                                                               {"Wd", ftWord, 0},
                                                               {"L", ftLargeint, 0},
                                                               {"F", ftFloat, 0},
                                                               {"B", ftBCD, 2},
                                                               {"C", ftCurrency, 0},
                                                               {"D", ftDate, 0},
                                                               {"T", ftTime, 0},
                                                               {"DT", ftDateTime, 0},
                                                               {"Bo", ftBoolean, 0}})
      ds.FieldDefs().Add(name, type, size);
    ds.CreateDataSet();
    // The append is never posted by the fixture, so every field starts null and accepts writes
    // without an Edit call.
    ds.Append();
  }
  void TearDown() override { ResetFormatSettings(); }
  TField* F(const char* name) { return ds.FieldByName(name); }
};

TEST_F(AllTypes, DataTypesAndClasses) {
  EXPECT_EQ(F("S")->DataType(), ftString);
  EXPECT_EQ(F("S")->Size(), 8);
  EXPECT_EQ(F("L")->DataType(), ftLargeint);
  // The casts check which class was created for a definition; other tests use static_cast on these
  // fields, which checks nothing at run time.
  EXPECT_NE(dynamic_cast<TLargeintField*>(F("L")), nullptr);
  EXPECT_NE(dynamic_cast<TCurrencyField*>(F("C")), nullptr);
  EXPECT_NE(dynamic_cast<TDateField*>(F("D")), nullptr);
  EXPECT_EQ(F("Bo")->DataType(), ftBoolean);
}

TEST_F(AllTypes, NullReadsAsZeroOrEmpty) {
  for (TField* f : ds.Fields()) {
    SCOPED_TRACE(f->FieldName());
    EXPECT_TRUE(f->IsNull());
    EXPECT_EQ(f->AsString(), "");
    EXPECT_EQ(f->Text(), "");
    EXPECT_EQ(f->DisplayText(), "");
  }
  // The date and time columns are left out because a date has no integer view.
  for (const char* n : {"S", "Sm", "I", "Wd", "L", "F", "B", "C", "Bo"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(F(n)->AsInteger(), 0);
  }
  for (const char* n : {"S", "I", "F", "B", "C", "D", "T", "DT"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(F(n)->AsFloat(), 0.0);
  }
  EXPECT_EQ(F("C")->AsCurrency().Value, 0);
  EXPECT_EQ(F("DT")->AsDateTime(), 0.0);
  EXPECT_FALSE(F("Bo")->AsBoolean());
}

// FloatOrNull reads what AsFloat reads, in one go, and tells a null apart.
TEST_F(AllTypes, FloatOrNullIsAsFloatOrNothing) {
  // Null wins over the type: even the boolean, which has no float view, gives nullopt here and
  // raises only once it holds a value.
  for (TField* f : ds.Fields()) EXPECT_EQ(f->FloatOrNull(), std::nullopt) << f->FieldName();
  const std::pair<const char*, const char*> cases[] = {
      {"S", "12.5"}, {"I", "-7"},    {"L", "5000000000"}, {"F", "0.1"},
      {"B", "2.25"}, {"C", "19.99"}, {"D", "3/4/2021"},   {"DT", "3/4/2021 06:00:00"}};
  for (auto [name, text] : cases) {
    SCOPED_TRACE(name);
    F(name)->SetText(text);
    // Has to be an ASSERT: reading an empty optional on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(F(name)->FloatOrNull());
    EXPECT_EQ(*F(name)->FloatOrNull(), F(name)->AsFloat());
  }
  F("S")->SetAsString("abc");
  // Text that is no number raises instead of giving nullopt, so nullopt can mean null and nothing
  // else.
  EXPECT_THROW((void)F("S")->FloatOrNull(), EConvertError);
  F("Bo")->SetAsBoolean(true);
  EXPECT_THROW((void)F("Bo")->FloatOrNull(), EConvertError) << "a boolean has no float view";
  F("Bo")->Clear();
  EXPECT_EQ(F("Bo")->FloatOrNull(), std::nullopt);
}

// Writing text into a field and reading it back as another type.
struct Conversion {
  const char* field;
  const char* text;
  const char* asString;  // nullptr: the write raises EConvertError
  // Unused in rows whose write fails, and for Bo.
  double asFloat;
};

TEST_F(AllTypes, TextWritesParseByTheFieldType) {
  // B rounds 1.005 to 1.01, although the nearest double lies just below 1.005 and would round to
  // 1.00. C shows 3.46 but keeps 3.456. The comma is a thousands separator, so "1,500.5" is read
  // and "1,5" refused. Dates count days from 12/30/1899: 1/2/1900 is day 3, and noon adds 0.5.
  const Conversion cases[] = {
      {"S", "12", "12", 12},
      {"S", " 1.5 ", " 1.5 ", 1.5},
      {"I", "42", "42", 42},
      {"I", "-7", "-7", -7},
      {"I", "4.2", nullptr, 0},
      {"I", "abc", nullptr, 0},
      {"I", "99999999999", nullptr, 0},
      {"L", "9000000000", "9000000000", 9e9},
      {"Sm", "12x", nullptr, 0},
      {"F", "2.5", "2.5", 2.5},
      {"F", "1e3", "1000", 1000},
      {"F", "1,5", nullptr, 0},
      {"F", "1,500.5", "1500.5", 1500.5},
      {"F", "nan", nullptr, 0},
      {"F", "0x10", nullptr, 0},
      {"B", "1.005", "1.01", 1.01},
      {"B", "-3", "-3", -3},
      {"C", "3.456", "3.46", 3.456},
      {"D", "2/29/2024", "2/29/2024", 45351},
      {"D", "2/30/2024", nullptr, 0},
      {"D", "2024-03-01", "3/1/2024", 45352},
      {"T", "6:00 PM", "6:00:00 PM", 0.75},
      {"T", "25:00", nullptr, 0},
      {"DT", "1/2/1900 12:00", "1/2/1900 12:00:00 PM", 3.5},
      {"Bo", "true", "True", 0},
      {"Bo", "maybe", nullptr, 0},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
    TField* f = F(c.field);
    // Columns occur in several rows, so each starts from null; that also makes the null check
    // after a failed write meaningful.
    f->Clear();
    if (!c.asString) {
      try {
        f->SetText(c.text);
        ADD_FAILURE() << "accepted";
      } catch (const EConvertError& e) {
        // A conversion error must quote both the text and the field name. A refusal may also come
        // as a database error, and then only the field name is checked.
        EXPECT_NE(e.Message().find(std::string("'") + c.text + "'"), std::string::npos)
            << e.Message();
        EXPECT_NE(e.Message().find(std::string("'") + c.field + "'"), std::string::npos)
            << e.Message();
      } catch (const EDatabaseError& e) {
        // range errors name the value and the field too
        EXPECT_NE(e.Message().find(c.field), std::string::npos) << e.Message();
      }
      EXPECT_TRUE(f->IsNull());
      continue;
    }
    f->SetText(c.text);
    EXPECT_EQ(f->Text(), c.asString);
    if (std::string(c.field) != "Bo") {
      EXPECT_NEAR(f->AsFloat(), c.asFloat, 1e-9);
    }
  }
}

TEST_F(AllTypes, ReadsThatDoNotConvertRaiseWithValueAndField) {
  F("S")->SetAsString("abc");
  try {
    (void)F("S")->AsInteger();
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value for field 'S'");
  }
  EXPECT_THROW((void)F("S")->AsFloat(), EConvertError);
  EXPECT_THROW((void)F("S")->AsDateTime(), EConvertError);
  EXPECT_THROW((void)F("S")->AsBoolean(), EConvertError);
  F("L")->SetAsLargeInt(5000000000LL);
  // 5000000000 does not fit 32 bits, so the narrower read raises instead of cutting the value;
  // AsLargeInt still returns it whole.
  EXPECT_THROW((void)F("L")->AsInteger(), EConvertError);
  EXPECT_EQ(F("L")->AsLargeInt(), 5000000000LL);
  EXPECT_THROW((void)F("D")->AsInteger(), EConvertError);  // no integer view of a date
  EXPECT_THROW(F("I")->SetAsDateTime(1), EConvertError);
}

TEST_F(AllTypes, TypeRangesAndMinMax) {
  // 40000 is above the smallint limit of 32767, and a word is unsigned, from 0 to 65535.
  EXPECT_THROW(F("Sm")->SetAsInteger(40000), EDatabaseError);
  EXPECT_THROW(F("Wd")->SetAsInteger(-1), EDatabaseError);
  F("Wd")->SetAsInteger(65535);
  auto* i = static_cast<TIntegerField*>(F("I"));
  i->SetMinValue(1);
  i->SetMaxValue(10);
  try {
    i->SetAsInteger(11);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "11 is not a valid value for field 'I'. The allowed range is 1 to 10");
  }
  // The limits belong to the range: 10 is accepted where 11 was refused.
  i->SetAsInteger(10);
  auto* f = static_cast<TFloatField*>(F("F"));
  f->SetMaxValue(1.5);
  EXPECT_THROW(f->SetAsFloat(1.6), EDatabaseError);
  // Infinity is also above the maximum of 1.5 but raises a conversion error, so it is turned away
  // before the range is looked at.
  EXPECT_THROW(f->SetAsFloat(INFINITY), EConvertError);
}

TEST_F(AllTypes, NumericConversionsRoundAndKeepExactness) {
  F("F")->SetAsFloat(2.5);
  EXPECT_EQ(F("F")->AsInteger(), 2);  // half to even
  F("F")->SetAsFloat(3.5);
  EXPECT_EQ(F("F")->AsInteger(), 4);
  // Currency holds whole ten-thousandths, so four decimals survive the round trip exactly.
  F("C")->SetAsCurrency(Currency(12345678));  // 1234.5678
  EXPECT_EQ(F("C")->AsCurrency().Value, 12345678);
  F("B")->SetAsCurrency(Currency(12345678));  // two decimals kept
  // 1234.5678 is rounded to 1234.57 when stored, which is 12345700 ten-thousandths; the lost
  // digits do not come back on reading.
  EXPECT_EQ(F("B")->AsCurrency().Value, 12345700);
  EXPECT_EQ(F("B")->AsString(), "1234.57");
  // Writing a float to an integer field rounds rather than truncates, so 2.6 becomes 3.
  F("I")->SetAsFloat(2.6);
  EXPECT_EQ(F("I")->AsInteger(), 3);
  F("Bo")->SetAsBoolean(true);
  EXPECT_EQ(F("Bo")->AsInteger(), 1);
  F("D")->SetAsDateTime(45351.75);  // a date field keeps the day only
  EXPECT_EQ(F("D")->AsDateTime(), 45351.0);
  F("T")->SetAsDateTime(45351.75);  // a time field keeps the time only
  EXPECT_EQ(F("T")->AsDateTime(), 0.75);
}

TEST_F(AllTypes, DisplayAndEditFormats) {
  auto* f = static_cast<TFloatField*>(F("F"));
  f->SetAsFloat(-1234.5);
  EXPECT_EQ(f->DisplayText(), "-1234.5");
  // The part after the semicolon is for negative values and brings its own parentheses, so no
  // minus sign is added.
  f->SetDisplayFormat("#,##0.00;(#,##0.00)");
  EXPECT_EQ(f->DisplayText(), "(1,234.50)");
  EXPECT_EQ(f->Text(), "-1234.5");  // the edit text parses back
  f->SetEditFormat("0.000");
  EXPECT_EQ(f->Text(), "-1234.500");
  F("C")->SetAsFloat(-1234.5);
  EXPECT_EQ(F("C")->DisplayText(), "($1,234.50)");
  // The edit text drops the currency sign, the grouping and the parentheses, but keeps two
  // decimals.
  EXPECT_EQ(F("C")->Text(), "-1234.50");
  auto* d = static_cast<TDateTimeField*>(F("DT"));
  d->SetAsDateTime(45351.5);
  EXPECT_EQ(d->DisplayText(), "2/29/2024 12:00:00 PM");
  d->SetDisplayFormat("yyyy-mm-dd hh:nn");
  EXPECT_EQ(d->DisplayText(), "2024-02-29 12:00");
  auto* b = static_cast<TBooleanField*>(F("Bo"));
  // The first word stands for true, the second for false. They are also accepted as input, in any
  // case.
  b->SetDisplayValues("Yes;No");
  b->SetAsBoolean(false);
  EXPECT_EQ(b->DisplayText(), "No");
  b->SetText("yes");
  EXPECT_TRUE(b->AsBoolean());
  FormatSettings().DecimalSeparator = U',';
  FormatSettings().ThousandSeparator = U'.';
  // The separators are looked up at each call: the format string still has its comma and point,
  // and only the output changes.
  EXPECT_EQ(f->DisplayText(), "(1.234,50)");
  f->SetText("2,25");
  EXPECT_DOUBLE_EQ(f->AsFloat(), 2.25);
  // The point now groups thousands, and two digits after it are no group, so the text is refused
  // instead of being read as 225.
  EXPECT_THROW(f->SetText("2.25"), EConvertError);
}

TEST_F(AllTypes, GetAndSetTextEvents) {
  TField* s = F("S");
  s->OnGetText = [](TField* f, std::string& text, bool display) {
    text = (display ? "<" : "[") + f->AsString() + (display ? ">" : "]");
  };
  // The handler replaces the normal write and has to store the value itself. It uses SetAsString,
  // which does not fire OnSetText again, so there is no recursion.
  s->OnSetText = [](TField* f, const std::string& text) { f->SetAsString(text + "!"); };
  s->SetText("hi");
  EXPECT_EQ(s->AsString(), "hi!");
  // The display flag is false for Text and true for DisplayText; AsString passes by the handler,
  // which is why the handler can call it.
  EXPECT_EQ(s->Text(), "[hi!]");
  EXPECT_EQ(s->DisplayText(), "<hi!>");
}

TEST_F(AllTypes, StringSizeCountsCharactersAndFixedCharPads) {
  F("S")->SetAsString("ÄÖÜäöüßé");  // eight characters, sixteen bytes
  EXPECT_EQ(F("S")->AsString(), "ÄÖÜäöüßé");
  EXPECT_THROW(F("S")->SetAsString("123456789"), EDatabaseError);
  TMemDataSet fixed(nullptr);
  fixed.FieldDefs().Add("Code", ftFixedChar, 4);
  fixed.CreateDataSet();
  fixed.AppendRecord({"ab"});
  EXPECT_EQ(fixed.FieldByName("Code")->AsString(), "ab  ");
}

TEST_F(AllTypes, ReadOnlyFieldRefusesWrites) {
  F("I")->SetReadOnly(true);
  EXPECT_FALSE(F("I")->CanModify());
  EXPECT_THROW(F("I")->SetAsInteger(1), EDatabaseError);
  EXPECT_TRUE(F("S")->CanModify());
  // Ends the insert left open by SetUp, so that the appends start from an empty table in browse
  // state.
  ds.Cancel();
  EXPECT_THROW(ds.AppendRecord({"a", "b", 1, 2}), EDatabaseError);  // 2 goes to the read-only I
  EXPECT_EQ(ds.State(), dsBrowse);
  EXPECT_TRUE(ds.IsEmpty());
  // Values go to fields in definition order, so the fourth is for I. A null there is accepted,
  // since it leaves the read-only field as it was.
  ds.AppendRecord({"a", "b", 1, nullptr});
  EXPECT_EQ(ds.RecordCount(), 1);
}

}  // namespace

namespace {

TEST_F(AllTypes, AsStringIgnoresTheFormats) {
  auto* f = static_cast<TFloatField*>(F("F"));
  f->SetDisplayFormat("#,##0.00");
  f->SetEditFormat("0.000");
  f->SetAsFloat(1234.5);
  EXPECT_EQ(f->AsString(), "1234.5");
  auto* i = static_cast<TIntegerField*>(F("I"));
  i->SetEditFormat("#,##0");
  i->SetAsInteger(5000);
  EXPECT_EQ(i->AsString(), "5000");
  EXPECT_EQ(i->Text(), "5,000");
  // Writing the edit text back unchanged must not alter the value: "5,000" has to give 5000 again,
  // grouping included.
  i->SetText(i->Text());
  EXPECT_EQ(i->AsInteger(), 5000);
  auto* d = static_cast<TDateTimeField*>(F("D"));
  d->SetEditFormat("yyyy-mm-dd");
  d->SetAsDateTime(45351);
  // AsString uses the general date format from the settings, while Text follows the field's own
  // edit format.
  EXPECT_EQ(d->AsString(), "2/29/2024");
  EXPECT_EQ(d->Text(), "2024-02-29");
  d->SetText(d->Text());  // the edit text parses back
  EXPECT_EQ(d->AsDateTime(), 45351.0);
}

}  // namespace
