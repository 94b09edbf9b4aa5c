// The Windows-style drawing and system helpers, over the forms' rasters:
// device contexts, solid brushes, frames, system metrics and the beep.
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/controls/Controls.h"
#include "vcl/graphics/Graphics.h"

namespace vcl {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

// A device context: a canvas on the raster of a window's form, with the
// origin at the window's (or its client area's) top-left corner.
struct TDeviceContext {
  std::unique_ptr<TCanvas> Canvas;
};
using HDC = TDeviceContext*;

// A solid brush of one colour.
struct TBrushObject {
  COLORREF Color = 0;
};
using HBRUSH = TBrushObject*;
using HGDIOBJ = void*;

// The whole window, border included; null when the control is not on a
// form. Release it with ReleaseDC.
HDC GetWindowDC(HWND window);
// The client area only.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// The window's rectangle in screen coordinates; false for a null handle.
bool GetWindowRect(HWND window, TRect* rect);
bool GetClientRect(HWND window, TRect* rect);
// The pointer forms of the rectangle helpers (vcl/graphics/Types.h has the
// reference forms).
inline bool OffsetRect(TRect* rect, int dx, int dy) {
  return rect && OffsetRect(*rect, dx, dy);
}
inline bool InflateRect(TRect* rect, int dx, int dy) {
  return rect && InflateRect(*rect, dx, dy);
}

HBRUSH CreateSolidBrush(COLORREF color);
// Frees a brush made by CreateSolidBrush; false for null.
bool DeleteObject(HGDIOBJ object);
// A one-pixel ring just inside rect in the brush's colour.
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush);
int FillRect(HDC dc, const TRect* rect, HBRUSH brush);

// A solid brush and a window's device context, released however painting ends.
class TScopedBrush {
 public:
  explicit TScopedBrush(TColor color) : brush_(CreateSolidBrush(ColorToRGB(color))) {}
  ~TScopedBrush() { DeleteObject(brush_); }
  TScopedBrush(const TScopedBrush&) = delete;
  TScopedBrush& operator=(const TScopedBrush&) = delete;
  HBRUSH Get() const { return brush_; }

 private:
  HBRUSH brush_;
};

class TScopedWindowDC {
 public:
  explicit TScopedWindowDC(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
  ~TScopedWindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  TScopedWindowDC(const TScopedWindowDC&) = delete;
  TScopedWindowDC& operator=(const TScopedWindowDC&) = delete;
  HDC Get() const { return dc_; }  // null when the window is not on a form

 private:
  HWND window_;
  HDC dc_;
};

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
// SM_CXVSCROLL and SM_CYHSCROLL are 17, the edges 2, the borders 1, the
// screen the size of Screen.
int GetSystemMetrics(int index);

constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_OKCANCEL = 0x00000001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002;
constexpr unsigned MB_YESNOCANCEL = 0x00000003;
constexpr unsigned MB_YESNO = 0x00000004;
constexpr unsigned MB_RETRYCANCEL = 0x00000005;
constexpr unsigned MB_ICONHAND = 0x00000010;
constexpr unsigned MB_ICONQUESTION = 0x00000020;
constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
constexpr unsigned MB_ICONASTERISK = 0x00000040;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;

// The system beep: counted, so tests can see how many a keystroke cost.
bool MessageBeep(unsigned type);
// Beeps since the process started.
int BeepCount();

}  // namespace vcl
