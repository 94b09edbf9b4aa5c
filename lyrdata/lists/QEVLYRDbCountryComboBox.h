// TQEVDbCountryComboBox: a data-aware combo box over lyrcore's country
// table; the user picks a name, the string field stores the ISO code or the
// name (StoreName).
#pragma once

#include <string>

#include "lyrcore/QEVCountries.h"
#include "lyrdata/lists/QEVLYRDbComboBox.h"

namespace lyrdata {

class TQEVDbCountryComboBox : public TQEVCustomDbComboBox {
  VCL_CLASS(TQEVDbCountryComboBox, TQEVCustomDbComboBox)

 public:
  explicit TQEVDbCountryComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  // Lists every entry of QEVCountryList not Excluded, in English collation
  // order of the names; each item's object is the entry's table position.
  void LoadItems() override;
  void SetDataField(const std::string& value) override;
  void DataChange(vcl::TObject* sender) override;
  void UpdateData(vcl::TObject* sender) override;
  void ActiveChange(vcl::TObject* sender) override;

  bool GetStoreName() const { return storeName_; }
  void SetStoreName(bool value) { storeName_ = value; }
  // The selected entry's name and code ("" when none); writing selects the
  // entry of that name or code, or nothing.
  std::string GetDisplayName() const;
  void SetDisplayName(const std::string& name);
  std::string GetISOA2() const;
  void SetISOA2(const std::string& code);
  // A copy of the selected entry; a cleared record when none is selected.
  lyrcore::TQEVCountryRec GetCurrCountry() const;
  // The position in QEVCountryList of the selected entry, -1 for none.
  int CountryIndex() const { return countryIndex_; }

 protected:
  void Change() override;

 private:
  // The table position an item stands for, -1 for none.
  int CountryOfItem(int itemIndex) const;
  int ItemOfCountry(int position) const;
  // Selects the entry at position (-1: none) as a programmatic choice.
  void ShowCountry(int position);

  int countryIndex_ = -1;
  bool storeName_ = false;
};

}  // namespace lyrdata
