// The date-time label: the blank second around zero, the ten formats,
// reading and writing Format, BIAS and UseLocal, the run-time names and the
// field-kind check.
#include <gtest/gtest.h>

#include "../DataFormFixture.h"
#include "../FormFileFixture.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeLabel.h"
#include "vcl/classes/Streaming.h"
#include "vcl/testing/ScopedEnv.h"

namespace lyrdata::testing {
namespace {

using namespace vcl;
using namespace lyrcore;

// 28 February 2024 10:15:30, a Wednesday.
const TDateTime kMoment = EncodeDate(2024, 2, 28) + EncodeTime(10, 15, 30, 0);

// Record 1: At kMoment, Opens 12:00, Name "x". Record 2: nulls.
class DateTimeLabelTest : public DataFormFixture {
 protected:
  void SetUp() override {
    // A TDateTime counts days, so 0.5 is half a day, which is noon.
    Prepare(400, 200, {{"At", ftDateTime}, {"Opens", ftTime}, {"Name", ftString, 10}},
            {{kMoment, 0.5, "x"}, {nullptr, nullptr, nullptr}});
  }
  TQEVDbDateTimeLabel* AddLabel(const std::string& field) {
    return AddEdit<TQEVDbDateTimeLabel>("AtLabel", field, 0);
  }
  // Shows value in the label through the field.
  void Show(TDateTime value) {
    // This overwrites the current record, so a test that has moved to the null record must go back
    // first if it wants record 1.
    data->Edit();
    FieldOf("At")->SetAsDateTime(value);
    data->Post();
  }

