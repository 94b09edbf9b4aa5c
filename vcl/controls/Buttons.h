// Speed buttons and bitmap buttons.
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/controls/StdCtrls.h"

namespace vcl {

enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VCL_ENUM_NAMES(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

enum TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// A button without a window: it never takes the focus. It shows Glyph (the
// first of NumGlyphs images side by side: up, disabled, down, exclusive) and
// Caption. Pressing it shows it down; releasing it over the button clicks
// it. With a GroupIndex it stays down when clicked (and, unless AllowAllUp,
// one button of the group is always down). A Flat button shows its edge only
// while the mouse is over it.
class TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton, TGraphicControl)

 public:
  explicit TSpeedButton(TComponent* owner);
  static void DescribeProperties(TPropertyTable& t);

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* value);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  bool Down() const { return down_; }
  void SetDown(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  TButtonState State() const { return state_; }
  bool MouseInControl() const { return mouseInControl_; }

  // Runs the click as if the button had been pressed.
  void Click() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMMouseEnter(TMessage& message) override;
  void CMMouseLeave(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  // Lets the other buttons of the group up.
  void UpdateExclusive();

 private:
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  bool flat_ = false;
  bool down_ = false;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  TButtonState state_ = bsUp;
  bool mouseInControl_ = false;
};

enum TBitBtnKind : std::uint8_t {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};
VCL_ENUM_NAMES(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
               "bkAbort", "bkRetry", "bkIgnore", "bkAll")

// A push button with a glyph. A Kind other than bkCustom brings its caption
// and modal result (bkOK: "OK", mrOk, Default; bkCancel: "Cancel", mrCancel,
// Cancel; ...); bkClose closes the form when clicked.
class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn, TButton)

 public:
  explicit TBitBtn(TComponent* owner);
  static void DescribeProperties(TPropertyTable& t);

  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind value);
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return margin_; }
  void SetMargin(int value) { margin_ = value; }
  int Spacing() const { return spacing_; }
  void SetSpacing(int value) { spacing_ = value; }
  void Click() override;

  // The caption a kind brings ("" for bkCustom).
  static std::string KindCaption(TBitBtnKind kind);

 protected:
  void PaintClient(TCanvas& canvas) override;
  // The caption is stored unless it is the kind's own.
  bool IsCaptionStored() const;
  // Default, Cancel and ModalResult are stored only for bkCustom.
  bool IsCustom() const { return kind_ == bkCustom; }

 private:
  TBitBtnKind kind_ = bkCustom;
  std::unique_ptr<TBitmap> glyph_;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
};

}  // namespace vcl
