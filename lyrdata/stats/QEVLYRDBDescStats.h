// TQEVDBDescStats: descriptive statistics of one numeric field over every
// record of a dataset, recomputed on request and reported as text lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lyrcore/QEVDescStats.h"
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
  Extended Maximum() const { return figures_.Maximum; }
  Extended Minimum() const { return figures_.Minimum; }
  Extended Sum() const { return figures_.Sum; }
  Extended SumSq() const { return figures_.SumSq; }
  Extended Mean() const { return figures_.Mean; }
  bool HasMode() const { return figures_.HasMode; }
  Extended Mode() const { return figures_.Mode; }
  Extended Median() const { return figures_.Median; }
  Extended Variance() const { return figures_.Variance; }
  Extended StdDev() const { return figures_.StdDev; }
  Extended Kurtosis() const { return figures_.Kurtosis; }
  Extended Skew() const { return figures_.Skew; }
  Extended Qtr1() const { return figures_.Qtr1; }
  Extended Qtr3() const { return figures_.Qtr3; }
  Extended IQR() const { return figures_.IQR; }
  const lyrcore::TQEVDescFigures& Figures() const { return figures_; }

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  bool updateLock_ = false;
  std::uint8_t decimalPlaces_ = 4;
  bool population_ = false;
  TQEVFloatVector values_;
  lyrcore::TQEVDescFigures figures_;
  TQEVStatsSource source_;
};

}  // namespace lyrdata
