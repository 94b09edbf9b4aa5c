/*
 * Hosts a design-time package on the command line, one subcommand per run. RunDesignCommand checks
 * the subcommand name, loads the package through TPackage, whose constructor calls Register, and
 * then dispatches; palette pages and editors are looked up only after that registration.
 * Subcommands that take a form file work through TDesignedFile, and Set alone writes it back.
 * About builds its own form instead and replays a key script against the dialog that the
 * component's verb opens.
 */
#include "apps/lyr/DesignCommand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/FormRun.h"
#include "vcl/classes/Streaming.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/design/DesignEditors.h"
#include "vcl/design/DesignIntf.h"
#include "vcl/sysutils/SysUtils.h"

#ifndef LYR_INSTALLED_PLUGIN_DIR
#define LYR_INSTALLED_PLUGIN_DIR "../lib/qevlyr"
#endif

namespace lyr {

namespace {

constexpr const char* kPluginFile = "lyrdesign.so";
// Runs parallel to kSettingGlobals: entry i is the printed name of the flag exported under entry i
// there, so both arrays need the same length and order.
constexpr const char* kSettingNames[] = {"ThousSep", "CurrSymbol", "CalcInFloats"};
constexpr const char* kSettingGlobals[] = {"DesignThousandSeparators", "DesignCurrencySymbol",
                                           "DesignCalcInFloats"};

// readlink adds no terminating zero, so the string is built from the returned length.
// "/usr/bin/lyr" gives "/usr/bin"; when the link cannot be read, the current directory stands in.
std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/'));
}

bool Exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

// The loaded design package. It stays loaded for the rest of the process:
// the classes and editors it registered live in it.
class TPackage {
 public:
  explicit TPackage(std::optional<std::string> path) {
    std::string file = path ? *path : Locate();
    // A bare name would send dlopen through the library search path.
    if (file.find('/') == std::string::npos) file = "./" + file;
    // RTLD_NOW makes an unresolved function fail here instead of in the middle of a subcommand,
    // and RTLD_LOCAL keeps the package's names out of the global scope, so they are reached
    // through Symbol.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw EUsageError("cannot load the design package: " + std::string(dlerror()));
    auto* registerPackage = reinterpret_cast<void (*)()>(Symbol("Register"));
    registerPackage();
  }

  // The address comes back untyped, so the cast at the caller must match the package's own
  // declaration.
  void* Symbol(const char* name) const {
    void* symbol = dlsym(handle_, name);
    if (!symbol) throw EUsageError(std::string("the design package has no ") + name);
    return symbol;
  }

 private:
  static std::string Locate() {
    const std::string dir = ProgramDirectory();
    for (const std::string& candidate :
         {dir + "/" + kPluginFile, dir + "/" + LYR_INSTALLED_PLUGIN_DIR + "/" + kPluginFile})
      if (Exists(candidate)) return candidate;
    throw EUsageError(std::string("cannot find the design package ") + kPluginFile + " beside " +
                      dir + " or in " + dir + "/" + LYR_INSTALLED_PLUGIN_DIR +
                      " (--plugin PATH names it)");
  }

  void* handle_ = nullptr;
};

// A form file opened in the designer: its root and one of its components.
class TDesignedFile {
 public:
  explicit TDesignedFile(std::string path) : path_(std::move(path)) {
    const std::string text = ReadFile(path_, "form");
    try {
      root_.reset(vcl::ReadNewComponent(text));
    } catch (const std::exception& e) {
      throw EUsageError("form '" + path_ + "': " + e.what());
    }
  }

  // The root is compared first because FindComponent searches the components it owns, not itself.
  // The reference is valid as long as this object, which owns the root.
  vcl::TComponent& Component(const std::string& name) const {
    if (vcl::SameName(name, root_->Name())) return *root_;
    vcl::TComponent* c = root_->FindComponent(name);
    if (!c) throw EUsageError("form '" + path_ + "' has no component named '" + name + "'");
    return *c;
  }

