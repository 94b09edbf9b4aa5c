// The standard data-set actions: a control or a link executes them on its
// data source's dataset (TDataLink::ExecuteAction), and UpdateAction enables
// each one only when it can run.
#pragma once

#include <memory>

#include "vcl/classes/Classes.h"
#include "vcl/db/DataSource.h"

namespace vcl {

class TDataSetAction : public TBasicAction {
  VCL_CLASS(TDataSetAction, TBasicAction)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TDataSetAction(TComponent* owner);
  ~TDataSetAction() override;
  // With a data source the action acts on it only; without one, on any data
  // source that has a dataset.
  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* dataSource);

  bool HandlesTarget(TObject* target) override;
  // With a data source: runs on it (a button bound to the action clicks
  // here). Its Enabled then follows the dataset as it changes.
  bool Execute() override;
  void Notification(TComponent* component, TOperation operation) override;

 protected:
  // The dataset of a target that HandlesTarget accepted.
  TDataSet* GetDataSet(TObject* target) const;

 private:
  class TLink;
  void Refresh();

  TDataSource* dataSource_ = nullptr;
  std::unique_ptr<TLink> link_;
};

#define VCL_DATASET_ACTION(NAME)                  \
  class NAME : public TDataSetAction {            \
    VCL_CLASS(NAME, TDataSetAction)               \
                                                  \
   public:                                        \
    using TDataSetAction::TDataSetAction;         \
    void ExecuteTarget(TObject* target) override; \
    void UpdateTarget(TObject* target) override;  \
  }

VCL_DATASET_ACTION(TDataSetFirst);    // enabled when not at the first record
VCL_DATASET_ACTION(TDataSetPrior);    // enabled when not at the first record
VCL_DATASET_ACTION(TDataSetNext);     // enabled when not at the last record
VCL_DATASET_ACTION(TDataSetLast);     // enabled when not at the last record
VCL_DATASET_ACTION(TDataSetInsert);   // enabled when the dataset can be modified
VCL_DATASET_ACTION(TDataSetDelete);   // enabled when modifiable and not empty
VCL_DATASET_ACTION(TDataSetEdit);     // enabled when modifiable and browsing
VCL_DATASET_ACTION(TDataSetPost);     // enabled in edit or insert mode
VCL_DATASET_ACTION(TDataSetCancel);   // enabled in edit or insert mode
VCL_DATASET_ACTION(TDataSetRefresh);  // enabled when open

#undef VCL_DATASET_ACTION

}  // namespace vcl
