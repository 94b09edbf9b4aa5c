/*
 * Implements forms, the screen's list of them, and the application object with its message queue,
 * timers and modal loop. A form tracks its focused control together with the chain of containers
 * entered on the way to it, and turns a focus change into exit and enter messages along that
 * chain. Keyboard input goes to the focused control, and painting goes to an off-screen bitmap
 * that is redrawn when it is read while invalid. Closing a modal form only sets its result;
 * ShowModal does the hiding. Forms, controls and timers may vanish inside handlers, so queues and
 * focus state are updated before or checked after handlers run.
 */
#include "vcl/controls/Forms.h"

#include <algorithm>
#include <typeinfo>

#include "vcl/controls/Dialogs.h"
#include "vcl/sysutils/ValueGuard.h"

namespace vcl {

VCL_REGISTER_ABSTRACT(TCustomForm);
VCL_REGISTER(TForm);

// Never deleted, so both stay usable for destructors that run at program exit.
TScreen& Screen = *new TScreen;
TApplication& Application = *new TApplication;

std::string DescribeException(const std::exception& e) {
  // Exceptions of the library's own base class get their class name in front, as in
  // "EInvalidOperation: text"; others give just what().
  if (const auto* ex = dynamic_cast<const Exception*>(&e))
    return std::string(ex->ClassName()) + ": " + ex->Message();
  return e.what();
}

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner) {
  // A form starts hidden, which Show relies on: it places the form and fires OnShow only when
  // going from hidden to visible.
  SetVisible(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  Screen.AddForm(this);
}

TCustomForm::~TCustomForm() {
  // The handler runs while the form's components still exist. They are destroyed next, in this
  // body, while the overrides and fields of this class are still alive.
  if (OnDestroy) OnDestroy(this);
  DestroyComponents();
  focused_ = nullptr;
  entered_.clear();
  Screen.RemoveForm(this);
  if (Application.MainForm() == this) Application.SetMainForm(nullptr);
}

void TCustomForm::DescribeProperties(TPropertyTable& t) {
  t.String("Caption", &Self::Caption, &Self::SetCaption).Default("");
  // The client size stands for the size.
  t.Redeclare<int>("Width").Stored(false);
  t.Redeclare<int>("Height").Stored(false);
  t.Int("ClientWidth", &Self::ClientWidth, &Self::SetClientWidth);
  t.Int("ClientHeight", &Self::ClientHeight, &Self::SetClientHeight);
  t.Redeclare<TColor>("Color").Default(clBtnFace);
  t.Redeclare<bool>("Visible").Default(false);
  t.Enum("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle).Default(bsSizeable);
  t.Enum("Position", &Self::Position, &Self::SetPosition).Default(poDesigned);
  t.Bool("KeyPreview", &Self::KeyPreview, &Self::SetKeyPreview).Default(false);
  t.Reference("ActiveControl", &Self::ActiveControl, &Self::SetActiveControl);
  t.Event("OnCreate", &Self::OnCreate);
  t.Event("OnDestroy", &Self::OnDestroy);
  t.Event("OnShow", &Self::OnShow);
  t.Event("OnHide", &Self::OnHide);
  t.Event("OnActivate", &Self::OnActivate);
  t.Event("OnDeactivate", &Self::OnDeactivate);
  t.Event("OnClose", &Self::OnClose);
  t.Event("OnCloseQuery", &Self::OnCloseQuery);
}

// Lists the containers from the outermost down to the control, without the form: an edit on a
// panel gives {panel, edit}. Null or the form itself gives an empty path.
std::vector<TWinControl*> TCustomForm::FocusPath(TWinControl* control) const {
  std::vector<TWinControl*> path;
  for (TWinControl* c = control; c && c != this; c = c->Parent()) path.push_back(c);
  std::reverse(path.begin(), path.end());
  return path;
}

namespace {
bool IsPrefix(const std::vector<TWinControl*>& prefix, const std::vector<TWinControl*>& path) {
  // The size test must come first, because std::equal reads as many elements of path as prefix
  // has.
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}
}  // namespace

// Moves the focus by leaving containers until the entered ones are a prefix of the new path, then
// entering the rest. From {panel1, edit1} to {panel1, edit2} only edit1 is left and edit2 entered;
// panel1 gets no message. Handlers may redirect the move, so focusRequest_ is compared with the
// target after each message.
void TCustomForm::SetFocusedControl(TWinControl* control) {
  // Focus on the form itself is kept as null; KeyTarget turns it back into the form.
  if (control == this) control = nullptr;
  if (moving_) {
    focusRequest_ = control;  // a handler's SetFocus: the running move picks it up
    return;
  }
  // Comes before the comparison, so focusing the control that already has the focus still
  // activates its form.
  Activate();
  if (control == focused_) return;
  TValueGuard<bool> moving(moving_, true);
  TWinControl* target = control;
  // Starts equal to the target, so a difference later means a handler asked for something else.
  focusRequest_ = target;
  // Bounded, so handlers that keep redirecting cannot loop forever.
  for (int round = 0; round < 32; ++round) {
    std::vector<TWinControl*> path = FocusPath(target);
    // Step 1: exits, innermost first.
    while (!entered_.empty() && !IsPrefix(entered_, path)) {
      TWinControl* leaving = entered_.back();
      leaving->Perform(CM_EXIT);  // an exception leaves everything as it is
      if (focusRequest_ == focused_ && focused_ != target) {
        // The control that has the focus took it back during its exit.
        entered_ = FocusPath(focused_);
        return;
      }
      // The exit handler may have hidden or destroyed the control, and ForgetFocus has then
      // already cut it from the list.
      if (!entered_.empty() && entered_.back() == leaving) entered_.pop_back();
      // The loop condition is tested again with the new path, so containers shared with the new
      // target are not left.
      if (focusRequest_ != target) {
        target = focusRequest_;
        path = FocusPath(target);
      }
    }
    // Step 2.
    focused_ = target;
    activeControl_ = target;
    Invalidate();
    // Step 3: enters, outermost first.
    bool redirected = false;
    // The entered controls are now a prefix of path, so their count is the index of the first one
    // still to enter.
    for (std::size_t i = entered_.size(); i < path.size(); ++i) {
      TWinControl* entering = path[i];
      // Recorded before the message, so that a redirect from the handler makes the next round send
      // this control its exit.
      entered_.push_back(entering);
      entering->Perform(CM_ENTER);
      if (focusRequest_ != target) {
        redirected = true;
        break;
      }
    }
    if (!redirected) return;
    target = focusRequest_;
    // Both are null when the handler made ForgetFocus drop the control; there is nothing left to
    // move.
    if (target == focused_) return;
  }
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (moving_) {
    focusRequest_ = control == this ? nullptr : control;
    return;
  }
  SetFocusedControl(control);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control && GetParentForm(control) != this)
    throw EInvalidOperation("Invalid control: " + control->Name() + " is not on this form");
  // On a form that is not showing, or is still loading, the control is just remembered, without
  // the CanFocus test; Show focuses it later if it can take the focus.
  if (IsShowing() && !IsLoading()) {
    if (!control) {
      SetFocusedControl(nullptr);
    } else {
      if (!control->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
      SetFocusedControl(control);
    }
  } else {
    activeControl_ = control;
  }
}

bool TCustomForm::CanFocus() const {
  return Visible() && Enabled();
}

bool TCustomForm::Active() const {
  return Screen.ActiveForm() == this;
}

void TCustomForm::ForgetFocus(TControl* control) {
  auto* win = dynamic_cast<TWinControl*>(control);
  if (!win) return;
  // The control and everything inside it lose the focus silently.
  auto inside = [win](TWinControl* c) { return c && win->ContainsControl(c); };
  if (inside(focused_)) focused_ = nullptr;
  if (inside(activeControl_)) activeControl_ = nullptr;
  if (inside(focusRequest_)) focusRequest_ = nullptr;
  // The list runs from outermost to innermost, so everything after the first match lies inside the
  // control too. Dropping a group from {panel, group, edit} leaves {panel}.
  auto it = std::find_if(entered_.begin(), entered_.end(), inside);
  entered_.erase(it, entered_.end());
}

void TCustomForm::ControlHiding(TControl* control) {
  // Hiding the form keeps its focus state, so a later Show finds the same focused control.
  if (control == this) return;
  ForgetFocus(control);
}

void TCustomForm::ControlDestroying(TControl* control) {
  if (control == this) return;
  ForgetFocus(control);
}

TWinControl* TCustomForm::KeyTarget() {
  return focused_ ? focused_ : this;
}

bool TCustomForm::KeyboardKeyDown(Word key, TShiftState shift) {
  TWinControl* target = KeyTarget();
  // When the preview ends the key here, no key message is sent and the caller gets false.
  if (!target->PreviewKey(key, shift)) return false;
  target->Perform(shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, ShiftToLParam(shift));
  return true;
}

void TCustomForm::KeyboardChar(char32_t ch) {
  KeyTarget()->Perform(WM_CHAR, ch, 0);
}

void TCustomForm::KeyboardKeyUp(Word key, TShiftState shift) {
  KeyTarget()->Perform(shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, key, ShiftToLParam(shift));
}

bool TCustomForm::KeyboardSysChar(char32_t ch) {
  // Goes to the form rather than to KeyTarget, since an accelerator may belong to a control
  // without the focus.
  return Perform(CM_DIALOGCHAR, ch, 0) != 0;
}

void TCustomForm::WMNextDlgCtl(TMessage& m) {
  // With LParam set, WParam is the handle of the window to focus. Otherwise WParam 0 means the
  // next control and any other value the previous one.
  if (m.LParam != 0) {
    if (TWinControl* c = FindControl(reinterpret_cast<HWND>(m.WParam))) c->SetFocus();
  } else {
    SelectNext(ActiveControl(), m.WParam == 0, true);
  }
}

void TCustomForm::CMDialogKey(TMessage& m) {
  Word key = static_cast<Word>(m.WParam);
  TShiftState shift = LParamToShift(m.LParam);
  // Tab with Ctrl or Alt is not navigation and falls through to the base class.
  if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    SelectNext(ActiveControl(), !shift.Contains(ssShift), true);
    m.Result = 1;
    return;
  }
  if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && focused_ &&
      focused_->Parent()) {
    // Arrows search from the focused control's own parent, not from the form as Tab does, with
    // Right and Down going forward.
    focused_->Parent()->SelectNext(focused_, key == VK_RIGHT || key == VK_DOWN, false);
    m.Result = 1;
    return;
  }
  // Enter and Esc: a default or cancel button may take them.
  TCustomControl::CMDialogKey(m);
}

