// Panels and timers.
#pragma once

#include <cstdint>

#include "vcl/controls/Controls.h"

namespace vcl {

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
VCL_ENUM_NAMES(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")

// A container with bevels and a caption centred in it. It is no tab stop;
// the controls on it are. The bevels lie inside the client area, and
// children aligned alClient keep clear of them.
class TCustomPanel : public TCustomControl {
  VCL_CLASS(TCustomPanel, TCustomControl)

 public:
  explicit TCustomPanel(TComponent* owner);
  // Published by TPanel: Alignment, BevelInner, BevelOuter, BevelWidth,
  // BorderWidth, Caption, Color (clBtnFace).
  static void DescribeProperties(TPropertyTable& t);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  // The gap between the bevels (outer and inner).
  int BorderSpacing() const { return borderSpacing_; }
  void SetBorderSpacing(int value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

 protected:
  void Paint() override;
  void AlignControls() override;
  void CMTextChanged(TMessage& message) override;

 private:
  int FrameWidth() const;
  // Sets a setting that moves the client area: realigns and repaints.
  template <typename T>
  void SetFrameSetting(T& setting, T value) {
    if (setting == value) return;
    setting = value;
    Realign();
    Invalidate();
  }

  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  int borderSpacing_ = 0;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
  VCL_CLASS(TPanel, TCustomPanel)

 public:
  using TCustomPanel::TCustomPanel;
};

// A timer on the application's virtual clock: OnTimer fires every Interval
// ms while Enabled (and Interval > 0 and a handler is set).
class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)

 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  static void DescribeProperties(TPropertyTable& t);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  int Interval() const { return interval_; }
  void SetInterval(int value);

  TNotifyEvent OnTimer;

 protected:
  virtual void Timer();
  void Loaded() override;

 private:
  void UpdateTimer();

  bool enabled_ = true;
  int interval_ = 1000;
  int timerId_ = 0;
};

}  // namespace vcl
