// TControl and TWinControl: the control tree, bounds, colour and font,
// messages and their virtual handlers, the keyboard pipeline, focus and tab
// order, windows (handles) and painting.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/classes/Classes.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Messages.h"
#include "vcl/graphics/Graphics.h"

namespace vcl {

class TControl;
class TWinControl;
class TCustomForm;

using Word = std::uint16_t;

// ---- Enumerations and event types ----

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
VCL_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
VCL_ENUM_NAMES(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient")

enum TFormBorderStyle : std::uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
VCL_ENUM_NAMES(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
               "bsSizeToolWin")

// The border of an edit, panel or combo box: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
VCL_ENUM_NAMES(TMouseButton, "mbLeft", "mbRight", "mbMiddle")

enum class TControlStyleItem : std::uint8_t {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents
};
using TControlStyle = Set<TControlStyleItem>;
constexpr TControlStyleItem csAcceptsControls = TControlStyleItem::csAcceptsControls;
constexpr TControlStyleItem csCaptureMouse = TControlStyleItem::csCaptureMouse;
constexpr TControlStyleItem csClickEvents = TControlStyleItem::csClickEvents;
constexpr TControlStyleItem csFramed = TControlStyleItem::csFramed;
constexpr TControlStyleItem csSetCaption = TControlStyleItem::csSetCaption;
constexpr TControlStyleItem csOpaque = TControlStyleItem::csOpaque;
constexpr TControlStyleItem csDoubleClicks = TControlStyleItem::csDoubleClicks;
constexpr TControlStyleItem csFixedWidth = TControlStyleItem::csFixedWidth;
constexpr TControlStyleItem csFixedHeight = TControlStyleItem::csFixedHeight;
constexpr TControlStyleItem csReplicatable = TControlStyleItem::csReplicatable;
constexpr TControlStyleItem csNoStdEvents = TControlStyleItem::csNoStdEvents;

enum class TControlStateItem : std::uint8_t { csLButtonDown, csClicked, csFocusing, csCreating };
using TControlState = Set<TControlStateItem>;
constexpr TControlStateItem csLButtonDown = TControlStateItem::csLButtonDown;
constexpr TControlStateItem csClicked = TControlStateItem::csClicked;
constexpr TControlStateItem csFocusing = TControlStateItem::csFocusing;
constexpr TControlStateItem csCreating = TControlStateItem::csCreating;

using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHandPoint = -21;

// Modal results (a form's ModalResult, a button's answer).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

using TKeyEvent = std::function<void(TObject* sender, Word& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// What a window asks for in WM_GETDLGCODE: keys it handles itself instead of
// letting the form treat them as dialog keys.
constexpr unsigned DLGC_WANTARROWS = 0x0001;
constexpr unsigned DLGC_WANTTAB = 0x0002;
constexpr unsigned DLGC_WANTALLKEYS = 0x0004;
constexpr unsigned DLGC_WANTCHARS = 0x0080;

// The reading order and alignment of a control's text.
enum class TBiDiMode : std::uint8_t {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};
constexpr TBiDiMode bdLeftToRight = TBiDiMode::bdLeftToRight;
constexpr TBiDiMode bdRightToLeft = TBiDiMode::bdRightToLeft;
constexpr TBiDiMode bdRightToLeftNoAlign = TBiDiMode::bdRightToLeftNoAlign;
constexpr TBiDiMode bdRightToLeftReadingOnly = TBiDiMode::bdRightToLeftReadingOnly;
VCL_ENUM_NAMES(TBiDiMode, "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
               "bdRightToLeftReadingOnly")

// ---- Windows ----

// The parameters a window is created with.
struct TCreateParams {
  std::string Caption;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  TWinControl* WndParent = nullptr;
  std::string WinClassName;
};

// A window: created lazily for a windowed control (Handle), destroyed and
// created again by RecreateWnd. Its styles are those CreateParams gave.
struct TWindow {
  TWinControl* Control = nullptr;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  std::string ClassName;
};
using HWND = TWindow*;

// The control that owns a window, or null.
TWinControl* FindControl(HWND handle);
// Sends a message to a window's control; 0 for a null or stale handle.
LRESULT SendMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam);

// ---- TControl ----

// A control: a rectangle on a parent window, with colour, font, caption, mouse
// events and message handlers. Messages reach a control through Perform,
// which calls the virtual WndProc, which calls Dispatch, which calls the
// virtual handler of the message (CMEnter, WMPaste, ...); a message without
// a handler, and a handler that passes it on, reach DefaultHandler, which
// gives the message its standard effect for the kind of control.
class TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // Published: Left, Top, Width, Height, Cursor, Hint, ShowHint, Visible,
  // Enabled, Color, Font, ParentFont, ParentColor, and the mouse events.
  static void DescribeProperties(TPropertyTable& t);

  // ---- Tree ----
  TWinControl* Parent() const { return parent_; }
  // Moves the control to another window (null: off every window).
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const { return parent_ != nullptr; }
  // Form files nest a control under its parent window.
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  // ---- Bounds ----
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  // The client area in client coordinates; a window's border lies outside it.
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Right; }
  int ClientHeight() const { return ClientRect().Bottom; }
  void SetClientWidth(int value);
  void SetClientHeight(int value);
  // Where the client origin lies inside the control's own rectangle.
  virtual TPoint ClientOrigin() const { return TPoint{0, 0}; }
  // A point in client coordinates to screen coordinates, and back.
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;
  // The control's rectangle on its form's raster (form client coordinates).
  TRect FormRect() const;
  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);

  // ---- State ----
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and on every parent up to the form (the form included).
  bool IsShowing() const;
  bool Enabled() const { return GetEnabled(); }
  void SetEnabledProp(bool value) { SetEnabled(value); }
  virtual bool GetEnabled() const { return enabled_; }
  virtual void SetEnabled(bool value);

  // ---- Appearance ----
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont* value);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  // A colour or font taken from the parent is not written to a form file.
  bool IsColorStored() const { return !parentColor_; }
  bool IsFontStored() const { return !parentFont_; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  // With ParentBiDiMode (the default) the parent's mode; setting BiDiMode
  // ends ParentBiDiMode.
  TBiDiMode BiDiMode() const;
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool value);
  bool IsBiDiModeStored() const { return !parentBiDiMode_; }
  // Text aligned as right-to-left text is (BiDiMode bdRightToLeft: left and
  // right alignment swap), and read right to left (any right-to-left mode).
  virtual bool UseRightToLeftAlignment() const;
  bool UseRightToLeftReading() const;

  // ---- Text ----
  // Caption and Text are the same property under two names. Setting a
  // different value sends CM_TEXTCHANGED.
  std::string Text() const { return GetText(); }
  void SetText(const std::string& value) { SetTextBuf(value); }
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& value) { SetTextBuf(value); }

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle value) { controlStyle_ = value; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState value) { controlState_ = value; }

  // ---- Messages ----
  // Sends a message to this control and answers its result.
  LRESULT Perform(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual void WndProc(TMessage& message);
  // Calls the handler of the message, or DefaultHandler when it has none.
  void Dispatch(TMessage& message);
  // The standard effect of a message no handler took; nothing here.
  virtual void DefaultHandler(TMessage& message);

  // ---- Painting ----
  // Marks the control for painting; the form paints it before its raster is
  // read (Update paints at once).
  virtual void Invalidate();
  void Repaint();
  void Update();

  // ---- Mouse ----
  virtual void Click();
  virtual void DblClick();

  // Events.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

 protected:
  friend class TWinControl;
  friend class TCustomForm;
  friend class TApplication;

  virtual std::string GetText() const { return text_; }
  // Stores the text; sends CM_TEXTCHANGED when it changed.
  virtual void SetTextBuf(const std::string& value);

  virtual void Resize();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Paints the control on its form's raster (graphic controls draw on the
  // parent's canvas here; windowed controls paint through WM_NCPAINT and
  // WM_PAINT).
  virtual void PaintControl();
  // Notifies the form that the control needs painting.
  void InvalidateForm();

  // ---- Message handlers (each virtual; the default passes the message to
  // DefaultHandler unless a comment says more) ----
  virtual void WMPaint(TMessage& message);
  virtual void WMNCPaint(TMessage& message);
  virtual void WMKeyDown(TMessage& message);
  virtual void WMKeyUp(TMessage& message);
  virtual void WMChar(TMessage& message);
  virtual void WMLButtonDown(TMessage& message);
  virtual void WMLButtonUp(TMessage& message);
  virtual void WMLButtonDblClk(TMessage& message);
  virtual void WMRButtonDown(TMessage& message);
  virtual void WMRButtonUp(TMessage& message);
  virtual void WMMouseMove(TMessage& message);
  virtual void WMCut(TMessage& message);
  virtual void WMCopy(TMessage& message);
  virtual void WMPaste(TMessage& message);
  virtual void WMClear(TMessage& message);
  virtual void WMUndo(TMessage& message);
  virtual void WMSetText(TMessage& message);
  virtual void WMNextDlgCtl(TMessage& message);
  virtual void CMEnter(TMessage& message);
  virtual void CMExit(TMessage& message);
  virtual void CMMouseEnter(TMessage& message);
  virtual void CMMouseLeave(TMessage& message);
  // Repaints; windowed controls also tell their children.
  virtual void CMEnabledChanged(TMessage& message);
  // Repaints; windowed controls pass the font to children with ParentFont.
  virtual void CMFontChanged(TMessage& message);
  virtual void CMColorChanged(TMessage& message);
  virtual void CMTextChanged(TMessage& message);
  virtual void CMVisibleChanged(TMessage& message);
  // Takes the parent's font when ParentFont is set.
  virtual void CMParentFontChanged(TMessage& message);
  virtual void CMParentColorChanged(TMessage& message);
  virtual void CMParentShowHintChanged(TMessage& message);
  // A key the focused control did not want (Tab, Enter, Esc, arrows); a
  // control that acts on it sets Result to 1.
  virtual void CMDialogKey(TMessage& message);
  virtual void CMDialogChar(TMessage& message);
  // Answers the data link of a data-aware control; 0 here.
  virtual void CMGetDataLink(TMessage& message);

 private:
  void FontChanged();
  void UpdateParentFont();
  void UpdateParentColor();

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = false;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool fontChanging_ = false;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TBiDiMode biDiMode_ = bdLeftToRight;
  bool parentBiDiMode_ = true;
  std::string text_;
  TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState controlState_;
};