void TCustomForm::Activate() {
  if (Screen.ActiveForm() == this) return;
  TCustomForm* previous = Screen.ActiveForm();
  // The screen is updated before the events, so both handlers already see this form as the active
  // one.
  Screen.SetActiveForm(this);
  if (previous && previous->OnDeactivate) previous->OnDeactivate(previous);
  if (OnActivate) OnActivate(this);
}

void TCustomForm::PlaceOnScreen() {
  // The two form-centred positions fall back to the screen without a main form, so center below is
  // never null. A form of 320 x 240 on a screen of 800 x 600 lands at (240, 180).
  if (position_ == poScreenCenter || position_ == poDesktopCenter ||
      ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) &&
       !Application.MainForm()))
    SetBounds((Screen.Width() - Width()) / 2, (Screen.Height() - Height()) / 2, Width(), Height());
  else if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
    TCustomForm* center = Application.MainForm();
    if (position_ == poOwnerFormCenter)
      if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) center = owner;
    SetBounds(center->Left() + (center->Width() - Width()) / 2,
              center->Top() + (center->Height() - Height()) / 2, Width(), Height());
  }
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::Show() {
  if (!Visible()) {
    PlaceOnScreen();
    SetVisible(true);
    CreateHandles();
    DoShow();
  }
  Activate();
  // An OnShow or OnActivate handler may already have set the focus, which is then kept.
  if (!focused_) {
    if (activeControl_ && activeControl_->CanFocus())
      SetFocusedControl(activeControl_);
    else
      SelectFirst();
  }
  InvalidateRaster();
}

