// The About/Config verb of the suite's components, its dialog and the
// persistence of the design settings.
//
// The settings live in the user's settings store under
// "\Software\QEV Divereruvod", section "QEVLYR", as the Booleans ThousSep,
// CurrSymbol and CalcInFloats. They are read once when the package loads
// (a missing value keeps the initial value) and written only when the dialog
// closes with OK.
#pragma once

#include <string>

#include "vcl/controls/ComCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/design/DesignEditors.h"

namespace lyrdesign {

inline constexpr const char* kSettingsKey = "\\Software\\QEV Divereruvod";
inline constexpr const char* kSettingsSection = "QEVLYR";

// Reads the three settings, each with its current value as the default.
// Raises what the settings store raises.
void ReadDesignSettings();
// Writes the three settings.
void WriteDesignSettings();
// The package's load (run once when it is opened): reads the settings and
// keeps what that raised for RaiseLoadError.
void LoadDesignSettings();
// What reading the settings at load raised, raised again (Register does so,
// so that the designer reports it); nothing when the reading went well.
void RaiseLoadError();

// The About/Config dialog, read from the package's form file when created.
class TDesAboutForm : public vcl::TForm {
  VCL_CLASS(TDesAboutForm, vcl::TForm)

 public:
  explicit TDesAboutForm(vcl::TComponent* owner);

  // The settings as they were when the dialog was created, put back (Cancel).
  void RestoreSettings() const;

  vcl::TPageControl* PC = nullptr;
  vcl::TTabSheet* AboutTS = nullptr;
  vcl::TCheckBox* ThousandsCB = nullptr;
  vcl::TCheckBox* CurrSymbolCB = nullptr;
  vcl::TCheckBox* AllowCalcCB = nullptr;

 private:
  void FormCreate(vcl::TObject* sender);
  void ThousandsCBClick(vcl::TObject* sender);
  void CurrSymbolCBClick(vcl::TObject* sender);
  void AllowCalcCBClick(vcl::TObject* sender);
  template <typename T>
  T* Part(const std::string& name) const;

  bool savedThousands_ = false;
  bool savedSymbol_ = true;
  bool savedCalc_ = true;
};

// Shows the dialog modally; OK writes the settings, Cancel puts back those
// the dialog started from. The dialog is freed in every case.
void QEVDoAbout();

// One verb, "Abo&ut/Config QEVLYR": the dialog, then the designer's Modified
// whatever the dialog's outcome.
class TQEVAboutEditor : public vcl::TDefaultEditor {
  VCL_COMPONENT_EDITOR(TQEVAboutEditor)

 public:
  using TDefaultEditor::TDefaultEditor;
  int GetVerbCount() const override { return 1; }
  std::string GetVerb(int index) const override;
  void ExecuteVerb(int index) override;
};

}  // namespace lyrdesign
