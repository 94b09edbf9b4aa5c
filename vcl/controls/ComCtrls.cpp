/*
 * Keeps a page control's list of sheets, its active page and each sheet's back pointer in step. A
 * sheet joins or leaves through SetParent, which calls InsertPage and RemovePage; these set the
 * list entry and pageControl_ together, so one implies the other. Every change of page ends in
 * ShowPage, which swaps visibility without events. Clicks on tabs and Ctrl+Tab ask CanChange first
 * and call Change afterwards, while changes made from code go to ShowPage directly. TabRect is the
 * one source of tab positions, for painting as well as for finding the tab under the mouse.
 */
#include "vcl/controls/ComCtrls.h"

#include <algorithm>

#include "vcl/controls/Forms.h"

namespace vcl {

VCL_REGISTER(TTabSheet);
VCL_REGISTER(TPageControl);

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  // A sheet starts hidden; ShowPage makes it visible when it becomes the active page.
  SetVisible(false);
  SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<TColor>("Color").Default(clBtnFace);
  // Visible follows from which page is active, so it is not stored.
  t.Redeclare<bool>("Visible").Stored(false);
  t.String("Caption", &Self::Caption, &Self::SetCaption);
  t.Reference("PageControl", &Self::PageControl, &Self::SetPageControl);
  t.Bool("TabVisible", &Self::TabVisible, &Self::SetTabVisible).Default(true);
}

void TTabSheet::SetPageControl(TPageControl* value) {
  SetParent(value);
}

void TTabSheet::SetParent(TWinControl* parent) {
  auto* control = dynamic_cast<TPageControl*>(parent);
  if (parent && !control) throw EInvalidOperation("A tab sheet belongs on a page control");
  // Covers both a repeated parent and null for a sheet that is on no page control: the list of
  // pages needs no change, so the sheet keeps its place.
  if (pageControl_ == control) {
    TWinControl::SetParent(parent);
    return;
  }
  // The old control drops the sheet before the parent changes, and the new one gets it only
  // afterwards, because InsertPage may show the sheet at once and size it to its new parent.
  if (pageControl_) pageControl_->RemovePage(this);
  TWinControl::SetParent(parent);
  if (control) control->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto& pages = pageControl_->pages_;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int value) {
  if (!pageControl_) return;
  auto& pages = pageControl_->pages_;
  // The sheet is taken out first, so the range is that of the remaining pages. With pages A, B, C,
  // moving A to index 5 leaves two pages, clamps to 2 and gives B, C, A.
  pages.erase(std::find(pages.begin(), pages.end(), this));
  value = std::clamp(value, 0, static_cast<int>(pages.size()));
  pages.insert(pages.begin() + value, this);
  pageControl_->Invalidate();
}

void TTabSheet::SetTabVisible(bool value) {
  if (tabVisible_ == value) return;
  tabVisible_ = value;
  if (pageControl_) {
    // tabVisible_ is already false here, so the search cannot come back to this sheet; if no other
    // tab is visible, it gives null and no page stays active.
    if (!value && pageControl_->ActivePage() == this)
      pageControl_->ShowPage(pageControl_->FindNextPage(this, true));
    pageControl_->Invalidate();
  }
}

void TTabSheet::PaintClient(TCanvas& canvas) {
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
  SetColor(clBtnFace);
}

TPageControl::~TPageControl() {
  // Sheets may be destroyed after this body has run. Without a back pointer their destructors do
  // not call RemovePage on a control that is already going away.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
}

void TPageControl::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<bool>("TabStop").Default(true);
  t.Redeclare<TColor>("Color").Default(clBtnFace);
  t.Reference("ActivePage", &Self::ActivePage, &Self::SetActivePage);
  t.Event("OnChange", &Self::OnChange);
  t.Event("OnChanging", &Self::OnChanging);
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount())
    throw EListError("Page index out of bounds (" + std::to_string(index) + ")");
  return pages_[static_cast<std::size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->pageControl_ = this;
  // The first page added becomes active by itself, without OnChanging or OnChange.
  if (!activePage_) ShowPage(page);
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  // The successor is looked up while the page is still in the list, since the search starts from
  // its position.
  TTabSheet* next = activePage_ == page ? FindNextPage(page, true) : activePage_;
  pages_.erase(it);
  page->pageControl_ = nullptr;
  if (activePage_ == page) {
    // Cleared first so that ShowPage sees no old page and does not touch the one leaving, which
    // may be in its destructor. FindNextPage answers the page itself when it has the only visible
    // tab; that counts as no successor.
    activePage_ = nullptr;
    ShowPage(next == page ? nullptr : next);
  }
  Invalidate();
}

int TPageControl::ActivePageIndex() const {
  return activePage_ ? activePage_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range leaves no page active instead of raising an error, as Pages does.
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)]
                                                  : nullptr);
}

void TPageControl::ShowPage(TTabSheet* page) {
  // Also ends the call when null is asked for and no page is active.
  if (page == activePage_) return;
  TCustomForm* form = GetParentForm(this);
  // The focus leaves the page that goes away through the normal exit chain.
  if (form && activePage_ && form->FocusedControl() &&
      activePage_->ContainsControl(form->FocusedControl()) && CanFocus())
    SetFocus();
  TTabSheet* old = activePage_;
  // The new page is sized and shown before the old one is hidden, so the client area is not left
  // without a page in between.
  activePage_ = page;
  if (page) {
    page->SetBounds(0, 0, ClientWidth(), ClientHeight());
    page->SetVisible(true);
  }
  if (old) old->SetVisible(false);
  Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A page of another control is ignored; null is accepted and hides the active page.
  if (page && page->PageControl() != this) return;
  ShowPage(page);
}

