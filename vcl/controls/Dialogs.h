// Message boxes through a replaceable handler: the default shows a modal
// form with the text and its buttons; tests and the simulated user install
// one that records the request and answers it.
#pragma once

#include <functional>
#include <string>

#include "vcl/classes/Set.h"
#include "vcl/controls/Windows.h"

namespace vcl {

// Answers of MessageBox (the same numbers as the modal results).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct TMessageBoxRequest {
  std::string Text;
  std::string Caption;
  unsigned Flags = MB_OK;  // MB_OK, MB_OKCANCEL, ... | MB_ICON...
};

using TMessageBoxHandler = std::function<int(const TMessageBoxRequest& request)>;

// Installs the handler every message box goes through and answers the one it
// replaces; an empty handler restores the default dialog.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
// Shows a message box and answers the button chosen (IDOK, IDCANCEL, ...).
int MessageBox(const std::string& text, const std::string& caption, unsigned flags = MB_OK);
// The default handler: a modal form with the text and the buttons of Flags.
// Without a modal driver (nothing could answer it) it shows nothing and
// answers the first button.
int ShowMessageBoxForm(const TMessageBoxRequest& request);

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : std::uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = Set<TMsgDlgBtn>;

// A message box of a kind with a set of buttons; answers the modal result
// (mrOk, mrYes, ...).
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
void ShowMessage(const std::string& text);

}  // namespace vcl
