/*
 * Runs the life of a dataset: opening, moving, editing, posting and telling data sources about it,
 * while the Internal... methods do the storage work. current_ is the zero-based position, and
 * active_ says where field values come from: null means the stored record at current_, otherwise
 * it points to editBuffer_ (edit and insert) or nullRecord_ (closed or empty). Operations that
 * move start with CheckBrowseMode, so a pending edit is settled before the position changes.
 * State, position, buffer and the bof_/eof_ flags are brought into step before links are told,
 * because links may read fields during the event.
 */
#include "vcl/db/DataSet.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "vcl/db/DataSource.h"

namespace vcl {

// ---- TFieldDefs / TFields ----

void TFieldDefs::CheckChangeable() const {
  // Bound fields hold column numbers taken from these definitions, so the list must stay fixed
  // while the dataset is open. A list without an owner can be changed at any time.
  if (owner_ && owner_->Active())
    DatabaseError("Cannot change the field definitions of an open dataset", owner_);
}

void TFieldDefs::Clear() {
  CheckChangeable();
  defs_.clear();
}

TFieldDef& TFieldDefs::Add(const std::string& name, TFieldType type, int size, bool required) {
  CheckChangeable();
  if (name.empty()) throw EDatabaseError("A field definition needs a name");
  // The duplicate test uses the same SameName comparison as lookups, so a name can match one
  // definition at most.
  if (IndexOf(name) >= 0) throw EDatabaseError("Duplicate field name '" + name + "'");
  defs_.push_back(TFieldDef{name, type, size, required, 0});
  return defs_.back();
}

int TFieldDefs::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < defs_.size(); ++i)
    if (SameName(defs_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

const TFieldDef* TFieldDefs::Find(const std::string& name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &defs_[static_cast<std::size_t>(i)];
}

TField* TFields::FindField(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TField* f : fields_)
    if (SameName(f->FieldName(), name)) return f;
  return nullptr;
}

int TFields::IndexOf(const TField* field) const {
  auto it = std::find(fields_.begin(), fields_.end(), field);
  return it == fields_.end() ? -1 : static_cast<int>(it - fields_.begin());
}

// ---- TDataSet ----

VCL_REGISTER_ABSTRACT(TDataSet);

void TDataSet::DescribeProperties(TPropertyTable& t) {
  t.Bool("Active", &Self::Active, &Self::SetActive).Default(false);
  t.Bool("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly).Default(false);
  t.Event("BeforeOpen", &Self::BeforeOpen);
  t.Event("AfterOpen", &Self::AfterOpen);
  t.Event("BeforeClose", &Self::BeforeClose);
  t.Event("AfterClose", &Self::AfterClose);
  t.Event("BeforeInsert", &Self::BeforeInsert);
  t.Event("AfterInsert", &Self::AfterInsert);
  t.Event("BeforeEdit", &Self::BeforeEdit);
  t.Event("AfterEdit", &Self::AfterEdit);
  t.Event("BeforePost", &Self::BeforePost);
  t.Event("AfterPost", &Self::AfterPost);
  t.Event("BeforeCancel", &Self::BeforeCancel);
  t.Event("AfterCancel", &Self::AfterCancel);
  t.Event("BeforeDelete", &Self::BeforeDelete);
  t.Event("AfterDelete", &Self::AfterDelete);
  t.Event("BeforeScroll", &Self::BeforeScroll);
  t.Event("AfterScroll", &Self::AfterScroll);
  t.Event("BeforeRefresh", &Self::BeforeRefresh);
  t.Event("AfterRefresh", &Self::AfterRefresh);
  t.Event("OnNewRecord", &Self::OnNewRecord);
  t.Event("OnPostError", &Self::OnPostError);
  t.Event("OnEditError", &Self::OnEditError);
  t.Event("OnDeleteError", &Self::OnDeleteError);
}

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
  // Everything that points here is detached now, while this object is whole;
  // ~TComponent would run after the members are gone.
  Destroying();
  // The dataset looks closed before any source is detached, so whoever reacts to that reads null
  // values. InternalClose is not called: the derived part of the object is already destroyed. The
  // loop below relies on SetDataSet(nullptr) taking the source off the list.
  state_ = dsInactive;
  active_ = &nullRecord_;
  while (TDataSource* ds = dataSources_.First()) ds->SetDataSet(nullptr);
  defaultFields_.clear();  // no links point at them any more
  // Persistent fields are not owned here and may outlive the dataset, so only their links to it
  // are cleared.
  for (TField* f : persistentFields_) {
    f->dataSet_ = nullptr;
    f->fieldNo_ = 0;
  }
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset", this);
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
}

void TDataSet::RefuseWhileActive(const char* property) const {
  DatabaseError(std::string("Cannot change ") + property + " of an open dataset", this);
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
}

void TDataSet::CheckEditMode() const {
  if (!IsEditMode(state_)) DatabaseError("Dataset not in edit or insert mode", this);
}

bool TDataSet::CanModify() const {
  return Active() && !readOnly_ && InternalCanModify();
}

void TDataSet::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  // This must come before the flag is set: once readOnly_ is true, StoreFieldValue refuses the
  // values links still have to write. If the post raises, the property keeps its old value.
  if (readOnly && IsEditMode(state_)) CheckBrowseMode();  // posts what was typed
  readOnly_ = readOnly;
  if (Active()) DataEvent(deUpdateState);  // links recheck CanModify
}

