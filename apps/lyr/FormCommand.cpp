#include "apps/lyr/FormCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/Composites.h"
#include "apps/lyr/Databases.h"
#include "apps/lyr/KeyScript.h"
#include "apps/lyr/WindowRun.h"
#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVLaunch.h"
#include "lyrcore/QEVMessages.h"
#include "vcl/classes/Streaming.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/ValueGuard.h"
#include "vcl/testing/User.h"

namespace lyr {

namespace {

using TKind = TScriptAction::TKind;

constexpr int kHandlerWaitMs = 10000;

std::string ReadFile(const std::string& path, const char* what) {
  CheckReadableFile(path, what);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof())
    throw EUsageError(std::string(what) + " '" + path + "' cannot be read");
  return text.str();
}

// The picture --png asks for. It is checked before anything runs (a picture
// of the form as opened is written to a temporary file beside it), and
// written through a temporary file renamed over it, so a failed write never
// leaves half a picture.
class TPictureFile {
 public:
  explicit TPictureFile(std::string path) : path_(std::move(path)) {
    struct stat info {};
    if (stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      throw EUsageError("'" + path_ + "' is not a regular file");
    std::string dir = Directory();
    if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
      throw EUsageError("the directory of '" + path_ + "' does not exist");
  }

  // Raises EUsageError when the form's picture cannot be written.
  void Probe(vcl::TCustomForm& form) const { Unlink(WriteTemporary(form)); }
  void Write(vcl::TCustomForm& form) const {
    std::string temporary = WriteTemporary(form);
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) Fail(temporary, errno);
  }

 private:
  std::string Directory() const {
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
  }

  std::string WriteTemporary(vcl::TCustomForm& form) const {
    std::vector<std::uint8_t> data = form.Bitmap().SaveToPNGData();
    std::string temporary = Directory() + "/.lyr-png-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) Fail("", errno);
    mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0;
    for (std::size_t done = 0; written && done < data.size();) {
      ssize_t n = ::write(fd, data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      written = n > 0;
      if (written) done += static_cast<std::size_t>(n);
    }
    int error = written ? 0 : errno;
    if (close(fd) != 0 && written) {
      written = false;
      error = errno;
    }
    if (!written) Fail(temporary, error);
    return temporary;
  }

  static void Unlink(const std::string& temporary) {
    if (!temporary.empty()) unlink(temporary.c_str());
  }
  [[noreturn]] void Fail(const std::string& temporary, int error) const {
    Unlink(temporary);
    throw EUsageError("cannot write '" + path_ + "': " + std::strerror(error ? error : ENOSPC));
  }

  std::string path_;
};

// Text in a dump line: quotes, backslashes and control characters escaped.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

// A field's value as the dump writes it: AsString, NULL, or the error in <>.
std::string FieldText(const vcl::TField& field) {
  try {
    return OneLine(field.IsNull() ? "NULL" : field.AsString());
  } catch (const std::exception& e) {
    return "<" + OneLine(e.what()) + ">";
  }
}

// What happened during the run, in order. Beeps only count, so they are
// placed by reading the count whenever anything else happens.
class TEventLog {
 public:
  TEventLog() : beeps_(vcl::BeepCount()) {}
  void Add(const std::string& event) {
    TakeBeeps();
    events_.push_back(OneLine(event));
  }
  void TakeBeeps() {
    for (int now = vcl::BeepCount(); beeps_ < now; ++beeps_) events_.push_back("beep");
  }
  // An exception that reached the application's handler (a failed post is one).
  void AddFailure(const std::string& event) {
    Add(event);
    ++failures_;
  }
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

template <typename T>
std::vector<T*> ComponentsOf(const vcl::TComponent& owner) {
  std::vector<T*> found;
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(owner.Components(i))) found.push_back(c);
  return found;
}

// Records each successful post and delete on the form's tables while it
// lives:
//   post TABLE rowid N: FIELD OLD -> NEW, ...   (the fields that changed)
//   delete TABLE rowid N
// An edit's old values are those of the record when it went into edit mode;
// a new record's are all NULL.
class TWriteRecorder {
 public:
  TWriteRecorder(vcl::TCustomForm& form, TEventLog& log) : log_(log) {
    for (vcl::TDataSet* ds : ComponentsOf<vcl::TDataSet>(form))
      watches_.push_back(std::make_unique<TWatch>(*ds, *this));
  }
  TWriteRecorder(const TWriteRecorder&) = delete;
  TWriteRecorder& operator=(const TWriteRecorder&) = delete;

