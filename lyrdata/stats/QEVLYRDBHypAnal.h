// TQEVDBHypMean: a one-sample Student t test of the hypothesis that the
// mean of one numeric field's population equals MeanPop, over every record
// of a dataset, reported as text lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lyrcore/QEVStats.h"
#include "lyrdata/stats/QEVLYRDBStatsSource.h"
#include "vcl/classes/Classes.h"
#include "vcl/classes/TypInfo.h"

namespace vcl {
class TStringList;
}  // namespace vcl

namespace lyrdata {

using lyrcore::Extended;

// The alternative hypothesis.
enum TQEVAltHypType : std::uint8_t {
  ahtLessThan,     // the mean is less than MeanPop
  ahtGreaterThan,  // the mean is greater than MeanPop
  ahtInequality    // the mean differs from MeanPop
};
VCL_ENUM_NAMES(TQEVAltHypType, "ahtLessThan", "ahtGreaterThan", "ahtInequality")

class TQEVDBHypMean : public vcl::TComponent {
  VCL_CLASS(TQEVDBHypMean, vcl::TComponent)

 public:
  explicit TQEVDBHypMean(vcl::TComponent* owner);
  ~TQEVDBHypMean() override;
  static void DescribeProperties(vcl::TPropertyTable& t);

  // Reads the dataset, then recomputes. When reading fails the previous
  // values and results stay.
  void RefreshStats();
  void ConvertItems();
  // Recomputes every result from the values read and the current MeanPop,
  // Confidence and AltHypType; skipped while locked.
  void UpdateStats();
  void BeginUpdate() { updateLock_ = true; }
  void EndUpdate();
  // The analysis as "label<TAB>text" lines; ends an update block.
  std::unique_ptr<vcl::TStringList> AnalysisDetails();

  // Designer-visible properties. Writing a parameter recomputes nothing.
  std::string GetDataField() const { return source_.DataField(); }
  virtual void SetDataField(const std::string& value) { source_.SetDataField(value); }
  vcl::TDataSource* GetDataSource() const { return source_.DataSource(); }
  void SetDataSource(vcl::TDataSource* value) { source_.SetDataSource(value); }
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(std::uint8_t value) { decimalPlaces_ = value; }
  TQEVAltHypType GetAltHypType() const { return altHypType_; }
  void SetAltHypType(TQEVAltHypType value) { altHypType_ = value; }
  Extended GetMeanPop() const { return meanPop_; }
  // Raises vcl::EPropertyError for an infinite or NaN mean.
  void SetMeanPop(Extended value);
  Extended GetConfidence() const { return confidence_; }
  // Percent, strictly between 0 and 100; raises vcl::EPropertyError otherwise.
  void SetConfidence(Extended value);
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
  Extended Mean() const { return mean_; }
  Extended StdDev() const { return stdDev_; }
  Extended TestStatistic() const { return testStatistic_; }
  Extended PValue() const { return pValue_; }
  Extended RejectionValue() const { return rejectionValue_; }
  Extended ConfIntervalLower() const { return confIntervalLower_; }
  Extended ConfIntervalUpper() const { return confIntervalUpper_; }
  bool Rejected() const { return rejected_; }

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  void ClearResults();
  void ComputeResults();
  void DecideByAlternative(Extended oneSided, Extended twoSided, std::uint32_t df);

  bool updateLock_ = false;
  bool rejected_ = false;
  std::uint8_t decimalPlaces_ = 4;
  Extended meanPop_ = 0;
  Extended mean_ = 0;
  Extended stdDev_ = 0;
  Extended pValue_ = 0;
  Extended testStatistic_ = 0;
  Extended rejectionValue_ = 0;
  Extended confIntervalLower_ = 0;
  Extended confIntervalUpper_ = 0;
  TQEVAltHypType altHypType_ = ahtInequality;
  TQEVFloatVector values_;
  Extended confidence_ = 95;
  TQEVStatsSource source_;
};

}  // namespace lyrdata