// ---- Fields ----

TField* TDataSet::FieldByName(const std::string& name) const {
  TField* f = FindField(name);
  if (!f) DatabaseError("Field '" + name + "' not found", this);
  return f;
}

TField* TDataSet::FieldByNumber(int fieldNo) const {
  // Numbers start at 1, and 0 marks an unbound field.
  for (TField* f : fields_)
    if (f->FieldNo() == fieldNo) return f;
  return nullptr;
}

void TDataSet::AddField(TField* field) {
  field->dataSet_ = this;
  // The field joins fields_ at the next BindFields, not at once.
  persistentFields_.push_back(field);
}

void TDataSet::RemoveField(TField* field) {
  field->dataSet_ = nullptr;
  field->fieldNo_ = 0;
  std::erase(persistentFields_, field);
  // Links hear of a layout change only if the field was bound and the dataset is open.
  if (std::erase(fields_.fields_, field) > 0 && Active()) DataEvent(deLayoutChange);
}

// The caller owns the result. A BCD size is held to 0 to 4 decimals, so 6 becomes 4; for other
// types a negative size becomes 0.
TField* TDataSet::CreateField(const TFieldDef& def) {
  TField* f = CreateFieldOfType(def.DataType, nullptr);
  f->fieldName_ = def.Name;
  f->size_ = def.DataType == ftBCD ? std::clamp(def.Size, 0, 4) : std::max(def.Size, 0);
  f->required_ = def.Required;
  if (def.Precision > 0) {
    if (auto* ff = dynamic_cast<TFloatField*>(f)) ff->SetPrecision(def.Precision);
    if (auto* bf = dynamic_cast<TBCDField*>(f)) bf->SetPrecision(def.Precision);
  }
  return f;
}

