// Messages to the user and the suite's own exception class.
//
// ErrorMsg and WarningMsg hand their text to the message service, which
// shows it and returns once the user has dismissed it. The default service
// is the platform's modal message box (vcl::MessageBox, which the simulated
// user of vcl/testing records and answers); SetMessageService replaces it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

using vcl::Exception;

// A control was bound to a field of a kind it cannot edit.
VCL_DECLARE_EXCEPTION(EInvalidFieldType, Exception);

enum class TQEVMessageKind { Error, Warning };

using TQEVMessageService = std::function<void(TQEVMessageKind kind, const std::string& text)>;

// Installs a service and answers the one it replaces. An empty function
// restores the default service.
TQEVMessageService SetMessageService(TQEVMessageService service);

// The default service: a modal message box with an OK button, captioned
// rsErrorCaption or rsWarningCaption, with the error or warning icon.
void DefaultMessageService(TQEVMessageKind kind, const std::string& text);

void ErrorMsg(const std::string& text);
void WarningMsg(const std::string& text);

// Records every message while it lives, instead of showing it.
class TQEVMessageRecorder {
 public:
  struct Message {
    TQEVMessageKind Kind;
    std::string Text;
    bool operator==(const Message&) const = default;
  };

  TQEVMessageRecorder();
  ~TQEVMessageRecorder();
  TQEVMessageRecorder(const TQEVMessageRecorder&) = delete;
  TQEVMessageRecorder& operator=(const TQEVMessageRecorder&) = delete;

  const std::vector<Message>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const;
  void Clear() { messages_.clear(); }

 private:
  std::vector<Message> messages_;
  TQEVMessageService previous_;
};

}  // namespace lyrcore