  // Writes the form file back whole: a temporary file beside it renamed over it.
  void Save() const {
    // Being in the same directory, the temporary file can be renamed over the form in one step,
    // and the form keeps its old content if writing fails.
    const std::string temporary = path_ + ".lyr-tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << vcl::WriteComponent(*root_);
      out.close();
      // Tested after close, since buffered text may fail to reach the file only when it is
      // flushed.
      if (!out) {
        std::remove(temporary.c_str());
        throw EUsageError("cannot write form '" + path_ + "'");
      }
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
      std::remove(temporary.c_str());
      throw EUsageError("cannot replace form '" + path_ + "'");
    }
  }

 private:
  std::string path_;
  std::unique_ptr<vcl::TComponent> root_;
};

const vcl::TPropInfo& PublishedProperty(const vcl::TComponent& component, const std::string& name) {
  const vcl::TPropInfo* prop = vcl::FindPropInfo(component, name);
  // A dotted name is refused even when FindPropInfo finds something for it: only the component's
  // own properties are accepted.
  if (!prop || name.find('.') != std::string::npos)
    throw EUsageError(component.Name() + " (" + component.ClassName() +
                      ") has no published property '" + name + "'");
  return *prop;
}

// `count` leaves out the subcommand itself, which is positional 0: "show FORM COMPONENT PROPERTY"
// passes 3 and needs 4 positionals.
void ExpectPositional(const TArguments& arguments, std::size_t count, const char* usage) {
  if (arguments.Positional().size() != count + 1)
    throw EUsageError(std::string("usage: lyr design ") + usage);
}

int Palette() {
  for (const vcl::TPalettePage& page : vcl::PalettePages()) {
    std::cout << page.Name << ':';
    for (const vcl::TMetaClass* cls : page.Classes) std::cout << ' ' << cls->Name();
    std::cout << '\n';
  }
  return 0;
}

int Image(const TPackage& package, const TArguments& arguments) {
  ExpectPositional(arguments, 1, "image CLASS --out FILE.bmp");
  const std::string& className = arguments.Positional()[1];
  const std::string out = arguments.Required("out");
  auto* find = reinterpret_cast<bool (*)(const char*, const unsigned char**, std::size_t*)>(
      package.Symbol("LyrDesignFindPaletteBitmap"));
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  // The name is upper-cased first, so the user may type the class in any case. The bytes found
  // remain the package's: they are written out and not freed here.
  if (!find(vcl::AnsiUpperCase(className).c_str(), &data, &size))
    throw EUsageError("the design package has no palette image for " + className);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  file.close();
  if (!file) throw EUsageError("cannot write '" + out + "'");
  return 0;
}

int Editor(const TArguments& arguments) {
  ExpectPositional(arguments, 3, "editor FORM COMPONENT PROPERTY");
  const TDesignedFile file(arguments.Positional()[1]);
  const vcl::TComponent& component = file.Component(arguments.Positional()[2]);
  const vcl::TPropInfo& prop = PublishedProperty(component, arguments.Positional()[3]);
  std::cout << vcl::GetPropertyEditorClass(prop, component.ClassType()).Name << '\n';
  return 0;
}

std::unique_ptr<vcl::TPropertyEditor> EditorOf(vcl::TDesigner& designer, vcl::TComponent& component,
                                               const std::string& property) {
  // Called for its check alone: an unknown or dotted property ends as a usage error before an
  // editor is asked for.
  PublishedProperty(component, property);
  return vcl::CreatePropertyEditor(designer, {&component}, property);
}

int Show(const TArguments& arguments) {
  ExpectPositional(arguments, 3, "show FORM COMPONENT PROPERTY");
  const TDesignedFile file(arguments.Positional()[1]);
  vcl::TDesigner designer;
  std::cout << EditorOf(designer, file.Component(arguments.Positional()[2]),
                        arguments.Positional()[3])
                   ->GetValue()
            << '\n';
  return 0;
}