// Without persistent fields, one default field is made per definition; otherwise only the
// persistent ones are bound, in their own order. FieldNo is the definition's index plus 1 in both
// cases, so it can differ from the position in fields_: a first persistent field that matches the
// third definition gets FieldNo 3 and uses column 2. A missing name or a type mismatch raises, and
// Open undoes the partial binding.
void TDataSet::BindFields() {
  fields_.fields_.clear();
  if (persistentFields_.empty()) {
    for (int i = 0; i < fieldDefs_.Count(); ++i) {
      std::unique_ptr<TField> f(CreateField(fieldDefs_[i]));
      f->dataSet_ = this;
      f->fieldNo_ = i + 1;
      // The raw pointer is taken before ownership moves to defaultFields_; it stays valid because
      // the field object itself does not move.
      fields_.fields_.push_back(f.get());
      defaultFields_.push_back(std::move(f));
    }
  } else {
    for (TField* f : persistentFields_) {
      int i = fieldDefs_.IndexOf(f->FieldName());
      if (i < 0) DatabaseError("Field '" + f->FieldName() + "' not found", this);
      TFieldType storage = fieldDefs_[i].DataType;
      TFieldType own = f->DataType();
      // The string types may stand in for one another; any other type must match exactly.
      bool compatible =
          own == storage ||
          ((own == ftString || own == ftFixedChar || own == ftWideString) &&
           (storage == ftString || storage == ftFixedChar || storage == ftWideString));
      if (!compatible)
        DatabaseError("Type mismatch for field '" + f->FieldName() + "', expecting: " +
                          FieldTypeName(own) + " actual: " + FieldTypeName(storage),
                      this);
      f->fieldNo_ = i + 1;
      fields_.fields_.push_back(f);
    }
  }
  // One null per column, so every column can be read while active_ points here.
  nullRecord_.assign(static_cast<std::size_t>(fieldDefs_.Count()), TFieldValue());
  columnCount_ = nullRecord_.size();
}

void TDataSet::UnbindFields() {
  columnCount_ = 0;
  // fields_ holds plain pointers into defaultFields_, so it is emptied before those fields are
  // destroyed.
  fields_.fields_.clear();
  for (TField* f : persistentFields_) f->fieldNo_ = 0;
  defaultFields_.clear();
}

// ---- Opening and closing ----

void TDataSet::SetActive(bool active) {
  if (active)
    Open();
  else
    Close();
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (openAfterLoad_) {
    openAfterLoad_ = false;
    Open();
  }
}

void TDataSet::Open() {
  if (Active()) return;
  if (IsLoading()) {  // a form file sets Active before the fields exist
    openAfterLoad_ = true;
    return;
  }
  if (BeforeOpen) BeforeOpen(this);
  InternalOpen();
  try {
    BindFields();
  } catch (...) {
    // state_ is still dsInactive here, so undoing the binding and closing the storage is enough to
    // leave the dataset closed.
    UnbindFields();
    InternalClose();
    throw;
  }
  current_ = 0;
  modified_ = false;
  state_ = dsBrowse;
  FetchCurrent();
  // Opening stands at the start; with no records both flags are true.
  bof_ = true;
  eof_ = !HasRecords();
  DataEvent(deUpdateState);
  if (AfterOpen) AfterOpen(this);
}

void TDataSet::Close() {
  // A Close during loading also withdraws the postponed Open.
  openAfterLoad_ = false;
  if (!Active()) return;
  if (BeforeClose) BeforeClose(this);
  // An edit still open at this point is dropped, not posted. Links are told while the fields still
  // exist, because UnbindFields destroys the default ones.
  state_ = dsInactive;
  active_ = &nullRecord_;
  editBuffer_.clear();
  modified_ = false;
  DataEvent(deUpdateState);  // links go inactive and drop their fields
  InternalClose();
  UnbindFields();
  bof_ = eof_ = true;
  if (AfterClose) AfterClose(this);
}

// ---- Navigation ----

int TDataSet::RecordCount() const {
  CheckActive();
  return InternalRecordCount();
}

bool TDataSet::IsEmpty() const {
  // A record being inserted counts, so an empty dataset in insert mode is not empty.
  return !Active() || (state_ != dsInsert && !HasRecords());
}

int TDataSet::RecNo() const {
  // 0 means there is no stored current record.
  if (!Active() || state_ == dsInsert || !HasRecords()) return 0;
  return current_ + 1;
}

