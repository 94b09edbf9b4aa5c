// A dataset written against the storage interface alone, the way a database
// dataset is: fixed rows from "elsewhere", loosely typed, not modifiable.
#include <gtest/gtest.h>

#include "vcl/db/DbFixture.h"

using namespace vcl;

namespace {

// Serves rows kept in memory to the dataset base class, which drives it through the Internal
// methods: InternalOpen declares the columns, and InternalRecord hands out a row by zero-based
// index. The two write methods throw, in line with InternalCanModify answering false.
class TFixedRows : public TDataSet {
 public:
  explicit TFixedRows(std::vector<TRecordBuffer> rows)
      : TDataSet(nullptr), rows_(std::move(rows)) {}
  ~TFixedRows() override {
    // Closing has to happen here. After this body rows_ is destroyed, and virtual calls made by
    // the base destructor no longer reach the overrides of this class.
    Destroying();
    Close();
  }
  int opens = 0;

 protected:
  void InternalOpen() override {
    ++opens;
    // Cleared first, so a second open does not add its four columns to those of the first.
    FieldDefs().Clear();
    FieldDefs().Add("Qty", ftInteger);
    FieldDefs().Add("Price", ftFloat);
    FieldDefs().Add("Label", ftString, 0);
    FieldDefs().Add("Paid", ftBoolean);
  }
  void InternalClose() override {}
  int InternalRecordCount() const override { return static_cast<int>(rows_.size()); }
  const TRecordBuffer& InternalRecord(int index) override {
    // The index must lie between 0 and the record count less one. The result refers into rows_, so
    // the rows must not be resized while it is in use.
    return rows_[static_cast<std::size_t>(index)];
  }
  int InternalPost(TPostKind, int, const TRecordBuffer&) override {
    throw EDatabaseError("read-only");
  }
  void InternalDelete(int) override { throw EDatabaseError("read-only"); }
  bool InternalCanModify() const override { return false; }
  // The row index can serve as a bookmark because rows_ does not change after construction. A
  // bookmark past the end maps to -1.
  std::int64_t InternalBookmark(int index) const override { return index; }
  int InternalBookmarkIndex(std::int64_t bookmark) const override {
    return bookmark < static_cast<std::int64_t>(rows_.size()) ? static_cast<int>(bookmark) : -1;
  }

 private:
  std::vector<TRecordBuffer> rows_;
};

TEST(Storage, LooselyTypedValuesReadThroughTypedFields) {
  // Hardly a value has its column's type: the first row puts a float under Qty and numbers under
  // Label and Paid, the second uses text for numbers. Conversion happens on reading, so x and y
  // let the dataset open and scroll and throw only when asked for a number.
  TFixedRows ds({{2.0, 3, 7, 1}, {"4", "2.5", 1.5, "True"}, {"x", "y", nullptr, nullptr}});
  ds.Open();
  EXPECT_EQ(ds.FieldByName("Qty")->AsInteger(), 2);
  EXPECT_EQ(ds.FieldByName("Price")->AsFloat(), 3.0);
  EXPECT_EQ(ds.FieldByName("Label")->AsString(), "7");
  EXPECT_TRUE(ds.FieldByName("Paid")->AsBoolean());
  ds.Next();
  EXPECT_EQ(ds.FieldByName("Qty")->AsInteger(), 4);
  EXPECT_EQ(ds.FieldByName("Price")->AsFloat(), 2.5);
  EXPECT_EQ(ds.FieldByName("Label")->AsString(), "1.5");
  EXPECT_TRUE(ds.FieldByName("Paid")->AsBoolean());
  ds.Next();
  EXPECT_THROW((void)ds.FieldByName("Qty")->AsInteger(), EConvertError);
  EXPECT_THROW((void)ds.FieldByName("Price")->AsFloat(), EConvertError);
  EXPECT_TRUE(ds.FieldByName("Label")->IsNull());
}

TEST(Storage, UnmodifiableStorageRefusesEditing) {
  TFixedRows ds({{1, 1.0, "a", true}});
  ds.Open();
  EXPECT_FALSE(ds.CanModify());
  EXPECT_FALSE(ds.FieldByName("Qty")->CanModify());
  EXPECT_THROW(ds.Edit(), EDatabaseError);
  EXPECT_THROW(ds.Insert(), EDatabaseError);
  EXPECT_EQ(ds.State(), dsBrowse);
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  dbtest::TProbeControl qty;
  qty.Bind(&source, "Qty");
  EXPECT_FALSE(qty.link.CanModify());
  // Where the dataset's own Edit throws, the link answers false.
  EXPECT_FALSE(qty.link.Edit());
}

TEST(Storage, DefinitionsCannotChangeWhileOpen) {
  TFixedRows ds({});
  ds.Open();
  // InternalOpen changes the definitions itself, so they are locked only once the dataset is open.
  EXPECT_THROW(ds.FieldDefs().Add("More", ftInteger), EDatabaseError);
  EXPECT_THROW(ds.FieldDefs().Clear(), EDatabaseError);
  ds.Close();
  ds.Open();  // the storage redefines its columns on every open
  EXPECT_EQ(ds.opens, 2);
  EXPECT_EQ(ds.FieldCount(), 4);
  EXPECT_TRUE(ds.IsEmpty());
}

TEST(Storage, EveryLinkHearsTheOpenEvenWhenOneRefusesIt) {
  TFixedRows ds({{1, 1.0, "a", true}});
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  dbtest::TProbeControl picky, plain;
  picky.Bind(&source, "Label");
  plain.Bind(&source, "Qty");
  picky.link.OnActiveChange = [&](TObject*) {
    // Refuses activation alone; the notice of deactivation passes without an exception.
    if (picky.link.Active()) throw EDatabaseError("Label is not a number");
  };
  EXPECT_THROW(ds.Open(), EDatabaseError);
  // The error does not roll the open back: the dataset stays active, and the other link has loaded
  // its 1.
  EXPECT_TRUE(ds.Active());
  EXPECT_TRUE(plain.link.Active());
  EXPECT_EQ(plain.text, "1");
}

}  // namespace
