/*
 * Every message box here becomes one request with a text, a caption and flags, and the answer is
 * the number of the button chosen. MessageDlg and ShowMessage only build flags and captions, then
 * go through MessageBox, which calls the installed handler or falls back to a modal form built on
 * the spot. The installed handler is the one piece of shared state.
 */
#include "vcl/controls/Dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

namespace vcl {

namespace {
TMessageBoxHandler& CurrentHandler() {
  static TMessageBoxHandler handler;
  return handler;
}

struct TDialogButton {
  const char* Caption;
  int Answer;
};

// The low four bits of the flags choose the set, so icon bits do not disturb it, and an unknown
// value gives a lone OK. Order matters: the first entry becomes the default button and the
// headless answer.
std::vector<TDialogButton> ButtonsOf(unsigned flags) {
  switch (flags & 0x0F) {
    case MB_OKCANCEL:
      return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
    case MB_YESNO:
      return {{"&Yes", IDYES}, {"&No", IDNO}};
    case MB_RETRYCANCEL:
      return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
    default:
      return {{"OK", IDOK}};
  }
}
}  // namespace

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  TMessageBoxRequest request{text, caption, flags};
  // Copied, so a handler may replace itself while it runs.
  TMessageBoxHandler handler = CurrentHandler();
  return handler ? handler(request) : ShowMessageBoxForm(request);
}

int ShowMessageBoxForm(const TMessageBoxRequest& request) {
  std::vector<TDialogButton> buttons = ButtonsOf(request.Flags);
  // Headless, with no one to answer the dialog: its first button.
  if (!Application.ModalDriver()) return buttons.front().Answer;
  TForm form(nullptr);
  form.SetName("MessageBoxForm");
  form.SetCaption(request.Caption);
  form.SetBorderStyle(bsDialog);
  form.SetPosition(poScreenCenter);
  auto* label = new TLabel(&form);
  label->SetName("Message");
  label->SetParent(&form);
  // The zero size is a placeholder: the form is measured from the label's width and height after
  // the caption is set.
  label->SetBounds(16, 16, 0, 0);
  label->SetCaption(request.Text);
  label->SetShowAccelChar(false);

  const int buttonWidth = 75, gap = 8;
  // There is one gap fewer than there are buttons: three buttons give 3 * 83 - 8 = 241, so the
  // form is at least 273 wide.
  const int rowWidth = static_cast<int>(buttons.size()) * (buttonWidth + gap) - gap;
  const int width = std::max(label->Width() + 32, rowWidth + 32);
  form.SetClientWidth(width);
  form.SetClientHeight(label->Top() + label->Height() + 16 + 25 + 12);
  int x = (width - rowWidth) / 2;
  // 0 matches no button's answer, so a Yes/No box gets no button for Esc.
  int cancelAnswer = buttons.size() == 1 ? buttons[0].Answer : 0;
  for (const TDialogButton& entry : buttons) {
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(x, form.ClientHeight() - 12 - 25, buttonWidth, 25);
    button->SetCaption(entry.Caption);
    button->SetModalResult(entry.Answer);
    if (entry.Answer == IDCANCEL) cancelAnswer = entry.Answer;
    x += buttonWidth + gap;
  }
  // The first button is the default; Cancel (or the only button) takes Esc.
  for (int i = 0; i < form.ControlCount(); ++i) {
    // The label is among the form's controls too, and the cast skips it.
    if (auto* button = dynamic_cast<TButton*>(form.Controls(i))) {
      if (button->ModalResult() == buttons.front().Answer) button->SetDefault(true);
      if (button->ModalResult() == cancelAnswer) button->SetCancel(true);
    }
  }
  return form.ShowModal();
}

// Reduces the requested set to the nearest fixed one, testing Yes with No first, so the box can
// show more than was asked: mbRetry alone brings Retry and Cancel. Both tables are indexed by type
// and must follow the order of TMsgDlgType.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  static const char* const captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  static const unsigned icons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION,
                                   MB_ICONQUESTION, 0};
  unsigned flags = MB_OK;
  const bool yes = buttons.Contains(mbYes), no = buttons.Contains(mbNo);
  const bool cancel = buttons.Contains(mbCancel);
  if (yes && no)
    flags = cancel ? MB_YESNOCANCEL : MB_YESNO;
  else if (buttons.Contains(mbAbort) || buttons.Contains(mbIgnore))
    flags = MB_ABORTRETRYIGNORE;
  else if (buttons.Contains(mbRetry))
    flags = MB_RETRYCANCEL;
  else if (cancel)
    flags = MB_OKCANCEL;
  return MessageBox(text, captions[type], flags | icons[type]);
}

void ShowMessage(const std::string& text) {
  MessageBox(text, "Information", MB_OK);
}

}  // namespace vcl