void TDataSet::SetRecNo(int recNo) {
  CheckBrowseMode();
  if (recNo < 1 || !InternalHasRecord(recNo - 1))
    DatabaseError("Record number " + std::to_string(recNo) + " is out of range (1 to " +
                      std::to_string(InternalRecordCount()) + ")",
                  this);
  // RecNo() is read after CheckBrowseMode, since posting can change the position. From record 3,
  // asking for 7 checks index 6 and moves by 4.
  MoveBy(recNo - RecNo());
}

const TFieldValue& TDataSet::EditedOrNullValue(std::size_t column) {
  static const TFieldValue null;
  // Edit and insert mode read the edit buffer; browsing, a stored record.
  assert(IsEditMode(state_) == (active_ == &editBuffer_));
  // A column beyond the buffer reads as null. The static value outlives the call, so the returned
  // reference stays valid.
  if (active_) return column < active_->size() ? (*active_)[column] : null;
  return null;  // past the last column of a stored record
}

// Brings current_ back into range and selects the source of field values. If the last of five
// records was deleted at index 4, index 4 no longer exists and current_ becomes 3.
void TDataSet::FetchCurrent() {
  if (!HasRecords()) {
    current_ = 0;
    active_ = &nullRecord_;
    return;
  }
  if (current_ < 0) current_ = 0;
  if (!InternalHasRecord(current_)) current_ = LastIndex();
  active_ = nullptr;
}

int TDataSet::LastIndex() const {
  int last = InternalRecordCount() - 1;
  // A count taken before the storage read to its end may fall short of it.
  while (last >= 0 && InternalHasRecord(last + 1))
    last = std::max(last + 1, InternalRecordCount() - 1);
  return last;
}

void TDataSet::First() {
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(this);
  current_ = 0;
  FetchCurrent();
  bof_ = true;
  eof_ = !HasRecords();
  // Sent even if the position did not change, unlike the scroll event in MoveBy.
  DataEvent(deDataSetChange);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Last() {
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(this);
  // LastIndex gives -1 for an empty dataset; FetchCurrent turns that into 0.
  current_ = LastIndex();
  FetchCurrent();
  eof_ = true;
  bof_ = !HasRecords();
  DataEvent(deDataSetChange);
  if (AfterScroll) AfterScroll(this);
}

// Returns the distance really moved. With five records and index 3, MoveBy(10) stops at index 4,
// sets eof_ and returns 1. MoveBy(1) from there also lands on index 4 but leaves eof_ false; only
// a further step, which returns 0, sets it.
int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
  if (BeforeScroll) BeforeScroll(this);
  // The wider type keeps the sum from overflowing for distances near the limits of int.
  long long target = static_cast<long long>(current_) + distance;
  bof_ = eof_ = false;
  if (!HasRecords()) {
    bof_ = eof_ = true;
    target = 0;
  } else if (target < 0) {
    target = 0;
    bof_ = true;
  } else if (target > INT_MAX || !InternalHasRecord(static_cast<int>(target))) {
    target = LastIndex();
    eof_ = true;
  }
  int moved = static_cast<int>(target) - current_;
  current_ = static_cast<int>(target);
  if (moved != 0) {
    // The target is known to exist, so FetchCurrent's range check is not needed.
    active_ = nullptr;
    DataEvent(deDataSetScroll);
  }
  if (AfterScroll) AfterScroll(this);
  return moved;
}

// ---- Editing ----

void TDataSet::SetState(TDataSetState state) {
  if (state == state_) return;
  state_ = state;
  DataEvent(deUpdateState);
}

// Runs a storage call and lets the error handler decide what follows. daFail, the default,
// rethrows the original exception with its own type, daAbort replaces it with an EAbort carrying
// the same message, and daRetry runs op again, as often as the handler asks. Exceptions other than
// EDatabaseError pass straight through.
template <typename Op>
void TDataSet::RunStorageOperation(Op&& op, const TDataSetErrorEvent& onError) {
  while (true) {
    try {
      op();
      return;
    } catch (EDatabaseError& error) {
      TDataAction action = daFail;
      if (onError) onError(this, error, action);
      if (action == daRetry) continue;
      if (action == daAbort) throw EAbort(error.Message());
      throw;
    }
  }
}

