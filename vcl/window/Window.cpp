/*
 * Runs forms inside SDL windows. The constructor hooks the clipboard, the screen size and the
 * application's modal driver, and the destructor puts them back. Run and RunModal both loop over
 * Step, which waits for events, dispatches them to the target form, advances the clock, matches
 * windows to visible forms and then copies changed rasters out. A handler may open a modal form
 * from within a dispatch, so Step nests, and the shared window list, modal stack, mouse capture
 * and pending key can change during a call into a form.
 */
#include "vcl/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Keyboard.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl::window {

namespace {

// The longest a loop sleeps without anything due: a form may change from
// outside the event stream (a launched program ending, a timer added).
constexpr std::uint32_t kIdleWaitMs = 100;
// How long a wait sleeps between looks at the event queue.
constexpr std::uint64_t kPollSliceMs = 5;

// A variable that is set but empty counts as absent.
bool EnvironmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// One row of the lookup table. Several SDL keys may share a virtual key, as left and right Shift
// do.
struct TKeyName {
  SDL_Keycode Code;
  Word Key;
};

// Keys whose code is not their character.
constexpr TKeyName kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
};

// The platform's virtual key of an SDL key; 0 for a key it has none for.
Word VirtualKeyOf(SDL_Keycode code) {
  // The table goes first; the ranges below rely on SDL numbering their keys consecutively.
  for (const TKeyName& k : kNamedKeys)
    if (k.Code == code) return k.Key;
  // SDL names letter keys by their lower-case character, virtual keys by the upper-case one:
  // SDLK_c is 2 past SDLK_a and gives 'C'.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Word>('A' + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Word>('0' + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Word>(VK_F1 + (code - SDLK_F1));
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
    return static_cast<Word>(VK_NUMPAD0 + 1 + (code - SDLK_KP_1));
  // SDL numbers keypad 0 after keypad 9, so it cannot join the range above.
  if (code == SDLK_KP_0) return VK_NUMPAD0;
  // Punctuation: the key that types the character unshifted.
  if (code > 32 && code < 127) {
    TKeyOfChar key = KeyOfChar(static_cast<char32_t>(code));
    // A character that needs Shift, or that KeyOfChar can only give as VK_PACKET, is no key of its
    // own and falls through to 0.
    if (!key.Shift && key.Key != VK_PACKET) return key.Key;
  }
  return 0;
}

// Each KMOD mask covers the left and the right key, so either one sets the flag.
TShiftState ShiftOf(std::uint32_t mod) {
  TShiftState shift;
  if (mod & KMOD_SHIFT) shift += ssShift;
  if (mod & KMOD_CTRL) shift += ssCtrl;
  if (mod & KMOD_ALT) shift += ssAlt;
  return shift;
}

// The buttons come from the caller, but the modifiers are read from SDL's current state, since
// mouse events carry none.
TShiftState MouseShift(std::uint32_t buttons) {
  TShiftState shift = ShiftOf(SDL_GetModState());
  if (buttons & SDL_BUTTON_LMASK) shift += ssLeft;
  if (buttons & SDL_BUTTON_RMASK) shift += ssRight;
  if (buttons & SDL_BUTTON_MMASK) shift += ssMiddle;
  return shift;
}

WPARAM ShiftWParam(TShiftState shift) {
  return static_cast<WPARAM>(shift.Bits());
}

