/*
 * Exercises the cursor, the browse, edit and insert states, the events, bookmarks and field
 * binding of an in-memory dataset. Most tests start from the three-row people table, which
 * MakePeople leaves on Ann; tests that need other columns or none build their own. Probe controls
 * bound through a data source stand for data-aware edits: their typed text stays in the control
 * until a post asks for it. Each test owns its dataset, so no test depends on another having run.
 */
#include <gtest/gtest.h>

#include "vcl/db/DbFixture.h"

using namespace vcl;
using dbtest::TProbeControl;

namespace {

// First rewinds before the walk, so the result does not depend on where the cursor was. The walk
// leaves the cursor at the end with Eof set, so a test that needs a position must set it again
// afterwards.
std::vector<std::string> Names(TDataSet& ds) {
  std::vector<std::string> names;
  for (ds.First(); !ds.Eof(); ds.Next()) names.push_back(ds.FieldByName("Name")->AsString());
  return names;
}

TEST(DataSet, NavigationAndCounts) {
  auto ds = dbtest::MakePeople();
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  EXPECT_EQ(ds->RecNo(), 1);
  ds->Prior();
  EXPECT_TRUE(ds->Bof());
  // MoveBy returns the steps really made: from record 1 of 3, a request for 5 gives 2 and sets Eof
  // with the cursor on Cid.
  EXPECT_EQ(ds->MoveBy(5), 2);
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("Id")->AsInteger(), 3);
  ds->Next();  // at the end: stays, Eof
  EXPECT_EQ(ds->RecNo(), 3);
  ds->SetRecNo(2);
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Bob");
  // Record numbers run from 1 to RecordCount, so 4 of 3 raises instead of being clamped to the
  // last record.
  EXPECT_THROW(ds->SetRecNo(4), EDatabaseError);
  EXPECT_EQ(Names(*ds), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  EXPECT_FALSE(ds->Bof());
}

TEST(DataSet, AppendRecordTakesValuesOfEveryKind) {
  TMemDataSet ds(nullptr);
  ds.FieldDefs().Add("F", ftFloat);
  ds.FieldDefs().Add("L", ftLargeint);
  ds.FieldDefs().Add("S", ftString, 0);
  ds.FieldDefs().Add("B", ftBoolean);
  ds.CreateDataSet();
  // The two rows mix long double, unsigned, std::string, bool, float, long long and a literal to
  // cover the conversions into field values. The second row gives three values for four fields,
  // which leaves B null.
  ds.AppendRecord({2.5L, 7u, std::string("x"), true});
  ds.AppendRecord({1.5f, 9000000000LL, "y"});
  ds.First();
  EXPECT_EQ(ds.FieldByName("F")->AsFloat(), 2.5);
  EXPECT_EQ(ds.FieldByName("L")->AsLargeInt(), 7);
  EXPECT_TRUE(ds.FieldByName("B")->AsBoolean());
  ds.Next();
  EXPECT_EQ(ds.FieldByName("L")->AsLargeInt(), 9000000000LL);
  EXPECT_TRUE(ds.FieldByName("B")->IsNull());
  EXPECT_THROW(ds.AppendRecord({1, 2, "z", false, 5}), EDatabaseError);  // more values than fields
  // The rejected row leaves no half-filled record behind.
  EXPECT_EQ(ds.RecordCount(), 2);
}

TEST(DataSet, EmptyDataSet) {
  TMemDataSet ds(nullptr);
  ds.FieldDefs().Add("Id", ftInteger);
  ds.CreateDataSet();
  EXPECT_TRUE(ds.IsEmpty());
  // With no records the cursor is at both ends at once, and RecNo is 0 because real records count
  // from 1. Fields can still be read and give null or zero.
  EXPECT_TRUE(ds.Bof() && ds.Eof());
  EXPECT_EQ(ds.RecNo(), 0);
  EXPECT_TRUE(ds.FieldByName("Id")->IsNull());
  EXPECT_EQ(ds.FieldByName("Id")->AsInteger(), 0);
  ds.Next();
  EXPECT_THROW(ds.Delete(), EDatabaseError);
  ds.Edit();  // editing an empty dataset inserts
  EXPECT_EQ(ds.State(), dsInsert);
  ds.FieldByName("Id")->SetAsInteger(7);
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 1);
}