void TDataSet::Edit() {
  if (IsEditMode(state_)) return;
  CheckActive();
  CheckCanModify();
  // With no record to edit, editing means starting a new one.
  if (!HasRecords()) return Insert();
  DataEvent(deCheckBrowseMode);
  if (BeforeEdit) BeforeEdit(this);
  // If this fails, the dataset is still browsing, as state_ and active_ change only afterwards.
  RunStorageOperation([&] { InternalEdit(current_); }, OnEditError);
  editBuffer_ = InternalRecord(current_);  // InternalEdit may have reread it
  // Edits go to a copy, so the stored record stays untouched until InternalPost and Cancel need
  // only drop the buffer. active_ is switched before SetState because links may read fields during
  // its event.
  active_ = &editBuffer_;
  modified_ = false;
  SetState(dsEdit);  // a change of state, not of the record: no control reloads
  if (AfterEdit) AfterEdit(this);
}

void TDataSet::Insert() {
  BeginInsert(false);
}
void TDataSet::Append() {
  BeginInsert(true);
}

void TDataSet::BeginInsert(bool append) {
  CheckBrowseMode();
  CheckCanModify();
  if (BeforeInsert) BeforeInsert(this);
  if (BeforeScroll) BeforeScroll(this);
  // Append aims past the last record, while Insert keeps the current position. InternalPost
  // receives this index and returns where the record really went.
  if (append)
    current_ = InternalRecordCount();
  else if (!HasRecords())
    current_ = 0;
  editBuffer_.assign(static_cast<std::size_t>(fieldDefs_.Count()), TFieldValue());
  active_ = &editBuffer_;
  bof_ = false;
  eof_ = append;
  SetState(dsInsert);
  try {
    if (OnNewRecord) OnNewRecord(this);
  } catch (...) {
    // A failing OnNewRecord ends the insert without the BeforeCancel and AfterCancel events.
    LeaveEditMode();
    throw;
  }
  modified_ = false;  // defaults from OnNewRecord alone do not make a record worth posting
  DataEvent(deDataSetChange);
  if (AfterInsert) AfterInsert(this);
  if (AfterScroll) AfterScroll(this);
}

// Back to browsing the stored record at the current position.
void TDataSet::LeaveEditMode() {
  state_ = dsBrowse;
  // After a cancelled Append to five records current_ is 5, and this brings it back to 4. It also
  // points active_ away from editBuffer_ before that is cleared.
  FetchCurrent();
  editBuffer_.clear();
  modified_ = false;
  if (!HasRecords()) bof_ = eof_ = true;
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
}

// Every check on a field's value meets here. The new value is put in the buffer before OnValidate,
// so the handler reads it through the field; if the handler raises, the old value returns and
// modified_ is not touched. OnChange runs before the links are told.
void TDataSet::StoreFieldValue(TField* field, TFieldValue value) {
  CheckEditMode();
  if (field->ReadOnly() || !CanModify())
    DatabaseError("Field '" + field->DisplayLabel() + "' cannot be modified", this);
  // An unbound field has number 0, which wraps to a huge column, and at() then throws instead of
  // writing outside the buffer.
  auto column = static_cast<std::size_t>(field->FieldNo() - 1);
  TFieldValue& slot = editBuffer_.at(column);
  TFieldValue old = std::move(slot);
  slot = std::move(value);
  if (field->OnValidate) {
    try {
      field->OnValidate(field);
    } catch (...) {
      editBuffer_[column] = std::move(old);
      throw;
    }
  }
  modified_ = true;
  if (field->OnChange) field->OnChange(field);
  DataEvent(deFieldChange, field);
}

void TDataSet::UpdateRecord() {
  CheckEditMode();
  // The first link that refuses stops this event, and its exception ends the post or move that
  // asked for it.
  DataEvent(deUpdateRecord);
}

