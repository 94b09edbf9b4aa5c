#include "apps/lyr/FormCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/Composites.h"
#include "apps/lyr/KeyScript.h"
#include "datasets/sqlite/SQLiteDataSet.h"
#include "lyrcore/QEVMessages.h"
#include "vcl/classes/Streaming.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/testing/User.h"

namespace lyr {

namespace {

using TKind = TScriptAction::TKind;

std::string ReadFile(const std::string& path, const char* what) {
  CheckReadableFile(path, what);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof())
    throw EUsageError(std::string(what) + " '" + path + "' cannot be read");
  return text.str();
}

// The directory of an output file must exist and be writable before
// anything runs, so a bad --png never follows a write to the database.
void CheckWritableOutput(const std::string& path) {
  auto slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat info {};
  if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    throw EUsageError("the directory of '" + path + "' does not exist");
  if (access(dir.c_str(), W_OK) != 0) throw EUsageError("'" + path + "' cannot be written");
}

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
  const std::vector<std::string>& Events() const { return events_; }

 private:
  int beeps_;
  std::vector<std::string> events_;
};

// Records messages, message boxes and handled exceptions in the log while it lives.
class TEventRecorder {
 public:
  explicit TEventRecorder(TEventLog& log) : log_(log) {
    previousService_ =
        lyrcore::SetMessageService([this](lyrcore::TQEVMessageKind kind, const std::string& text) {
          log_.Add(std::string("message ") +
                   (kind == lyrcore::TQEVMessageKind::Error ? "error" : "warning") + ": " + text);
        });
    previousOnException_ = vcl::Application.OnException;
    vcl::Application.OnException = [this](vcl::TObject*, const std::exception& e) {
      log_.Add("exception " + vcl::DescribeException(e));
    };
  }
  ~TEventRecorder() {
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
      log_.Add(std::string("message ") + kind + ": " + request.Text);
      return FirstButton(request.Flags & 0x0F);
    });
    boxesRecorded_ = true;
  }
  void StopRecordingMessageBoxes() {
    if (boxesRecorded_) vcl::SetMessageBoxHandler(previousBoxes_);
    boxesRecorded_ = false;
  }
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
  bool boxesRecorded_ = false;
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

template <typename T>
std::vector<T*> ComponentsOf(const vcl::TComponent& owner) {
  std::vector<T*> found;
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(owner.Components(i))) found.push_back(c);
  return found;
}

void OpenDataSets(vcl::TCustomForm& form, const std::string& database) {
  auto datasets = ComponentsOf<vcl::TSQLiteDataSet>(form);
  if (datasets.empty()) throw EUsageError("the form has no TSQLiteDataSet");
  for (vcl::TSQLiteDataSet* ds : datasets) {
    try {
      ds->Close();
      ds->SetDatabaseName(database);
      ds->Open();
    } catch (const std::exception& e) {
      throw EUsageError(e.what());
    }
  }
}

// Runs a key script on a form through the simulated user.
class TScriptRunner {
 public:
  TScriptRunner(vcl::TCustomForm& form, const std::string& scriptName)
      : form_(form), scriptName_(scriptName) {}

  // Every name the script uses must exist before anything runs.
  void Check(const std::vector<TScriptAction>& actions) const {
    for (const TScriptAction& a : actions) Resolve(a);
  }

  void Run(const std::vector<TScriptAction>& actions, vcl::testing::TUser& user, TEventLog& log) {
    for (const TScriptAction& a : actions) {
      vcl::TComponent* target = Resolve(a);
      switch (a.Kind) {
        case TKind::Focus:
          user.Focus(FocusTarget(dynamic_cast<vcl::TWinControl&>(*target)));
          break;
        case TKind::Click:
          user.Click(dynamic_cast<vcl::TControl&>(*target));
          break;
        case TKind::Press:
          user.Hold(dynamic_cast<vcl::TControl&>(*target), a.Ms);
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
  }

 private:
  [[noreturn]] void Fail(const TScriptAction& a, const std::string& message) const {
    throw EUsageError(scriptName_ + ":" + std::to_string(a.Line) + ": " + message);
  }

  // A component of the form, or NAME.CHILD: the inner control a composite
  // holds in its property CHILD.
  vcl::TComponent* Find(const std::string& name) const {
    if (vcl::SameName(name, form_.Name())) return &form_;
    const auto dot = name.find('.');
    if (dot == std::string::npos) return form_.FindComponent(name);
    vcl::TComponent* owner = form_.FindComponent(name.substr(0, dot));
    return owner ? InnerControl(*owner, name.substr(dot + 1)) : nullptr;
  }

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
    if (!c) Fail(a, "no component named '" + a.Name + "'");
    if (a.Kind == TKind::Focus && !dynamic_cast<vcl::TWinControl*>(c))
      Fail(a, "'" + a.Name + "' cannot take the focus");
    if ((a.Kind == TKind::Click || a.Kind == TKind::Press) && !dynamic_cast<vcl::TControl*>(c))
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
};

void PrintDump(vcl::TCustomForm& form, const TEventLog& log, std::ostream& out) {
  for (vcl::TControl* c : ComponentsOf<vcl::TControl>(form)) {
    const bool focused = HoldsFocus(form, *c);
    out << "control " << c->Name() << ' ' << c->ClassName() << " text=\"" << Escape(ShownText(*c))
        << "\" null=" << (ShowsNull(*c) ? 1 : 0) << " focused=" << (focused ? 1 : 0) << '\n';
  }
  for (vcl::TDataSet* ds : ComponentsOf<vcl::TDataSet>(form))
    for (vcl::TField* f : ds->Fields()) {
      std::string value;
      try {
        value = f->IsNull() ? "NULL" : f->AsString();
      } catch (const std::exception& e) {
        value = "<" + std::string(e.what()) + ">";
      }
      out << "field " << f->FieldName() << " = " << OneLine(value) << '\n';
    }
  for (const std::string& event : log.Events()) out << event << '\n';
}

}  // namespace

int RunFormCommand(const std::vector<std::string>& args) {
  TArguments arguments(args, {"db", "keys", "png", "now"}, {"dump"});
  if (arguments.Positional().size() != 1) throw EUsageError("lyr form needs exactly one form file");
  const std::string& formPath = arguments.Positional().front();
  std::string database = arguments.Required("db");
  CheckReadableFile(database, "database");
  ApplyEnvironment(arguments);

  std::vector<TScriptAction> actions;
  std::string scriptName = arguments.Value("keys").value_or("");
  if (!scriptName.empty()) actions = ParseKeyScript(ReadFile(scriptName, "key script"), scriptName);
  auto png = arguments.Value("png");
  if (png) CheckWritableOutput(*png);

  std::unique_ptr<vcl::TCustomForm> form = LoadForm(formPath);
  OpenDataSets(*form, database);
  TScriptRunner runner(*form, scriptName);
  runner.Check(actions);

  TEventLog log;
  TEventRecorder recorder(log);
  {
    vcl::testing::TUser user(*form);
    recorder.RecordMessageBoxes();
    runner.Run(actions, user, log);
    vcl::Application.ProcessMessages();
    log.TakeBeeps();
    recorder.StopRecordingMessageBoxes();
    if (png) {
      try {
        form->SaveToPNG(*png);
      } catch (const std::exception& e) {
        throw EUsageError("cannot write '" + *png + "': " + e.what());
      }
    }
    if (arguments.Has("dump")) PrintDump(*form, log, std::cout);
  }
  std::cout.flush();
  return 0;
}

}  // namespace lyr
