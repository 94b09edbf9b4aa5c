/*
 * Passes a dataset's data events down to its links and the links' edit requests back up to the
 * dataset. An event enters TDataSource::DataEvent, goes to the links, and TDataLink::DataEvent
 * turns it into one hook call such as RecordChanged or UpdateState. Source and links each remember
 * the last state they reported and compare against it, so change hooks and events run on a real
 * change. TFieldDataLink adds the field found by name and a mark for a value the control has not
 * yet written. Switching source or dataset detaches fully before attaching.
 */
#include "vcl/db/DataSource.h"

#include "vcl/controls/Controls.h"

namespace vcl {

// ---- TDataSource ----

VCL_REGISTER(TDataSource);

void TDataSource::DescribeProperties(TPropertyTable& t) {
  t.Bool("AutoEdit", &Self::AutoEdit, &Self::SetAutoEdit).Default(true);
  t.Reference("DataSet", &Self::DataSet, &Self::SetDataSet);
  t.Bool("Enabled", &Self::Enabled, &Self::SetEnabled).Default(true);
  t.Event("OnDataChange", &Self::OnDataChange);
  t.Event("OnStateChange", &Self::OnStateChange);
  t.Event("OnUpdateData", &Self::OnUpdateData);
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// Each link is detached through its own SetDataSource, which takes it off links_, so First() moves
// on until the list is empty. The fixed flag is cleared beforehand because SetDataSource raises
// for a fixed link.
TDataSource::~TDataSource() {
  Destroying();
  while (TDataLink* link = links_.First()) {
    link->dataSourceFixed_ = false;
    link->SetDataSource(nullptr);
  }
  SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  // Leave the old dataset first, so links let go of its fields even when
  // both datasets are open.
  if (dataSet_) {
    dataSet_->RemoveDataSource(this);
    RemoveFreeNotification(dataSet_);
    dataSet_ = nullptr;
    // With dataSet_ null, State() is dsInactive, so active links drop to inactive here and rise
    // again in the second UpdateState. With one call after the swap, SetActive would compare true
    // with true and skip ActiveChanged.
    UpdateState();
  }
  dataSet_ = dataSet;
  if (dataSet_) {
    dataSet_->AddDataSource(this);
    FreeNotification(dataSet_);
    UpdateState();
  }
}

void TDataSource::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateState();
}

// A disabled source reports dsInactive even while its dataset is open, which silences DataEvent
// and turns the links inactive.
TDataSetState TDataSource::State() const {
  return enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
}

void TDataSource::Edit() {
  // dsBrowse implies an enabled source with a dataset, so dataSet_ needs no null test.
  if (autoEdit_ && State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == dataSet_) SetDataSet(nullptr);
}

void TDataSource::UpdateState() {
  // Every link rechecks (a read-only change keeps the state but changes what
  // links may do); the event fires only for a new state.
  std::exception_ptr error;
  // An error from a link is held back until lastState_ is current and the event has run; otherwise
  // the next call would still compare against the old state.
  try {
    links_.ForEachAll([](TDataLink* link) { link->UpdateState(); });
  } catch (...) {
    error = std::current_exception();
  }
  TDataSetState state = State();
  if (state != lastState_) {
    // Stored before the handler runs, so a nested UpdateState in the same state does not fire the
    // event again.
    lastState_ = state;
    if (OnStateChange && !IsDestroying()) OnStateChange(this);
  }
  if (error) std::rethrow_exception(error);
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
  // Handled ahead of the inactive test, since links must also hear that the dataset has closed.
  if (event == deUpdateState) return UpdateState();
  if (State() == dsInactive) return;
  std::exception_ptr error;
  try {
    auto tell = [&](TDataLink* link) { link->DataEvent(event, field); };
    // ForEachAll carries on past a link that raises and rethrows the first error at the end;
    // ForEach stops at the first one.
    if (ReachesAllLinks(event))
      links_.ForEachAll(tell);
    else
      links_.ForEach(tell);
  } catch (...) {
    error = std::current_exception();
  }
  switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (OnDataChange) OnDataChange(this, field);
      break;
    case deUpdateRecord:
      // A failed link write suppresses OnUpdateData, whereas the change events above still reach
      // OnDataChange after a link error.
      if (error) break;
      if (OnUpdateData) OnUpdateData(this);
      break;
    default:
      break;
  }
  if (error) std::rethrow_exception(error);
}

