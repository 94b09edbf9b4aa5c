/*
 * Passes error and warning texts to one replaceable service function, which starts as the modal
 * message box. The recorder installs itself as that service when built and puts the earlier one
 * back when destroyed, so nested recorders must end in reverse order of creation.
 */
#include "lyrcore/QEVMessages.h"

#include "lyrcore/QEVResStrings.h"
#include "vcl/controls/Dialogs.h"

namespace lyrcore {

namespace {
// A function-local static is built on first use, so a message sent during another file's static
// initialisation still finds a service.
TQEVMessageService& CurrentService() {
  static TQEVMessageService service = &DefaultMessageService;
  return service;
}

void Show(TQEVMessageKind kind, const std::string& text) {
  const TQEVMessageService service = CurrentService();  // a copy: the service may replace itself
  service(kind, text);
}
}  // namespace

TQEVMessageService SetMessageService(TQEVMessageService service) {
  // Calling an empty std::function would throw, so the slot must not hold one.
  if (!service) service = &DefaultMessageService;
  return std::exchange(CurrentService(), std::move(service));
}

void DefaultMessageService(TQEVMessageKind kind, const std::string& text) {
  if (kind == TQEVMessageKind::Error)
    vcl::MessageBox(text, rsErrorCaption, vcl::MB_OK | vcl::MB_ICONERROR);
  else
    vcl::MessageBox(text, rsWarningCaption, vcl::MB_OK | vcl::MB_ICONWARNING);
}

void ErrorMsg(const std::string& text) {
  Show(TQEVMessageKind::Error, text);
}
void WarningMsg(const std::string& text) {
  Show(TQEVMessageKind::Warning, text);
}

// messages_ is declared before previous_, so it already exists when the lambda that fills it is
// installed.
TQEVMessageRecorder::TQEVMessageRecorder()
    : previous_(SetMessageService([this](TQEVMessageKind kind, const std::string& text) {
        messages_.push_back({kind, text});
      })) {}

TQEVMessageRecorder::~TQEVMessageRecorder() {
  SetMessageService(std::move(previous_));
}

std::vector<std::string> TQEVMessageRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const Message& m : messages_) texts.push_back(m.Text);
  return texts;
}

}  // namespace lyrcore
