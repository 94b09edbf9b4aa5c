// Base controls of the composite edits: the panel base and the repeating
// speed button.
#pragma once

#include <cstdint>

#include "vcl/controls/Buttons.h"
#include "vcl/controls/ExtCtrls.h"

namespace lyrcore {

// The panel the composite edits stand on. DoFontChange runs after the
// panel's font has changed (its own or one taken from the parent), once the
// children with ParentFont have theirs.
class TQEVCustomPanel : public vcl::TCustomPanel {
  VCL_CLASS(TQEVCustomPanel, vcl::TCustomPanel)

 public:
  explicit TQEVCustomPanel(vcl::TComponent* owner);

 protected:
  // Nothing here; descendants fit themselves to the new font.
  virtual void DoFontChange() {}
  void CMFontChanged(vcl::TMessage& message) override;
};

// A speed button that repeats its click while it is held. With Repeating on,
// pressing the left button clicks at once and then once every
// RepeatInterval ms of the application's clock until the button is
// released, disabled, hidden or destroyed; releasing it does not click
// again. A click that raises ends the repeating (the exception goes on as
// the click's). With Repeating off it is a plain speed button.
class TQEVSpeedBtn : public vcl::TSpeedButton {
  VCL_CLASS(TQEVSpeedBtn, vcl::TSpeedButton)

 public:
  explicit TQEVSpeedBtn(vcl::TComponent* owner);
  ~TQEVSpeedBtn() override;

  bool Repeating() const { return repeating_; }
  void SetRepeating(bool value);
  // 0 clicks once per press.
  std::uint32_t RepeatInterval() const { return repeatInterval_; }
  void SetRepeatInterval(std::uint32_t value);
  // True from a repeating press until it ends.
  bool Held() const { return timerId_ != 0; }

 protected:
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void CMEnabledChanged(vcl::TMessage& message) override;
  void CMVisibleChanged(vcl::TMessage& message) override;

 private:
  void StartRepeat();
  void StopRepeat();
  void RepeatClick();

  bool repeating_ = false;
  std::uint32_t repeatInterval_ = 400;
  int timerId_ = 0;
};

}  // namespace lyrcore
