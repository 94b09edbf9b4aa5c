// Forms, the screen and the application: focus, modal forms, the message
// loop, timers on a virtual clock and the exception handler.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/Controls.h"

namespace vcl {

enum TPosition : std::uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
VCL_ENUM_NAMES(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
               "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")

enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

// A top-level window. Its client area is a raster (Bitmap) that every visible
// control paints into; Left and Top place the client area on the screen.
//
// Focus. One control per form has the focus (FocusedControl; ActiveControl
// names it too). SetFocusedControl moves it, sending in this order:
//   1. CM_EXIT to the focused control, then to each of its parents up to
//      (not including) the first one that also holds the new control;
//      innermost first. When a CM_EXIT handler raises, the move stops there:
//      the focus stays on the control that had it and the exception
//      propagates to the caller. When a handler calls SetFocus on the
//      control that has the focus (its own exit), the move is abandoned and
//      that control keeps the focus; it gets no new CM_ENTER, and its next
//      exit sends CM_EXIT again. A handler that focuses a third control
//      redirects the move there.
//   2. FocusedControl := the new control.
//   3. CM_ENTER to each parent of the new control below the last one left
//      in step 1, outermost first, then to the new control. A CM_ENTER
//      handler that focuses another control (a panel passing the focus to
//      its inner edit) redirects the move, which continues from step 1.
class TCustomForm : public TCustomControl {
  VCL_CLASS(TCustomForm, TCustomControl)

 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // Published: Caption, ClientWidth, ClientHeight, BorderStyle, Position,
  // KeyPreview, ActiveControl, and the form events.
  static void DescribeProperties(TPropertyTable& t);

  // ---- Focus ----
  TWinControl* FocusedControl() const { return focused_; }
  TWinControl* ActiveControl() const { return focused_ ? focused_ : activeControl_; }
  // Focuses control when the form is showing; otherwise remembers it for Show.
  void SetActiveControl(TWinControl* control);
  // Moves the focus (see the class comment); the form itself may be given.
  void SetFocusedControl(TWinControl* control);
  // SetFocus of a control on this form lands here.
  void FocusControl(TWinControl* control);
  bool CanFocus() const override;
  bool Active() const;
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }

  // ---- Keyboard input (the simulated user and the window backend) ----
  // A key going down; true when it makes a character (WM_CHAR follows).
  bool KeyboardKeyDown(Word key, TShiftState shift);
  void KeyboardChar(char32_t ch);
  void KeyboardKeyUp(Word key, TShiftState shift);
  // A character typed with Alt: an accelerator (CM_DIALOGCHAR through the
  // form's controls); true when a control took it.
  bool KeyboardSysChar(char32_t ch);
  // The control keys go to: the focused control, else the form.
  TWinControl* KeyTarget();

  // ---- Showing ----
  void Show();
  void Hide();
  // Closes the form: OnCloseQuery may refuse, OnClose picks the action.
  void Close();
  // Shows the form and runs the application's modal loop until ModalResult
  // is set; answers it. Raises EInvalidOperation when no one is there to
  // answer (see TApplication::SetModalDriver).
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  bool Modal() const { return modal_; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value) { borderStyle_ = value; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }

  // ---- Raster ----
  // The client area with everything painted; repaints first when needed.
  const TBitmap& Bitmap();
  // Paints everything now (also when nothing is invalid).
  void PaintAll();
  // Renders and saves the form as a PNG file.
  void SaveToPNG(const std::string& fileName);
  // A canvas on the raster with its origin at bounds' top-left corner and
  // drawing clipped to clip (form client coordinates).
  std::unique_ptr<TCanvas> CreateRasterCanvas(const TRect& bounds, const TRect& clip);
  TBitmap& Raster();
  void InvalidateRaster() { rasterValid_ = false; }
  void PaintIfInvalid();
  // Whether the raster shows the current state (nothing to repaint).
  bool RasterValid() const { return rasterValid_; }
  // How often the raster has been painted; a window showing it compares.
  std::uint64_t PaintCount() const { return paintCount_; }

  // Events.
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  friend class TControl;
  friend class TWinControl;
  friend class TScreen;

  // Called by a control leaving the form, hidden or disabled: the focus
  // moves away from it without CM_EXIT.
  void ControlHiding(TControl* control);
  void ControlDestroying(TControl* control);
  void DoShow();
  void DoClose(TCloseAction& action);
  bool CloseQuery();
  void PlaceOnScreen();
  void Activate();

