#include "lyrdata/stats/QEVLYRDBStatsSource.h"

#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/db/DB.h"

namespace lyrdata {

using namespace lyrcore;

TQEVFloatVector TQEVStatsSource::ReadValues() {
  vcl::TDataSource* source = link_->DataSource();
  if (!source) throw vcl::EDatabaseError(rsStatsNoDataSource);
  vcl::TDataSet* dataSet = source->DataSet();
  if (!dataSet) throw vcl::EDatabaseError(rsStatsNoDataSet);
  if (!dataSet->Active()) throw vcl::EDatabaseError(rsStatsDataSetClosed);
  if (!source->Enabled()) throw vcl::EDatabaseError(rsStatsDataSourceDisabled);
  vcl::TField* field = link_->Field();
  if (!field) throw vcl::EDatabaseError(rsStatsNoField + link_->FieldName());
  // First would post a pending new record only after it was counted.
  dataSet->CheckBrowseMode();
  const int count = dataSet->RecordCount();
  if (count < 0) throw vcl::EDatabaseError(rsStatsNegativeRecordCount + Int2EStr(count));

  TQEVFloatVector values(static_cast<std::size_t>(count));
  if (count == 0) return values;
  // RecordCount is exact, so the loop does not consult Eof.
  dataSet->First();
  for (Extended& value : values) {
    value = field->AsFloat();
    dataSet->Next();
  }
  return values;
}

TQEVStatsSource::TQEVStatsSource(vcl::TComponent& owner)
    : owner_(owner), link_(std::make_unique<vcl::TFieldDataLink>()) {
  link_->SetControl(&owner);
}

TQEVStatsSource::~TQEVStatsSource() = default;

std::string TQEVStatsSource::DataField() const {
  return link_->FieldName();
}

void TQEVStatsSource::SetDataField(const std::string& value) {
  link_->SetFieldName(value);
}

vcl::TDataSource* TQEVStatsSource::DataSource() const {
  return link_->DataSource();
}

void TQEVStatsSource::SetDataSource(vcl::TDataSource* value) {
  if (!(link_->DataSourceFixed() && owner_.IsLoading())) link_->SetDataSource(value);
  if (value) value->FreeNotification(&owner_);
}

vcl::TField* TQEVStatsSource::Field() const {
  return link_->Field();
}

void TQEVStatsSource::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  if (operation == vcl::opRemove && component == DataSource()) SetDataSource(nullptr);
}

}  // namespace lyrdata