  // Pins the machine's zone before a test creates its label, so that expected offsets such as
  // +0000 do not depend on where the tests run.
  vcl::testing::TScopedEnv utc{"TZ", "UTC"};
  TQEVMessageRecorder messages;
};

TEST_F(DateTimeLabelTest, NothingShowsWithinOneSecondOfZero) {
  auto* label = AddLabel("At");
  EXPECT_EQ(label->Caption(), "2/28/2024 10:15 AM");
  data->Next();
  EXPECT_EQ(label->Caption(), "");  // null reads as 0
  data->First();
  struct Case {
    TDateTime value;
    const char* text;
  };
  // One second is 1/86400 of a day. Half a second after zero and 0.9 seconds before it are both
  // blank, while two seconds after it show, although this format has no seconds to print.
  for (const Case& c : {Case{0, ""}, Case{0.5 / 86400, ""}, Case{-0.9 / 86400, ""},
                        Case{2.0 / 86400, "12/30/1899 12:00 AM"}}) {
    Show(c.value);
    EXPECT_EQ(label->Caption(), c.text) << c.value;
  }
  Show(0);
  // With blanking off, zero is shown as the date it stands for, day 0 of TDateTime.
  label->SetBlankWhenZero(false);
  EXPECT_EQ(label->Caption(), "12/30/1899 12:00 AM");
}

TEST_F(DateTimeLabelTest, WithoutAFieldNoFormatShowsAValue) {
  auto* label = AddLabel("At");
  label->SetBlankWhenZero(false);
  // Blanking is already off, so the empty caption comes from the missing field value and not from
  // the zero rule.
  data->Close();
  EXPECT_EQ(label->Caption(), "");
  label->SetFormatType(dtfRFC822);
  EXPECT_EQ(label->Caption(), "");
  label->SetDesigning(true);
  // At design time a label without a value shows its component name, whatever the format.
  label->SetFormatType(dtfLongDateLongTime);
  EXPECT_EQ(label->Caption(), "AtLabel");
}

TEST_F(DateTimeLabelTest, TheTenFormats) {
  auto* label = AddLabel("At");
  // The bias is in minutes and is subtracted to get the label's zone, so -330 means +05:30. The
  // dtfRFC822 types treat the value as UTC and shift it: 10:15:30 becomes 15:45:30. The
  // dtfLocalRFC822 types leave the time alone and add just the offset.
  label->SetBias(-330);
  label->SetFormatType(dtfCustom);
  // The type has to be custom before this call, because a write to Format is ignored for the
  // standard types.
  label->SetFormat("yyyy-mm-dd hh:nn");
  struct Case {
    TQEVDateTimeFormatType type;
    const char* text;
  };
  const Case cases[] = {
      {dtfCustom, "2024-02-28 10:15"},
      {dtfCustomRFC822Zone, "2024-02-28 10:15 +0000"},  // the machine's zone, not BIAS
      {dtfShortDateShortTime, "2/28/2024 10:15 AM"},
      {dtfLongDateShortTime, "Wednesday, February 28, 2024 10:15 AM"},
      {dtfShortDateLongTime, "2/28/2024 10:15:30 AM"},
      {dtfLongDateLongTime, "Wednesday, February 28, 2024 10:15:30 AM"},
      {dtfRFC822, "Wed, 28 Feb 2024 15:45:30 +0530"},
      {dtfRFC822Long, "Wed, 28 Feb 2024 15:45:30 +0530 (UTC+05:30)"},
      {dtfLocalRFC822, "Wed, 28 Feb 2024 10:15:30 +0530"},
      {dtfLocalRFC822Long, "Wed, 28 Feb 2024 10:15:30 +0530 (UTC+05:30)"},
  };
  for (const Case& c : cases) {
    label->SetFormatType(c.type);
    EXPECT_EQ(label->Caption(), c.text) << int{c.type};
  }
  // Any other ordinal shows the format string, as the custom type does; the
  // last standard type left its formats there.
  label->SetFormatType(static_cast<TQEVDateTimeFormatType>(12));
  EXPECT_EQ(label->Caption(), "Wednesday, February 28, 2024 10:15:30 AM");
}

TEST_F(DateTimeLabelTest, FormatReadsPerFormatTypeAndIsWrittenOnlyForCustomTypes) {
  auto* label = AddLabel("At");
  // For a standard type the format is put together from the locale's date and time patterns.
  EXPECT_EQ(label->GetFormat(), "M/d/yyyy h:mm AMPM");
  label->SetFormatType(dtfLongDateLongTime);
  EXPECT_EQ(label->GetFormat(), "dddd, MMMM d, yyyy h:mm:ss AMPM");
  label->SetFormat("yyyy");  // not a custom type: nothing, and no message at run time
  EXPECT_EQ(label->GetFormat(), "dddd, MMMM d, yyyy h:mm:ss AMPM");
  EXPECT_TRUE(messages.Messages().empty());
  // Reading composes afresh from the locale.
  FormatSettings().LongTimeFormat = "HH:mm:ss";
  EXPECT_EQ(label->GetFormat(), "dddd, MMMM d, yyyy HH:mm:ss");
  // Custom after a standard type keeps that format until Format is written.
  label->SetFormatType(dtfLongDateShortTime);
  label->SetFormatType(dtfCustom);
  EXPECT_EQ(label->GetFormat(), "dddd, MMMM d, yyyy h:mm AMPM");
  EXPECT_EQ(label->Caption(), "Wednesday, February 28, 2024 10:15 AM");
  // Writing Format replaces the pattern left by the standard type: single d and m print no leading
  // zero, and yy prints two digits.
  label->SetFormat("d.m.yy");
  EXPECT_EQ(label->Caption(), "28.2.24");
  for (TQEVDateTimeFormatType type :
       {dtfRFC822, dtfRFC822Long, dtfLocalRFC822, dtfLocalRFC822Long}) {
    label->SetFormatType(type);
    // These types have no pattern to report, so reading gives a fixed text instead.
    EXPECT_EQ(label->GetFormat(), rsNA);
  }
  label->SetDesigning(true);
  // The type is still an RFC 822 one, so the write is refused as before, but at design time the
  // user is told so. Comparing the whole list also proves that there was just one message.
  label->SetFormat("yyyy");
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{rsCustomFormat});
}

TEST_F(DateTimeLabelTest, BiasFollowsTheMachineUntilSetAndBackWithUseLocal) {
  // Replaces the fixture's UTC for the rest of this test and is set before the label is created.
  // Kolkata is 5 hours 30 minutes ahead of UTC, hence -330.
  vcl::testing::TScopedEnv kolkata("TZ", "Asia/Kolkata");
  auto* label = AddLabel("At");
  EXPECT_EQ(label->GetBias(), -330);
  EXPECT_TRUE(label->GetUseLocal());
  label->SetFormatType(dtfRFC822);
  EXPECT_EQ(label->Caption(), "Wed, 28 Feb 2024 15:45:30 +0530");
  // A positive bias lies west of UTC: 10:15:30 less 300 minutes is 05:15:30 at -0500. Setting it
  // also ends the link to the machine's zone.
  label->SetBias(300);
  EXPECT_FALSE(label->GetUseLocal());
  EXPECT_EQ(label->Caption(), "Wed, 28 Feb 2024 05:15:30 -0500");
  label->SetFormatType(dtfCustomRFC822Zone);  // the machine's zone whatever BIAS is
  EXPECT_EQ(label->Caption(), "2/28/2024 10:15 AM +0530");
  label->SetUseLocal(true);
  EXPECT_EQ(label->GetBias(), -330);
}

TEST_F(DateTimeLabelTest, ATimeFieldShowsThirtiethDecember1899) {
  auto* label = AddLabel("Opens");
  // A time field carries no date, so its day part is 0, and day 0 is 30 December 1899.
  EXPECT_EQ(label->Caption(), "12/30/1899 12:00 PM");
}

TEST_F(DateTimeLabelTest, RunTimeNamesOfTheValue) {
  auto* label = AddLabel("At");
  // Wednesday is 4 when Sunday is 1, and 3 in ISO numbering, where Monday is 1.
  EXPECT_EQ(label->GetDOW(), 4);
  EXPECT_EQ(label->GetISO_DOW(), 3);
  EXPECT_EQ(label->GetShortMonth(), "Feb");
  EXPECT_EQ(label->GetLongMonth(), "February");
  EXPECT_EQ(label->GetShortDOW(), "Wed");
  EXPECT_EQ(label->GetLongDOW(), "Wednesday");
}

// Splitting and joining the parts keeps a time of day before 30 December 1899.
class TPartsLabel : public TQEVDbDateTimeLabel {
 public:
  using TQEVDbDateTimeLabel::TQEVDbDateTimeLabel;
  TDateTime Rejoined() {
    // Splitting comes first because joining works from the parts that it fills in.
    SplitDateTime();
    MakeDateTime();
    return Value();
  }
};

TEST_F(DateTimeLabelTest, PartsJoinAgainBeforeTheEpoch) {
  auto* label = AddEdit<TPartsLabel>("PartsLabel", "At", 0);
  // Below zero the whole part counts days back, but the fraction still runs forward from midnight:
  // -1.25 is day -1 plus a quarter of a day. Simply adding -1 and 0.25 would give -0.75, which is
  // 18:00 on 30 December.
  Show(-1.25);  // 29 December 1899 06:00
  EXPECT_EQ(label->GetLongDOW(), "Friday");
  EXPECT_DOUBLE_EQ(label->Rejoined(), -1.25);
  Show(kMoment);
  // Joining may round, so a billionth of a day, under a tenth of a millisecond, is allowed.
  EXPECT_NEAR(label->Rejoined(), kMoment, 1e-9);
}

TEST_F(DateTimeLabelTest, OnlyDateAndTimeFieldsAreAccepted) {
  auto* label = AddLabel("At");
  EXPECT_THROW(label->SetDataField("Name"), EInvalidFieldType);
  EXPECT_EQ(label->GetDataField(), "At");
  label->SetDataField("Opens");
  EXPECT_EQ(label->GetDataField(), "Opens");
  data->Close();
  label->SetDataField("Name");                    // not checked while closed ...
  EXPECT_THROW(data->Open(), EInvalidFieldType);  // ... but when the dataset opens
}

class DateTimeLabelFormFileTest : public FormFileFixture {};

TEST_F(DateTimeLabelFormFileTest, FormatAndBiasAreStoredOnlyWhereTheyCount) {
  TForm form(nullptr);
  form.SetName("F");
  auto* label = Add<TQEVDbDateTimeLabel>(form, "AtLabel");
  std::string text = WriteComponent(form);
  // A fresh label leaves its default settings out, and also its caption, which is worked out from
  // the field.
  ExpectOut(text, {"Format", "BIAS", "UseLocal", "BlankWhenZero", "Caption"});
  label->SetFormatType(dtfCustom);
  label->SetFormat("yyyy");
  // This also turns UseLocal off, so both lines are expected in the file. Without UseLocal = False
  // the copy could go back to the machine's bias.
  label->SetBias(-60);
  text = WriteComponent(form);
  ExpectIn(text, {"FormatType = dtfCustom", "Format = 'yyyy'", "BIAS = -60", "UseLocal = False"});
  auto copy = ReadBack<TForm>(text);
  auto* read = dynamic_cast<TQEVDbDateTimeLabel*>(copy->FindComponent("AtLabel"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetFormat(), "yyyy");
  EXPECT_EQ(read->GetBias(), -60);
  EXPECT_FALSE(read->GetUseLocal());
}

}  // namespace
}  // namespace lyrdata::testing
