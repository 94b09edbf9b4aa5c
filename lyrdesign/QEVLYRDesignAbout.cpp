/*
 * Keeps the design-time settings in global flags, loads them from the registry at program start
 * and lets a modal dialog change them. The check boxes write straight into the globals, so a
 * change takes effect while the dialog is open; OK then saves the globals to the registry, and any
 * other way of closing puts back the values noted when the form was created.
 */
#include "lyrdesign/QEVLYRDesignAbout.h"

#include <exception>
#include <memory>

#include "lyrdesign/QEVDesignStrings.h"
#include "lyrdesign/QEVLYRDesignGen.h"
#include "vcl/classes/Streaming.h"
#include "vcl/design/Registry.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrdesign {

// The dialog's form file, embedded at build time (QEVLYRDesignAbout.dfm).
extern const char* const kDesAboutFormText;

namespace {

// Pairs a registry value name with the global it fills. Reading and writing both walk the table
// below, so the two cannot disagree on a name.
struct TSetting {
  const char* Name;
  bool* Global;
};
const TSetting kSettings[] = {{"ThousSep", &DesignThousandSeparators},
                              {"CurrSymbol", &DesignCurrencySymbol},
                              {"CalcInFloats", &DesignCalcInFloats}};

// A function-local static is built on first use, so it is ready even when the load runs during
// static initialisation.
std::exception_ptr& LoadError() {
  static std::exception_ptr error;
  return error;
}

// Loads the settings during static initialisation; the comma expression only supplies a value for
// the constant.
[[maybe_unused]] const bool kSettingsRead = (LoadDesignSettings(), true);

}  // namespace

void ReadDesignSettings() {
  const vcl::TRegistryIniFile settings(kSettingsKey);
  // The current value serves as the default, so an entry absent from the registry leaves its
  // global unchanged.
  for (const TSetting& s : kSettings)
    *s.Global = settings.ReadBool(kSettingsSection, s.Name, *s.Global);
}

void WriteDesignSettings() {
  vcl::TRegistryIniFile settings(kSettingsKey);
  for (const TSetting& s : kSettings) settings.WriteBool(kSettingsSection, s.Name, *s.Global);
}

void LoadDesignSettings() {
  LoadError() = nullptr;
  try {
    ReadDesignSettings();
  } catch (...) {
    // An exception escaping static initialisation would end the program, so it is kept here until
    // RaiseLoadError throws it again.
    LoadError() = std::current_exception();
  }
}

void RaiseLoadError() {
  // The error is not cleared, so each call throws it until a later load succeeds.
  if (LoadError()) std::rethrow_exception(LoadError());
}

// ---- TDesAboutForm ----

TDesAboutForm::TDesAboutForm(vcl::TComponent* owner) : vcl::TForm(owner) {
  // The handlers are registered before the form text is read, so that event names in it can be
  // resolved.
  RegisterHandler<vcl::TNotifyEvent>("FormCreate", this, &Self::FormCreate);
  RegisterHandler<vcl::TNotifyEvent>("ThousandsCBClick", this, &Self::ThousandsCBClick);
  RegisterHandler<vcl::TNotifyEvent>("CurrSymbolCBClick", this, &Self::CurrSymbolCBClick);
  RegisterHandler<vcl::TNotifyEvent>("AllowCalcCBClick", this, &Self::AllowCalcCBClick);
  vcl::ReadComponent(kDesAboutFormText, *this);
  PC = Part<vcl::TPageControl>("PC");
  AboutTS = Part<vcl::TTabSheet>("AboutTS");
  ThousandsCB = Part<vcl::TCheckBox>("ThousandsCB");
  CurrSymbolCB = Part<vcl::TCheckBox>("CurrSymbolCB");
  AllowCalcCB = Part<vcl::TCheckBox>("AllowCalcCB");
  // Comes after the parts are looked up, because FormCreate uses their pointers.
  if (OnCreate) OnCreate(this);
}

template <typename T>
T* TDesAboutForm::Part(const std::string& name) const {
  auto* part = dynamic_cast<T*>(FindComponent(name));
  // Also raised when a component of that name exists but has another class.
  if (!part) throw vcl::EReadError("The About/Config form has no " + name);
  return part;
}

void TDesAboutForm::FormCreate(vcl::TObject*) {
  // Noted before the check boxes are touched, since their clicks write to these globals.
  savedThousands_ = DesignThousandSeparators;
  savedSymbol_ = DesignCurrencySymbol;
  savedCalc_ = DesignCalcInFloats;
  // The check boxes' clicks copy their state into the settings, which
  // already hold it.
  ThousandsCB->SetChecked(DesignThousandSeparators);
  CurrSymbolCB->SetChecked(DesignCurrencySymbol);
  AllowCalcCB->SetChecked(DesignCalcInFloats);
  PC->SetActivePage(AboutTS);
}

void TDesAboutForm::RestoreSettings() const {
  DesignThousandSeparators = savedThousands_;
  DesignCurrencySymbol = savedSymbol_;
  DesignCalcInFloats = savedCalc_;
}

void TDesAboutForm::ThousandsCBClick(vcl::TObject*) {
  DesignThousandSeparators = ThousandsCB->Checked();
}

void TDesAboutForm::CurrSymbolCBClick(vcl::TObject*) {
  DesignCurrencySymbol = CurrSymbolCB->Checked();
}

void TDesAboutForm::AllowCalcCBClick(vcl::TObject*) {
  DesignCalcInFloats = AllowCalcCB->Checked();
}

VCL_REGISTER(TDesAboutForm);

// ---- The verb ----

void QEVDoAbout() {
  auto dialog = std::make_unique<TDesAboutForm>(nullptr);
  if (dialog->ShowModal() == vcl::mrOk)
    WriteDesignSettings();
  else
    dialog->RestoreSettings();
}

std::string TQEVAboutEditor::GetVerb(int) const {
  return rsAboutVerb;
}

void TQEVAboutEditor::ExecuteVerb(int) {
  try {
    QEVDoAbout();
  } catch (...) {
    // The designer is notified on failure as well, before the exception goes on to the caller.
    Designer().Modified();
    throw;
  }
  Designer().Modified();
}

}  // namespace lyrdesign
