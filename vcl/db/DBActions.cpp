/*
 * Binds dataset commands to a data source, so that one object both runs a command and shows
 * whether it applies. Execute checks the source and hands it to the subclass's ExecuteTarget. In
 * the other direction TLink hears of changes in the dataset and calls Refresh, which has
 * UpdateTarget set Enabled again. The concrete actions come from one macro, given a dataset method
 * and a condition for each.
 */
#include "vcl/db/DBActions.h"

namespace vcl {

VCL_REGISTER_ABSTRACT(TDataSetAction);

// Follows the data source, so the action's Enabled follows its dataset.
class TDataSetAction::TLink : public TDataLink {
 public:
  explicit TLink(TDataSetAction& action) : action_(action) {}

 protected:
  void ActiveChanged() override { action_.Refresh(); }
  void DataSetChanged() override { action_.Refresh(); }
  void EditingChanged() override { action_.Refresh(); }

 private:
  TDataSetAction& action_;
};

TDataSetAction::TDataSetAction(TComponent* owner)
    : TBasicAction(owner), link_(std::make_unique<TLink>(*this)) {}

// Defined here because destroying link_ needs the complete TLink, which the header only declares.
TDataSetAction::~TDataSetAction() = default;

void TDataSetAction::DescribeProperties(TPropertyTable& t) {
  t.Reference("DataSource", &Self::DataSource, &Self::SetDataSource);
}

void TDataSetAction::SetDataSource(TDataSource* dataSource) {
  if (dataSource == dataSource_) return;
  if (dataSource_) RemoveFreeNotification(dataSource_);
  dataSource_ = dataSource;
  if (dataSource_) FreeNotification(dataSource_);
  link_->SetDataSource(dataSource_);
  Refresh();
}

void TDataSetAction::Notification(TComponent* component, TOperation operation) {
  TBasicAction::Notification(component, operation);
  if (operation == opRemove && component == dataSource_) {
    // The source is going away; forgetting it keeps Execute from using a dead pointer.
    dataSource_ = nullptr;
    Refresh();
  }
}

bool TDataSetAction::Execute() {
  // HandlesTarget also refuses a source without a dataset, so ExecuteTarget has one to work on.
  if (!dataSource_ || !HandlesTarget(dataSource_)) return false;
  ExecuteTarget(dataSource_);
  return true;
}

void TDataSetAction::Refresh() {
  if (dataSource_) UpdateTarget(dataSource_);
}

bool TDataSetAction::HandlesTarget(TObject* target) {
  auto* ds = dynamic_cast<TDataSource*>(target);
  if (!ds || (dataSource_ && ds != dataSource_)) return false;
  return ds->DataSet() != nullptr;
}

TDataSet* TDataSetAction::GetDataSet(TObject* target) const {
  auto* ds = dynamic_cast<TDataSource*>(target);
  return ds ? ds->DataSet() : nullptr;
}

// ENABLED is evaluated only once d is known to be non-null and open, so it may use d freely. For
// TDataSetDelete on an open, modifiable but empty dataset it is true && false, which disables the
// action.
#define VCL_ACTION_BODY(NAME, EXECUTE, ENABLED)         \
  VCL_REGISTER(NAME);                                   \
  void NAME::ExecuteTarget(TObject* target) {           \
    if (TDataSet* d = GetDataSet(target)) d->EXECUTE(); \
  }                                                     \
  void NAME::UpdateTarget(TObject* target) {            \
    TDataSet* d = GetDataSet(target);                   \
    SetEnabled(d && d->Active() && (ENABLED));          \
  }

VCL_ACTION_BODY(TDataSetFirst, First, !d->Bof())
VCL_ACTION_BODY(TDataSetPrior, Prior, !d->Bof())
VCL_ACTION_BODY(TDataSetNext, Next, !d->Eof())
VCL_ACTION_BODY(TDataSetLast, Last, !d->Eof())
VCL_ACTION_BODY(TDataSetInsert, Insert, d->CanModify())
VCL_ACTION_BODY(TDataSetDelete, Delete, d->CanModify() && !d->IsEmpty())
VCL_ACTION_BODY(TDataSetEdit, Edit, d->CanModify() && d->State() == dsBrowse)
VCL_ACTION_BODY(TDataSetPost, Post, IsEditMode(d->State()))
VCL_ACTION_BODY(TDataSetCancel, Cancel, IsEditMode(d->State()))
VCL_ACTION_BODY(TDataSetRefresh, Refresh, true)

#undef VCL_ACTION_BODY

}  // namespace vcl
