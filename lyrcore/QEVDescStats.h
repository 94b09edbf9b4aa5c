// Descriptive statistics of a vector: the figures (QEVDescribe), their text
// report (QEVDescReport), and TQEVDescStats, a non-visual component over a
// vector of its own. The data-aware TQEVDBDescStats computes and reports
// through the same routines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lyrcore/QEVStats.h"
#include "vcl/classes/Classes.h"

namespace vcl {
class TPropertyTable;
class TStringList;
}  // namespace vcl

namespace lyrcore {

// The figures of one vector; all 0 (no mode) for an empty one.
struct TQEVDescFigures {
  std::size_t Count = 0;
  Extended Maximum = 0;
  Extended Minimum = 0;
  Extended Sum = 0;
  Extended SumSq = 0;
  Extended Mean = 0;
  bool HasMode = false;
  Extended Mode = 0;
  Extended Median = 0;
  // Divided by n (population) or n - 1 (sample; 0 for one value).
  Extended Variance = 0;
  Extended StdDev = 0;
  // 0 below four (kurtosis) or three (skew) values.
  Extended Kurtosis = 0;
  Extended Skew = 0;
  Extended Qtr1 = 0;
  Extended Qtr3 = 0;
  Extended IQR = 0;
};

// The figures through the statistics routines of lyrcore/QEVStats.h: the
// mean and the moments around the shifted mean, the quartiles by
// definition 7.
TQEVDescFigures QEVDescribe(const TQEVFloatVector& values, bool population);

// A report line: the label, a tab, the value.
std::string QEVStatsLine(const char* label, const std::string& value);

// The report, one "label<TAB>value" line per figure with decimals decimals
// (a figure that needs more values than there are says so instead), or the
// one line rsVectorIsEmpty.
std::unique_ptr<vcl::TStringList> QEVDescReport(const TQEVDescFigures& figures, bool population,
                                                int decimals);

// Statistics of the numbers in Values (form-file notation, one a line:
// 1.5, -2E-3), or of a vector set in code. The figures follow every change
// of the values or of Population.
class TQEVDescStats : public vcl::TComponent {
  VCL_CLASS(TQEVDescStats, vcl::TComponent)

 public:
  using vcl::TComponent::TComponent;
  // Values, DecimalPlaces (4), Population (false) and Version.
  static void DescribeProperties(vcl::TPropertyTable& t);

  const TQEVFloatVector& Vector() const { return values_; }
  // Raises EConvertError, naming the value, for an infinite or NaN value
  // and keeps the old values.
  void SetVector(const TQEVFloatVector& values);
  // The values as texts that read back exactly. Setting them raises
  // EConvertError, naming the line, for a text that is not a finite number
  // and keeps the old values.
  std::vector<std::string> GetValues() const;
  void SetValues(const std::vector<std::string>& lines);
  std::uint8_t GetDecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(std::uint8_t value) { decimalPlaces_ = value; }
  bool GetPopulation() const { return population_; }
  void SetPopulation(bool value);
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

  const TQEVDescFigures& Figures() const { return figures_; }
  // The report of QEVDescReport.
  std::unique_ptr<vcl::TStringList> DescStats() const;

 private:
  TQEVFloatVector values_;
  std::uint8_t decimalPlaces_ = 4;
  bool population_ = false;
  TQEVDescFigures figures_;
};

}  // namespace lyrcore
