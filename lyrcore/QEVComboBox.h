// The non-data-aware combo boxes: TQEVCustomComboBox (their base), the
// plain, month, day-of-week, time-zone, euro-currency and country combo
// boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lyrcore/QEVTypes.h"
#include "vcl/controls/StdCtrls.h"

namespace lyrcore {

// A combo box coloured by state (ColorFocus while focused, ColorDisabled
// disabled, else ColorRW) with the suite's Version. A descendant with a
// fixed list fills it in LoadItems, which runs at construction and again
// when a display option changes; the selection is kept by value.
class TQEVCustomComboBox : public vcl::TCustomComboBox {
  VCL_CLASS(TQEVCustomComboBox, vcl::TCustomComboBox)

 public:
  explicit TQEVCustomComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  vcl::TColor GetColorFocus() const { return colorFocus_; }
  void SetColorFocus(vcl::TColor value);
  vcl::TColor GetColorRW() const { return colorRW_; }
  void SetColorRW(vcl::TColor value);
  vcl::TColor GetColorDisabled() const { return colorDisabled_; }
  void SetColorDisabled(vcl::TColor value);
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

 protected:
  // Fills Items; here nothing.
  virtual void LoadItems() {}
  // Refills Items keeping the selected item's position.
  void ReloadItems();
  void UpdateColors();
  void CMEnter(vcl::TMessage& message) override;
  void CMExit(vcl::TMessage& message) override;
  void CMEnabledChanged(vcl::TMessage& message) override;

 private:
  vcl::TColor colorFocus_;
  vcl::TColor colorRW_;
  vcl::TColor colorDisabled_;
};

// Free strings: Items to pick from, Value the text.
class TQEVComboBox : public TQEVCustomComboBox {
  VCL_CLASS(TQEVComboBox, TQEVCustomComboBox)

 public:
  explicit TQEVComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::string GetValue() const { return Text(); }
  // Selects the item of that text, if any, and shows the text.
  void SetValue(const std::string& value);
};

// A pick list of the twelve months; Value is the month 1..12, 0 for none.
class TQEVMonthComboBox : public TQEVCustomComboBox {
  VCL_CLASS(TQEVMonthComboBox, TQEVCustomComboBox)

 public:
  explicit TQEVMonthComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint16_t GetValue() const;
  // Beyond 12 gives none.
  void SetValue(std::uint16_t value);
  TQEVMonthFormatType GetMonthFormat() const { return monthFormat_; }
  void SetMonthFormat(TQEVMonthFormatType value);

 protected:
  void LoadItems() override;

 private:
  TQEVMonthFormatType monthFormat_ = mfmLong;
};

// A pick list of the seven days; Value is the day 1..7 (Sunday-based, or
// Monday-based with ISO8601, whose list starts on Monday), 0 for none.
class TQEVDOWComboBox : public TQEVCustomComboBox {
  VCL_CLASS(TQEVDOWComboBox, TQEVCustomComboBox)

 public:
  explicit TQEVDOWComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint8_t GetValue() const;
  void SetValue(std::uint8_t value);
  TQEVDOWFormatType GetDOWFormat() const { return dowFormat_; }
  void SetDOWFormat(TQEVDOWFormatType value);
  bool GetISO8601() const { return iso8601_; }
  // Keeps the chosen day.
  void SetISO8601(bool value);

 protected:
  void LoadItems() override;

 private:
  TQEVDOWFormatType dowFormat_ = wfmLong;
  bool iso8601_ = false;
};

// A pick list of the system's time zones by display name, "(UTC+01:00)
// Europe/Berlin", in the order of GetTimeZoneArray. KeyName, DisplayName,
// StandardName and DaylightName are those of the chosen zone (empty for
// none); writing one chooses the first zone it names (an empty text: none),
// and a name no zone has raises EConvertError. KeyName alone is stored.
class TQEVTZComboBox : public TQEVCustomComboBox {
  VCL_CLASS(TQEVTZComboBox, TQEVCustomComboBox)

 public:
  explicit TQEVTZComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::string GetKeyName() const;
  void SetKeyName(const std::string& value);
  std::string GetDisplayName() const;
  void SetDisplayName(const std::string& value);
  std::string GetStandardName() const;
  void SetStandardName(const std::string& value);
  std::string GetDaylightName() const;
  void SetDaylightName(const std::string& value);
  // The chosen zone's bias (UTC minus standard time, minutes); 0 for none.
  std::int32_t GetBias() const;

 protected:
  void LoadItems() override;

 private:
  template <typename Member>
  std::string ChosenField(Member member) const;
  template <typename Member>
  void ChooseBy(Member member, const std::string& value);
};

// A euro-area currency that the euro replaced.
struct TQEVEMUCurrency {
  const char* Code;     // ISO 4217, "DEM"
  const char* Country;  // "Germany"
  Extended PerEuro;     // the fixed conversion rate: units for one euro
};
// The euro-area members and their former currencies, in the order of the
// country names.
const std::vector<TQEVEMUCurrency>& QEVEMUCurrencies();

// A pick list of the euro area's former currencies, "DEM - Germany"; Value
// is the currency code (empty for none; an unknown code raises
// EConvertError), Rate its fixed rate to the euro (0 for none).
class TQEVEMUComboBox : public TQEVCustomComboBox {
  VCL_CLASS(TQEVEMUComboBox, TQEVCustomComboBox)

 public:
  explicit TQEVEMUComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::string GetValue() const;
  void SetValue(const std::string& value);
  Extended Rate() const;
  // An amount in the chosen currency in euros, and back; 0 for none.
  Extended ToEuro(Extended amount) const;
  Extended FromEuro(Extended euros) const;

 protected:
  void LoadItems() override;
};

// A pick list of the countries of QEVCountryList not Excluded, by name in
// the order of CompareCountryNames. Value is the chosen country's ISO code,
// CountryName its name (empty for none); writing either chooses the country
// (compared without regard to case), an unknown one raises EConvertError.
class TQEVCountryComboBox : public TQEVCustomComboBox {
  VCL_CLASS(TQEVCountryComboBox, TQEVCustomComboBox)

 public:
  explicit TQEVCountryComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::string GetValue() const;
  void SetValue(const std::string& code);
  std::string GetCountryName() const;
  void SetCountryName(const std::string& name);
  // Refills the list after the application changed Excluded flags.
  void Refresh();

 protected:
  void LoadItems() override;

 private:
  // The position in QEVCountryList of the chosen item, -1 for none.
  int ChosenPosition() const;
  void ChoosePosition(int position, const std::string& what);
};

}  // namespace lyrcore