  void PaintControl() override;
  void WMNextDlgCtl(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  void Resize() override;

 private:
  // The controls that have had CM_ENTER without CM_EXIT, outermost first.
  std::vector<TWinControl*> FocusPath(TWinControl* control) const;
  void ForgetFocus(TControl* control);
  static void PaintOverlays(TWinControl& parent);

  TWinControl* focused_ = nullptr;
  TWinControl* activeControl_ = nullptr;  // remembered while hidden
  std::vector<TWinControl*> entered_;
  TWinControl* focusRequest_ = nullptr;  // the latest SetFocus while a move runs
  bool moving_ = false;
  bool keyPreview_ = false;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  std::unique_ptr<TBitmap> raster_;
  bool rasterValid_ = false;
  bool painting_ = false;
  std::uint64_t paintCount_ = 0;
};

class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)

 public:
  using TCustomForm::TCustomForm;
};

// The screen: its size (settable, 1024 x 768 at start), its forms and the
// active one.
class TScreen {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int value) { width_ = value; }
  void SetHeight(int value) { height_ = value; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const { return forms_.at(static_cast<std::size_t>(index)); }
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const;

 private:
  friend class TCustomForm;
  void AddForm(TCustomForm* form) { forms_.push_back(form); }
  void RemoveForm(TCustomForm* form);
  void SetActiveForm(TCustomForm* form) { activeForm_ = form; }

  int width_ = 1024;
  int height_ = 768;
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
};

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& e)>;
using TTimerProc = std::function<void()>;

// The application: posted messages, timers on a virtual clock (milliseconds
// that only AdvanceClock moves), the modal loop and the exception handler.
class TApplication {
 public:
  TApplication();
  ~TApplication();

  // ---- Messages ----
  // Queues a message for the control; ProcessMessages delivers it (a
  // control destroyed meanwhile gets nothing).
  void PostMessage(TControl* control, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Delivers queued messages and frees released forms. Exceptions from the
  // handlers go to HandleException. Nothing is painted here: a form paints
  // when its picture is read.
  void ProcessMessages();
  // Runs the loop until the main form closes or Terminate; the modal
  // driver (if any) acts whenever the queue is empty.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  TCustomForm* MainForm() const { return mainForm_; }
  // Frees the form the next time messages are processed (a form closing
  // with caFree, or one that frees itself from its own handler).
  void Release(TCustomForm* form);
  void SetMainForm(TCustomForm* form) { mainForm_ = form; }

  // ---- Timers ----
  std::int64_t Clock() const { return clock_; }
  // A timer that calls proc every interval ms of virtual time; answers its
  // id (never 0).
  int SetTimer(int interval, TTimerProc proc);
  void KillTimer(int id);
  // The clock time the next timer falls due; -1 without timers.
  std::int64_t NextTimerDue() const;
  // Moves the virtual clock forward, firing every timer that falls due, in
  // time order, each as often as its interval fits.
  void AdvanceClock(std::int64_t ms);

  // ---- Modal forms ----
  // Who answers a modal form: called with the form whenever its loop is
  // idle. Without a driver ShowModal raises instead of waiting forever.
  using TModalDriver = std::function<void(TCustomForm& form)>;
  void SetModalDriver(TModalDriver driver) { modalDriver_ = std::move(driver); }
  const TModalDriver& ModalDriver() const { return modalDriver_; }
  // The loop ShowModal runs.
  void RunModal(TCustomForm& form);

  // ---- Exceptions ----
  // Call inside a catch block: an exception that escaped an event or
  // message handler. With RethrowExceptions it is thrown again; otherwise
  // OnException gets it when assigned, else ShowException shows it. Every
  // one is recorded in HandledExceptions.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);
  TExceptionEvent OnException;
  bool RethrowExceptions() const { return rethrow_; }
  void SetRethrowExceptions(bool value) { rethrow_ = value; }
  // "ClassName: message" of each exception handled so far.
  const std::vector<std::string>& HandledExceptions() const { return handled_; }
  void ClearHandledExceptions() { handled_.clear(); }

  // ---- Mouse ----
  // The control under the mouse; moving it sends CM_MOUSELEAVE to the old
  // and CM_MOUSEENTER to the new control.
  TControl* MouseControl() const { return mouseControl_; }
  void SetMouseControl(TControl* control);

 private:
  friend class TControl;
  friend class TWinControl;
  void ControlDestroying(TControl* control);
  bool DeliverOne();

  struct TPosted {
    TControl* Control;
    TMessage Message;
  };
  struct TTimer {
    int Id;
    int Interval;
    std::int64_t Due;
    std::shared_ptr<TTimerProc> Proc;
  };
  std::vector<TPosted> queue_;
  std::vector<TCustomForm*> released_;
  std::vector<TTimer> timers_;
  int nextTimerId_ = 1;
  std::int64_t clock_ = 0;
  bool terminated_ = false;
  TCustomForm* mainForm_ = nullptr;
  TModalDriver modalDriver_;
  bool rethrow_ = false;
  std::vector<std::string> handled_;
  TControl* mouseControl_ = nullptr;
};

// The process's screen and application.
extern TScreen& Screen;
extern TApplication& Application;

// "ClassName: message" for an exception of the family, what() otherwise.
std::string DescribeException(const std::exception& e);

}  // namespace vcl
