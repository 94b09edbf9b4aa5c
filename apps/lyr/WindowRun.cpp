/*
 * Installs two handlers on the session and then runs the form. Ctrl+Q and a close request for the
 * form share one path, which settles unposted records before closing; other windows close without
 * a question.
 */
#include "apps/lyr/WindowRun.h"

#include <vector>

#include "vcl/controls/Dialogs.h"
#include "vcl/db/DB.h"

namespace lyr {

namespace {

// Returns a finished list, so the callers can post or cancel without disturbing the walk over the
// components.
std::vector<vcl::TDataSet*> UnpostedDataSets(const vcl::TCustomForm& form) {
  std::vector<vcl::TDataSet*> found;
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* ds = dynamic_cast<vcl::TDataSet*>(form.Components(i)))
      if (ds->State() == vcl::dsEdit || ds->State() == vcl::dsInsert) found.push_back(ds);
  return found;
}

void PostAll(const vcl::TCustomForm& form) {
  for (vcl::TDataSet* ds : UnpostedDataSets(form)) ds->Post();
}

// Whether every unposted record was posted or cancelled as the person chose.
bool SettleUnposted(const vcl::TCustomForm& form) {
  // Answers take effect one by one: with two datasets, Yes and then Cancel leaves the first posted
  // and the window open.
  for (vcl::TDataSet* ds : UnpostedDataSets(form)) {
    const int answer =
        vcl::MessageBox("The record of " + ds->Name() + " has unposted changes. Post them?",
                        "Unposted changes", vcl::MB_YESNOCANCEL | vcl::MB_ICONQUESTION);
    if (answer == vcl::IDYES)
      ds->Post();  // a refused post raises: the window stays open
    else if (answer == vcl::IDNO)
      ds->Cancel();
    else
      return false;
  }
  return true;
}

void RequestClose(vcl::TCustomForm& form) {
  if (SettleUnposted(form)) form.Close();
}

}  // namespace

void RunInWindow(vcl::window::TWindowSession& session, vcl::TCustomForm& form) {
  session.OnShortCut = [&form](vcl::TCustomForm& target, vcl::Word key, vcl::TShiftState shift) {
    // Only Ctrl alone matches; Ctrl+Shift+S returns false and is left unhandled here.
    if (&target != &form || shift != vcl::TShiftState{vcl::ssCtrl}) return false;
    if (key == 'S') {
      PostAll(form);
      return true;
    }
    if (key == 'Q') {
      RequestClose(form);
      return true;
    }
    return false;
  };
  session.OnCloseRequest = [&form](vcl::TCustomForm& target) {
    if (&target == &form)
      RequestClose(form);
    else
      target.Close();
  };
  session.Run(form);
}

}  // namespace lyr