// The form a control sits on (its topmost parent that is a form), or null.
TCustomForm* GetParentForm(const TControl* control);

// Whether caption marks ch as its accelerator ("&Save" for 's' or 'S').
bool IsAccel(char32_t ch, const std::string& caption);

// A control without a window of its own (labels, speed buttons): it paints on
// its parent's canvas and never takes the focus.
class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)

 public:
  explicit TGraphicControl(TComponent* owner);
  // The parent's raster, with the origin at this control's top-left corner
  // and clipped to it. Valid while the control paints.
  TCanvas* Canvas() const { return canvas_.get(); }

 protected:
  void PaintControl() override;
  // Draws the control; Canvas() is set up.
  virtual void Paint();

 private:
  std::unique_ptr<TCanvas> canvas_;
};

// ---- TWinControl ----

// A control with a window: it can hold child controls, take the focus and
// receive keys.
//
// The keyboard pipeline, per key a keyboard produces (TCustomForm::KeyDown,
// KeyChar and KeyUp route it to the focused control):
//   1. The key down first asks whether the control wants it (GetDlgCode:
//      DLGC_WANTTAB for Tab, DLGC_WANTARROWS for the arrows,
//      DLGC_WANTALLKEYS for Enter and Esc); a key it does not want goes to
//      the form as CM_DIALOGKEY, and a form or button that acts on it ends
//      the key there (no WM_KEYDOWN, no character).
//   2. WM_KEYDOWN (WM_SYSKEYDOWN with Alt): the form's KeyDown when it has
//      KeyPreview, then the control's KeyDown (fires OnKeyDown); a key set
//      to 0 stops there, otherwise DefaultHandler acts on it (caret keys,
//      Delete, Shift+Insert ...).
//   3. WM_CHAR with the character the key makes, to the same control (it
//      comes even when KeyDown set the key to 0, as on the platform; Alt
//      makes none, it looks for an accelerator through CM_DIALOGCHAR):
//      KeyPress (form preview, then OnKeyPress); a character set to 0
//      stops, any other reaches DefaultHandler (an edit inserts it, or
//      treats 8, 3, 22, 24 and 26 as Backspace, copy, paste, cut and undo).
//   4. WM_KEYUP: KeyUp (fires OnKeyUp).
class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // Published: TabStop, TabOrder, and the key and focus events.
  static void DescribeProperties(TPropertyTable& t);

  // ---- Children ----
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Arranges the children whose Align is not alNone (through AlignControls).
  // A child that the running alignment places calls back; that call is
  // ignored, so alignment never re-enters itself.
  void Realign();
  // Whether control is this window or lies (at any depth) inside it.
  bool ContainsControl(const TControl* control) const;
  // The child control at a client point, topmost first (only visible ones
  // unless allowDisabled is false and the control is disabled).
  TControl* ControlAtPos(TPoint point, bool allowDisabled) const;
  // Sends a message to every child control.
  void Broadcast(TMessage& message);
  void NotifyControls(unsigned msg);

  // ---- Window ----
  // The window, created on first use.
  HWND Handle();
  // Creates the windows of this control and of every windowed control in it,
  // as a form does when it is shown (their styles then take effect).
  void CreateHandles();
  bool HandleAllocated() const { return window_ != nullptr; }
  // Destroys the window and creates it again from CreateParams (text,
  // selection and state live in the control and are kept).
  void RecreateWnd();
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  // The width of the border around the client area (0 without one).
  virtual int BorderWidth() const { return 0; }

  // ---- Focus and tab order ----
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  int TabOrder() const;
  void SetTabOrder(int value);
  // Visible and enabled here and up to the form, and the form is showing.
  virtual bool CanFocus() const;
  // Whether this control has the focus of its form.
  virtual bool Focused() const;
  // Moves the focus here; raises EInvalidOperation when the control cannot
  // take it. See TCustomForm::SetFocusedControl for the message sequence.
  virtual void SetFocus();
  // The tab stops inside this window in tab order, nested windows expanded.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (or previous) control after current in tab order that can take
  // the focus; null when there is none.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                               bool checkParent) const;
  // Focuses the control after (before) current in tab order.
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  void SelectFirst();

  // ---- Keyboard entry points (the form routes keys here) ----
  // Step 1 of the pipeline: false when the form consumed the key as a dialog
  // key. Steps 2 and 3 run through Perform(WM_KEYDOWN/WM_CHAR).
  bool PreviewKey(Word key, TShiftState shift);
  virtual unsigned GetDlgCode() const { return 0; }

  // This window's rectangle, and its client area, on the form's raster,
  // each cut to the client areas of the parents.
  TRect FormClipRect() const;
  TRect FormClientClipRect() const;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  friend class TControl;
  friend class TCustomForm;

  // The window styles; TCustomEdit adds the edit styles, descendants theirs.
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  TWindow* Window() const { return window_.get(); }

  virtual void DoEnter();                              // fires OnEnter
  virtual void DoExit();                               // fires OnExit
  virtual void KeyDown(Word& key, TShiftState shift);  // fires OnKeyDown
  virtual void KeyPress(char32_t& key);                // fires OnKeyPress
  virtual void KeyUp(Word& key, TShiftState shift);    // fires OnKeyUp
  // The form's preview and KeyDown; true when the key was used up (0).
  bool DoKeyDown(Word& key, TShiftState shift);
  bool DoKeyPress(char32_t& key);
  bool DoKeyUp(Word& key, TShiftState shift);

  void PaintControl() override;
  void PaintChildren();
  // Draws what lies over every other control (an open list); the form calls
  // it on every visible window after painting everything else.
  virtual void PaintOverlay() {}
  // Draws the border (WM_NCPAINT's standard effect).
  virtual void PaintBorder(TCanvas& canvas);
  // Fills the client area and draws the content (WM_PAINT's standard effect).
  virtual void PaintClient(TCanvas& canvas);
  // Places the children whose Align is not alNone; runs inside Realign only.
  virtual void AlignControls();

  void WMKeyDown(TMessage& message) override;
  void WMKeyUp(TMessage& message) override;
  void WMChar(TMessage& message) override;
  void WMNCPaint(TMessage& message) override;
  void WMPaint(TMessage& message) override;
  void CMEnter(TMessage& message) override;
  void CMExit(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void CMColorChanged(TMessage& message) override;
  void CMVisibleChanged(TMessage& message) override;
  // Passes Enter, Esc and accelerator characters on to the children.
  void CMDialogKey(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void Resize() override;

 private:
  void RemoveFromTabList(TWinControl* control);

  std::vector<TControl*> controls_;    // children in z-order, bottom first
  std::vector<TWinControl*> tabList_;  // windowed children in tab order
  std::unique_ptr<TWindow> window_;
  bool tabStop_ = false;
  bool aligning_ = false;  // Realign is running
};

// A windowed control that paints itself on a canvas (panels, forms).
class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)

 public:
  explicit TCustomControl(TComponent* owner);
  // The client area on the form's raster; valid while the control paints.
  TCanvas* Canvas() const { return paintCanvas_; }

 protected:
  void PaintClient(TCanvas& canvas) override;
  // Draws the control; Canvas() is the client area.
  virtual void Paint();

 private:
  TCanvas* paintCanvas_ = nullptr;
};

}  // namespace vcl
