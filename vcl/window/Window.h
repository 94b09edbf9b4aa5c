// Forms in real windows on the desktop, beside the headless runs: while a
// TWindowSession lives every visible form has a top-level window that shows
// its raster (the picture a PNG of it holds), and the keyboard, the mouse and
// the desktop's clipboard reach the form through the message paths the
// simulated user drives. Modal forms (message boxes, dialogs) are modal
// windows over the window that opened them; the application's timers run on
// the real clock while a window waits for input.
#pragma once

#include <functional>
#include <memory>

#include "vcl/controls/Forms.h"
#include "vcl/sysutils/Exceptions.h"

namespace vcl::window {

// No window can be opened: no display, or the display refused.
VCL_DECLARE_EXCEPTION(EWindowError, Exception);

// Whether the environment names a display (DISPLAY or WAYLAND_DISPLAY).
bool DisplayNamed();

class TWindowSession {
 public:
  // Connects to the display; raises EWindowError when there is none. Only
  // one session may live at a time.
  TWindowSession();
  ~TWindowSession();
  TWindowSession(const TWindowSession&) = delete;
  TWindowSession& operator=(const TWindowSession&) = delete;

  // Shows the form and handles input until it is hidden (closed) or the
  // application terminates.
  void Run(TCustomForm& form);

  // A key going down in a window, before the form gets it: true when the
  // handler used it (the form then gets neither the key nor its character).
  std::function<bool(TCustomForm& form, Word key, TShiftState shift)> OnShortCut;
  // The close box of a form's window (not a modal one's); the default
  // closes the form.
  std::function<void(TCustomForm& form)> OnCloseRequest;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace vcl::window