 private:
  // One dataset's handlers, chained before the ones it had, restored when it goes.
  struct TWatch {
    TWatch(vcl::TDataSet& dataSet, TWriteRecorder& recorder)
        : ds(dataSet),
          afterEdit(ds.AfterEdit, Chain(ds.AfterEdit, [this] { before = Values(); })),
          afterInsert(ds.AfterInsert,
                      Chain(ds.AfterInsert,
                            [this] {
                              before.assign(static_cast<std::size_t>(ds.Fields().Count()), "NULL");
                            })),
          afterPost(ds.AfterPost,
                    Chain(ds.AfterPost, [this, &recorder] { recorder.Posted(*this); })),
          beforeDelete(ds.BeforeDelete,
                       Chain(ds.BeforeDelete, [this] { deleting = RecordPlace(ds); })),
          afterDelete(ds.AfterDelete,
                      Chain(ds.AfterDelete, [this, &recorder] { recorder.Deleted(*this); })) {}

    std::vector<std::string> Values() const {
      std::vector<std::string> values;
      for (vcl::TField* f : ds.Fields()) values.push_back(FieldText(*f));
      return values;
    }
    template <typename F>
    static vcl::TDataSetNotifyEvent Chain(const vcl::TDataSetNotifyEvent& previous, F ours) {
      return [previous, ours](vcl::TDataSet* sender) {
        ours();
        if (previous) previous(sender);
      };
    }

    vcl::TDataSet& ds;
    std::vector<std::string> before;
    std::string deleting;
    vcl::TValueGuard<vcl::TDataSetNotifyEvent> afterEdit, afterInsert, afterPost, beforeDelete,
        afterDelete;
  };

  void Posted(const TWatch& watch) {
    std::vector<std::string> after = watch.Values();
    std::string changes;
    int column = 0;
    for (vcl::TField* field : watch.ds.Fields()) {
      const auto i = static_cast<std::size_t>(column++);
      const std::string& old = i < watch.before.size() ? watch.before[i] : kNull;
      if (old == after[i]) continue;
      changes +=
          (changes.empty() ? " " : ", ") + field->FieldName() + " " + old + " -> " + after[i];
    }
    log_.Add("post " + RecordPlace(watch.ds) + ":" +
             (changes.empty() ? " nothing changed" : changes));
  }
  void Deleted(const TWatch& watch) { log_.Add("delete " + watch.deleting); }

  inline static const std::string kNull = "NULL";
  TEventLog& log_;
  std::vector<std::unique_ptr<TWatch>> watches_;
};

std::unique_ptr<vcl::TCustomForm> LoadForm(const std::string& path) {
  std::string text = ReadFile(path, "form");
  std::unique_ptr<vcl::TComponent> root;
  try {
    root.reset(vcl::ReadNewComponent(text));
  } catch (const std::exception& e) {
    throw EUsageError("form '" + path + "': " + e.what());
  }
  auto* form = dynamic_cast<vcl::TCustomForm*>(root.get());
  if (!form)
    throw EUsageError("form '" + path + "': the root object is a " + root->ClassName() +
                      ", not a form");
  root.release();
  return std::unique_ptr<vcl::TCustomForm>(form);
}

// Runs a key script on a form through the simulated user.
class TScriptRunner {
 public:
  TScriptRunner(vcl::TCustomForm& form, const std::string& scriptName)
      : form_(form), scriptName_(scriptName) {}

  // Every name the script uses must exist before anything runs: on the
  // form, or among the fixed names of the calculator it may open.
  void Check(const std::vector<TScriptAction>& actions) const {
    for (const TScriptAction& a : actions) Resolve(a);
  }

  // While a modal form is open (the calculator, a dialog) the following
  // actions go to it; one still open when the script ends is cancelled.
  void Run(const std::vector<TScriptAction>& actions, vcl::testing::TUser& user, TEventLog& log) {
    const vcl::TApplication::TModalDriver userDriver = vcl::Application.ModalDriver();
    vcl::Application.SetModalDriver([&](vcl::TCustomForm& modal) {
      log.Add("modal " + modal.ClassName() + " \"" + Escape(modal.Caption()) + "\" " +
              std::to_string(modal.Left()) + " " + std::to_string(modal.Top()) + " " +
              std::to_string(modal.Width()) + " " + std::to_string(modal.Height()));
      while (modal.ModalResult() == vcl::mrNone && next_ < actions.size())
        RunAction(actions[next_++], user, log);
      if (modal.ModalResult() == vcl::mrNone) modal.SetModalResult(vcl::mrCancel);
    });
    next_ = 0;
    try {
      while (next_ < actions.size()) RunAction(actions[next_++], user, log);
    } catch (...) {
      vcl::Application.SetModalDriver(userDriver);
      throw;
    }
    vcl::Application.SetModalDriver(userDriver);
  }

