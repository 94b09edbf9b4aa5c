/*
 * Plays a parsed key script on a form through a simulated user, and supplies the form loading,
 * event log, control dump and picture output around it. Check resolves the actions without
 * performing them, so a wrong name raises EUsageError before the script acts. Run resolves each
 * action again just before performing it, since an open modal form changes what a name refers to.
 * The script position is shared between Run's own loop and the modal driver it installs, which is
 * how actions pass to a modal form and back.
 */
#include "apps/lyr/FormRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/Composites.h"
#include "vcl/classes/Streaming.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/ComCtrls.h"
#include "vcl/controls/Windows.h"
#include "vcl/db/DataSet.h"

namespace lyr {

using TKind = TScriptAction::TKind;

std::string ReadFile(const std::string& path, const char* what) {
  CheckReadableFile(path, what);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that fails to open leaves the stream neither good nor at its end, so it raises here; an
  // empty file yields an empty string.
  if (!in.good() && !in.eof())
    throw EUsageError(std::string(what) + " '" + path + "' cannot be read");
  return text.str();
}

std::unique_ptr<vcl::TCustomForm> LoadForm(const std::string& path, vcl::TComponent* owner) {
  std::string text = ReadFile(path, "form");
  std::unique_ptr<vcl::TComponent> root;
  try {
    root.reset(vcl::ReadNewComponent(text, owner));
  } catch (const std::exception& e) {
    throw EUsageError("form '" + path + "': " + e.what());
  }
  auto* form = dynamic_cast<vcl::TCustomForm*>(root.get());
  if (!form)
    throw EUsageError("form '" + path + "': the root object is a " + root->ClassName() +
                      ", not a form");
  // root keeps ownership until the cast has succeeded, so a root of another class is destroyed
  // when the error is thrown. Releasing it here prevents a double delete.
  root.release();
  return std::unique_ptr<vcl::TCustomForm>(form);
}

// Rewrites only the five characters below and copies other bytes unchanged. The backslash is among
// them, or a literal \n in the text could not be told from a line break.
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

// Quotes, backslashes and tabs stay as they are, unlike in Escape.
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

// ---- TPictureFile ----

namespace {

void Unlink(const std::string& temporary) {
  if (!temporary.empty()) unlink(temporary.c_str());
}

}  // namespace

TPictureFile::TPictureFile(std::string path) : path_(std::move(path)) {
  struct stat info {};
  // A path that does not exist yet is accepted. The later rename would fail on a directory and
  // would replace a device node with an ordinary file.
  if (stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    throw EUsageError("'" + path_ + "' is not a regular file");
  std::string dir = Directory();
  if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    throw EUsageError("the directory of '" + path_ + "' does not exist");
}

// Takes the same steps as Write except the rename, so an existing picture stays untouched.
void TPictureFile::Probe(vcl::TCustomForm& form) const {
  Unlink(WriteTemporary(form));
}

void TPictureFile::Write(vcl::TCustomForm& form) const {
  std::string temporary = WriteTemporary(form);
  // The temporary lies in the target's directory, so the rename stays on one file system and
  // replaces the old picture in one step. errno is passed by value before Fail's unlink can change
  // it.
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) Fail(temporary, errno);
}

std::string TPictureFile::Directory() const {
  // "out/a.png" gives "out", "a.png" gives "." and "/a.png" gives "/", where cutting at the slash
  // would leave an empty name.
  auto slash = path_.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
}

std::string TPictureFile::WriteTemporary(vcl::TCustomForm& form) const {
  std::vector<std::uint8_t> data = form.Bitmap().SaveToPNGData();
  std::string temporary = Directory() + "/.lyr-png-XXXXXX";
  // mkstemp overwrites the six X in place, so the string must be writable, and it creates the file
  // with access for the owner only.
  int fd = mkstemp(temporary.data());
  if (fd < 0) Fail("", errno);
  // The mask can be read only by setting one, so it is put back at once. With a mask of 022 the
  // file gets 0666 & ~022 = 0644, as an ordinarily created file would.
  mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(fd, 0666 & ~mask) == 0;
  // write may take fewer bytes than offered: if 60 of 100 are accepted, done becomes 60 and the
  // next call offers 40. An interrupted call is repeated.
  for (std::size_t done = 0; written && done < data.size();) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  // Saved before close can overwrite errno. A failing close is reported only if nothing failed
  // earlier, so the first cause is the one named.
  int error = written ? 0 : errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) Fail(temporary, error);
  return temporary;
}

