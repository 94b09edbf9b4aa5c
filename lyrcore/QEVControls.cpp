/*
 * Passes a panel's font change on to a hook and repeats a held button's click on an application
 * timer. A left press starts the timer and clicks once, and each tick clicks again through
 * RepeatClick. Release, disabling, hiding, destruction, a raising click or turning repeating off
 * leads to StopRepeat, which kills the timer kept in timerId_.
 */
#include "lyrcore/QEVControls.h"

#include <limits>

#include "vcl/controls/Forms.h"

namespace lyrcore {

VCL_REGISTER(TQEVCustomPanel);
VCL_REGISTER(TQEVSpeedBtn);

// ---- TQEVCustomPanel ----

TQEVCustomPanel::TQEVCustomPanel(vcl::TComponent* owner) : vcl::TCustomPanel(owner) {}

void TQEVCustomPanel::CMFontChanged(vcl::TMessage& message) {
  vcl::TCustomPanel::CMFontChanged(message);
  DoFontChange();
}

// ---- TQEVSpeedBtn ----

TQEVSpeedBtn::TQEVSpeedBtn(vcl::TComponent* owner) : vcl::TSpeedButton(owner) {}

TQEVSpeedBtn::~TQEVSpeedBtn() {
  // The timer's callback captures this, so it must not outlive the button.
  StopRepeat();
}

void TQEVSpeedBtn::SetRepeating(bool value) {
  repeating_ = value;
  if (!value) StopRepeat();
}

void TQEVSpeedBtn::SetRepeatInterval(std::uint32_t value) {
  if (repeatInterval_ == value) return;
  repeatInterval_ = value;
  if (Held()) {
    // The wait starts afresh at the new interval; 0 leaves the timer off and ends the hold.
    StopRepeat();
    StartRepeat();
  }
}

void TQEVSpeedBtn::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TSpeedButton::MouseDown(button, shift, x, y);
  if (button != vcl::mbLeft || !repeating_ || !Enabled()) return;
  // This press clicks now; its release must not click a second time.
  SetControlState(ControlState() - vcl::csClicked);
  // Started before the first click, so that a handler that disables the button, or raises, has a
  // timer to stop.
  StartRepeat();
  RepeatClick();
}

void TQEVSpeedBtn::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft) StopRepeat();
  vcl::TSpeedButton::MouseUp(button, shift, x, y);
}

void TQEVSpeedBtn::CMEnabledChanged(vcl::TMessage& message) {
  if (!Enabled()) StopRepeat();
  vcl::TSpeedButton::CMEnabledChanged(message);
}

void TQEVSpeedBtn::CMVisibleChanged(vcl::TMessage& message) {
  if (!Visible()) StopRepeat();
  vcl::TSpeedButton::CMVisibleChanged(message);
}

void TQEVSpeedBtn::StartRepeat() {
  if (repeatInterval_ == 0) return;
  // SetTimer gets an int, so 3000000000 becomes 2147483647 rather than a negative interval.
  constexpr std::uint32_t kLongest = std::numeric_limits<int>::max();
  const int interval = static_cast<int>(repeatInterval_ < kLongest ? repeatInterval_ : kLongest);
  timerId_ = vcl::Application.SetTimer(interval, [this] { RepeatClick(); });
}

void TQEVSpeedBtn::StopRepeat() {
  if (timerId_ == 0) return;
  vcl::Application.KillTimer(timerId_);
  timerId_ = 0;
}

void TQEVSpeedBtn::RepeatClick() {
  try {
    Click();
  } catch (...) {
    StopRepeat();
    throw;
  }
}

}  // namespace lyrcore
