// lyr form --window: the form in a real window until the person ends it.
#pragma once

#include "vcl/controls/Forms.h"
#include "vcl/window/Window.h"

namespace lyr {

// Runs the form in the session's window. Ctrl+S posts every dataset of the
// form in edit or insert mode. Ctrl+Q and the close box end the run, first
// asking for each record with unposted changes whether to post it (Yes
// posts, No cancels, Cancel keeps the window open; a failed post keeps it
// open too).
void RunInWindow(vcl::window::TWindowSession& session, vcl::TCustomForm& form);

}  // namespace lyr
