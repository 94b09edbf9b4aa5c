// TMemDataSet: a dataset whose records live in memory. Declare the columns
// with FieldDefs (or attach persistent fields), call CreateDataSet, then add
// records with Append/Insert or AppendRecord. Records survive Close and Open;
// CreateDataSet and EmptyDataSet drop them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vcl/db/DataSet.h"

namespace vcl {

class TMemDataSet : public TDataSet {
  VCL_CLASS(TMemDataSet, TDataSet)

 public:
  explicit TMemDataSet(TComponent* owner);
  ~TMemDataSet() override;

  // Builds empty storage from FieldDefs (taken from the persistent fields
  // when there are no definitions) and opens the dataset.
  void CreateDataSet();
  // Drops every record; the dataset stays open.
  void EmptyDataSet();

 protected:
  void InternalOpen() override;
  void InternalClose() override {}
  int InternalRecordCount() const override { return static_cast<int>(rows_.size()); }
  const TRecordBuffer& InternalRecord(int index) override {
    return rows_[static_cast<std::size_t>(index)].values;
  }
  int InternalPost(TPostKind kind, int index, const TRecordBuffer& values) override;
  void InternalDelete(int index) override;
  std::int64_t InternalBookmark(int index) const override {
    return rows_[static_cast<std::size_t>(index)].id;
  }
  int InternalBookmarkIndex(std::int64_t bookmark) const override;

 private:
  struct Row {
    std::int64_t id;
    TRecordBuffer values;
  };
  void DefineFromFields();

  std::vector<Row> rows_;
  std::int64_t nextId_ = 1;
  // The columns the records were made for; other definitions start afresh.
  std::vector<std::pair<std::string, TFieldType>> shape_;
};

}  // namespace vcl