// The new value's text is printed; the file is written only when the value changed.
int Set(const TArguments& arguments) {
  ExpectPositional(arguments, 4, "set FORM COMPONENT PROPERTY TEXT");
  const TDesignedFile file(arguments.Positional()[1]);
  vcl::TDesigner designer;
  // The editor is declared last and so destroyed first, while the designer and the component it
  // was made for still exist.
  auto editor =
      EditorOf(designer, file.Component(arguments.Positional()[2]), arguments.Positional()[3]);
  editor->SetValue(arguments.Positional()[4]);
  // Whether anything changed is read from the designer's count, not by comparing texts. If
  // SetValue throws, this line is not reached and the file stays as it was.
  if (designer.ModifiedCount() > 0) file.Save();
  std::cout << editor->GetValue() << '\n';
  return 0;
}

int Verbs(const TArguments& arguments) {
  ExpectPositional(arguments, 2, "verbs FORM COMPONENT");
  const TDesignedFile file(arguments.Positional()[1]);
  vcl::TDesigner designer;
  auto editor = vcl::CreateComponentEditor(file.Component(arguments.Positional()[2]), designer);
  for (int i = 0; i < editor->GetVerbCount(); ++i) std::cout << editor->GetVerb(i) << '\n';
  return 0;
}

// The first palette class whose component editor has a verb: the component
// the About/Config verb runs on.
const vcl::TMetaClass& ClassWithVerb() {
  for (const vcl::TPalettePage& page : vcl::PalettePages())
    for (const vcl::TMetaClass* cls : page.Classes) {
      if (!cls->CanCreate()) continue;
      // A trial instance without an owner, deleted at the end of each pass; a component editor can
      // be asked for only with an actual component.
      std::unique_ptr<vcl::TObject> object(cls->Create(nullptr));
      auto* component = dynamic_cast<vcl::TComponent*>(object.get());
      vcl::TDesigner designer;
      if (component && vcl::CreateComponentEditor(*component, designer)->GetVerbCount() > 0)
        return *cls;
    }
  throw EUsageError("no component of the design package has a verb");
}

// A form of the designer holding one component with the verb.
std::unique_ptr<vcl::TForm> DesignerForm() {
  auto form = std::make_unique<vcl::TForm>(nullptr);
  form->SetName("DesignerForm");
  form->SetClientWidth(320);
  form->SetClientHeight(240);
  // The form becomes the owner, so the raw pointer needs no delete. ClassWithVerb has already seen
  // an instance of this class pass the TComponent cast, which the cast below relies on.
  vcl::TObject* object = ClassWithVerb().Create(form.get());
  auto* component = dynamic_cast<vcl::TComponent*>(object);
  // About finds the component by this name.
  component->SetName("Component1");
  if (auto* control = dynamic_cast<vcl::TControl*>(component)) control->SetParent(form.get());
  return form;
}

std::unique_ptr<vcl::TCustomForm> MakeForm(const std::string& className) {
  const vcl::TMetaClass* cls = vcl::ClassRegistry::Find(className);
  std::unique_ptr<vcl::TObject> object(cls && cls->CanCreate() ? cls->Create(nullptr) : nullptr);
  auto* form = dynamic_cast<vcl::TCustomForm*>(object.get());
  if (!form) throw EUsageError("the design package has no form " + className);
  // `object` gives up ownership only after the cast has succeeded; on the throw above it still
  // deletes an instance that is no form.
  object.release();
  return std::unique_ptr<vcl::TCustomForm>(form);
}