// The desktop's clipboard.
class TDesktopClipboard : public TClipboardStore {
 public:
  std::string Text() const override {
    // SDL hands over an allocated string, so it is copied before SDL_free releases it.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }
  void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
  bool HasText() const override { return SDL_HasClipboardText() == SDL_TRUE; }
  void Clear() override { SDL_SetClipboardText(""); }
};

// Compares addresses only and never looks into the form, so it can be asked about a pointer whose
// form is already destroyed.
bool IsScreenForm(const TCustomForm* form) {
  for (int i = 0; i < Screen.FormCount(); ++i)
    if (Screen.Forms(i) == form) return true;
  return false;
}

// The control under a point of the form (form client coordinates), topmost
// first, the innermost one; the form itself when no child is there.
TControl* ControlAt(TWinControl& parent, TPoint point) {
  for (int i = parent.ControlCount() - 1; i >= 0; --i) {
    TControl* child = parent.Controls(i);
    // FormRect is in form coordinates at every depth, so the same point is passed down the
    // recursion without translation.
    if (!child->Visible() || !PtInRect(child->FormRect(), point)) continue;
    if (auto* win = dynamic_cast<TWinControl*>(child)) return ControlAt(*win, point);
    return child;
  }
  return &parent;
}

// One disabled ancestor is enough to keep the mouse from a control, even when the control itself
// is enabled.
bool ReachesMouse(const TControl* control) {
  for (const TControl* c = control; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

// With a control at left 40, top 30, the form point (55, 42) becomes (15, 12).
TPoint LocalPoint(const TControl& control, TPoint formPoint) {
  TRect r = control.FormRect();
  return TPoint{formPoint.X - r.Left, formPoint.Y - r.Top};
}

}  // namespace

bool DisplayNamed() {
  return EnvironmentHas("DISPLAY") || EnvironmentHas("WAYLAND_DISPLAY");
}

// Forms are held by address and not owned. Pointers to a TView point into the vector, so opening
// or closing a window invalidates them.
struct TWindowSession::TImpl {
  // A form's window.
  struct TView {
    TCustomForm* Form = nullptr;
    SDL_Window* Window = nullptr;
    // The form's PaintCount at the last copy; a different count means the window is out of date.
    std::uint64_t ShownPaint = 0;
    // Forces a copy past both the change test and the frame limit. It starts true so that a new
    // window gets its first picture.
    bool MustPresent = true;
    std::uint64_t PresentedAt = 0;
  };
  // The last key that went down: its character may follow as text input.
  struct TPendingKey {
    // Set for a key that has a virtual key. The next text input then belongs to it, and is dropped
    // if TakesText is still false.
    bool Active = false;
    bool TakesText = false;
    TCustomForm* Form = nullptr;
    TWinControl* Target = nullptr;
  };

  explicit TImpl(TWindowSession& session) : owner(session) {}

  TWindowSession& owner;
  std::vector<TView> views;
  std::vector<TCustomForm*> modals;  // innermost last
  TPendingKey pending;
  // The form and control that took a left press; they keep receiving the mouse until the left
  // button is released.
  TCustomForm* captureForm = nullptr;
  TControl* capture = nullptr;
  // The SDL time up to which the application's clock has already been moved.
  std::uint64_t ticks = 0;
  // The shortest time between two copies of a changed form; 16 stays in force when the display
  // reports no refresh rate.
  std::uint64_t frameMs = 16;
  std::unique_ptr<TClipboardStore> previousClipboard;
  TApplication::TModalDriver previousDriver;
  // A width of 0 means the screen size was not replaced, and the destructor then leaves it alone.
  int previousScreenWidth = 0, previousScreenHeight = 0;

  // ---- Windows ----

  TView* ViewOf(const TCustomForm* form) {
    for (TView& v : views)
      if (v.Form == form) return &v;
    return nullptr;
  }
  TView* ViewOfWindow(std::uint32_t id) {
    for (TView& v : views)
      if (SDL_GetWindowID(v.Window) == id) return &v;
    return nullptr;
  }

  // Creates the window and records its view. On failure it throws before the list is touched, so
  // no view without a window exists.
  void Open(TCustomForm& form) {
    std::uint32_t flags = SDL_WINDOW_SHOWN;
    const TFormBorderStyle border = form.BorderStyle();
    if (border == bsSizeable || border == bsSizeToolWin) flags |= SDL_WINDOW_RESIZABLE;
    if (border == bsNone) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window =
        SDL_CreateWindow(form.Caption().c_str(), form.Left(), form.Top(),
                         std::max(form.ClientWidth(), 1), std::max(form.ClientHeight(), 1), flags);
    if (!window) throw EWindowError(std::string("cannot open a window: ") + SDL_GetError());
    if (form.Modal() && !views.empty()) {
      // RunModal has already pushed this form, so the one that opened it is second from the end:
      // with modals A, B and B opening, the owner is A. A single modal form gets the first window
      // as owner.
      TView* ownerView = modals.size() > 1 ? ViewOf(modals[modals.size() - 2]) : &views.front();
      if (ownerView) SDL_SetWindowModalFor(window, ownerView->Window);
    }
    views.push_back(TView{&form, window});
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
  }

  // The argument refers into the vector, so the erase must come after its last use. The form may
  // already be destroyed; its address is only compared, never followed.
  void Close(TView& view) {
    SDL_DestroyWindow(view.Window);
    if (captureForm == view.Form) {
      capture = nullptr;
      captureForm = nullptr;
    }
    if (pending.Form == view.Form) pending = {};
    // The element's index is its distance from the start of the storage.
    views.erase(views.begin() + (&view - views.data()));
    if (!views.empty()) {
      // Focus returns to the innermost modal form still running, which is why RunModal pops its
      // own entry before it closes the window.
      TView& top = modals.empty() ? views.front() : *ViewOrFront(modals.back());
      SDL_RaiseWindow(top.Window);
      SDL_SetWindowInputFocus(top.Window);
    }
  }
  // Needs at least one open window, as the fallback is the first.
  TView* ViewOrFront(const TCustomForm* form) {
    TView* v = ViewOf(form);
    return v ? v : &views.front();
  }

  // A window for each visible form, none for a hidden or destroyed one.
  void Sync() {
    // Runs backwards because Close erases from the list; the entries still to be visited keep
    // their indexes. IsScreenForm is asked first, before the form pointer is followed.
    for (std::size_t i = views.size(); i-- > 0;) {
      TView& v = views[i];
      if (!IsScreenForm(v.Form) || !v.Form->Visible()) Close(v);
    }
    for (int i = 0; i < Screen.FormCount(); ++i) {
      TCustomForm* form = Screen.Forms(i);
      if (form->Visible() && !ViewOf(form)) Open(*form);
    }
  }

  // Copies the form's raster into its window when it changed, at most once
  // a frame.
  void Present(TView& view, std::uint64_t now) {
    TCustomForm& form = *view.Form;
    if (form.Caption() != SDL_GetWindowTitle(view.Window))
      SDL_SetWindowTitle(view.Window, form.Caption().c_str());
    const bool changed = !form.RasterValid() || form.PaintCount() != view.ShownPaint;
    if (!changed && !view.MustPresent) return;
    // With a 16 ms frame and a copy at 1000, a change at 1010 is put off until a step at 1016 or
    // later. Nothing is recorded here, so the change is still seen then.
    if (!view.MustPresent && now - view.PresentedAt < frameMs) return;
    const TBitmap& raster = form.Bitmap();
    int width = 0, height = 0;
    SDL_GetWindowSize(view.Window, &width, &height);
    // The window follows the raster's size. This precedes fetching the surface, because SDL
    // invalidates a window's surface on a resize.
    if (width != raster.Width() || height != raster.Height())
      SDL_SetWindowSize(view.Window, std::max(raster.Width(), 1), std::max(raster.Height(), 1));
    SDL_Surface* surface = SDL_GetWindowSurface(view.Window);
    // Returning here leaves ShownPaint and MustPresent as they were, so a later step tries again.
    if (!surface) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int w = std::min(surface->w, raster.Width()), h = std::min(surface->h, raster.Height());
    // A raster smaller than the surface would leave old pixels around it. For an 800x600 surface
    // and a 640x480 raster the whole surface is zeroed, then 640x480 pixels are copied.
    if (w < surface->w || h < surface->h)
      SDL_memset(surface->pixels, 0,
                 static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
    if (w > 0 && h > 0)
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, raster.ScanLine(0), raster.Width() * 4,
                        surface->format->format, surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(view.Window);
    // Read after Bitmap() was taken, so a paint made during that call counts as shown.
    view.ShownPaint = form.PaintCount();
    view.MustPresent = false;
    view.PresentedAt = now;
  }

  // ---- The loop ----

  // Moves the application's clock to the real time elapsed.
  void AdvanceClock() {
    const std::uint64_t now = SDL_GetTicks64();
    const auto elapsed = static_cast<std::int64_t>(now - ticks);
    ticks = now;
    if (elapsed > 0) Application.AdvanceClock(elapsed);
  }

  // Takes the nearest of the idle limit, the next timer and the next frame. With the clock at
  // 5000, a timer due at 5030 gives 30 ms, and one due at 4990 gives 0. A negative due time sets
  // no limit.
  std::uint32_t WaitTime() const {
    std::uint64_t wait = kIdleWaitMs;
    const std::int64_t due = Application.NextTimerDue();
    if (due >= 0)
      wait = std::min<std::uint64_t>(
          wait, static_cast<std::uint64_t>(std::max<std::int64_t>(due - Application.Clock(), 0)));
    for (const TView& v : views)
      if (v.MustPresent || !v.Form->RasterValid()) wait = std::min(wait, frameMs);
    return static_cast<std::uint32_t>(wait);
  }

  // Waits up to ms for an event. It polls in short sleeps: the wake-up
  // message of SDL_WaitEventTimeout may reach a window just destroyed (a
  // closed message box), which the X library answers by ending the process.
  static bool WaitEvent(SDL_Event& event, std::uint32_t ms) {
    // The queue is looked at before the time, so even a wait of 0 picks up an event that is
    // already there. A wait of 12 ms sleeps in slices of about 5, 5 and 2.
    const std::uint64_t end = SDL_GetTicks64() + ms;
    for (;;) {
      if (SDL_PollEvent(&event)) return true;
      const std::uint64_t now = SDL_GetTicks64();
      if (now >= end) return false;
      SDL_Delay(static_cast<std::uint32_t>(std::min<std::uint64_t>(end - now, kPollSliceMs)));
    }
  }

  // Waits for input (or the next timer or frame), handles it and shows
  // what changed.
  void Step() {
    // The order matters: the queue is drained first, so one picture covers a burst of input, and
    // Sync comes before Present so that views of forms destroyed by handlers or timers are gone
    // before they are drawn.
    SDL_Event event;
    if (WaitEvent(event, WaitTime())) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
    }
    AdvanceClock();
    Application.ProcessMessages();
    Sync();
    const std::uint64_t now = SDL_GetTicks64();
    for (TView& v : views) Present(v, now);
  }

  void RunModal(TCustomForm& form) {
    // Pushed before Sync, because Open finds the owner window through this stack and InputForm
    // admits only its last entry.
    modals.push_back(&form);
    try {
      Sync();
      while (form.ModalResult() == mrNone) Step();
    } catch (...) {
      // The entry must go on failure too, or the forms below would stay shut off from input.
      modals.pop_back();
      // Sync may have closed the window already when the form was hidden, so the view is looked up
      // again.
      if (TView* v = ViewOf(&form)) Close(*v);
      throw;
    }
    modals.pop_back();
    if (TView* v = ViewOf(&form)) Close(*v);
  }

  // ---- Events ----

  void Handle(const SDL_Event& event) {
    // An exception from a handler is given to the application here, event by event, so it does not
    // unwind the loop or the remaining queue.
    try {
      Dispatch(event);
    } catch (...) {
      Application.HandleException(nullptr);
    }
  }

  // The form of a window that may take input now (not one under a modal form).
  TCustomForm* InputForm(std::uint32_t windowId) {
    TView* v = ViewOfWindow(windowId);
    // Events may still be queued for a form that a previous one hid or destroyed.
    if (!v || !IsScreenForm(v->Form) || !v->Form->Visible()) return nullptr;
    if (!modals.empty() && v->Form != modals.back()) return nullptr;
    return v->Form;
  }

  void Dispatch(const SDL_Event& event) {
    switch (event.type) {
      case SDL_WINDOWEVENT:
        // Not filtered through InputForm: windows under a modal form still have to redraw and
        // follow their size.
        WindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
        if (TCustomForm* form = InputForm(event.key.windowID)) KeyDown(*form, event.key.keysym);
        break;
      case SDL_KEYUP:
        if (TCustomForm* form = InputForm(event.key.windowID)) KeyUp(*form, event.key.keysym);
        break;
      case SDL_TEXTINPUT:
        if (TCustomForm* form = InputForm(event.text.windowID)) TextInput(*form, event.text.text);
        break;
      case SDL_MOUSEMOTION:
        if (TCustomForm* form = InputForm(event.motion.windowID))
          MouseMove(*form, TPoint{event.motion.x, event.motion.y}, event.motion.state);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (TCustomForm* form = InputForm(event.button.windowID)) MouseDown(*form, event.button);
        break;
      case SDL_MOUSEBUTTONUP:
        if (TCustomForm* form = InputForm(event.button.windowID)) MouseUp(*form, event.button);
        break;
      case SDL_MOUSEWHEEL:
        if (TCustomForm* form = InputForm(event.wheel.windowID)) Wheel(*form, event.wheel);
        break;
      default:
        break;
    }
  }

  void WindowEvent(const SDL_WindowEvent& event) {
    TView* view = ViewOfWindow(event.windowID);
    if (!view) return;
    TCustomForm& form = *view->Form;
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        if (!modals.empty()) {
          // While a modal form runs, the close boxes of the other windows do nothing.
          if (&form == modals.back()) form.Close();
        } else if (owner.OnCloseRequest) {
          owner.OnCloseRequest(form);
        } else {
          form.Close();
        }
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        view->MustPresent = true;
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Present's own resizing also ends up here; when the sizes already agree the form is left
        // untouched.
        if (event.data1 != form.ClientWidth() || event.data2 != form.ClientHeight()) {
          form.SetClientWidth(event.data1);
          form.SetClientHeight(event.data2);
        }
        view->MustPresent = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        // A window under a modal form cannot keep the focus: the modal one is raised instead.
        if (!modals.empty() && &form != modals.back()) {
          if (TView* top = ViewOf(modals.back())) SDL_RaiseWindow(top->Window);
        } else if (form.Visible() && !form.Active()) {
          form.Show();
        }
        break;
      case SDL_WINDOWEVENT_LEAVE:
        // During a capture the pointer may leave the window while the control is still being
        // dragged.
        if (!capture) Application.SetMouseControl(nullptr);
        break;
      default:
        break;
    }
  }

  // A key down: the form's shortcut handler, then the keyboard pipeline.
  // Characters that are not text (Enter, Tab, Ctrl+letters) follow at once;
  // text comes as SDL_TEXTINPUT and goes to the window that took the key.
  void KeyDown(TCustomForm& form, const SDL_Keysym& keysym) {
    // Forgets a previous key whose text never came, so it cannot claim this key's text.
    pending = {};
    const Word key = VirtualKeyOf(keysym.sym);
    if (key == 0) return;  // its text (if any) comes as a character of its own
    const TShiftState shift = ShiftOf(keysym.mod);
    // Set before the shortcut handler runs, with TakesText still false. If the handler uses the
    // key, or the form refuses it below, the text input that follows is swallowed.
    pending.Active = true;
    pending.Form = &form;
    if (owner.OnShortCut && owner.OnShortCut(form, key, shift)) return;
    // Taken before the key is delivered, since handling it may move the focus; the character
    // belongs to the control that had the key.
    TWinControl* target = form.KeyTarget();
    if (!form.KeyboardKeyDown(key, shift)) return;
    // Alt alone makes an accelerator, looked up without Alt. Ctrl and Alt together pass on to the
    // text path, as AltGr combinations may type characters.
    if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
      if (char32_t accel = KeyChar(key, shift - ssAlt)) form.KeyboardSysChar(accel);
      return;
    }
    pending.TakesText = true;
    pending.Target = target;
    const char32_t ch = KeyChar(key, shift);
    if ((ch > 0 && ch < 32) || ch == 127) {
      pending.TakesText = false;  // no text input follows a control character
      // The key handler may have removed the control, so it is checked again before the message.
      if (IsOnForm(form, target)) target->Perform(WM_CHAR, ch, 0);
    }
  }