void TCustomForm::Hide() {
  if (!Visible()) return;
  SetVisible(false);
  if (OnHide) OnHide(this);
  if (Screen.ActiveForm() == this) {
    // The most recently created visible form becomes the active one.
    TCustomForm* next = nullptr;
    for (int i = Screen.FormCount() - 1; i >= 0 && !next; --i)
      if (Screen.Forms(i) != this && Screen.Forms(i)->Visible()) next = Screen.Forms(i);
    // Cleared before the next form is activated, so its Activate finds no previous form and
    // OnDeactivate does not fire twice.
    Screen.SetActiveForm(nullptr);
    if (OnDeactivate) OnDeactivate(this);
    if (next) next->Activate();
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  // A modal form is not hidden here: a result other than mrNone ends the modal run, and ShowModal
  // hides the form. A result already set, by a button for example, is kept.
  if (modal_) {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action != caNone && modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caHide || action == caFree || action == caMinimize) Hide();
  if (Application.MainForm() == this && action != caNone) Application.Terminate();
  // Deletion is deferred to ProcessMessages, because Close may be running inside one of the form's
  // own handlers.
  if (action == caFree) Application.Release(this);
}

TModalResult TCustomForm::ShowModal() {
  if (modal_ || Visible()) throw EInvalidOperation("Cannot make a visible window modal");
  TCustomForm* previous = Screen.ActiveForm();
  modalResult_ = mrNone;
  // Set before Show, so that a Close from an OnShow handler takes the modal branch.
  modal_ = true;
  try {
    Show();
    Application.RunModal(*this);
  } catch (...) {
    // The same clean-up as after a normal run, so an exception does not leave the form modal or
    // visible.
    modal_ = false;
    Hide();
    if (previous && previous->Visible()) previous->Activate();
    throw;
  }
  modal_ = false;
  Hide();
  if (previous && previous->Visible()) previous->Activate();
  return modalResult_;
}

// ---- Raster ----

TBitmap& TCustomForm::Raster() {
  if (!raster_) raster_ = std::make_unique<TBitmap>();
  if (raster_->Width() != ClientWidth() || raster_->Height() != ClientHeight()) {
    raster_->SetSize(ClientWidth(), ClientHeight());
    // A resized bitmap no longer holds a usable picture, so the next read repaints.
    rasterValid_ = false;
  }
  return *raster_;
}

std::unique_ptr<TCanvas> TCustomForm::CreateRasterCanvas(const TRect& bounds, const TRect& clip) {
  auto canvas = std::make_unique<TCanvas>(Raster(), bounds);
  // The clip arrives in the form's coordinates and the canvas counts from its bounds: a clip left
  // of 50 with bounds left of 40 becomes 10.
  TRect local = clip;
  OffsetRect(local, -bounds.Left, -bounds.Top);
  canvas->SetClipRect(local);
  return canvas;
}

// What lies over every other control (open lists), once everything else is painted.
void TCustomForm::PaintOverlays(TWinControl& parent) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(parent.Controls(i));
    // Skipping a hidden control also skips everything inside it.
    if (!child || !child->Visible()) continue;
    child->PaintOverlay();
    PaintOverlays(*child);
  }
}

