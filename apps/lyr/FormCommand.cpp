#include "apps/lyr/FormCommand.h"

#include <iostream>
#include <memory>
#include <optional>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/Databases.h"
#include "apps/lyr/FormHandlers.h"
#include "apps/lyr/FormRun.h"
#include "apps/lyr/KeyScript.h"
#include "apps/lyr/WindowRun.h"
#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVLaunch.h"
#include "vcl/controls/Forms.h"
#include "vcl/sysutils/ValueGuard.h"
#include "vcl/testing/User.h"

namespace lyr {

namespace {

constexpr int kHandlerWaitMs = 10000;

// A field's value as the dump writes it: AsString, NULL, or the error in <>.
std::string FieldText(const vcl::TField& field) {
  try {
    return OneLine(field.IsNull() ? "NULL" : field.AsString());
  } catch (const std::exception& e) {
    return "<" + OneLine(e.what()) + ">";
  }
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

void PrintDump(vcl::TCustomForm& form, const TEventLog& log, std::ostream& out) {
  PrintControls(form, out);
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

  TFormHandlers handlers;
  std::unique_ptr<vcl::TCustomForm> form = LoadForm(formPath, &handlers);
  // Recording from the opening on: a control may report a stored value it
  // cannot show as soon as the first record loads.
  TEventLog log;
  TEventRecorder recorder(log, session.has_value());
  OpenFormDataSets(*form, database);
  TScriptRunner runner(*form, scriptName,
                       {[] { return std::make_unique<lyrcore::TQEVCalculatorForm>(nullptr); }});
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