void TDataSet::CheckRequiredFields() const {
  for (TField* f : fields_)
    if (f->Required() && !f->ReadOnly() && f->IsNull())
      DatabaseError("Field '" + f->DisplayLabel() + "' must have a value", this);
}

// The order matters: links write their pending values before required fields are checked, and
// BeforePost sees a record that passed. If a step raises before the storage accepts the record,
// the state is not changed to browsing, so the user can correct the record and post again.
void TDataSet::Post() {
  CheckActive();
  if (!IsEditMode(state_)) CheckCanModify();  // the reason there is nothing to post
  UpdateRecord();                             // links write first; raises outside edit mode
  DataEvent(deCheckBrowseMode);
  CheckRequiredFields();
  if (BeforePost) BeforePost(this);
  // Kept apart from current_, so a failed attempt does not move the position.
  int posted = current_;
  TPostKind kind = state_ == dsInsert ? TPostKind::Insert : TPostKind::Edit;
  RunStorageOperation([&] { posted = InternalPost(kind, current_, editBuffer_); }, OnPostError);
  state_ = dsBrowse;
  // The storage may have put the record at another index, and the dataset follows it there.
  current_ = posted;
  FetchCurrent();
  editBuffer_.clear();
  modified_ = false;
  bof_ = eof_ = false;
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel() {
  // Doing nothing outside edit mode lets AddRecord call this after any failure.
  if (!IsEditMode(state_)) return;
  DataEvent(deCheckBrowseMode);
  if (BeforeCancel) BeforeCancel(this);
  LeaveEditMode();
  if (AfterCancel) AfterCancel(this);
}

void TDataSet::LeaveEditModeToMove() {
  CheckActive();
  // Browsing, no link has anything to write: a move tells them nothing more.
  if (!IsEditMode(state_)) return;
  DataEvent(deCheckBrowseMode);
  // Links write before modified_ is tested, because a value still held in a control counts as a
  // change. An insert nobody touched is then cancelled and leaves no blank record behind.
  UpdateRecord();
  if (modified_)
    Post();
  else
    Cancel();
}

void TDataSet::Delete() {
  CheckActive();
  // A record being inserted is not stored yet, so dropping it is all there is to delete.
  if (state_ == dsInsert) return Cancel();
  if (!HasRecords()) DatabaseError("Cannot perform this operation on an empty dataset", this);
  CheckCanModify();
  DataEvent(deCheckBrowseMode);
  if (BeforeDelete) BeforeDelete(this);
  if (BeforeScroll) BeforeScroll(this);
  RunStorageOperation([&] { InternalDelete(current_); }, OnDeleteError);
  bof_ = !HasRecords();
  // This must be worked out before FetchCurrent corrects the index. Deleting index 2 of three
  // records leaves nothing at 2, so eof_ is set and current_ becomes 1; deleting index 1 brings
  // the next record into its place and eof_ stays false.
  eof_ = bof_ || !InternalHasRecord(current_);
  // Delete may start from edit mode, whose buffer is then discarded along with the record.
  state_ = dsBrowse;
  FetchCurrent();
  editBuffer_.clear();
  modified_ = false;
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  if (AfterDelete) AfterDelete(this);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  if (BeforeRefresh) BeforeRefresh(this);
  // Records may change places on a refresh, so the record is found again by its bookmark. If it is
  // gone, the old index is kept and FetchCurrent limits it to the records left.
  TBookmark here = GetBookmark();
  InternalRefresh();
  int found = here.IsEmpty() ? -1 : InternalBookmarkIndex(here.id);
  if (found >= 0) current_ = found;
  FetchCurrent();
  if (!HasRecords()) bof_ = eof_ = true;
  DataEvent(deDataSetChange);
  if (AfterRefresh) AfterRefresh(this);
}

// Values go to the fields in fields_ order. When fewer are given, the remaining fields keep what
// OnNewRecord set, or null. Too many values raise before the insert begins, so a pending edit is
// not disturbed.
void TDataSet::AddRecord(std::initializer_list<TFieldValue> values, bool append) {
  if (values.size() > static_cast<std::size_t>(FieldCount()))
    DatabaseError("More values than fields (" + std::to_string(values.size()) + " for " +
                      std::to_string(FieldCount()) + ")",
                  this);
  BeginInsert(append);
  try {
    int i = 0;
    for (const TFieldValue& v : values) {
      TField* f = fields_[i++];
      if (v.IsNull() && f->ReadOnly()) continue;  // a value for a read-only field still raises
      f->SetAsVariant(v);
    }
    Post();
  } catch (...) {
    // Drops the half-filled record. If Post had already stored it and AfterPost raised, the
    // dataset is browsing again and this does nothing.
    Cancel();
    throw;
  }
}

void TDataSet::AppendRecord(std::initializer_list<TFieldValue> values) {
  AddRecord(values, true);
}
void TDataSet::InsertRecord(std::initializer_list<TFieldValue> values) {
  AddRecord(values, false);
}

// ---- Controls and data events ----

void TDataSet::DisableControls() {
  ++disableCount_;
}

void TDataSet::EnableControls() {
  if (disableCount_ == 0) return;
  // Calls nest: after two DisableControls only the second EnableControls sends the change. Surplus
  // calls are ignored, and a closed dataset sends nothing.
  if (--disableCount_ == 0 && Active()) DataEvent(deDataSetChange);
}

void TDataSet::SendDataEvent(TDataEvent event, TField* field) {
  // Only events that redraw values are held back. State, layout and write requests still get
  // through, so posting works with controls disabled.
  if (disableCount_ > 0 && (event == deFieldChange || event == deRecordChange ||
                            event == deDataSetChange || event == deDataSetScroll))
    return;                      // EnableControls sends one data-set change instead
  if (event == deDataSetScroll)  // the commonest event, on every move of a scan
    return dataSources_.ForEachAll([](TDataSource* ds) { ds->RecordMoved(); });
  auto tell = [&](TDataSource* ds) { ds->DataEvent(event, field); };
  if (ReachesAllLinks(event))
    dataSources_.ForEachAll(tell);
  else
    dataSources_.ForEach(tell);
}

bool TDataSet::IsLinkedTo(const TDataSource* dataSource) const {
  return dataSources_.Contains(dataSource);
}

// ---- Bookmarks ----

TBookmark TDataSet::GetBookmark() const {
  // A record being inserted has no bookmark yet, so the empty one is returned.
  if (!Active() || state_ == dsInsert || !HasRecords()) return TBookmark{};
  return TBookmark{InternalBookmark(current_)};
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
  return Active() && !bookmark.IsEmpty() && InternalBookmarkIndex(bookmark.id) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  CheckBrowseMode();
  // Looked up after CheckBrowseMode, since posting can shift positions. An unknown bookmark raises
  // before BeforeScroll runs or the position changes.
  int index = bookmark.IsEmpty() ? -1 : InternalBookmarkIndex(bookmark.id);
  if (index < 0) DatabaseError("Record not found", this);
  if (BeforeScroll) BeforeScroll(this);
  current_ = index;
  FetchCurrent();
  // Cleared even when the bookmark is on the first or last record.
  bof_ = eof_ = false;
  DataEvent(deDataSetChange);
  if (AfterScroll) AfterScroll(this);
}

// Orders by present position, not by id. An empty bookmark comes first, and an id that is no
// longer found has a negative index, so it sorts before those that are.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
  if (a == b) return 0;
  if (a.IsEmpty()) return -1;
  if (b.IsEmpty()) return 1;
  int ia = InternalBookmarkIndex(a.id), ib = InternalBookmarkIndex(b.id);
  return ia < ib ? -1 : ia > ib ? 1 : 0;
}

}  // namespace vcl