void TCustomForm::PaintAll() {
  // A paint handler that reads the picture would otherwise start a second paint inside the first.
  if (painting_) return;
  Raster();
  TValueGuard<bool> painting(painting_, true);
  Perform(WM_PAINT);
  PaintChildren();
  PaintOverlays(*this);
  rasterValid_ = true;
  ++paintCount_;
}

void TCustomForm::PaintControl() {
  PaintAll();
}

void TCustomForm::PaintIfInvalid() {
  if (!rasterValid_) PaintAll();
}

const TBitmap& TCustomForm::Bitmap() {
  // The bitmap exists after this, since rasterValid_ becomes true only in PaintAll, which creates
  // it first.
  PaintIfInvalid();
  return *raster_;
}

void TCustomForm::SaveToPNG(const std::string& fileName) {
  Bitmap().SaveToPNG(fileName);
}

void TCustomForm::Resize() {
  InvalidateRaster();
  TCustomControl::Resize();
}

// ---- TScreen ----

void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (activeForm_ == form) activeForm_ = nullptr;
}

TWinControl* TScreen::ActiveControl() const {
  return activeForm_ ? activeForm_->FocusedControl() : nullptr;
}

// ---- TApplication ----

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::PostMessage(TControl* control, unsigned msg, WPARAM wParam, LPARAM lParam) {
  queue_.push_back(TPosted{control, TMessage{msg, wParam, lParam, 0}});
}

void TApplication::Release(TCustomForm* form) {
  // Each entry is deleted once, so a form released twice must not be listed twice.
  if (std::find(released_.begin(), released_.end(), form) == released_.end())
    released_.push_back(form);
}

bool TApplication::DeliverOne() {
  if (queue_.empty()) return false;
  // Copied and removed before delivery, because the handler may post messages or run the queue
  // itself.
  TPosted posted = queue_.front();
  queue_.erase(queue_.begin());
  // The control was destroyed after the message was posted. True still tells ProcessMessages to go
  // on with the queue.
  if (!posted.Control) return true;
  try {
    posted.Control->WndProc(posted.Message);
  } catch (...) {
    HandleException(posted.Control);
  }
  return true;
}

void TApplication::ProcessMessages() {
  while (DeliverOne()) {
  }
  while (!released_.empty()) {
    TCustomForm* form = released_.back();
    // Taken off the list before the delete, as the destructor may change the list.
    released_.pop_back();
    delete form;
  }
  // Painting is lazy: a form paints when its picture is read (Bitmap,
  // SaveToPNG) or a window shows it, never after each message.
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
  while (!terminated_ && mainForm_ && mainForm_->Visible()) {
    ProcessMessages();
    // Without a modal driver nothing can supply further input, so Run returns once the queue is
    // drained. With one, the loop goes on only while the driver leaves messages posted.
    if (terminated_ || !modalDriver_) break;
    modalDriver_(*mainForm_);
    if (queue_.empty()) {
      ProcessMessages();
      break;
    }
  }
}

