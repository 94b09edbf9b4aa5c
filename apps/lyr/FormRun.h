// What lyr form and lyr design share: reading form files and key scripts,
// running a script on a form through the simulated user, the events it
// records, the dump's control lines and the picture file.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "apps/lyr/KeyScript.h"
#include "lyrcore/QEVLaunch.h"
#include "lyrcore/QEVMessages.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/controls/Forms.h"
#include "vcl/sysutils/ValueGuard.h"
#include "vcl/testing/User.h"

namespace lyr {

// The whole file; raises EUsageError naming it (as what) when it cannot be read.
std::string ReadFile(const std::string& path, const char* what);
// A form file whose root is a form; EUsageError otherwise. Its event
// handlers may also be registered on owner (TFormHandlers), which must then
// outlive the form.
std::unique_ptr<vcl::TCustomForm> LoadForm(const std::string& path,
                                           vcl::TComponent* owner = nullptr);

// Text in a dump line: quotes, backslashes and control characters escaped.
std::string Escape(const std::string& text);
// Line breaks as \n, carriage returns dropped.
std::string OneLine(const std::string& text);

template <typename T>
std::vector<T*> ComponentsOf(const vcl::TComponent& owner) {
  std::vector<T*> found;
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(owner.Components(i))) found.push_back(c);
  return found;
}

// The picture --png asks for. It is checked before anything runs (a picture
// of the form as opened is written to a temporary file beside it), and
// written through a temporary file renamed over it, so a failed write never
// leaves half a picture.
class TPictureFile {
 public:
  explicit TPictureFile(std::string path);
  // Raises EUsageError when the form's picture cannot be written.
  void Probe(vcl::TCustomForm& form) const;
  void Write(vcl::TCustomForm& form) const;

 private:
  std::string Directory() const;
  std::string WriteTemporary(vcl::TCustomForm& form) const;
  [[noreturn]] void Fail(const std::string& temporary, int error) const;

  std::string path_;
};

// What happened during the run, in order. Beeps only count, so they are
// placed by reading the count whenever anything else happens.
class TEventLog {
 public:
  TEventLog();
  void Add(const std::string& event);
  void TakeBeeps();
  // An exception that reached the application's handler (a failed post is one).
  void AddFailure(const std::string& event);
  const std::vector<std::string>& Events() const { return events_; }
  int Failures() const { return failures_; }

 private:
  int beeps_;
  int failures_ = 0;
  std::vector<std::string> events_;
};

// Records messages, message boxes, handled exceptions and launches in the
// log while it lives. Launches are real: the handler program is started.
// Shown (a form in a window), messages and errors also reach the person as
// message boxes, which they answer.
class TEventRecorder {
 public:
  TEventRecorder(TEventLog& log, bool shown) : log_(log), shown_(shown) {
    previousLauncher_ =
        lyrcore::SetLauncher([this](const std::string& program, const std::string& argument) {
          lyrcore::TQEVLaunchResult result = lyrcore::SpawnLauncher(program, argument);
          if (result.Started)
            log_.Add("launch " + program + " " + argument);
          else
            launchFailed_ = true;  // the routine reports it as an error message
          return result;
        });
    // Shown, the default service's message box is recorded like any other.
    previousService_ = lyrcore::SetMessageService(
        shown_ ? lyrcore::TQEVMessageService()
               : [this](lyrcore::TQEVMessageKind kind, const std::string& text) {
                   log_.Add(std::string("message ") +
                            (kind == lyrcore::TQEVMessageKind::Error ? "error" : "warning") + ": " +
                            text);
                 });
    previousOnException_ = vcl::Application.OnException;
    vcl::Application.OnException = [this](vcl::TObject*, const std::exception& e) {
      log_.AddFailure("exception " + vcl::DescribeException(e));
      if (!shown_) return;
      vcl::TValueGuard<bool> showing(showingException_, true);
      vcl::Application.ShowException(e);
    };
  }
  ~TEventRecorder() {
    lyrcore::SetLauncher(previousLauncher_);
    lyrcore::SetMessageService(previousService_);
    vcl::Application.OnException = previousOnException_;
  }
  // Message boxes: after the simulated user has put in its own handler.
  void RecordMessageBoxes() {
    previousBoxes_ = vcl::SetMessageBoxHandler([this](const vcl::TMessageBoxRequest& request) {
      unsigned icon = request.Flags & 0xF0;
      const char* kind = icon == vcl::MB_ICONWARNING ? "warning"
                         : icon == vcl::MB_ICONINFORMATION || icon == vcl::MB_ICONQUESTION
                             ? "information"
                             : "error";
      if (!showingException_) log_.Add(std::string("message ") + kind + ": " + request.Text);
      return shown_ ? vcl::ShowMessageBoxForm(request) : FirstButton(request.Flags & 0x0F);
    });
    boxesRecorded_ = true;
  }
  void StopRecordingMessageBoxes() {
    if (boxesRecorded_) vcl::SetMessageBoxHandler(previousBoxes_);
    boxesRecorded_ = false;
  }
  bool LaunchFailed() const { return launchFailed_; }
  TEventRecorder(const TEventRecorder&) = delete;
  TEventRecorder& operator=(const TEventRecorder&) = delete;

