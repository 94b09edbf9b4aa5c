// The currency calculator edits: the calculator edit over the suite's 32-bit
// currency edit and over the Currency edit. The calculator works on the
// inner edit's float value.
#pragma once

#include "lyrdata/numeric/QEVLYRDBCurrEdit.h"
#include "lyrdata/panels/QEVLYRCalcPanel.h"

namespace lyrdata {

// The currency settings both pass through to their inner edit.
template <class TEdit>
class TQEVCurrCalcPanel : public TQEVCalcPanel<TEdit> {
 public:
  lyrcore::TQEVCurrencyFormatType GetFormatType() const {
    return this->InnerEdit()->GetFormatType();
  }
  void SetFormatType(lyrcore::TQEVCurrencyFormatType value) {
    this->InnerEdit()->SetFormatType(value);
  }
  lyrcore::TCurrencyFormatType GetCurrencyFormat() const {
    return this->InnerEdit()->GetCurrencyFormat();
  }
  void SetCurrencyFormat(lyrcore::TCurrencyFormatType value) {
    this->InnerEdit()->SetCurrencyFormat(value);
  }
  const std::string& GetCurrencyStr() const { return this->InnerEdit()->GetCurrencyStr(); }
  void SetCurrencyStr(const std::string& value) { this->InnerEdit()->SetCurrencyStr(value); }
  lyrcore::TNegativeFormatType GetNegativeFormat() const {
    return this->InnerEdit()->GetNegativeFormat();
  }
  void SetNegativeFormat(lyrcore::TNegativeFormatType value) {
    this->InnerEdit()->SetNegativeFormat(value);
  }
  // The three format properties are stored only with FormatType qcfCustom.
  bool StoreFormat() const { return this->InnerEdit()->StoreFormat(); }
  auto GetCurrency() const { return this->InnerEdit()->GetCurrencyValue(); }
  template <typename TCurrency>
  void SetCurrency(TCurrency value) {
    this->InnerEdit()->SetCurrencyValue(value);
  }

 protected:
  using TQEVCalcPanel<TEdit>::TQEVCalcPanel;

  // The properties of both, in their order, around what only one has
  // (FullAccuracy, UseFloat: declared before by the Currency one).
  static void DescribeCurrencyCalc(vcl::TPropertyTable& t) {
    using Self = TQEVCurrCalcPanel;
    using Panel = TQEVCalcPanel<TEdit>;
    Panel::DescribeFlat(t);
    t.Enum("FormatType", &Self::GetFormatType, &Self::SetFormatType).Default(lyrcore::qcfNoSymbol);
    Panel::DescribeAlignmentAndNulls(t);
    Panel::DescribeBlanks(t);
    Panel::DescribeCalc(t);
    Panel::DescribeColours(t);
    Panel::DescribeFontColours(t);
    t.Enum("CurrencyFormat", &Self::GetCurrencyFormat, &Self::SetCurrencyFormat)
        .NoDefault()
        .Stored(&Self::StoreFormat);
    t.String("CurrencyStr", &Self::GetCurrencyStr, &Self::SetCurrencyStr)
        .Stored(&Self::StoreFormat);
    Panel::DescribeData(t);
    t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(2);
    Panel::DescribeButtonAndLength(t);
    t.Enum("NegativeFormat", &Self::GetNegativeFormat, &Self::SetNegativeFormat)
        .NoDefault()
        .Stored(&Self::StoreFormat);
    Panel::DescribeNullStr(t);
    Panel::DescribeReadOnly(t);
    Panel::DescribeThousands(t);
    Panel::DescribeTabStop(t);
    Panel::DescribeEvents(t);
  }
};

class TQEVDbCurrCalcEdit : public TQEVCurrCalcPanel<TQEVDbCurrEdit> {
  VCL_CLASS(TQEVDbCurrCalcEdit, lyrcore::TQEVCustomPanel)

 public:
  explicit TQEVDbCurrCalcEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

class TQEVDbCurrencyCalcEdit : public TQEVCurrCalcPanel<TQEVDbCurrencyEdit> {
  VCL_CLASS(TQEVDbCurrencyCalcEdit, lyrcore::TQEVCustomPanel)

 public:
  explicit TQEVDbCurrencyCalcEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  bool GetUseFloat() const { return InnerEdit()->GetUseFloat(); }
  void SetUseFloat(bool value) { InnerEdit()->SetUseFloat(value); }

 protected:
  bool ClickEventAfterEditMode() const override { return true; }
};

}  // namespace lyrdata