TEST(DataSet, FieldByNameNamesTheMissingField) {
  auto ds = dbtest::MakePeople();
  // The name has to be set before the lookup, because the error message starts with it.
  ds->SetName("People");
  try {
    ds->FieldByName("Nope");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "People: Field 'Nope' not found");
  }
  // FindField reports a missing field with a null pointer where FieldByName raises. Both find the
  // same field object, whatever the case of the name.
  EXPECT_EQ(ds->FindField("nope"), nullptr);
  EXPECT_EQ(ds->FindField("NAME"), ds->FieldByName("Name"));
}

TEST(DataSet, EditOnClosedOrReadOnlyDataSetRaises) {
  auto ds = dbtest::MakePeople();
  ds->Close();
  EXPECT_THROW(ds->Edit(), EDatabaseError);
  EXPECT_THROW(ds->RecordCount(), EDatabaseError);
  ds->Open();
  ds->SetReadOnly(true);
  try {
    ds->Edit();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("read-only"), std::string::npos);
  }
  // The refused Edit must not change the state, or later calls would act on a record that was
  // never opened for editing.
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_THROW(ds->Append(), EDatabaseError);
  EXPECT_THROW(ds->Delete(), EDatabaseError);
}

TEST(DataSet, EditInEditModeDoesNothing) {
  auto ds = dbtest::MakePeople();
  int edits = 0;
  ds->BeforeEdit = [&](TDataSet*) { ++edits; };
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("Dan");
  // A second Edit must neither fire BeforeEdit nor reload the record; a reload would bring back
  // Ann and lose the typed Dan.
  ds->Edit();
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Dan");
  ds->SetReadOnly(true);  // leaves edit mode keeping the change
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Dan");
}

TEST(DataSet, WritingOutsideEditModeRaises) {
  auto ds = dbtest::MakePeople();
  TField* name = ds->FieldByName("Name");
  try {
    name->SetAsString("X");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("not in edit or insert mode"), std::string::npos);
  }
  // Clear counts as a write too, so it needs edit mode just as SetAsString does.
  EXPECT_THROW(name->Clear(), EDatabaseError);
  EXPECT_EQ(name->AsString(), "Ann");
}

TEST(DataSet, FailedPostKeepsEveryTypedValue) {
  auto ds = dbtest::MakePeople();
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  TProbeControl name, salary;
  name.Bind(&source, "Name");
  salary.Bind(&source, "Salary");
  bool refuse = true;
  ds->BeforePost = [&](TDataSet*) {
    if (refuse) throw EDatabaseError("not today");
  };
  // Type asks for edit mode through the link, so the test never calls Edit itself.
  name.Type("Dan");
  salary.Type("42.5");
  // By the time the exception leaves Post, both controls have written their text to the fields.
  // The dataset has to stay in dsEdit with those values, so that the post can simply be repeated
  // once the handler stops refusing.
  EXPECT_THROW(ds->Post(), EDatabaseError);
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Dan");
  EXPECT_DOUBLE_EQ(ds->FieldByName("Salary")->AsFloat(), 42.5);
  EXPECT_EQ(name.text, "Dan");
  EXPECT_EQ(salary.text, "42.5");
  refuse = false;
  ds->Post();
  EXPECT_EQ(ds->State(), dsBrowse);
  // Refresh comes before the last check so that a value living only in the edit buffer would not
  // pass.
  ds->Refresh();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Dan");
}

