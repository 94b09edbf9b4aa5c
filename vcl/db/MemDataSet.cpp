/*
 * Keeps a dataset's records in a vector, in record order, and serves them to TDataSet through the
 * Internal overrides. Opening compares the column names and types with those the rows were made
 * for and keeps the rows only on a match. Each inserted row gets a fresh id, which serves as its
 * bookmark while its index may shift.
 */
#include "vcl/db/MemDataSet.h"

#include <algorithm>

namespace vcl {

VCL_REGISTER(TMemDataSet);

TMemDataSet::TMemDataSet(TComponent* owner) : TDataSet(owner) {}

TMemDataSet::~TMemDataSet() {
  // The records go with this object; close while they still exist.
  Destroying();
  Close();
}

void TMemDataSet::DefineFromFields() {
  for (TField* f : PersistentFields()) {
    TFieldDef& def = FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    if (auto* bcd = dynamic_cast<TBCDField*>(f)) def.Precision = bcd->Precision();
  }
}

void TMemDataSet::CreateDataSet() {
  CheckInactive();
  rows_.clear();
  shape_.clear();
  Open();
}

void TMemDataSet::EmptyDataSet() {
  CheckActive();
  CheckBrowseMode();
  rows_.clear();
  First();
}

void TMemDataSet::InternalOpen() {
  if (FieldDefs().Count() == 0) DefineFromFields();
  if (FieldDefs().Count() == 0) DatabaseError("Missing field definitions", this);
  // Records of another shape than the definitions are dropped.
  std::vector<std::pair<std::string, TFieldType>> shape;
  for (const TFieldDef& def : FieldDefs()) shape.emplace_back(def.Name, def.DataType);
  if (shape != shape_) {
    rows_.clear();
    shape_ = std::move(shape);
  }
}

int TMemDataSet::InternalPost(TPostKind kind, int index, const TRecordBuffer& values) {
  if (kind == TPostKind::Edit) {
    // Only the values are replaced; the row keeps its id, so bookmarks to it still match.
    rows_[static_cast<std::size_t>(index)].values = values;
    return index;
  }
  index = std::clamp(index, 0, static_cast<int>(rows_.size()));
  // nextId_ is not reset when rows are cleared, so an old bookmark cannot match a newer row.
  rows_.insert(rows_.begin() + index, Row{nextId_++, values});
  return index;
}

void TMemDataSet::InternalDelete(int index) {
  rows_.erase(rows_.begin() + index);
}

int TMemDataSet::InternalBookmarkIndex(std::int64_t bookmark) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == bookmark) return static_cast<int>(i);
  return -1;
}

}  // namespace vcl
