// Spin edits in form files: what is written, and that a form reads back to
// the same text with the same settings.
#include <string>

#include "../FormFileFixture.h"
#include "lyrdata/panels/QEVLYRDBSpinEdit.h"
#include "vcl/classes/Streaming.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/db/MemDataSet.h"

using namespace vcl;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// Holds a form with a named data source, so that a spin edit can refer to the source by name in
// the written text.
class SpinFormFileTest : public FormFileFixture {
 protected:
  void SetUp() override {
    FormFileFixture::SetUp();
    form.SetName("Spins");
    source = new TDataSource(&form);
    // The name is needed for the reference: the text expects DataSource = Source, and a component
    // without a name could not be found again on reading.
    source->SetName("Source");
  }

  TForm form{nullptr};
  // Owned by the form, which frees it.
  TDataSource* source = nullptr;
};

TEST_F(SpinFormFileTest, DefaultsAreLeftOutAndTheChildrenAreNotWritten) {
  auto* spin = Add<TQEVDBIntSpinEdit>(form, "Qty");
  spin->SetDataSource(source);
  spin->SetDataField("Qty");
  Add<TQEVDBFloatSpinEdit>(form, "Rate");
  const std::string text = WriteComponent(form);
  // Value, MaxLength, the range and the steps are written even though they still have their
  // initial values, so they cannot join the list of omitted properties.
  ExpectIn(text, {"object Qty: TQEVDBIntSpinEdit", "DataField = 'Qty'", "DataSource = Source",
                  "Value = 0", "MaxLength = 0", "object Rate: TQEVDBFloatSpinEdit", "Max = 100",
                  "Min = 0", "PageStep = 10", "Step = 1"});
  ExpectOut(text, {"InnerEdit", "UpButton", "Caption = ' '", "Bevel", "  Height", "Width = 87",
                   "Alignment", "TabStop", "Wrap", "Interval", "Version"});
}

TEST_F(SpinFormFileTest, SettingsReadBackIdenticallyAlsoANegativeRange) {
  auto* spin = Add<TQEVDBIntSpinEdit>(form, "Qty");
  // Min goes down before Max, so the range is never upside down on the way, and Value follows once
  // -20 lies inside it.
  spin->SetMin(-50);
  spin->SetMax(-10);
  spin->SetValue(-20);
  spin->SetStep(5);
  spin->SetPageStep(15);
  spin->SetWrap(true);
  spin->SetArrows(false);
  spin->SetEditorEnabled(false);
  spin->SetInterval(250);
  spin->SetFlatEdit(true);
  spin->SetFlatSpinBtns(true);
  spin->SetAlignment(taCenter);
  spin->SetTabStop(false);
  spin->SetColorFontNeg(clRed);
  spin->SetShowThousandSeparators(true);
  spin->SetNullStr("none");
  auto* rate = Add<TQEVDBFloatSpinEdit>(form, "Rate");
  rate->SetMax(2.5L);
  rate->SetMin(-2.5L);
  // 0.125 is a power of two and has an exact binary form, so no rounding can blur the comparison
  // after reading back.
  rate->SetStep(0.125L);
  rate->SetDecimalPlaces(3);
  rate->SetFullAccuracy(true);
  rate->SetBounds(8, 40, 120, 30);

  const std::string text = WriteComponent(form);
  ExpectIn(text, {"Max = -10", "Min = -50", "Value = -20", "Interval = 250", "Step = 0.125"});
  auto copy = ReadBack<TForm>(text);
  auto* qty = dynamic_cast<TQEVDBIntSpinEdit*>(copy->FindComponent("Qty"));
  ASSERT_NE(qty, nullptr);
  EXPECT_EQ(qty->GetMin(), -50);
  EXPECT_EQ(qty->GetMax(), -10);
  EXPECT_EQ(qty->GetValue(), -20);
  // The children are not in the text, so these checks show that the panel's settings are passed on
  // to them again while the form is read.
  EXPECT_EQ(qty->UpButton()->RepeatInterval(), 250u);
  EXPECT_TRUE(qty->DownButton()->Flat());
  EXPECT_FALSE(qty->InnerEdit()->TabStop());
  EXPECT_EQ(qty->InnerEdit()->GetAlignment(), taCenter);
  auto* copyRate = dynamic_cast<TQEVDBFloatSpinEdit*>(copy->FindComponent("Rate"));
  ASSERT_NE(copyRate, nullptr);
  // The bounds of 120 by 30 leave 120 - 16 = 104 for the edit, and the lower button starts at half
  // the height, 15.
  EXPECT_EQ(copyRate->InnerEdit()->Width(), 104);  // laid out again after loading
  EXPECT_EQ(copyRate->DownButton()->Top(), 15);
}

}  // namespace
}  // namespace lyrdata
