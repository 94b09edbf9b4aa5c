// Freeing datasets, data sources, link holders and persistent fields in any
// order leaves nothing dangling (run under ASan).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "vcl/db/DbFixture.h"

using namespace vcl;
using dbtest::TProbeControl;

namespace {

enum Piece { kDataSet, kSource, kControl, kAction };

// One parameter is one order in which the four pieces are deleted.
class FreeOrder : public ::testing::TestWithParam<std::array<Piece, 4>> {};

TEST_P(FreeOrder, AnyOrderIsSafe) {
  // The pieces have no owner, because the loop below decides when each one dies. An order names
  // each piece once, so none is deleted twice or leaked.
  auto* ds = dbtest::MakePeople().release();
  auto* source = new TDataSource(nullptr);
  auto* control = new TProbeControl(nullptr);
  auto* action = new TDataSetNext(nullptr);
  source->SetDataSet(ds);
  control->Bind(source, "Name");
  action->SetDataSource(source);
  control->Type("Eve");  // leave the dataset in edit mode with a pending value
  for (Piece p : GetParam()) {
    switch (p) {
      case kDataSet:
        delete ds;
        // Nulled so that the checks below skip a deleted piece and can compare what the survivors
        // report with what still exists.
        ds = nullptr;
        break;
      case kSource:
        delete source;
        source = nullptr;
        break;
      case kControl:
        delete control;
        control = nullptr;
        break;
      case kAction:
        delete action;
        action = nullptr;
        break;
    }
    // Whatever is left still answers sensibly.
    if (control) {
      // Once the source is deleted this pointer is null, so the link must have dropped its own.
      EXPECT_EQ(control->link.DataSource(), source);
      if (!ds || !source) {
        EXPECT_EQ(control->link.Field(), nullptr);
        EXPECT_FALSE(control->link.Active());
        EXPECT_FALSE(control->link.Edit());
      }
    }
    if (source) {
      EXPECT_EQ(source->DataSet(), ds);
    }
    if (action) {
      EXPECT_EQ(action->DataSource(), source);
      if (ds && source) {
        EXPECT_TRUE(action->HandlesTarget(source));
      }
    }
  }
}

std::vector<std::array<Piece, 4>> AllOrders() {
  std::array<Piece, 4> order{kDataSet, kSource, kControl, kAction};
  std::vector<std::array<Piece, 4>> orders;
  // next_permutation returns false after the last order in ascending sequence. Starting from the
  // sorted enum values therefore yields all 24 orders; another start would miss some.
  do orders.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));
  return orders;
}

INSTANTIATE_TEST_SUITE_P(DataAccess, FreeOrder, ::testing::ValuesIn(AllOrders()));

TEST(Lifetime, OwnerFreesDataSetAndSourceTogether) {
  // Declared outside the block so that it outlives the form and its link can be inspected
  // afterwards.
  TProbeControl control;
  {
    // Owns the dataset and the source, and frees both when the block ends, while the control is
    // still bound to them.
    TComponent form(nullptr);
    auto* ds = new TMemDataSet(&form);
    ds->FieldDefs().Add("Name", ftString, 10);
    ds->CreateDataSet();
    ds->AppendRecord({"Ann"});
    auto* source = new TDataSource(&form);
    source->SetDataSet(ds);
    control.Bind(source, "Name");
    EXPECT_EQ(control.text, "Ann");
    ASSERT_NE(control.link.Field(), nullptr);
  }
  EXPECT_EQ(control.link.DataSource(), nullptr);
  EXPECT_EQ(control.link.Field(), nullptr);
}

TEST(Lifetime, FreeingAPersistentFieldUnbindsItsLinks) {
  TMemDataSet ds(nullptr);
  // On the heap, so it can be deleted while the dataset is open. The dataset must then forget it,
  // leaving one field, and still read Id correctly.
  auto* name = new TStringField(nullptr);
  name->SetFieldName("Name");
  name->SetDataSet(&ds);
  // Locals die in reverse order: the control, the source, this field and last the dataset.
  TIntegerField id(nullptr);
  id.SetFieldName("Id");
  id.SetDataSet(&ds);
  ds.CreateDataSet();
  ds.AppendRecord({"Ann", 1});
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  TProbeControl control;
  control.Bind(&source, "Name");
  ASSERT_EQ(control.link.Field(), name);
  ds.DisableControls();  // the layout change still reaches the link
  delete name;
  ds.EnableControls();
  EXPECT_EQ(control.link.Field(), nullptr);
  EXPECT_EQ(ds.FieldCount(), 1);
  EXPECT_EQ(ds.FieldByName("Id")->AsInteger(), 1);
}

TEST(Lifetime, ADataSetFreedBeforeItsPersistentFieldsLeavesThemUnbound) {
  // Outlives the dataset, which has to clear the field's pointer to it. Without a dataset the
  // field reads as null instead of reaching for a freed record.
  TStringField name(nullptr);
  {
    TMemDataSet ds(nullptr);
    name.SetFieldName("Name");
    name.SetDataSet(&ds);
    ds.CreateDataSet();
  }
  EXPECT_EQ(name.DataSet(), nullptr);
  EXPECT_TRUE(name.IsNull());
}

}  // namespace

namespace {

TEST(Lifetime, SwitchingBetweenOpenDataSetsRebindsTheField) {
  auto first = dbtest::MakePeople();
  auto second = dbtest::MakePeople();
  // Puts the second dataset on Cid while the first stands on Ann, so the text shows which one the
  // control reads.
  second->Last();
  TDataSource source(nullptr), other(nullptr);
  source.SetDataSet(first.get());
  other.SetDataSet(second.get());
  TProbeControl control;
  control.Bind(&source, "Name");
  source.SetDataSet(second.get());
  EXPECT_EQ(control.link.Field(), second->FieldByName("Name"));
  EXPECT_EQ(control.text, "Cid");
  // Setting the source it already has logs nothing. Moving to the other source runs through
  // inactive and active again, even though both lead to the same dataset; that is the second group
  // of four entries.
  control.link.SetDataSource(&source);
  control.link.SetDataSource(&other);
  // By now neither source refers to the first dataset, so freeing it must add nothing to the log.
  first.reset();
  EXPECT_EQ(control.link.Field(), second->FieldByName("Name"));
  EXPECT_EQ(control.log, (std::vector<std::string>{"inactive", "data:", "active", "data:Cid",
                                                   "inactive", "data:", "active", "data:Cid"}));
}

}  // namespace
