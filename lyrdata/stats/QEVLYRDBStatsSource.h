// The data side the statistics components share: the link to one field of a
// data source and the reading of that field over every record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lyrcore/QEVStats.h"
#include "vcl/classes/Classes.h"
#include "vcl/classes/TypInfo.h"

namespace vcl {
class TDataSource;
class TField;
class TFieldDataLink;
}  // namespace vcl

namespace lyrdata {

using lyrcore::TQEVFloatVector;

// A statistics component's DataSource and DataField, kept in a field data
// link of its own as the data-aware controls keep theirs.
class TQEVStatsSource {
 public:
  explicit TQEVStatsSource(vcl::TComponent& owner);
  ~TQEVStatsSource();

  std::string DataField() const;
  void SetDataField(const std::string& value);
  vcl::TDataSource* DataSource() const;
  // While the owner loads, a data source fixed by a container stays.
  void SetDataSource(vcl::TDataSource* value);
  vcl::TField* Field() const;
  // For the owner's Notification: forgets a data source being removed.
  void Notification(vcl::TComponent* component, vcl::TOperation operation);

  // Whether a null record is left out rather than read as 0.
  bool SkipNulls() const { return skipNulls_; }
  void SetSkipNulls(bool value) { skipNulls_ = value; }
  // The null records met by the last complete reading (read as 0, or left
  // out with SkipNulls).
  int NullCount() const { return nullCount_; }

  // Reads the field of every record, from First, RecordCount times; a null
  // reads as 0 (or is left out with SkipNulls) and the dataset is left on its
  // last record. A record being edited or inserted is posted (or cancelled
  // when unchanged) before the count. Raises vcl::EDatabaseError, before
  // reading, when there is no data source, no dataset, a closed dataset, a
  // disabled data source, no such field or a negative record count, and
  // while reading for an infinite or NaN value, naming its record.
  TQEVFloatVector ReadValues();

 private:
  vcl::TComponent& owner_;
  std::unique_ptr<vcl::TFieldDataLink> link_;
  bool skipNulls_ = false;
  int nullCount_ = 0;
};

// SkipNulls, published by both components before Version.
template <typename Self>
void DescribeSkipNullsProperty(vcl::TPropertyTable& t) {
  t.Bool("SkipNulls", &Self::GetSkipNulls, &Self::SetSkipNulls).Default(false);
}

// The properties every statistics component publishes first.
template <typename Self>
void DescribeSourceProperties(vcl::TPropertyTable& t) {
  t.String("DataField", &Self::GetDataField, &Self::SetDataField);
  t.Reference("DataSource", &Self::GetDataSource, &Self::SetDataSource);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(std::uint8_t{4});
}

// The version both statistics components report.
inline const char* const kStatsVersion = "1.5.0";

}  // namespace lyrdata
