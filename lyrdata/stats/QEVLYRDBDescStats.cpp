/*
 * Reads one field of a dataset into a vector and derives the whole set of descriptive figures from
 * it in a single call. Reading and computing are separate steps: RefreshStats does both in that
 * order, while a changed Population recomputes from the values already held.
 */
#include "lyrdata/stats/QEVLYRDBDescStats.h"

#include <cmath>

#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/classes/Strings.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/db/DB.h"

namespace lyrdata {

using namespace lyrcore;

VCL_REGISTER(TQEVDBDescStats);

TQEVDBDescStats::TQEVDBDescStats(vcl::TComponent* owner) : vcl::TComponent(owner), source_(*this) {
  UpdateStats();
}

TQEVDBDescStats::~TQEVDBDescStats() = default;

void TQEVDBDescStats::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeSourceProperties<Self>(t);
  t.Bool("Population", &Self::GetPopulation, &Self::SetPopulation).Default(false);
  DescribeSkipNullsProperty<Self>(t);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

void TQEVDBDescStats::RefreshStats() {
  ConvertItems();
  UpdateStats();
}

void TQEVDBDescStats::ConvertItems() {
  // ReadValues returns a complete vector or throws, so values_ is replaced only after a full
  // reading.
  values_ = source_.ReadValues();
}

void TQEVDBDescStats::UpdateStats() {
  if (updateLock_) return;
  figures_ = QEVDescribe(values_, population_);
}

void TQEVDBDescStats::EndUpdate() {
  // The lock is a flag, not a counter: one EndUpdate closes however many BeginUpdate calls came
  // before it.
  updateLock_ = false;
  UpdateStats();
}

std::unique_ptr<vcl::TStringList> TQEVDBDescStats::DescStats() {
  if (updateLock_) EndUpdate();
  return QEVDescReport(figures_, population_, decimalPlaces_);
}

void TQEVDBDescStats::SetPopulation(bool value) {
  if (value == population_) return;
  population_ = value;
  UpdateStats();
}

std::string TQEVDBDescStats::GetVersion() const {
  return kStatsVersion;
}

void TQEVDBDescStats::Loaded() {
  vcl::TComponent::Loaded();
}

void TQEVDBDescStats::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TComponent::Notification(component, operation);
  source_.Notification(component, operation);
}

}  // namespace lyrdata