  void KeyUp(TCustomForm& form, const SDL_Keysym& keysym) {
    const Word key = VirtualKeyOf(keysym.sym);
    if (key != 0) form.KeyboardKeyUp(key, ShiftOf(keysym.mod));
  }

  void TextInput(TCustomForm& form, const std::string& text) {
    if (pending.Active) {
      // One key claims one text input. The record is cleared before the characters are sent, so a
      // further input without a new key takes the path below.
      const TPendingKey key = std::exchange(pending, TPendingKey{});
      if (!key.TakesText || key.Form != &form) return;
      SendText(form, key.Target, text);
      return;
    }
    // Text without a key of its own (a composed or remapped character).
    TWinControl* target = form.KeyTarget();
    // VK_PACKET stands in for the missing key, so key handlers can still refuse the text.
    if (!form.KeyboardKeyDown(VK_PACKET, {})) return;
    SendText(form, target, text);
    form.KeyboardKeyUp(VK_PACKET, {});
  }

  // Sends one WM_CHAR per code point: the bytes C3 A9 make a single message with 0xE9. The target
  // is checked before each one, since handling a character may remove it.
  static void SendText(TCustomForm& form, TWinControl* target, const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      const char32_t ch = Utf8Next(text, pos);
      if (!IsOnForm(form, target)) return;
      target->Perform(WM_CHAR, ch, 0);
    }
  }

  // ---- Mouse ----

  TControl* MouseTarget(TCustomForm& form, TPoint point) {
    // A capture holds only for its own form and while the control is still on it; otherwise it is
    // dropped and the point decides.
    if (capture && captureForm == &form && IsOnForm(form, capture)) return capture;
    capture = nullptr;
    return ControlAt(form, point);
  }

  void MouseMove(TCustomForm& form, TPoint point, std::uint32_t buttons) {
    TControl* target = MouseTarget(form, point);
    Application.SetMouseControl(target);
    // A disabled control still becomes the mouse control above, but gets no message.
    if (!ReachesMouse(target) || !IsOnForm(form, target)) return;
    TPoint local = LocalPoint(*target, point);
    target->Perform(WM_MOUSEMOVE, ShiftWParam(MouseShift(buttons)),
                    MakePointLParam(local.X, local.Y));
  }

  // A click on an open combo box list chooses there; anywhere else closes it.
  static bool ComboListClick(TCustomForm& form, TPoint point) {
    // Tested before the ordinary hit test, because the open list can lie over other controls.
    auto* combo = dynamic_cast<TCustomComboBox*>(form.FocusedControl());
    if (!combo || !combo->DroppedDown()) return false;
    if (PtInRect(combo->ListRect(), point)) {
      combo->ChooseListItem(combo->ListItemAt(point));
      return true;
    }
    // A click on the combo box itself leaves the list to the control's own mouse handling.
    // Returning false lets the click that closes the list also reach the control under it.
    if (!PtInRect(combo->FormRect(), point)) combo->SetDroppedDown(false);
    return false;
  }

  void MouseDown(TCustomForm& form, const SDL_MouseButtonEvent& event) {
    const TPoint point{event.x, event.y};
    if (event.button == SDL_BUTTON_LEFT && ComboListClick(form, point)) return;
    TControl* target = MouseTarget(form, point);
    Application.SetMouseControl(target);
    if (!ReachesMouse(target)) return;
    unsigned msg = 0;
    TShiftState shift = MouseShift(SDL_GetMouseState(nullptr, nullptr));
    if (event.button == SDL_BUTTON_LEFT) {
      // A control without csDoubleClicks gets two plain presses. A third quick click counts as
      // double again.
      const bool dbl = event.clicks >= 2 && target->ControlStyle().Contains(csDoubleClicks);
      msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
      if (dbl) shift += ssDouble;
      if (target->ControlStyle().Contains(csCaptureMouse)) {
        // Set before the message is sent, so the capture is already in force while the press is
        // handled.
        capture = target;
        captureForm = &form;
      }
    } else if (event.button == SDL_BUTTON_RIGHT) {
      msg = WM_RBUTTONDOWN;
    } else {
      return;
    }
    const TPoint local = LocalPoint(*target, point);
    target->Perform(msg, ShiftWParam(shift), MakePointLParam(local.X, local.Y));
  }

  void MouseUp(TCustomForm& form, const SDL_MouseButtonEvent& event) {
    const TPoint point{event.x, event.y};
    // Found before the capture is cleared, so a control that took the press gets the release even
    // when the pointer has left it. A right release leaves the capture in place.
    TControl* target = MouseTarget(form, point);
    unsigned msg = 0;
    if (event.button == SDL_BUTTON_LEFT) {
      msg = WM_LBUTTONUP;
      capture = nullptr;
      captureForm = nullptr;
    } else if (event.button == SDL_BUTTON_RIGHT) {
      msg = WM_RBUTTONUP;
    } else {
      return;
    }
    if (!ReachesMouse(target) || !IsOnForm(form, target)) return;
    const TPoint local = LocalPoint(*target, point);
    target->Perform(msg, ShiftWParam(MouseShift(SDL_GetMouseState(nullptr, nullptr))),
                    MakePointLParam(local.X, local.Y));
  }

  // Goes to the control with the keyboard, not the one under the pointer. One notch is 120, with
  // the signed distance in the high word: -1 notch gives FF88 there and the shift bits in the low
  // word. Purely horizontal scrolling ends at the zero test.
  static void Wheel(TCustomForm& form, const SDL_MouseWheelEvent& event) {
    int distance = event.y * 120;
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) distance = -distance;
    if (distance == 0) return;
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(distance)) << 16;
    const auto shift = static_cast<std::uint32_t>(ShiftOf(SDL_GetModState()).Bits() & 0xFFFF);
    form.KeyTarget()->Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(high | shift), 0);
  }
};