void TApplication::RunModal(TCustomForm& form) {
  ProcessMessages();
  // OnShow or a posted message may already have answered the form; the driver is then not needed.
  if (form.ModalResult() != mrNone) return;
  if (!modalDriver_)
    throw EInvalidOperation("Modal form \"" + form.Caption() +
                            "\" is waiting for an answer and no modal driver is set");
  TModalDriver driver = modalDriver_;  // the driver may replace itself
  driver(form);
  ProcessMessages();
  if (form.ModalResult() == mrNone)
    throw EInvalidOperation("The modal driver left the form \"" + form.Caption() + "\" open");
}

int TApplication::SetTimer(int interval, TTimerProc proc) {
  if (interval <= 0) throw EInvalidOperation("A timer needs a positive interval");
  int id = nextTimerId_++;
  timers_.push_back(
      TTimer{id, interval, clock_ + interval, std::make_shared<TTimerProc>(std::move(proc))});
  return id;
}

void TApplication::KillTimer(int id) {
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [id](const TTimer& t) { return t.Id == id; }),
      timers_.end());
}

std::int64_t TApplication::NextTimerDue() const {
  // Stays -1 when no timer is set.
  std::int64_t due = -1;
  for (const TTimer& t : timers_)
    if (due < 0 || t.Due < due) due = t.Due;
  return due;
}

// Fires due timers in time order, with the clock standing at each one's due time. From 0,
// advancing by 250 with intervals of 100 and 250 fires at 100, 200 and 250. A negative ms counts
// as 0.
void TApplication::AdvanceClock(std::int64_t ms) {
  const std::int64_t end = clock_ + std::max<std::int64_t>(ms, 0);
  for (;;) {
    auto next =
        std::min_element(timers_.begin(), timers_.end(), [](const TTimer& a, const TTimer& b) {
          // Timers due at the same moment fire in the order they were set.
          return a.Due < b.Due || (a.Due == b.Due && a.Id < b.Id);
        });
    if (next == timers_.end() || next->Due > end) break;
    clock_ = next->Due;
    // Done before the callback, which may add or kill timers and so invalidate next. Counting from
    // the due time rather than from end lets a long advance fire a timer several times.
    next->Due += next->Interval;
    std::shared_ptr<TTimerProc> proc = next->Proc;  // the timer may be killed inside
    try {
      (*proc)();
    } catch (...) {
      HandleException(nullptr);
    }
    ProcessMessages();
  }
  clock_ = end;
  ProcessMessages();
}

// Must be called from within a catch block; with no current exception it does nothing. The text is
// recorded first, so handled_ has it even when the exception is rethrown.
void TApplication::HandleException(TObject* sender) {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    handled_.push_back(DescribeException(e));
    if (rethrow_) throw;
    // Showing an exception must not raise another one out of the handler.
    try {
      if (OnException)
        OnException(sender, e);
      else
        ShowException(e);
    } catch (const std::exception& inner) {
      handled_.push_back(DescribeException(inner));
    }
  } catch (...) {
    handled_.push_back("unknown exception");
    if (rethrow_) throw;
  }
}

void TApplication::ShowException(const std::exception& e) {
  std::string text = e.what();
  if (!text.empty() && text.back() != '.') text += '.';
  MessageBox(text, "Error", MB_OK | MB_ICONERROR);
}

void TApplication::SetMouseControl(TControl* control) {
  if (control == mouseControl_) return;
  TControl* old = mouseControl_;
  mouseControl_ = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  // The leave handler may have moved the mouse control on or destroyed the new one; the enter
  // message is then dropped.
  if (control && control == mouseControl_) control->Perform(CM_MOUSEENTER);
}

void TApplication::ControlDestroying(TControl* control) {
  if (mouseControl_ == control) mouseControl_ = nullptr;
  // Entries are blanked rather than erased, and DeliverOne passes over them. Removing the control
  // from released_ keeps a form that is already being destroyed from being deleted again.
  for (TPosted& p : queue_)
    if (p.Control == control) p.Control = nullptr;
  released_.erase(std::remove(released_.begin(), released_.end(), control), released_.end());
}

}  // namespace vcl
