// The month and day-of-week combo boxes: drop-down lists that fill
// themselves with the twelve months or seven days and keep the chosen
// number in an integer field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lyrcore/QEVTypes.h"
#include "lyrdata/lists/QEVLYRDbComboBox.h"

namespace lyrdata {

// What the two have in common: a held value 0 (none) to Count(), item i
// standing for value i + 1, numbers or names by a format, and the value
// exchanged with the field by AsInteger. A stored number outside 1..Count()
// (other than 0) shows as its raw text with nothing selected, is reported
// once and is never overwritten unless the user chooses an item.
class TQEVDbDatePartComboBox : public TQEVCustomDbComboBox {
  VCL_CLASS(TQEVDbDatePartComboBox, TQEVCustomDbComboBox)

 public:
  static void DescribeProperties(vcl::TPropertyTable& t);

  void LoadItems() override;
  void SetDataField(const std::string& value) override;
  void DataChange(vcl::TObject* sender) override;
  void UpdateData(vcl::TObject* sender) override;
  void ActiveChange(vcl::TObject* sender) override;

 protected:
  enum TPartFormat : std::uint8_t { pfNumber, pfShort, pfLong };

  TQEVDbDatePartComboBox(vcl::TComponent* owner, std::uint16_t initialValue);

  virtual std::uint16_t Count() const = 0;
  // The item texts, in list order.
  virtual std::vector<std::string> ItemTexts() const = 0;
  // The names of value 1..Count().
  virtual std::string ShortName(std::uint16_t value) const = 0;
  virtual std::string LongName(std::uint16_t value) const = 0;

  // The held value, refreshed from the selection once the items are set up.
  std::uint16_t GetValue() const;
  // Selects value (0: nothing); a value above Count() changes nothing.
  void SetValue(std::uint16_t value);
  std::string GetShortName() const;
  std::string GetLongName() const;
  TPartFormat Format() const { return format_; }
  void SetFormat(TPartFormat value);
  // Rebuilds the list when the items are set up, else shows the value.
  void RebuildItems();

 private:
  // The text of the held value by the format.
  void DisplayText();

  mutable std::uint16_t value_;
  TPartFormat format_ = pfLong;
};

class TQEVDBMonthComboBox : public TQEVDbDatePartComboBox {
  VCL_CLASS(TQEVDBMonthComboBox, TQEVDbDatePartComboBox)

 public:
  explicit TQEVDBMonthComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  lyrcore::TQEVMonthFormatType GetMonthFormat() const;
  void SetMonthFormat(lyrcore::TQEVMonthFormatType value);
  std::uint16_t GetMonth() const { return GetValue(); }
  void SetMonth(std::uint16_t value) { SetValue(value); }
  std::string GetMonthShort() const { return GetShortName(); }
  std::string GetMonthLong() const { return GetLongName(); }
  void SetMonthShort(const std::string& name);
  void SetMonthLong(const std::string& name);
  void Today();

 protected:
  std::uint16_t Count() const override { return 12; }
  std::vector<std::string> ItemTexts() const override;
  std::string ShortName(std::uint16_t value) const override;
  std::string LongName(std::uint16_t value) const override;
};

class TQEVDBDOWComboBox : public TQEVDbDatePartComboBox {
  VCL_CLASS(TQEVDBDOWComboBox, TQEVDbDatePartComboBox)

 public:
  explicit TQEVDBDOWComboBox(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  lyrcore::TQEVDOWFormatType GetDOWFormat() const;
  void SetDOWFormat(lyrcore::TQEVDOWFormatType value);
  // True: 1 = Monday .. 7 = Sunday, and the list starts with Monday.
  bool GetISO8601() const { return iso8601_; }
  void SetISO8601(bool value);
  std::uint16_t GetDOW() const { return GetValue(); }
  void SetDOW(std::uint16_t value) { SetValue(value); }
  std::string GetDOWShort() const { return GetShortName(); }
  std::string GetDOWLong() const { return GetLongName(); }
  void SetDOWShort(const std::string& name);
  void SetDOWLong(const std::string& name);
  void Today();

 protected:
  std::uint16_t Count() const override { return 7; }
  std::vector<std::string> ItemTexts() const override;
  std::string ShortName(std::uint16_t value) const override;
  std::string LongName(std::uint16_t value) const override;

 private:
  // The Sunday-based day of a held value.
  std::uint8_t SundayBased(std::uint16_t value) const;
  void SetDayName(const std::string& name);

  bool iso8601_ = false;
};

}  // namespace lyrdata
