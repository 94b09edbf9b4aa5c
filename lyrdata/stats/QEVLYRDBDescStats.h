// TQEVDBDescStats: descriptive statistics of one numeric field over every
// record of a dataset, recomputed on request and reported as text lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lyrcore/QEVStats.h"
#include "lyrdata/stats/QEVLYRDBStatsSource.h"
#include "vcl/classes/Classes.h"

namespace vcl {
class TPropertyTable;
class TStringList;
}  // namespace vcl

namespace lyrdata {

using lyrcore::Extended;

class TQEVDBDescStats : public vcl::TComponent {
  VCL_CLASS(TQEVDBDescStats, vcl::TComponent)

 public:
  explicit TQEVDBDescStats(vcl::TComponent* owner);
  ~TQEVDBDescStats() override;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // Reads the dataset, then recomputes. When reading fails the previous
  // values and results stay.
  void RefreshStats();
  void ConvertItems();
  // Recomputes every result from the values read; skipped while locked.
  void UpdateStats();
  void BeginUpdate() { updateLock_ = true; }
  void EndUpdate();
  // The report, one "label<TAB>value" line per statistic; ends an update block.
  std::unique_ptr<vcl::TStringList> DescStats();

  // Designer-visible properties.
  std::string GetDataField() const { return source_.DataField(); }
  virtual void SetDataField(const std::string& value) { source_.SetDataField(value); }
  vcl::TDataSource* GetDataSource() const { return source_.DataSource(); }
  void SetDataSource(vcl::TDataSource* value) { source_.SetDataSource(value); }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(std::uint8_t value) { decimalPlaces_ = value; }
  bool GetPopulation() const { return population_; }
  void SetPopulation(bool value);
  // Whether null records are left out; by default they count as 0.
  bool GetSkipNulls() const { return source_.SkipNulls(); }
  void SetSkipNulls(bool value) { source_.SetSkipNulls(value); }
  std::string GetVersion() const;
  void SetVersion(const std::string&) {}

  // Results of the last recomputation.
  vcl::TField* GetField() const { return source_.Field(); }
  int GetNoOfValues() const { return static_cast<int>(values_.size()); }
  // The null records the last reading met (counted as 0 unless SkipNulls).
  int GetNullCount() const { return source_.NullCount(); }
  Extended Maximum() const { return maximum_; }
  Extended Minimum() const { return minimum_; }
  Extended Sum() const { return sum_; }
  Extended SumSq() const { return sumSq_; }
  Extended Mean() const { return mean_; }
  bool HasMode() const { return hasMode_; }
  Extended Mode() const { return mode_; }
  Extended Median() const { return median_; }
  Extended Variance() const { return variance_; }
  Extended StdDev() const { return stdDev_; }
  Extended Kurtosis() const { return kurtosis_; }
  Extended Skew() const { return skew_; }
  Extended Qtr1() const { return qtr1_; }
  Extended Qtr3() const { return qtr3_; }
  Extended IQR() const { return iqr_; }

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  void ClearResults();
  void ComputeResults();

  bool updateLock_ = false;
  std::uint8_t decimalPlaces_ = 4;
  Extended maximum_ = 0;
  Extended mean_ = 0;
  Extended median_ = 0;
  Extended minimum_ = 0;
  Extended mode_ = 0;
  bool hasMode_ = false;
  bool population_ = false;
  TQEVFloatVector sortedValues_;
  Extended stdDev_ = 0;
  Extended sum_ = 0;
  Extended sumSq_ = 0;
  TQEVFloatVector values_;
  Extended variance_ = 0;
  Extended skew_ = 0;
  Extended kurtosis_ = 0;
  Extended qtr1_ = 0;
  Extended qtr3_ = 0;
  Extended iqr_ = 0;
  TQEVStatsSource source_;
};

}  // namespace lyrdata
