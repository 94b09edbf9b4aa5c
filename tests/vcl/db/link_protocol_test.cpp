/*
 * Checks how a data link carries changes between a dataset and a control. The fixture attaches a
 * source to a three-record dataset and binds a probe control to its Name field; the probe logs the
 * callbacks it receives, so a test can compare their exact order. Changes in the dataset arrive as
 * active, inactive, editing, browsing and data entries, and a pending value travels the other way
 * as an update entry. Binding leaves the log empty, so a test can act at once and clears the log
 * only to drop its own preparations.
 */
#include <gtest/gtest.h>

#include "vcl/db/DbFixture.h"

using namespace vcl;
using dbtest::TProbeControl;
using Log = std::vector<std::string>;

namespace {

struct LinkProtocol : ::testing::Test {
  // The declaration order matters: members are destroyed in reverse, so the control goes before
  // its source and the source before the dataset.
  std::unique_ptr<TMemDataSet> people = dbtest::MakePeople();
  TDataSource source{nullptr};
  TProbeControl edit;
  void SetUp() override {
    source.SetDataSet(people.get());
    edit.Bind(&source, "Name");
  }
};

TEST_F(LinkProtocol, OpeningTellsActiveChangeBeforeLoadingTheField) {
  TProbeControl other;
  // Closed before binding, so the link knows just a field name until Open finds the field. Closing
  // mirrors this: inactive first, then an empty load that wipes the text.
  people->Close();
  other.Bind(&source, "Name");
  EXPECT_EQ(other.link.Field(), nullptr);
  people->Open();
  EXPECT_EQ(other.log, (Log{"active", "data:Ann"}));
  ASSERT_NE(other.link.Field(), nullptr);
  EXPECT_EQ(other.link.Field()->FieldName(), "Name");
  other.log.clear();
  people->Close();
  EXPECT_EQ(other.log, (Log{"inactive", "data:"}));
  EXPECT_EQ(other.link.Field(), nullptr);
}

TEST_F(LinkProtocol, SettingTheFieldNameRebindsAndLoads) {
  edit.link.SetFieldName("Salary");
  // The dataset was open all along, so a change of field loads the new value without an active
  // entry.
  EXPECT_EQ(edit.log, (Log{"data:1000.5"}));
  edit.link.SetFieldName("NoSuchField");
  EXPECT_EQ(edit.link.Field(), nullptr);
  EXPECT_EQ(edit.text, "");
}

TEST_F(LinkProtocol, EditIsAStateChangeThatKeepsWhatTheControlHolds) {
  // Unlike Type, this changes the text without putting the dataset in edit mode. A reload on
  // entering edit mode would replace Zed by the stored Ann.
  edit.SetTextOnly("Zed");  // typed before the record is in edit mode
  EXPECT_TRUE(edit.link.Edit());
  EXPECT_EQ(edit.log, (Log{"editing"}));  // no reload
  EXPECT_EQ(edit.text, "Zed");
  EXPECT_TRUE(edit.link.IsModified());
  edit.Exit();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
  EXPECT_FALSE(edit.link.IsModified());
}

TEST_F(LinkProtocol, ExitRetryWritesAValueTypedInBrowseMode) {
  edit.SetTextOnly("Zed");
  edit.Exit();  // the first write fails outside edit mode, the retry succeeds
  EXPECT_EQ(people->State(), dsEdit);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
  EXPECT_EQ(edit.log, (Log{"update:Zed", "editing", "update:Zed"}));
}

TEST_F(LinkProtocol, UpdateRecordOnlyWhenMarkedAndBound) {
  // In edit mode already, so that nothing but the missing mark can keep UpdateRecord from writing.
  people->Edit();
  edit.log.clear();
  edit.link.UpdateRecord();  // not marked
  EXPECT_TRUE(edit.log.empty());
  edit.Type("Eve");
  edit.link.SetFieldName("");  // marked but unbound: nothing written, mark cleared
  edit.log.clear();
  // Marked again by hand, so the mark is certain to be there whatever the unbinding did to it.
  edit.link.Modified();
  edit.link.UpdateRecord();
  EXPECT_TRUE(edit.log.empty());
  EXPECT_FALSE(edit.link.IsModified());
}

TEST_F(LinkProtocol, ModifiedMarkClearedAfterDataChangeAndAfterUpdate) {
  edit.Type("Eve");
  EXPECT_TRUE(edit.link.IsModified());
  edit.link.UpdateRecord();
  EXPECT_FALSE(edit.link.IsModified());

  edit.Type("Fay");
  // The write reaches the control as a data change: Gil replaces the pending Fay, and the mark
  // goes with it, so Fay is not written later over the newer value.
  people->FieldByName("Name")->SetAsString("Gil");  // someone else writes the field
  EXPECT_FALSE(edit.link.IsModified());
  EXPECT_EQ(edit.text, "Gil");
}

TEST_F(LinkProtocol, ResetReloadsAndClearsTheMark) {
  edit.Type("Eve");
  edit.log.clear();
  // Eve was pending in the control alone, so the field still holds Ann and that is what comes
  // back.
  edit.link.Reset();
  EXPECT_EQ(edit.log, (Log{"data:Ann"}));
  EXPECT_FALSE(edit.link.IsModified());
}

// Three links share one source: the writer, a second one on the same field and one on another
// field. The writer already shows the value, so it logs its update and no reload, the mirror
// reloads, and the Salary link hears nothing.
TEST_F(LinkProtocol, OwnWriteDoesNotReloadButOtherLinksOnTheFieldDo) {
  TProbeControl mirror;
  mirror.Bind(&source, "Name");
  TProbeControl salary;
  salary.Bind(&source, "Salary");
  edit.Type("Eve");
  edit.log.clear();
  mirror.log.clear();
  salary.log.clear();
  edit.link.UpdateRecord();
  EXPECT_EQ(edit.log, (Log{"update:Eve"}));
  EXPECT_EQ(mirror.log, (Log{"data:Eve"}));
  EXPECT_TRUE(salary.log.empty());
}

TEST_F(LinkProtocol, CallbackOrderThroughAnEditPostAndCancel) {
  edit.Type("Eve");
  // Post collects pending values while the dataset can still be written: the update precedes the
  // return to browsing, and the reload comes last. Cancel below skips the update, so Fay is lost
  // and the stored Eve returns.
  people->Post();
  EXPECT_EQ(edit.log, (Log{"editing", "update:Eve", "browsing", "data:Eve"}));
  edit.log.clear();
  edit.Type("Fay");
  people->Cancel();
  EXPECT_EQ(edit.log, (Log{"editing", "browsing", "data:Eve"}));
  EXPECT_EQ(edit.text, "Eve");
}

TEST_F(LinkProtocol, ScrollAndRefreshReload) {
  people->Next();
  EXPECT_EQ(edit.log, (Log{"data:Bob"}));
  edit.log.clear();
  // The cursor stays on Bob, so the same value is loaded again.
  people->Refresh();
  EXPECT_EQ(edit.log, (Log{"data:Bob"}));
}

// A scan tells every control the records it passes; a link that shows
// nothing only loses its pending mark, and a field change reaches the links
// on that field alone.
TEST_F(LinkProtocol, ScanReachesEveryControlAndFieldChangesOnlyTheirField) {
  TProbeControl salary;
  salary.Bind(&source, "Salary");
  TFieldDataLink silent;
  silent.SetDataSource(&source);
  silent.SetFieldName("Name");
  silent.Modified();
  int records = 0, sourceChanges = 0;
  source.OnDataChange = [&](TObject*, TField*) { ++sourceChanges; };
  // First reports a change even though the cursor already stands on Ann, and the final Next, which
  // just finds the end, reports none: 1 + 2 makes three changes for three records.
  for (people->First(); !people->Eof(); people->Next()) ++records;
  EXPECT_EQ(records, 3);
  EXPECT_EQ(sourceChanges, 3);
  EXPECT_EQ(edit.log, (Log{"data:Ann", "data:Bob", "data:Cid"}));
  // The middle entry is empty because Bob's Salary shows no text.
  EXPECT_EQ(salary.log, (Log{"data:1000.5", "data:", "data:250"}));
  EXPECT_FALSE(silent.IsModified());

  people->Edit();
  edit.log.clear();
  salary.log.clear();
  people->FieldByName("Salary")->SetAsFloat(7);
  EXPECT_EQ(salary.log, (Log{"data:7"}));
  EXPECT_EQ(edit.log, Log{});
  people->Cancel();
}

// A control that cannot show a record stops neither the move nor the
// others: they follow, the source reports the change, the error comes after.
TEST_F(LinkProtocol, AFailingControlDoesNotKeepTheOthersFromAMove) {
  // Bound between edit and after, so there is a control bound before it and one bound later to be
  // heard from.
  TFieldDataLink failing;
  failing.OnDataChange = [&](TObject*) {
    // The field is null while the link is unbound, hence the check before reading it. Attaching
    // happens on Ann and goes through; the error starts with Bob.
    if (failing.Field() && failing.Field()->AsString() == "Bob") throw EConvertError("cannot show");
  };
  failing.SetDataSource(&source);
  failing.SetFieldName("Name");
  TProbeControl after;
  after.Bind(&source, "Name");
  bool sourceTold = false;
  source.OnDataChange = [&](TObject*, TField*) { sourceTold = true; };
  edit.log.clear();
  EXPECT_THROW(people->Next(), EConvertError);
  // Records count from 1, so the cursor is on Bob: the error does not undo the move.
  EXPECT_EQ(people->RecNo(), 2);
  EXPECT_EQ(edit.log, (Log{"data:Bob"}));
  EXPECT_EQ(after.log, (Log{"data:Bob"}));
  EXPECT_TRUE(sourceTold);
}

TEST_F(LinkProtocol, ReadOnlyLinkNeverEdits) {
  edit.link.SetReadOnly(true);
  EXPECT_FALSE(edit.link.CanModify());
  EXPECT_FALSE(edit.link.Edit());
  EXPECT_EQ(people->State(), dsBrowse);
  people->Edit();
  // The dataset is in edit mode, but a read-only link keeps reporting that it is not editing.
  // Lifting the flag makes it catch up with the dataset at once, with an editing entry and no
  // further call to Edit.
  EXPECT_FALSE(edit.link.Editing());
  edit.link.SetReadOnly(false);
  EXPECT_TRUE(edit.link.Editing());
  EXPECT_EQ(edit.log.back(), "editing");
}

TEST_F(LinkProtocol, ReadOnlyFieldOrDatasetIsNotEditable) {
  people->FieldByName("Name")->SetReadOnly(true);
  EXPECT_FALSE(edit.link.CanModify());
  EXPECT_FALSE(edit.link.Edit());
  EXPECT_EQ(people->State(), dsBrowse);
  // Made writable again, so the refusal that follows can come from the dataset's own flag alone.
  people->FieldByName("Name")->SetReadOnly(false);
  people->SetReadOnly(true);
  EXPECT_FALSE(edit.link.CanModify());
}

TEST_F(LinkProtocol, AutoEditOffLeavesTheDatasetBrowsing) {
  source.SetAutoEdit(false);
  // The link does not start edit mode by itself but depends on the source's AutoEdit, so it
  // answers false and the state stays as it was.
  EXPECT_FALSE(edit.link.Edit());
  EXPECT_EQ(people->State(), dsBrowse);
}

TEST_F(LinkProtocol, DisabledSourceMakesLinksInactive) {
  // The dataset is not touched: disabling the source is enough to unbind the link, and enabling it
  // binds and loads again.
  source.SetEnabled(false);
  EXPECT_FALSE(edit.link.Active());
  EXPECT_EQ(edit.link.Field(), nullptr);
  source.SetEnabled(true);
  EXPECT_EQ(edit.text, "Ann");
}

TEST_F(LinkProtocol, DataSourceFixedRefusesAnotherSource) {
  TDataSource other(nullptr);
  edit.link.SetDataSourceFixed(true);
  EXPECT_THROW(edit.link.SetDataSource(&other), EDatabaseError);
  EXPECT_EQ(edit.link.DataSource(), &source);
}

TEST_F(LinkProtocol, DataSourceEvents) {
  // Expected order: the state turns to edit, one field changes, the post asks for pending data,
  // the state returns to browse, and a change without a field tells that the whole record may
  // differ.
  std::vector<std::string> events;
  source.OnStateChange = [&](TObject*) { events.push_back("state"); };
  source.OnDataChange = [&](TObject*, TField* f) {
    events.push_back(f ? "data:" + f->FieldName() : "data");
  };
  source.OnUpdateData = [&](TObject*) { events.push_back("update"); };
  people->Edit();
  people->FieldByName("Salary")->SetAsFloat(5);
  people->Post();
  EXPECT_EQ(events, (Log{"state", "data:Salary", "update", "state", "data"}));
}

TEST_F(LinkProtocol, ActionsRunThroughTheLink) {
  // Neither action has a source yet, so both work on the dataset of the link that is asked.
  TDataSetNext next(nullptr);
  TDataSetPost post(nullptr);
  EXPECT_TRUE(edit.link.UpdateAction(&post));
  // Nothing can be posted in browse mode. UpdateAction still returns true, because the link
  // handled the action by disabling it.
  EXPECT_FALSE(post.Enabled());
  EXPECT_TRUE(edit.link.ExecuteAction(&next));
  EXPECT_EQ(people->RecNo(), 2);
  post.SetDataSource(&source);
  edit.Type("Eve");
  EXPECT_TRUE(edit.link.UpdateAction(&post));
  EXPECT_TRUE(post.Enabled());
  EXPECT_TRUE(edit.link.ExecuteAction(&post));
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Eve");
  // A second source on the same dataset. Once an action has its own source it compares sources,
  // not datasets, so this one is refused.
  TDataSource elsewhere(nullptr);
  elsewhere.SetDataSet(people.get());
  EXPECT_FALSE(post.HandlesTarget(&elsewhere));
}

}  // namespace
