// Data-aware labels: TQEVCustomDBLabel binds a label to one field of the
// current record and shows the field's text; TQEVDBLabel is the one placed
// on forms. A label never writes to its field and never puts the dataset
// into edit mode.
#pragma once

#include <memory>
#include <string>

#include "lyrcore/QEVCustomLabel.h"
#include "vcl/db/DB.h"

namespace lyrdata {

class TQEVCustomDBLabel : public lyrcore::TQEVCustomLabel {
  VCL_CLASS(TQEVCustomDBLabel, lyrcore::TQEVCustomLabel)

 public:
  explicit TQEVCustomDBLabel(vcl::TComponent* owner);
  ~TQEVCustomDBLabel() override;
  // Adds DataField and DataSource; Caption is not stored (the field gives it).
  static void DescribeProperties(vcl::TPropertyTable& t);

  // ---- Virtual operations, in slot order ----
  // Writer of DataField: the link's field name.
  virtual void SetDataField(const std::string& value);
  // The link's data change: the field's edit text (empty for null); without
  // a field the component's name while designing, else the empty text.
  virtual void DataChange(vcl::TObject* sender);
  // The link's active change: nothing here.
  virtual void ActiveChange(vcl::TObject* sender);

  std::string GetDataField() const { return dataLink_->FieldName(); }
  vcl::TDataSource* GetDataSource() const { return dataLink_->DataSource(); }
  void SetDataSource(vcl::TDataSource* value);
  vcl::TField* Field() const { return dataLink_->Field(); }
  vcl::TFieldDataLink* DataLink() const { return dataLink_.get(); }

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  // DataChange without a field.
  void ShowUnbound();
  // Called while an exception from reading the field is being handled: the
  // field's stored text shows instead and the error goes to the
  // application's handler, so the form stays usable.
  void ShowUnreadable(const vcl::TField& field);

 private:
  std::unique_ptr<vcl::TFieldDataLink> dataLink_;
};

class TQEVDBLabel : public TQEVCustomDBLabel {
  VCL_CLASS(TQEVDBLabel, TQEVCustomDBLabel)

 public:
  using TQEVCustomDBLabel::TQEVCustomDBLabel;
};

}  // namespace lyrdata
