/*
 * The window calls resolve their handle to a control with FindControl, then work from its geometry
 * or draw on its form's raster. A device context is allocated on the heap and owns its canvas, so
 * the caller hands it back through ReleaseDC, as a brush goes back through DeleteObject. A null
 * handle, rectangle or object gives null, false or 0 instead of an exception.
 */
#include "vcl/controls/Windows.h"

#include "vcl/controls/Forms.h"

namespace vcl {

namespace {
int beepCount = 0;

HDC MakeDC(TWinControl* control, bool wholeWindow) {
  if (!control) return nullptr;
  TCustomForm* form = GetParentForm(control);
  if (!form) return nullptr;
  TRect bounds;
  TRect clip;
  // Bounds are in form coordinates. The form itself gets its client area even when the whole
  // window is asked for. A child whose FormRect starts at (10, 20) with ClientOrigin (2, 2) gets
  // client bounds starting at (12, 22).
  if (control == form || !wholeWindow) {
    TRect r = control == form ? TRect{0, 0, form->ClientWidth(), form->ClientHeight()}
                              : control->FormRect();
    TPoint o = control == form ? TPoint{0, 0} : control->ClientOrigin();
    bounds = Bounds(r.Left + o.X, r.Top + o.Y, control->ClientWidth(), control->ClientHeight());
    clip = control->FormClientClipRect();
  } else {
    bounds = control->FormRect();
    clip = control->FormClipRect();
  }
  auto* dc = new TDeviceContext;
  dc->Canvas = form->CreateRasterCanvas(bounds, clip);
  dc->Canvas->SetFont(control->Font());
  return dc;
}
}  // namespace

HDC GetWindowDC(HWND window) {
  return MakeDC(FindControl(window), true);
}
HDC GetDC(HWND window) {
  return MakeDC(FindControl(window), false);
}

int ReleaseDC(HWND, HDC dc) {
  delete dc;
  return dc ? 1 : 0;
}

bool GetWindowRect(HWND window, TRect* rect) {
  TWinControl* control = FindControl(window);
  if (!control || !rect) return false;
  // Stepping back by ClientOrigin leads from the client corner to the outer one: (102, 202) on
  // screen with origin (2, 2) gives (100, 200).
  TPoint origin = control->ClientToScreen(TPoint{0, 0});
  TPoint clientOrigin = control->ClientOrigin();
  *rect = Bounds(origin.X - clientOrigin.X, origin.Y - clientOrigin.Y, control->Width(),
                 control->Height());
  return true;
}

bool GetClientRect(HWND window, TRect* rect) {
  TWinControl* control = FindControl(window);
  if (!control || !rect) return false;
  *rect = control->ClientRect();
  return true;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  // Only the low 24 bits are kept: 0xFF112233 becomes 0x112233.
  return new TBrushObject{color & 0xFFFFFF};
}

bool DeleteObject(HGDIOBJ object) {
  if (!object) return false;
  // The object must come from CreateSolidBrush, since the cast decides what type is destroyed.
  delete static_cast<TBrushObject*>(object);
  return true;
}

int FrameRect(HDC dc, const TRect* rect, HBRUSH brush) {
  if (!dc || !rect || !brush) return 0;
  // The canvas keeps this style and colour after the call.
  dc->Canvas->Brush()->SetStyle(bsSolid);
  dc->Canvas->Brush()->SetColor(brush->Color);
  dc->Canvas->FrameRect(*rect);
  return 1;
}

int FillRect(HDC dc, const TRect* rect, HBRUSH brush) {
  if (!dc || !rect || !brush) return 0;
  dc->Canvas->Brush()->SetStyle(bsSolid);
  dc->Canvas->Brush()->SetColor(brush->Color);
  dc->Canvas->FillRect(*rect);
  return 1;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return Screen.Width();
    case SM_CYSCREEN:
      return Screen.Height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    default:
      return 0;
  }
}

bool MessageBeep(unsigned) {
  ++beepCount;
  return true;
}

int BeepCount() {
  return beepCount;
}

}  // namespace vcl