// The About/Config verb on a component of a designer's form, with the
// person of the key script at the dialog.
int About(const TPackage& package, const TArguments& arguments) {
  ExpectPositional(arguments, 0, "about [--keys SCRIPT] [--dump] [--png FILE]");
  std::vector<TScriptAction> actions;
  const std::string scriptName = arguments.Value("keys").value_or("");
  if (!scriptName.empty()) actions = ParseKeyScript(ReadFile(scriptName, "key script"), scriptName);
  std::optional<TPictureFile> picture;
  if (auto png = arguments.Value("png")) picture.emplace(*png);

  std::unique_ptr<vcl::TForm> form = DesignerForm();
  vcl::TComponent& component = *form->FindComponent("Component1");
  TEventLog log;
  TEventRecorder recorder(log, false);
  TScriptRunner runner(*form, scriptName, {[] { return MakeForm("TDesAboutForm"); }});
  runner.Check(actions);
  std::ostringstream dialogLines;
  // Stays Cancel unless the dialog ends with mrOk, so closing it any other way is printed as
  // Cancel too.
  std::string closedWith = "Cancel";
  runner.OnModalEnd = [&](vcl::TCustomForm& dialog) {
    PrintControls(dialog, dialogLines);
    if (dialog.ModalResult() == vcl::mrOk) closedWith = "OK";
    if (picture) picture->Write(dialog);
  };
  vcl::TDesigner designer;
  {
    vcl::testing::TUser user(*form);
    if (picture) picture->Probe(*form);
    recorder.RecordMessageBoxes();
    auto editor = vcl::CreateComponentEditor(component, designer);
    // The verb is handed to the runner so that the script's keys can reach the dialog it opens.
    // Verb 0 exists, as the component's class was chosen for having at least one.
    runner.Run(actions, user, log, [&] { editor->ExecuteVerb(0); });
    log.TakeBeeps();
    recorder.StopRecordingMessageBoxes();
  }
  if (arguments.Has("dump")) {
    std::cout << dialogLines.str();
    for (const std::string& event : log.Events()) std::cout << event << '\n';
    std::cout << "closed " << closedWith << '\n' << "modified " << designer.ModifiedCount() << '\n';
    // The flags are read from the package's own variables after the run, so they show what the
    // dialog left there.
    for (std::size_t i = 0; i < std::size(kSettingNames); ++i)
      std::cout << "setting " << kSettingNames[i] << ' '
                << (*static_cast<const bool*>(package.Symbol(kSettingGlobals[i])) ? 1 : 0) << '\n';
  }
  std::cout.flush();
  return log.Failures() > 0 ? 1 : 0;
}

}  // namespace

int RunDesignCommand(const std::vector<std::string>& args) {
  const TArguments arguments(args, {"plugin", "out", "keys", "png", "now"}, {"dump"});
  if (arguments.Positional().empty())
    throw EUsageError(
        "lyr design needs a subcommand (palette, image, editor, show, set, verbs, about)");
  const std::string& subcommand = arguments.Positional().front();
  static const char* const known[] = {"palette", "image", "editor", "show",
                                      "set",     "verbs", "about"};
  // Checked before the package is loaded, so a mistyped name is reported even where no package can
  // be found.
  if (std::none_of(std::begin(known), std::end(known),
                   [&](const char* k) { return subcommand == k; }))
    throw EUsageError("unknown design subcommand '" + subcommand + "'");
  ApplyEnvironment(arguments);
  // Constructed even for subcommands that are not handed it, because its constructor registers the
  // classes and editors they look up.
  const TPackage package(arguments.Value("plugin"));
  if (subcommand == "palette") {
    ExpectPositional(arguments, 0, "palette");
    return Palette();
  }
  if (subcommand == "image") return Image(package, arguments);
  if (subcommand == "editor") return Editor(arguments);
  if (subcommand == "show") return Show(arguments);
  if (subcommand == "set") return Set(arguments);
  if (subcommand == "verbs") return Verbs(arguments);
  // The one known name left is about; a name added to `known` without a branch above would land
  // here as well.
  return About(package, arguments);
}

}  // namespace lyr
