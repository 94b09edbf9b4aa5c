// Page controls and their tab sheets.
#pragma once

#include <functional>
#include <vector>

#include "vcl/controls/Controls.h"

namespace vcl {

class TPageControl;

// One page of a page control; its controls show only while it is the
// active page.
class TTabSheet : public TWinControl {
  VCL_CLASS(TTabSheet, TWinControl)

 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  static void DescribeProperties(TPropertyTable& t);

  TPageControl* PageControl() const { return pageControl_; }
  // Puts the sheet on a page control (its parent) as the last page.
  void SetPageControl(TPageControl* value);
  int PageIndex() const;
  void SetPageIndex(int value);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool value);

  void SetParent(TWinControl* parent) override;

 protected:
  void PaintClient(TCanvas& canvas) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

// Pages with a row of tabs on top. Clicking a tab or Ctrl+Tab (Ctrl+Shift+Tab
// backwards) changes the page: OnChanging may refuse, OnChange follows.
// When the focus is on the page being left it moves to the page control.
class TPageControl : public TWinControl {
  VCL_CLASS(TPageControl, TWinControl)

 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  static void DescribeProperties(TPropertyTable& t);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // The next (previous) page with a visible tab, wrapping around.
  TTabSheet* FindNextPage(TTabSheet* current, bool goForward) const;
  void SelectNextPage(bool goForward);
  int TabHeight() const { return tabHeight_; }
  // A tab's rectangle in client coordinates; empty for a hidden tab.
  TRect TabRect(int index) const;
  // The page whose tab lies under a client point, -1 for none.
  int IndexOfTabAt(int x, int y) const;
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

 protected:
  virtual bool CanChange();
  virtual void Change();
  void DefaultHandler(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  void PaintBorder(TCanvas& canvas) override;
  void PaintClient(TCanvas& canvas) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  // Makes page the active one without asking OnChanging or firing OnChange.
  void ShowPage(TTabSheet* page);

  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  int tabHeight_ = 20;
};

}  // namespace vcl
