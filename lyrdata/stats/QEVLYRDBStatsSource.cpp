/*
 * Links a statistics component to one dataset field and copies that field from every record into a
 * vector. ReadValues first checks the link from data source to field, then settles any pending
 * edit, and only then counts and walks the records. The walk moves the dataset's own cursor and
 * does not put it back.
 */
#include "lyrdata/stats/QEVLYRDBStatsSource.h"

#include <cmath>
#include <optional>

#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/HugePages.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrdata {

using namespace lyrcore;

namespace {

// An infinite or NaN value has no place in any statistic.
Extended FiniteValue(double value, const vcl::TField& field, int record) {
  // The record number passed in is the 1-based position in this walk.
  if (!std::isfinite(value))
    throw vcl::EDatabaseError(rsStatsValueNotFinite + field.FieldName() + "' in record " +
                              Int2EStr(record) + ": " + vcl::FloatToStr(value));
  return value;
}

}  // namespace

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

  TQEVFloatVector values;
  // The count is known to be non-negative here; a negative one would turn into a huge size in the
  // cast.
  vcl::ReserveLarge(values, static_cast<std::size_t>(count));
  int nulls = 0;
  if (count > 0) dataSet->First();
  // RecordCount is exact, so the loop does not consult Eof.
  for (int record = 1; record <= count; ++record) {
    if (const std::optional<double> value = field->FloatOrNull()) {
      values.push_back(FiniteValue(*value, *field, record));
    } else {
      // Nulls are counted either way. Records 4, null, 6 give the values 4, 0, 6, or 4, 6 with
      // SkipNulls, and a null count of 1 in both cases.
      ++nulls;
      if (!skipNulls_) values.push_back(0);
    }
    dataSet->Next();
  }
  // Stored only after the loop, so a reading that throws leaves the previous count beside the
  // caller's previous values.
  nullCount_ = nulls;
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
  // Asks the data source to tell the owner when it is destroyed; the owner passes that on to
  // Notification below, which drops the pointer before it can dangle.
  if (value) value->FreeNotification(&owner_);
}

vcl::TField* TQEVStatsSource::Field() const {
  return link_->Field();
}

void TQEVStatsSource::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  if (operation == vcl::opRemove && component == DataSource()) SetDataSource(nullptr);
}

}  // namespace lyrdata