 private:
  void RunAction(const TScriptAction& a, vcl::testing::TUser& user, TEventLog& log) {
    vcl::TComponent* target = Resolve(a);
    if (!target && NeedsTarget(a)) {
      log.Add("not open " + a.Name);  // a calculator control while none is open
      return;
    }
    switch (a.Kind) {
      case TKind::Focus:
        FocusAsAPerson(dynamic_cast<vcl::TWinControl&>(*target), a.Name, user, log);
        break;
      case TKind::Click:
        user.Click(dynamic_cast<vcl::TControl&>(*target));
        break;
      case TKind::Press:
        user.Hold(dynamic_cast<vcl::TControl&>(*target), a.Ms);
        break;
      case TKind::DoubleClick:
        user.DoubleClick(dynamic_cast<vcl::TControl&>(*target));
        break;
      case TKind::Type:
        user.Type(a.Text);
        break;
      case TKind::Paste:
        user.Paste(a.Text);
        break;
      case TKind::Key:
        user.Press(a.Key, a.Shift);
        break;
      case TKind::Set:
        AsApplication(target, [&] { vcl::SetPropValueText(*target, a.Property, a.Text); });
        break;
      case TKind::DataSet:
        AsApplication(target,
                      [&] { RunDataSetAction(a.Verb, dynamic_cast<vcl::TDataSet&>(*target)); });
        break;
    }
    log.TakeBeeps();
  }

  static bool IsCalculatorControl(const std::string& name) {
    const lyrcore::TQEVCalculatorForm calculator(nullptr);
    return calculator.FindComponent(name) != nullptr;
  }

  static bool NeedsTarget(const TScriptAction& a) {
    return a.Kind == TKind::Focus || a.Kind == TKind::Click || a.Kind == TKind::Press ||
           a.Kind == TKind::DoubleClick;
  }

  [[noreturn]] void Fail(const TScriptAction& a, const std::string& message) const {
    throw EUsageError(scriptName_ + ":" + std::to_string(a.Line) + ": " + message);
  }

  // An exit check may keep the focus where it is: that is recorded, and the
  // script goes on as a person would.
  void FocusAsAPerson(vcl::TWinControl& control, const std::string& name, vcl::testing::TUser& user,
                      TEventLog& log) const {
    user.Focus(FocusTarget(control));
    vcl::TWinControl* focused = form_.FocusedControl();
    if (!focused || !control.ContainsControl(focused)) log.Add("focus refused " + name);
  }

  // A component of the form, or NAME.CHILD: the inner control a composite
  // holds in its property CHILD.
  // An open modal form's controls come first.
  vcl::TComponent* Find(const std::string& name) const {
    vcl::TCustomForm* active = vcl::Screen.ActiveForm();
    if (active && active != &form_ && active->Modal())
      if (vcl::TComponent* c = active->FindComponent(name)) return c;
    if (vcl::SameName(name, form_.Name())) return &form_;
    const auto dot = name.find('.');
    if (dot == std::string::npos) return form_.FindComponent(name);
    vcl::TComponent* owner = form_.FindComponent(name.substr(0, dot));
    return owner ? InnerControl(*owner, name.substr(dot + 1)) : nullptr;
  }

  // A name of the calculator's controls answers null while none is open.
  vcl::TComponent* Resolve(const TScriptAction& a) const {
    switch (a.Kind) {
      case TKind::Type:
      case TKind::Paste:
      case TKind::Key:
        return nullptr;
      case TKind::DataSet:
        return ResolveDataSet(a);
      default:
        break;
    }
    vcl::TComponent* c = Find(a.Name);
    if (!c && NeedsTarget(a) && IsCalculatorControl(a.Name)) return nullptr;
    if (!c) Fail(a, "no component named '" + a.Name + "'");
    if (a.Kind == TKind::Focus && !dynamic_cast<vcl::TWinControl*>(c))
      Fail(a, "'" + a.Name + "' cannot take the focus");
    if ((a.Kind == TKind::Click || a.Kind == TKind::DoubleClick || a.Kind == TKind::Press) &&
        !dynamic_cast<vcl::TControl*>(c))
      Fail(a, "'" + a.Name + "' is not a control");
    if (a.Kind == TKind::Set && !vcl::FindPropInfo(*c, a.Property))
      Fail(a, "'" + a.Name + "' (" + c->ClassName() + ") has no property '" + a.Property + "'");
    return c;
  }

  vcl::TComponent* ResolveDataSet(const TScriptAction& a) const {
    if (a.Name.empty()) {
      auto datasets = ComponentsOf<vcl::TDataSet>(form_);
      if (datasets.empty()) Fail(a, "the form has no dataset");
      return datasets.front();
    }
    auto* ds = dynamic_cast<vcl::TDataSet*>(Find(a.Name));
    if (!ds) Fail(a, "no dataset named '" + a.Name + "'");
    return ds;
  }