bool TPageControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward) const {
  const int count = PageCount();
  if (count == 0) return nullptr;
  auto it = std::find(pages_.begin(), pages_.end(), current);
  // An unknown or null current starts just outside the range: forward from count - 1, so the first
  // step gives 0, and backward from 0, so it gives count - 1.
  int start =
      it == pages_.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - pages_.begin());
  int i = start;
  // Takes count steps, so current itself is tried last. With three pages and current 2, going
  // forward tries 0, 1, 2.
  for (int step = 0; step < count; ++step) {
    i = goForward ? (i + 1) % count : (i - 1 + count) % count;
    if (pages_[static_cast<std::size_t>(i)]->TabVisible())
      return pages_[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
  TTabSheet* next = FindNextPage(activePage_, goForward);
  // OnChanging is asked last, so it is not fired when there is no other page to go to.
  if (!next || next == activePage_ || !CanChange()) return;
  ShowPage(next);
  Change();
}

TRect TPageControl::TabRect(int index) const {
  TCanvas measure;
  measure.SetFont(Font());
  int x = 2;
  for (int i = 0; i < PageCount(); ++i) {
    const TTabSheet* page = pages_[static_cast<std::size_t>(i)];
    if (!page->TabVisible()) {
      if (i == index) return TRect{};
      continue;
    }
    // Tabs follow each other from x = 2, each as wide as its caption plus 12. A first caption 30
    // wide gives 2 to 44, and the next tab starts at 44. Hidden tabs take no room.
    int width = measure.TextWidth(page->Caption()) + 12;
    if (i == index) return Rect(x, 0, x + width, tabHeight_);
    x += width;
  }
  return TRect{};
}

int TPageControl::IndexOfTabAt(int x, int y) const {
  for (int i = 0; i < PageCount(); ++i)
    if (TabRect(i).Contains(Point(x, y))) return i;
  return -1;
}

TRect TPageControl::ClientRect() const {
  // Takes off the tab row and a border of 2 on each side: at 289 by 193 with tabs 20 high, the
  // client area is 285 by 169 and starts at (2, 22).
  return Rect(0, 0, std::max(Width() - 4, 0), std::max(Height() - tabHeight_ - 4, 0));
}

TPoint TPageControl::ClientOrigin() const {
  return Point(2, tabHeight_ + 2);
}

void TPageControl::DefaultHandler(TMessage& m) {
  if (m.Msg == WM_LBUTTONDOWN) {
    // Clicks land in control coordinates; the tabs lie above the client area.
    int index = IndexOfTabAt(PointLParamX(m.LParam), PointLParamY(m.LParam));
    if (index >= 0 && pages_[static_cast<std::size_t>(index)] != activePage_ && CanChange()) {
      ShowPage(pages_[static_cast<std::size_t>(index)]);
      Change();
    }
    // A click on a tab takes the focus only if no control of the form has it, so changing pages
    // does not pull it away from elsewhere.
    if (index >= 0 && CanFocus() && !GetParentForm(this)->FocusedControl()) SetFocus();
    return;
  }
  TWinControl::DefaultHandler(m);
}

void TPageControl::CMDialogKey(TMessage& m) {
  TShiftState shift = LParamToShift(m.LParam);
  if (m.WParam == VK_TAB && shift.Contains(ssCtrl)) {
    TCustomForm* form = GetParentForm(this);
    // Only the page control that holds the focus, itself or in a child, reacts. The key counts as
    // handled even if OnChanging refuses the change.
    if (form && form->FocusedControl() && ContainsControl(form->FocusedControl())) {
      SelectNextPage(!shift.Contains(ssShift));
      m.Result = 1;
      return;
    }
  }
  TWinControl::CMDialogKey(m);
}

void TPageControl::PaintBorder(TCanvas& canvas) {
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Parent() ? Parent()->Color() : Color());
  canvas.FillRect(Rect(0, 0, Width(), tabHeight_));
  TRect frame = Rect(0, tabHeight_, Width(), Height());
  canvas.Brush()->SetColor(clBtnShadow);
  canvas.FrameRect(frame);
  // The two nested frames, each one pixel wide, fill the border of 2 that ClientRect leaves free.
  InflateRect(frame, -1, -1);
  canvas.Brush()->SetColor(clBtnHighlight);
  canvas.FrameRect(frame);
  for (int i = 0; i < PageCount(); ++i) {
    TRect tab = TabRect(i);
    if (tab.IsEmpty()) continue;
    const bool active = pages_[static_cast<std::size_t>(i)] == activePage_;
    // Inactive tabs are drawn 2 lower, so the active one stands out; the area that reacts to
    // clicks keeps the full height.
    if (!active) tab.Top += 2;
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(tab);
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.FrameRect(tab);
    canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    canvas.TextRect(tab, pages_[static_cast<std::size_t>(i)]->Caption(),
                    TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
  }
}

void TPageControl::PaintClient(TCanvas& canvas) {
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
}

}  // namespace vcl