TEST(DataSet, PostErrorHandlerMayRetryOrAbort) {
  struct TFlakyDataSet : TMemDataSet {
    using TMemDataSet::TMemDataSet;
    int failures = 0;
    // Fails as many times as the counter says, then hands over to the real post. Counting down
    // before the throw is what lets a handler that always answers daRetry come to an end.
    int InternalPost(TPostKind kind, int index, const TRecordBuffer& values) override {
      if (failures > 0) {
        --failures;
        throw EDatabaseError("disk full");
      }
      return TMemDataSet::InternalPost(kind, index, values);
    }
  } ds(nullptr);
  ds.FieldDefs().Add("Id", ftInteger);
  ds.CreateDataSet();
  ds.failures = 2;
  int calls = 0;
  ds.OnPostError = [&](TDataSet*, EDatabaseError& e, TDataAction& action) {
    EXPECT_EQ(e.Message(), "disk full");
    ++calls;
    action = daRetry;
  };
  ds.AppendRecord({1});
  // Two failures mean two handler calls; the third attempt stores the record, once only.
  // AppendRecord goes through the same error handling as a plain Post.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ds.RecordCount(), 1);

  ds.failures = 1;
  ds.OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daAbort; };
  ds.Append();
  ds.FieldByName("Id")->SetAsInteger(2);
  // daAbort replaces the original error with EAbort. The insert stays open and keeps the 2 already
  // entered.
  EXPECT_THROW(ds.Post(), EAbort);
  EXPECT_EQ(ds.State(), dsInsert);
  EXPECT_EQ(ds.FieldByName("Id")->AsInteger(), 2);
}

TEST(DataSet, RequiredFieldsAreEnforcedAtPost) {
  auto ds = dbtest::MakePeople();
  // Id is the one field that MakePeople defines as required. Leaving it empty is allowed while the
  // record is being filled and is refused only at Post, with the insert and the entered Name kept.
  ds->Append();
  ds->FieldByName("Name")->SetAsString("Dee");
  try {
    ds->Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'Id' must have a value");
  }
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Dee");
  ds->FieldByName("Id")->SetAsInteger(4);
  ds->Post();
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(ds->RecNo(), 4);
}

TEST(DataSet, OnValidateRejectsAValueAndKeepsTheOldOne) {
  auto ds = dbtest::MakePeople();
  TField* salary = ds->FieldByName("Salary");
  // The handler reads the candidate through the field itself, so the new value must be visible
  // during validation and taken back on a throw: -1 is seen here, yet 1000.5 is read afterwards.
  // OnChange runs only for an accepted value.
  salary->OnValidate = [](TField* f) {
    if (f->AsFloat() < 0) throw EDatabaseError("Salary cannot be negative");
  };
  int changes = 0;
  salary->OnChange = [&](TField*) { ++changes; };
  ds->Edit();
  EXPECT_THROW(salary->SetAsFloat(-1), EDatabaseError);
  EXPECT_DOUBLE_EQ(salary->AsFloat(), 1000.5);
  EXPECT_EQ(changes, 0);
  salary->SetAsFloat(2);
  EXPECT_EQ(changes, 1);
}