  // As the message loop runs an action: exceptions go to the application.
  template <typename F>
  static void AsApplication(vcl::TObject* sender, F&& action) {
    try {
      action();
    } catch (...) {
      vcl::Application.HandleException(sender);
    }
    vcl::Application.ProcessMessages();
  }

  static void RunDataSetAction(const std::string& verb, vcl::TDataSet& ds) {
    if (verb == "first")
      ds.First();
    else if (verb == "next")
      ds.Next();
    else if (verb == "prior")
      ds.Prior();
    else if (verb == "last")
      ds.Last();
    else if (verb == "edit")
      ds.Edit();
    else if (verb == "insert")
      ds.Insert();
    else if (verb == "append")
      ds.Append();
    else if (verb == "post")
      ds.Post();
    else if (verb == "cancel")
      ds.Cancel();
    else if (verb == "delete")
      ds.Delete();
  }

  vcl::TCustomForm& form_;
  std::string scriptName_;
  std::size_t next_ = 0;  // the action to run next
};

void PrintDump(vcl::TCustomForm& form, const TEventLog& log, std::ostream& out) {
  for (vcl::TControl* c : ComponentsOf<vcl::TControl>(form)) {
    const bool focused = HoldsFocus(form, *c);
    out << "control " << c->Name() << ' ' << c->ClassName() << " text=\"" << Escape(ShownText(*c))
        << "\" null=" << (ShowsNull(*c) ? 1 : 0) << " focused=" << (focused ? 1 : 0) << '\n';
  }
  for (vcl::TDataSet* ds : ComponentsOf<vcl::TDataSet>(form))
    for (vcl::TField* f : ds->Fields())
      out << "field " << f->FieldName() << " = " << FieldText(*f) << '\n';
  for (const std::string& event : log.Events()) out << event << '\n';
}

}  // namespace

namespace {

// The display --window needs, connected before anything else runs.
std::optional<vcl::window::TWindowSession> OpenWindowSession(const TArguments& arguments) {
  if (!arguments.Has("window")) return std::nullopt;
  if (arguments.Has("keys"))
    throw EUsageError("--window runs the form for a person: it takes no --keys");
  if (!vcl::window::DisplayNamed())
    throw EUsageError("--window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set");
  try {
    return std::optional<vcl::window::TWindowSession>(std::in_place);
  } catch (const vcl::window::EWindowError& e) {
    throw EUsageError(std::string("--window: ") + e.what());
  }
}

}  // namespace

int RunFormCommand(const std::vector<std::string>& args) {
  TArguments arguments(args, {"db", "keys", "png", "now"}, {"dump", "window"});
  if (arguments.Positional().size() != 1) throw EUsageError("lyr form needs exactly one form file");
  const std::string& formPath = arguments.Positional().front();
  std::string database = arguments.Required("db");
  if (!IsServerUri(database)) CheckReadableFile(database, "database");
  ApplyEnvironment(arguments);

  std::vector<TScriptAction> actions;
  std::string scriptName = arguments.Value("keys").value_or("");
  if (!scriptName.empty()) actions = ParseKeyScript(ReadFile(scriptName, "key script"), scriptName);
  std::optional<TPictureFile> picture;
  if (auto png = arguments.Value("png")) picture.emplace(*png);
  std::optional<vcl::window::TWindowSession> session = OpenWindowSession(arguments);

  std::unique_ptr<vcl::TCustomForm> form = LoadForm(formPath);
  // Recording from the opening on: a control may report a stored value it
  // cannot show as soon as the first record loads.
  TEventLog log;
  TEventRecorder recorder(log, session.has_value());
  OpenFormDataSets(*form, database);
  TScriptRunner runner(*form, scriptName);
  runner.Check(actions);
  TWriteRecorder writes(*form, log);
  // What a person did (in the window) or the script did (headless).
  auto finish = [&] {
    vcl::Application.ProcessMessages();
    log.TakeBeeps();
    recorder.StopRecordingMessageBoxes();
    // The dump comes first: a picture that cannot be written still leaves it.
    if (arguments.Has("dump")) PrintDump(*form, log, std::cout);
    std::cout.flush();
    if (picture) picture->Write(*form);
  };
  if (session) {
    if (picture) picture->Probe(*form);
    recorder.RecordMessageBoxes();
    RunInWindow(*session, *form);
    finish();
  } else {
    vcl::testing::TUser user(*form);
    if (picture) picture->Probe(*form);
    recorder.RecordMessageBoxes();
    runner.Run(actions, user, log);
    finish();
  }
  std::cout.flush();
  // Handlers usually hand the address on and end at once; a batch run waits
  // a little for them rather than leaving them behind.
  lyrcore::WaitForLaunchedPrograms(kHandlerWaitMs);
  return log.Failures() > 0 || recorder.LaunchFailed() ? 1 : 0;
}

}  // namespace lyr
