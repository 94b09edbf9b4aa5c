// The non-data-aware spin edits: a typed inner edit with up and down
// buttons that step its value within Min..Max (lyrcore/QEVSpinPanel.h).
#pragma once

#include <cstdint>

#include "lyrcore/QEVDateTimeEdit.h"
#include "lyrcore/QEVNumEdit.h"
#include "lyrcore/QEVSpinPanel.h"

namespace lyrcore {

// A spin edit over an inner edit whose GetValue/SetValue hold the number.
// A button step shows the new value, which fires OnChange when the text
// changed. Value reads the held value clamped into the range.
template <class TEdit, typename TValue>
class TQEVValueSpinPanel : public TQEVSpinPanel<TEdit, TValue> {
  using Base = TQEVSpinPanel<TEdit, TValue>;

 public:
  using Self = TQEVValueSpinPanel;
  using typename Base::TWide;

  TValue GetValueProp() const { return this->Clamped(this->InnerEdit()->GetValue()); }
  void SetValueProp(TValue value) { this->SetValue(value); }

 protected:
  TQEVValueSpinPanel(vcl::TComponent* owner, const TQEVSpinLayout<TValue>& layout)
      : Base(owner, layout) {
    SetInnerValue(layout.min);
  }

  TWide InnerValue() override { return static_cast<TWide>(this->InnerEdit()->GetValue()); }
  void SetInnerValue(TValue value) override {
    using TInner = decltype(this->InnerEdit()->GetValue());
    this->InnerEdit()->SetValue(static_cast<TInner>(value));
  }
  bool ChangeAfterStep() const override { return false; }
  // A value the form file gave is clamped into the range read with it.
  void Loaded() override {
    Base::Loaded();
    this->SetValue(GetValueProp());
  }

  // Every property but the inner edit's own format, which formatPart declares.
  template <typename FormatPart>
  static void DescribeSpinEdit(vcl::TPropertyTable& t, int width,
                               const TQEVSpinLayout<TValue>& layout, FormatPart formatPart) {
    Base::DescribeSpinPanel(t, width);
    Base::DescribeLook(t);
    Base::DescribeStepping(t);
    formatPart(t);
    t.Property("Max", &Self::GetMax, &Self::SetMax).Default(layout.max);
    t.Property("Min", &Self::GetMin, &Self::SetMin).Default(layout.min);
    t.Property("PageStep", &Self::GetPageStep, &Self::SetPageStep).Default(layout.pageStep);
    t.Property("Step", &Self::GetStep, &Self::SetStep).Default(layout.step);
    Base::DescribeSwitches(t);
    t.template Redeclare<bool>("Wrap").Default(layout.wrap);
    t.Property("Value", &Self::GetValueProp, &Self::SetValueProp).Default(layout.min);
    Base::DescribeVersion(t);
    Base::DescribeEvents(t);
  }
};

// A non-negative integer, 0..100 by default.
class TQEVPosSpinEdit : public TQEVValueSpinPanel<TQEVPosEdit, std::int32_t> {
  VCL_CLASS(TQEVPosSpinEdit, TQEVCustomPanel)

 public:
  explicit TQEVPosSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

// An integer, 0..100 by default.
class TQEVIntSpinEdit : public TQEVValueSpinPanel<TQEVIntEdit, std::int32_t> {
  VCL_CLASS(TQEVIntSpinEdit, TQEVCustomPanel)

 public:
  explicit TQEVIntSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

// An Extended, 0..100 by default, with DecimalPlaces decimals.
class TQEVFloatSpinEdit : public TQEVValueSpinPanel<TQEVFloatEdit, Extended> {
  VCL_CLASS(TQEVFloatSpinEdit, TQEVCustomPanel)

 public:
  explicit TQEVFloatSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::uint8_t GetDecimalPlaces() const { return InnerEdit()->GetDecimalPlaces(); }
  void SetDecimalPlaces(std::uint8_t value) { InnerEdit()->SetDecimals(value); }
};

// A year 1..9999, starting at this year.
class TQEVYearSpinEdit : public TQEVValueSpinPanel<TQEVYearEdit, std::int32_t> {
  VCL_CLASS(TQEVYearSpinEdit, TQEVCustomPanel)

 public:
  explicit TQEVYearSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);
};

// A month 1..12 that wraps, shown as MonthFormat says.
class TQEVMonthSpinEdit : public TQEVValueSpinPanel<TQEVMonthEdit, std::int32_t> {
  VCL_CLASS(TQEVMonthSpinEdit, TQEVCustomPanel)

 public:
  explicit TQEVMonthSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  TQEVMonthFormatType GetMonthFormat() const { return InnerEdit()->GetMonthFormat(); }
  void SetMonthFormat(TQEVMonthFormatType value) { InnerEdit()->SetMonthFormat(value); }
};

// A day of the week 1..7 that wraps (Monday-based with ISO8601), shown as
// DOWFormat says.
class TQEVDOWSpinEdit : public TQEVValueSpinPanel<TQEVDOWEdit, std::int32_t> {
  VCL_CLASS(TQEVDOWSpinEdit, TQEVCustomPanel)

 public:
  explicit TQEVDOWSpinEdit(vcl::TComponent* owner);
  static void DescribeProperties(vcl::TPropertyTable& t);

  TQEVDOWFormatType GetDOWFormat() const { return InnerEdit()->GetDOWFormat(); }
  void SetDOWFormat(TQEVDOWFormatType value) { InnerEdit()->SetDOWFormat(value); }
  bool GetISO8601() const { return InnerEdit()->GetISO8601(); }
  void SetISO8601(bool value) { InnerEdit()->SetISO8601(value); }
};

}  // namespace lyrcore