void TDataSource::RecordMoved() {
  if (State() == dsInactive) return;
  std::exception_ptr error;
  try {
    links_.ForEachAll([](TDataLink* link) { link->DataSetScrolled(0); });
  } catch (...) {
    error = std::current_exception();
  }
  if (OnDataChange) OnDataChange(this, nullptr);
  if (error) std::rethrow_exception(error);
}

// ---- TDataLink ----

VCL_REGISTER_ABSTRACT(TDataLink);
VCL_REGISTER_ABSTRACT(TFieldDataLink);

// Only unregisters: the derived part is already destroyed, so its change hooks must not run.
TDataLink::~TDataLink() {
  if (dataSource_) dataSource_->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
  if (dataSource == dataSource_) return;
  if (dataSourceFixed_)
    throw EDatabaseError("Operation not allowed in a control that fixes its DataSource");
  if (dataSource_) {  // let go of the old source's fields first
    dataSource_->RemoveDataLink(this);
    dataSource_ = nullptr;
    UpdateState();
  }
  dataSource_ = dataSource;
  if (dataSource_) {
    dataSource_->AddDataLink(this);
    UpdateState();
  }
}

TDataSet* TDataLink::DataSet() const {
  return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  UpdateState();
}

// The result is the state after the request, not proof that it was carried out: with AutoEdit off,
// a browsing dataset stays in browse mode and the answer is false.
bool TDataLink::Edit() {
  if (!readOnly_ && dataSource_) dataSource_->Edit();
  return Editing();
}

void TDataLink::UpdateRecord() {
  // While updating_ is set, DataEvent ignores field and record changes, so the control's own write
  // does not reload it halfway. The saved value is restored, also on an exception, so a nested
  // call does not end the outer one's protection.
  struct Guard {
    bool& flag;
    bool saved;
    explicit Guard(bool& f) : flag(f), saved(f) { flag = true; }
    ~Guard() { flag = saved; }
  } guard(updating_);
  UpdateData();
}

bool TDataLink::ExecuteAction(TBasicAction* action) {
  if (!action || !dataSource_ || !action->HandlesTarget(dataSource_)) return false;
  action->ExecuteTarget(dataSource_);
  return true;
}

bool TDataLink::UpdateAction(TBasicAction* action) {
  if (!action || !dataSource_ || !action->HandlesTarget(dataSource_)) return false;
  action->UpdateTarget(dataSource_);
  return true;
}

void TDataLink::UpdateState() {
  TDataSet* ds = DataSet();
  // Active goes first. When a dataset closes out of edit mode, ActiveChanged in a field link finds
  // no field, so CanModify is already false before the editing flag falls.
  SetActive(dataSource_ && dataSource_->Enabled() && ds && ds->Active());
  SetEditing(dataSource_ && IsEditMode(dataSource_->State()));
}

void TDataLink::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  ActiveChanged();
}

void TDataLink::SetEditing(bool editing) {
  if (editing == editing_) return;
  editing_ = editing;
  EditingChanged();
}

void TDataLink::DataEvent(TDataEvent event, TField* field) {
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      if (!updating_) RecordChanged(field);
      break;
    case deDataSetChange:
      DataSetChanged();
      break;
    case deDataSetScroll:
      DataSetScrolled(0);
      break;
    case deLayoutChange:
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deUpdateState:
      UpdateState();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
  }
}

// ---- TFieldDataLink ----

TField* TFieldDataLink::ResolveField() const {
  // Null when the link is inactive, has no field name, or the dataset has no field of that name.
  return Active() && !fieldName_.empty() ? DataSet()->FindField(fieldName_) : nullptr;
}