 private:
  static int FirstButton(unsigned buttons) {
    switch (buttons) {
      case vcl::MB_ABORTRETRYIGNORE:
        return vcl::IDABORT;
      case vcl::MB_YESNOCANCEL:
      case vcl::MB_YESNO:
        return vcl::IDYES;
      case vcl::MB_RETRYCANCEL:
        return vcl::IDRETRY;
      default:
        return vcl::IDOK;
    }
  }
  TEventLog& log_;
  lyrcore::TQEVMessageService previousService_;
  vcl::TExceptionEvent previousOnException_;
  vcl::TMessageBoxHandler previousBoxes_;
  lyrcore::TQEVLauncher previousLauncher_;
  bool shown_;
  bool showingException_ = false;
  bool boxesRecorded_ = false;
  bool launchFailed_ = false;
};

// Makes an instance of a modal form a script may open, so that the names of
// its controls can be checked before anything runs.
using TModalFormMaker = std::function<std::unique_ptr<vcl::TCustomForm>()>;

// Runs a key script on a form through the simulated user.
class TScriptRunner {
 public:
  // modalForms: the forms the script may open (the calculator, a dialog)
  // whose control names it may use.
  TScriptRunner(vcl::TCustomForm& form, std::string scriptName,
                std::vector<TModalFormMaker> modalForms);

  // Every name the script uses must exist before anything runs: on the
  // form, or on a modal form it may open.
  void Check(const std::vector<TScriptAction>& actions) const;

  // While a modal form is open the following actions go to it; one still
  // open when the script ends is cancelled. OnModalEnd, when set, sees each
  // modal form after its last action, before it closes. open, when given,
  // runs first, as the person's first act (a verb that opens a dialog).
  void Run(const std::vector<TScriptAction>& actions, vcl::testing::TUser& user, TEventLog& log,
           const std::function<void()>& open = nullptr);
  std::function<void(vcl::TCustomForm& modal)> OnModalEnd;

 private:
  void RunAction(const TScriptAction& a, vcl::testing::TUser& user, TEventLog& log);
  bool IsModalFormControl(const std::string& name) const;
  [[noreturn]] void Fail(const TScriptAction& a, const std::string& message) const;
  void FocusAsAPerson(vcl::TWinControl& control, const std::string& name, vcl::testing::TUser& user,
                      TEventLog& log) const;
  vcl::TComponent* Find(const std::string& name) const;
  vcl::TComponent* Resolve(const TScriptAction& a) const;
  vcl::TComponent* ResolveDataSet(const TScriptAction& a) const;

  vcl::TCustomForm& form_;
  std::string scriptName_;
  std::vector<TModalFormMaker> modalForms_;
  std::size_t next_ = 0;  // the action to run next
};

// One line per control of the form in creation order:
//   control NAME CLASS text="TEXT" null=0|1 focused=0|1 [checked=0|1] [page=SHEET]
// (checked for check boxes, page for page controls: the active page).
void PrintControls(vcl::TCustomForm& form, std::ostream& out);

}  // namespace lyr