TEST(DataSet, InsertCancelDeleteAndEvents) {
  auto ds = dbtest::MakePeople();
  std::vector<std::string> events;
  // Builds a handler that logs its name. The list is captured by reference because all handlers
  // share it, the name by value because the parameter is gone when the event fires.
  auto record = [&](const char* name) {
    return [&events, name](TDataSet*) { events.push_back(name); };
  };
  ds->BeforeInsert = record("BeforeInsert");
  ds->OnNewRecord = [&](TDataSet* d) {
    events.push_back("OnNewRecord");
    d->FieldByName("Id")->SetAsInteger(99);
  };
  ds->AfterInsert = record("AfterInsert");
  ds->BeforeCancel = record("BeforeCancel");
  ds->AfterCancel = record("AfterCancel");
  ds->BeforeDelete = record("BeforeDelete");
  ds->AfterDelete = record("AfterDelete");
  ds->Next();
  // Insert opens the new record in front of the current one, here Bob, and Cancel returns to him.
  // That is also why Bea later lands between Ann and Bob.
  ds->Insert();
  EXPECT_EQ(ds->FieldByName("Id")->AsInteger(), 99);
  // Values set in OnNewRecord are defaults and do not mark the record as modified. The later Next
  // relies on this: it drops the insert instead of posting a record holding just the 99.
  EXPECT_FALSE(ds->Modified());
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Bob");
  ds->Insert();
  ds->FieldByName("Name")->SetAsString("Bea");
  ds->Post();
  EXPECT_EQ(Names(*ds), (std::vector<std::string>{"Ann", "Bea", "Bob", "Cid"}));
  ds->First();
  ds->Insert();
  ds->Next();  // leaving an unmodified insert drops it
  EXPECT_EQ(ds->RecordCount(), 4);
  ds->SetRecNo(2);
  // The record after the deleted one moves into its place, so the cursor is on Bob without any
  // navigation.
  ds->Delete();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Bob");
  EXPECT_EQ(Names(*ds), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  // Three inserts are logged: one cancelled, one posted, and one dropped by Next, which fires the
  // same cancel events as an explicit Cancel.
  EXPECT_EQ(events,
            (std::vector<std::string>{"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforeCancel",
                                      "AfterCancel", "BeforeInsert", "OnNewRecord", "AfterInsert",
                                      "BeforeInsert", "OnNewRecord", "AfterInsert", "BeforeCancel",
                                      "AfterCancel", "BeforeDelete", "AfterDelete"}));
}

TEST(DataSet, ScrollingPostsAModifiedRecord) {
  auto ds = dbtest::MakePeople();
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("Ada");
  // Next posts the pending change before it moves, so the state is dsBrowse on the new record and
  // Ada is found on going back.
  ds->Next();
  EXPECT_EQ(ds->State(), dsBrowse);
  ds->First();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Ada");
}

TEST(DataSet, Bookmarks) {
  auto ds = dbtest::MakePeople();
  ds->Next();
  TBookmark bob = ds->GetBookmark();
  ds->Last();
  TBookmark cid = ds->GetBookmark();
  EXPECT_EQ(ds->CompareBookmarks(bob, cid), -1);
  ds->First();
  ds->Insert();  // a record before Bob moves him, the bookmark follows
  ds->FieldByName("Id")->SetAsInteger(0);
  ds->Post();
  ds->GotoBookmark(bob);
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Bob");
  // Bob was record 2; the record inserted before Ann pushes him to 3, so a bookmark cannot be a
  // plain record number.
  EXPECT_EQ(ds->RecNo(), 3);
  ds->Delete();
  EXPECT_FALSE(ds->BookmarkValid(bob));
  EXPECT_THROW(ds->GotoBookmark(bob), EDatabaseError);
  // Deleting Bob ends only his own bookmark; Cid's stays valid although his record moved up.
  EXPECT_TRUE(ds->BookmarkValid(cid));
  EXPECT_TRUE(TMemDataSet(nullptr).GetBookmark().IsEmpty());
}

TEST(DataSet, DisableControlsCountsAndSendsOneChange) {
  auto ds = dbtest::MakePeople();
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  TProbeControl name;
  name.Bind(&source, "Name");
  ds->DisableControls();
  ds->DisableControls();
  ds->Next();
  ds->Next();
  // Two disables need two enables. The first one leaves the count at 1, so the following Next is
  // still silent and the control keeps showing Ann.
  ds->EnableControls();
  ds->Next();
  EXPECT_TRUE(name.log.empty());
  EXPECT_EQ(name.text, "Ann");
  ds->EnableControls();
  // The moves are not replayed: one data change arrives, for the record that is current when the
  // count reaches zero.
  EXPECT_EQ(name.log, (std::vector<std::string>{"data:Cid"}));
  EXPECT_FALSE(ds->ControlsDisabled());
  ds->EnableControls();  // unbalanced: ignored
  EXPECT_FALSE(ds->ControlsDisabled());
}

TEST(DataSet, DisabledControlsStillWritePendingValuesOnPost) {
  auto ds = dbtest::MakePeople();
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  TProbeControl name;
  name.Bind(&source, "Name");
  name.Type("Dot");
  // Disabling holds back notifications to controls, but the request to write back pending text
  // must still get through, or Post would store Ann and lose Dot.
  ds->DisableControls();
  ds->Post();
  ds->EnableControls();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Dot");
}

TEST(DataSet, PersistentFieldsBindByName) {
  TMemDataSet ds(nullptr);
  TIntegerField id(nullptr);
  id.SetFieldName("Id");
  // The persistent fields are attached before CreateDataSet, which takes its two definitions from
  // them and binds these objects instead of creating its own.
  id.SetDataSet(&ds);
  TStringField name(nullptr);
  name.SetFieldName("Name");
  name.SetSize(5);
  name.SetRequired(true);
  name.SetDataSet(&ds);
  ds.CreateDataSet();  // definitions come from the fields
  EXPECT_EQ(ds.FieldDefs().Count(), 2);
  EXPECT_EQ(ds.FieldByName("Name"), &name);
  // Seven characters do not fit a size of 5. AppendRecord then cancels its own insert, unlike a
  // failed Post, which keeps it open.
  EXPECT_THROW(ds.AppendRecord({1, "toolong"}), EDatabaseError);
  EXPECT_EQ(ds.State(), dsBrowse);
  EXPECT_EQ(ds.RecordCount(), 0);
  ds.AppendRecord({1, "short"});
  EXPECT_EQ(name.AsString(), "short");
  ds.Close();
  // FieldNo is 0 while a field is unbound; Open binds the same object again.
  EXPECT_EQ(name.FieldNo(), 0);
  ds.Open();
  EXPECT_EQ(name.AsString(), "short");  // records survive Close and Open
}

TEST(DataSet, TypeMismatchOfAPersistentFieldRaisesAtOpen) {
  TMemDataSet ds(nullptr);
  ds.FieldDefs().Add("Id", ftString, 10);
  TIntegerField id(nullptr);
  id.SetFieldName("Id");
  id.SetDataSet(&ds);
  // The definition says string and the attached field is an integer field. The clash raises at
  // Open, and the dataset must stay closed rather than half open.
  EXPECT_THROW(ds.Open(), EDatabaseError);
  EXPECT_FALSE(ds.Active());
}

}  // namespace