// Removes the temporary before raising, so it is not left beside the picture. An error of 0,
// possible when write accepts nothing and sets no errno, is reported as a full disk.
void TPictureFile::Fail(const std::string& temporary, int error) const {
  Unlink(temporary);
  throw EUsageError("cannot write '" + path_ + "': " + std::strerror(error ? error : ENOSPC));
}

// ---- TEventLog ----

TEventLog::TEventLog() : beeps_(vcl::BeepCount()) {}

// Pending beeps go in first, so they stand before the event that followed them.
void TEventLog::Add(const std::string& event) {
  TakeBeeps();
  events_.push_back(OneLine(event));
}

void TEventLog::TakeBeeps() {
  // Adds one entry per beep since the last call: with beeps_ at 2 and a count of 4, two entries
  // are added and beeps_ ends at 4.
  for (int now = vcl::BeepCount(); beeps_ < now; ++beeps_) events_.push_back("beep");
}

void TEventLog::AddFailure(const std::string& event) {
  Add(event);
  ++failures_;
}

// ---- TScriptRunner ----

namespace {

// These kinds may name a control of a modal form that is not open yet. Set and DataSet are left
// out, so for them Resolve raises when the name is not found at that moment.
bool NeedsTarget(const TScriptAction& a) {
  return a.Kind == TKind::Focus || a.Kind == TKind::Click || a.Kind == TKind::Press ||
         a.Kind == TKind::DoubleClick;
}

// As the message loop runs an action: exceptions go to the application.
template <typename F>
void AsApplication(vcl::TObject* sender, F&& action) {
  try {
    action();
  } catch (...) {
    vcl::Application.HandleException(sender);
  }
  // Runs after a handled exception too, so pending messages are dealt with before the next action.
  vcl::Application.ProcessMessages();
}

// Expects the lower-case verbs the script parser accepts; other text falls through without effect.
void RunDataSetAction(const std::string& verb, vcl::TDataSet& ds) {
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

// A click on a tab sheet clicks its tab, as a person reaches a page.
void ClickAsAPerson(vcl::TControl& control, vcl::testing::TUser& user) {
  if (auto* sheet = dynamic_cast<vcl::TTabSheet*>(&control))
    user.ClickTab(*sheet);
  else
    user.Click(control);
}

}  // namespace

TScriptRunner::TScriptRunner(vcl::TCustomForm& form, std::string scriptName,
                             std::vector<TModalFormMaker> modalForms)
    : form_(form), scriptName_(std::move(scriptName)), modalForms_(std::move(modalForms)) {}

void TScriptRunner::Check(const std::vector<TScriptAction>& actions) const {
  for (const TScriptAction& a : actions) Resolve(a);
}

void TScriptRunner::Run(const std::vector<TScriptAction>& actions, vcl::testing::TUser& user,
                        TEventLog& log, const std::function<void()>& open) {
  // Restored on both ways out of Run, because the new driver captures this call's locals by
  // reference and must not outlive them.
  const vcl::TApplication::TModalDriver userDriver = vcl::Application.ModalDriver();
  vcl::Application.SetModalDriver([&](vcl::TCustomForm& modal) {
    log.Add("modal " + modal.ClassName() + " \"" + Escape(modal.Caption()) + "\" " +
            std::to_string(modal.Left()) + " " + std::to_string(modal.Top()) + " " +
            std::to_string(modal.Width()) + " " + std::to_string(modal.Height()));
    // next_ advances before the action runs, so a modal form opened by action 0 starts at action
    // 1, and the outer loop resumes after the last action used here.
    while (modal.ModalResult() == vcl::mrNone && next_ < actions.size())
      RunAction(actions[next_++], user, log);
    if (OnModalEnd) OnModalEnd(modal);
    if (modal.ModalResult() == vcl::mrNone) modal.SetModalResult(vcl::mrCancel);
  });
  // Reset before open runs, because a dialog opened there takes the script's first actions.
  next_ = 0;
  try {
    if (open) open();
    while (next_ < actions.size()) RunAction(actions[next_++], user, log);
  } catch (...) {
    vcl::Application.SetModalDriver(userDriver);
    throw;
  }
  vcl::Application.SetModalDriver(userDriver);
}

void TScriptRunner::RunAction(const TScriptAction& a, vcl::testing::TUser& user, TEventLog& log) {
  vcl::TComponent* target = Resolve(a);
  // Type, Paste and Key also resolve to null but need no control, so they must not be skipped
  // here.
  if (!target && NeedsTarget(a)) {
    log.Add("not open " + a.Name);  // a modal form's control while none is open
    return;
  }
  // Resolve has already checked the target's class for each kind, so the reference casts below
  // hold.
  switch (a.Kind) {
    case TKind::Focus:
      FocusAsAPerson(dynamic_cast<vcl::TWinControl&>(*target), a.Name, user, log);
      break;
    case TKind::Click:
      ClickAsAPerson(dynamic_cast<vcl::TControl&>(*target), user);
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

bool TScriptRunner::IsModalFormControl(const std::string& name) const {
  // Builds forms afresh for each lookup. The instance is destroyed once the test is done, so only
  // the yes or no may leave this loop.
  for (const TModalFormMaker& make : modalForms_)
    if (make()->FindComponent(name)) return true;
  return false;
}

void TScriptRunner::Fail(const TScriptAction& a, const std::string& message) const {
  throw EUsageError(scriptName_ + ":" + std::to_string(a.Line) + ": " + message);
}

// An exit check may keep the focus where it is: that is recorded, and the
// script goes on as a person would.
void TScriptRunner::FocusAsAPerson(vcl::TWinControl& control, const std::string& name,
                                   vcl::testing::TUser& user, TEventLog& log) const {
  user.Focus(FocusTarget(control));
  // The control may sit on an open modal form, so the focus is read from the control's own form.
  const vcl::TCustomForm* owner = vcl::GetParentForm(&control);
  vcl::TWinControl* focused = (owner ? *owner : form_).FocusedControl();
  if (!focused || !control.ContainsControl(focused)) log.Add("focus refused " + name);
}

// A component of the form, or NAME.CHILD: the inner control a composite
// holds in its property CHILD. An open modal form's controls come first.
vcl::TComponent* TScriptRunner::Find(const std::string& name) const {
  vcl::TCustomForm* active = vcl::Screen.ActiveForm();
  // A name the modal form lacks falls through to the script's form.
  if (active && active != &form_ && active->Modal())
    if (vcl::TComponent* c = active->FindComponent(name)) return c;
  if (vcl::SameName(name, form_.Name())) return &form_;
  const auto dot = name.find('.');
  if (dot == std::string::npos) return form_.FindComponent(name);
  vcl::TComponent* owner = form_.FindComponent(name.substr(0, dot));
  return owner ? InnerControl(*owner, name.substr(dot + 1)) : nullptr;
}

// A name of a modal form's controls answers null while none is open.
vcl::TComponent* TScriptRunner::Resolve(const TScriptAction& a) const {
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
  // Has to come before the error below, or Check would reject scripts that use a dialog they open
  // themselves.
  if (!c && NeedsTarget(a) && IsModalFormControl(a.Name)) return nullptr;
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

vcl::TComponent* TScriptRunner::ResolveDataSet(const TScriptAction& a) const {
  if (a.Name.empty()) {
    // Without a name, the first dataset in the form's component order is taken, even while a modal
    // form is open.
    auto datasets = ComponentsOf<vcl::TDataSet>(form_);
    if (datasets.empty()) Fail(a, "the form has no dataset");
    return datasets.front();
  }
  auto* ds = dynamic_cast<vcl::TDataSet*>(Find(a.Name));
  if (!ds) Fail(a, "no dataset named '" + a.Name + "'");
  return ds;
}

// Walks the form's own component list, so controls owned by another component are not printed. A
// page control without an active page ends in a bare "page=".
void PrintControls(vcl::TCustomForm& form, std::ostream& out) {
  for (vcl::TControl* c : ComponentsOf<vcl::TControl>(form)) {
    const bool focused = HoldsFocus(form, *c);
    out << "control " << c->Name() << ' ' << c->ClassName() << " text=\"" << Escape(ShownText(*c))
        << "\" null=" << (ShowsNull(*c) ? 1 : 0) << " focused=" << (focused ? 1 : 0);
    if (const auto* box = dynamic_cast<const vcl::TCheckBox*>(c))
      out << " checked=" << (box->Checked() ? 1 : 0);
    if (const auto* pages = dynamic_cast<const vcl::TPageControl*>(c))
      out << " page=" << (pages->ActivePage() ? pages->ActivePage()->Name() : "");
    out << '\n';
  }
}

}  // namespace lyr
