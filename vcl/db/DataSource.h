// TDataSource connects data-aware controls to a dataset; TDataLink is a
// control's side of that connection and TFieldDataLink binds it to one field.
#pragma once

#include <functional>
#include <string>

#include "vcl/classes/Classes.h"
#include "vcl/db/DataSet.h"

namespace vcl {

class TDataLink;

using TDataChangeEvent = std::function<void(TObject* sender, TField* field)>;

class TDataSource : public TComponent {
  VCL_CLASS(TDataSource, TComponent)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TDataSource(TComponent* owner);
  // Detaches every link (they go inactive) and leaves the dataset.
  ~TDataSource() override;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // When true, a link's Edit puts a browsing dataset into edit mode.
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
  // The dataset's state; dsInactive without a dataset or while disabled.
  TDataSetState State() const;
  void Edit();

  TNotifyEvent OnStateChange;
  TDataChangeEvent OnDataChange;  // field: the changed field, or null for the whole record
  TNotifyEvent OnUpdateData;

  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent event, TField* field);
  void RecordMoved();  // DataEvent(deDataSetScroll) without the dispatch
  void UpdateState();
  void AddDataLink(TDataLink* link) { links_.Add(link); }
  void RemoveDataLink(TDataLink* link) { links_.Remove(link); }

  TDataSet* dataSet_ = nullptr;
  detail::NotifyList<TDataLink> links_;
  TDataSetState lastState_ = dsInactive;
  bool enabled_ = true;
  bool autoEdit_ = true;
};

// A link between an object (usually a control) and a data source. It is not
// a component: its holder frees it, and the data source drops it when the
// link is destroyed or the source goes away.
class TDataLink : public TObject {
  VCL_CLASS(TDataLink, TObject)

 public:
  TDataLink() = default;
  ~TDataLink() override;
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* dataSource);  // raises while DataSourceFixed
  // Set by a container that fixes the data source of the controls it repeats.
  bool DataSourceFixed() const { return dataSourceFixed_; }
  void SetDataSourceFixed(bool fixed) { dataSourceFixed_ = fixed; }
  TDataSet* DataSet() const;
  // The data source is enabled and its dataset open.
  bool Active() const { return active_; }
  // The dataset is in edit or insert mode.
  virtual bool Editing() const { return editing_; }
  // A read-only link never puts the dataset into edit mode.
  bool ReadOnly() const { return readOnly_; }
  virtual void SetReadOnly(bool readOnly);

  // Asks the data source to put the dataset into edit mode (when AutoEdit);
  // answers Editing. May raise the dataset's errors.
  virtual bool Edit();
  // Writes the holder's pending value (UpdateData); errors propagate.
  void UpdateRecord();

  // Standard data-set actions aimed at this link's data source.
  virtual bool ExecuteAction(TBasicAction* action);
  virtual bool UpdateAction(TBasicAction* action);

 protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int /*distance*/) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void LayoutChanged() { DataSetChanged(); }
  // field: the changed field, or null when the whole record changed.
  virtual void RecordChanged(TField* /*field*/) {}
  virtual void UpdateData() {}
  // Recomputes Active and Editing from the data source.
  virtual void UpdateState();

 private:
  friend class TDataSource;
  void DataEvent(TDataEvent event, TField* field);
  void SetActive(bool active);
  void SetEditing(bool editing);

  TDataSource* dataSource_ = nullptr;
  bool dataSourceFixed_ = false;
  bool active_ = false;
  bool editing_ = false;
  bool readOnly_ = false;
  bool updating_ = false;  // inside UpdateRecord: the holder's own write does not reload it
};

// A control's link to one field. The control binds the four callbacks to its
// own operations:
//   OnDataChange    the field's value or the record changed, the dataset
//                   opened or closed, the field binding changed, or Reset;
//                   the modified mark is clear afterwards, also when it raises.
//   OnEditingChange Editing changed.
//   OnUpdateData    write the control's value; called by UpdateRecord (the
//                   control's exit, the dataset's Post) only when marked
//                   modified and a field is bound; the mark is clear afterwards
//                   unless the control marks it again (it stays when the write
//                   raises, so a retry writes again).
//   OnActiveChange  the dataset opened or closed; runs before the OnDataChange
//                   that loads the field, so a control can refuse a field kind
//                   before it reads a value.
class TFieldDataLink : public TDataLink {
  VCL_CLASS(TFieldDataLink, TDataLink)

 public:
  TFieldDataLink() = default;

  TComponent* Control() const { return control_; }
  void SetControl(TComponent* control) { control_ = control; }
  const std::string& FieldName() const { return fieldName_; }
  // Rebinds Field and calls OnDataChange.
  void SetFieldName(const std::string& name);
  // The bound field; null when the data source, dataset or name do not resolve.
  TField* Field() const { return field_; }
  // Not read-only, and a bound field that can be modified.
  bool CanModify() const;
  // The dataset is in edit or insert mode and the link can modify.
  bool Editing() const override { return fieldEditing_; }
  void SetReadOnly(bool readOnly) override;
  // Puts the dataset into edit mode when the link can modify; answers Editing.
  bool Edit() override;
  // Marks the link modified, so the next UpdateRecord calls OnUpdateData.
  void Modified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  // Reloads the field's value (OnDataChange) and clears the mark.
  void Reset() { Reload(); }
  // A control's DataSource setter: a fixed source stays while the control is
  // read from a form file, and the control hears when the source goes.
  void BindDataSource(TDataSource* value);
  // A control's Notification: the removal of its data source unbinds it.
  void DataSourceRemoved(TComponent* component, TOperation operation);
  // Drops the four callbacks: the link may still report while it detaches,
  // and nothing of the dying control may answer.
  void DetachCallbacks();

  TNotifyEvent OnDataChange;
  TNotifyEvent OnEditingChange;
  TNotifyEvent OnUpdateData;
  TNotifyEvent OnActiveChange;

 protected:
  void ActiveChanged() override;
  // Any change of the record set reloads the field (straight, without the
  // generic chain: a scan calls this once per record and link).
  void DataSetChanged() override { Reload(); }
  void DataSetScrolled(int) override { Reload(); }
  void EditingChanged() override { UpdateEditing(); }
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void UpdateData() override;
  void UpdateState() override;

 private:
  TField* ResolveField() const;
  void UpdateEditing();
  // OnDataChange; the mark is clear afterwards, also when it raises.
  void Reload() {
    if (!OnDataChange) {
      modified_ = false;
      return;
    }
    ReloadControl();
  }
  void ReloadControl();

  TComponent* control_ = nullptr;
  std::string fieldName_;
  TField* field_ = nullptr;
  bool fieldEditing_ = false;
  bool modified_ = false;
};

// Whether a control aligns the field right to left: a control whose
// BiDiMode is bdRightToLeft, for no field or one holding text or a Boolean
// (never a number or a date).
bool DBUseRightToLeftAlignment(const TComponent* control, const TField* field);

}  // namespace vcl