namespace {
// Set only once SDL_Init has succeeded, so a failed constructor does not block a later attempt.
bool sessionOpen = false;
}  // namespace

TWindowSession::TWindowSession() : impl_(std::make_unique<TImpl>(*this)) {
  if (sessionOpen) throw EWindowError("a window session is already open");
  if (!DisplayNamed()) throw EWindowError("no display: DISPLAY and WAYLAND_DISPLAY are not set");
  // A signal ends the program as usual; closing a window is the form's to decide.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The raster goes to the window as it is: no GL behind the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw EWindowError(std::string("cannot open the display: ") + SDL_GetError());
  sessionOpen = true;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
    // 60 Hz gives 1000 / 60 = 16 ms and 144 Hz gives 6; the lower bound of 1 catches rates above
    // 1000.
    if (mode.refresh_rate > 0)
      impl_->frameMs =
          std::max<std::uint64_t>(1, 1000 / static_cast<std::uint64_t>(mode.refresh_rate));
    impl_->previousScreenWidth = Screen.Width();
    impl_->previousScreenHeight = Screen.Height();
    Screen.SetWidth(mode.w);
    Screen.SetHeight(mode.h);
  }
  // Without this SDL need not send the SDL_TEXTINPUT events that typed characters depend on.
  SDL_StartTextInput();
  impl_->ticks = SDL_GetTicks64();
  impl_->previousClipboard = Clipboard().SetStore(std::make_unique<TDesktopClipboard>());
  impl_->previousDriver = Application.ModalDriver();
  // The driver keeps a bare pointer to the implementation, so it must be replaced before that
  // object goes.
  Application.SetModalDriver([impl = impl_.get()](TCustomForm& form) { impl->RunModal(form); });
}

// The clipboard store calls SDL and the windows belong to it, so both are dealt with before
// SDL_Quit.
TWindowSession::~TWindowSession() {
  Application.SetModalDriver(std::move(impl_->previousDriver));
  Clipboard().SetStore(std::move(impl_->previousClipboard));
  if (impl_->previousScreenWidth > 0) {
    Screen.SetWidth(impl_->previousScreenWidth);
    Screen.SetHeight(impl_->previousScreenHeight);
  }
  Application.SetMouseControl(nullptr);
  for (TImpl::TView& v : impl_->views) SDL_DestroyWindow(v.Window);
  impl_->views.clear();
  SDL_StopTextInput();
  SDL_Quit();
  sessionOpen = false;
}

void TWindowSession::Run(TCustomForm& form) {
  form.Show();
  // Opens the window before the first wait. The Sync after the loop removes it once the form is
  // hidden; if the application terminated with the form still visible, the window stays until the
  // session ends.
  impl_->Sync();
  while (!Application.Terminated() && form.Visible()) impl_->Step();
  impl_->Sync();
}

}  // namespace vcl::window