bool TFieldDataLink::CanModify() const {
  return !ReadOnly() && field_ && field_->CanModify();
}

void TFieldDataLink::UpdateEditing() {
  // Narrower than the dataset's state: with the dataset in dsEdit but a field that cannot be
  // modified, this stays false and OnEditingChange does not fire.
  bool editing = TDataLink::Editing() && CanModify();
  if (editing == fieldEditing_) return;
  fieldEditing_ = editing;
  if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::SetFieldName(const std::string& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  field_ = ResolveField();
  UpdateEditing();
  RecordChanged(nullptr);
}

void TFieldDataLink::BindDataSource(TDataSource* value) {
  // While its control is loading, a fixed link keeps its source and ignores the new value, where
  // SetDataSource would raise.
  const bool keepFixed = DataSourceFixed() && control_ && control_->IsLoading();
  if (!keepFixed) SetDataSource(value);
  if (value && control_) value->FreeNotification(control_);
}

void TFieldDataLink::DataSourceRemoved(TComponent* component, TOperation operation) {
  if (operation == opRemove && component && component == DataSource()) SetDataSource(nullptr);
}

void TFieldDataLink::DetachCallbacks() {
  OnDataChange = nullptr;
  OnEditingChange = nullptr;
  OnUpdateData = nullptr;
  OnActiveChange = nullptr;
}

void TFieldDataLink::SetReadOnly(bool readOnly) {
  TDataLink::SetReadOnly(readOnly);
  UpdateEditing();
}

bool TFieldDataLink::Edit() {
  // Tested first so that typing into a read-only field does not put the whole dataset into edit
  // mode.
  if (CanModify()) TDataLink::Edit();
  return Editing();
}

void TFieldDataLink::UpdateState() {
  TDataLink::UpdateState();
  // Needed even when the base flags did not move: a read-only change on the dataset alters
  // CanModify while the state stays the same.
  UpdateEditing();
}

void TFieldDataLink::ActiveChanged() {
  // The field is resolved before anything else because UpdateEditing and the reload depend on it;
  // on deactivation it becomes null, so no pointer into the closed dataset is kept.
  field_ = ResolveField();
  UpdateEditing();
  if (OnActiveChange) OnActiveChange(this);
  RecordChanged(nullptr);
}

void TFieldDataLink::LayoutChanged() {
  TField* field = ResolveField();
  if (field == field_) return;
  field_ = field;
  UpdateEditing();
  RecordChanged(nullptr);
}

void TFieldDataLink::RecordChanged(TField* field) {
  // A null field stands for the whole record, so it reloads every link; a change to some other
  // field is ignored.
  if (!field || field == field_) Reload();
}

// Loading never leaves the mark set, also when the control fails to load.
void TFieldDataLink::ReloadControl() {
  struct TClearMark {
    bool& modified;
    ~TClearMark() { modified = false; }
  } clear{modified_};
  OnDataChange(this);
}

// The mark is cleared before the write, so that a control can keep its value
// pending by marking again; a write that raises keeps it for a retry.
void TFieldDataLink::UpdateData() {
  if (!modified_) return;
  modified_ = false;
  // The mark is already cleared here, so without a field or handler the pending value is dropped
  // rather than kept for a retry.
  if (!field_ || !OnUpdateData) return;
  try {
    OnUpdateData(this);
  } catch (...) {
    modified_ = true;
    throw;
  }
}

// ---- Right-to-left ----

// A right-to-left control (BiDiMode bdRightToLeft) aligns right-to-left for
// no field or a text or Boolean field; numbers and dates keep their own
// alignment.
bool DBUseRightToLeftAlignment(const TComponent* control, const TField* field) {
  const auto* shown = dynamic_cast<const TControl*>(control);
  // The cast gives null for a null pointer or a component that is not a TControl, and both count
  // as not right-to-left.
  if (!shown || shown->BiDiMode() != bdRightToLeft) return false;
  if (!field) return true;
  switch (field->DataType()) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftBoolean:
      return true;
    default:
      return false;
  }
}

}  // namespace vcl