namespace {

TEST(DataSet, EventOrderOfOpenScrollEditPostRefreshClose) {
  TMemDataSet ds(nullptr);
  ds.FieldDefs().Add("Id", ftInteger);
  std::vector<std::string> events;
  // Takes the event by reference, so the handler is installed in the dataset itself; it logs the
  // name when fired.
  auto on = [&](TDataSetNotifyEvent& event, const char* name) {
    event = [&events, name](TDataSet*) { events.push_back(name); };
  };
  on(ds.BeforeOpen, "BeforeOpen");
  on(ds.AfterOpen, "AfterOpen");
  on(ds.BeforeClose, "BeforeClose");
  on(ds.AfterClose, "AfterClose");
  on(ds.BeforeScroll, "BeforeScroll");
  on(ds.AfterScroll, "AfterScroll");
  on(ds.BeforeEdit, "BeforeEdit");
  on(ds.AfterEdit, "AfterEdit");
  on(ds.BeforePost, "BeforePost");
  on(ds.AfterPost, "AfterPost");
  on(ds.BeforeRefresh, "BeforeRefresh");
  on(ds.AfterRefresh, "AfterRefresh");
  ds.Open();
  ds.BeforeScroll = ds.AfterScroll = nullptr;  // quiet while filling
  ds.AppendRecord({1});
  ds.AppendRecord({2});
  on(ds.BeforeScroll, "BeforeScroll");
  on(ds.AfterScroll, "AfterScroll");
  // Clearing also drops what opening and filling have logged, so the expected list begins with
  // First. The cursor is on the second record here, so First is a real move.
  events.clear();
  ds.First();
  ds.Next();
  ds.Next();  // finds the end: scroll events, Eof, no move
  EXPECT_TRUE(ds.Eof());
  ds.Next();  // at Eof already: nothing
  ds.Edit();
  ds.FieldByName("Id")->SetAsInteger(3);
  ds.Post();
  ds.Refresh();
  ds.Close();
  // First and two calls of Next give three scroll pairs, the last from reaching the end. The
  // fourth Next adds nothing, and neither Post nor Refresh brings a scroll event.
  EXPECT_EQ(events,
            (std::vector<std::string>{"BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll",
                                      "BeforeScroll", "AfterScroll", "BeforeEdit", "AfterEdit",
                                      "BeforePost", "AfterPost", "BeforeRefresh", "AfterRefresh",
                                      "BeforeClose", "AfterClose"}));
}

}  // namespace
