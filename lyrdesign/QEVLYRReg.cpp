/*
 * Hands the package's palette pages, property editors and component editor to the designer in one
 * pass. The C entry forwards to the namespaced Register, which first raises any error kept from
 * loading the settings, so nothing is registered after a failed read. Classes are looked up by
 * name in the class registry, so they must be there before this runs; an unknown name raises and
 * the steps after it are not reached.
 */
#include "lyrdesign/QEVLYRReg.h"

#include <string>
#include <vector>

#include "lyrcore/QEVTypes.h"
#include "lyrdesign/QEVLYRDesignAbout.h"
#include "lyrdesign/QEVLYRDesignGen.h"
#include "lyrdesign/QEVLYRDesignTZ.h"
#include "lyrdesign/QEVLYRPalette.h"
#include "vcl/design/DesignIntf.h"

namespace lyrdesign {

namespace {

const vcl::TMetaClass& ClassNamed(const std::string& name) {
  return vcl::ClassRegistry::Get(name);
}

void RegisterPalette() {
  for (std::size_t p = 0; p < detail::kPaletteTablePageCount; ++p) {
    const TPaletteTablePage& page = detail::kPaletteTable[p];
    std::vector<const vcl::TMetaClass*> classes;
    // All classes of a page are resolved before the page is registered, so an unknown name leaves
    // out the whole page, while the pages before it stay registered.
    for (std::size_t i = 0; i < page.Count; ++i) classes.push_back(&ClassNamed(page.Classes[i]));
    vcl::RegisterComponents(page.Name, classes);
  }
}

void RegisterPropertyEditors() {
  using vcl::PropertyEditorClass;
  // The setting is tested only here, so switching it in the dialog has no effect on editors
  // already registered; it counts at the next load.
  if (DesignCalcInFloats) {
    const auto& calc = PropertyEditorClass<TQEVCalcProperty>();
    // The null component class leaves the registration open to components of any class.
    vcl::RegisterPropertyEditor(vcl::TypeInfo<long double>(), nullptr, "", calc);
    vcl::RegisterPropertyEditor(vcl::TypeInfo<double>(), nullptr, "", calc);
    vcl::RegisterPropertyEditor(vcl::TypeInfo<float>(), nullptr, "", calc);
  }
  vcl::RegisterPropertyEditor(vcl::TypeInfo<lyrcore::TQEVCurrency>(), nullptr, "",
                              PropertyEditorClass<TQEVCurrProperty>());
  vcl::RegisterPropertyEditor(vcl::TypeInfo<lyrcore::TQEVLongCurrency>(), nullptr, "",
                              PropertyEditorClass<TQEVLongCurrProperty>());
  vcl::RegisterPropertyEditor(vcl::TypeInfo<vcl::Currency>(), nullptr, "",
                              PropertyEditorClass<TQEVCurrencyProperty>());

  // Strings are far too common a property type to claim as a whole, so these editors are tied to
  // one component class and one property name each.
  struct TZEditor {
    const char* ComponentClass;
    const char* Property;
    const vcl::TPropertyEditorClass& Editor;
  };
  const TZEditor tzEditors[] = {
      {"TQEVTZComboBox", "KeyName", PropertyEditorClass<TTZKeyNameProperty>()},
      {"TQEVTZComboBox", "DisplayName", PropertyEditorClass<TTZDisplayNameProperty>()},
      {"TQEVTZComboBox", "StandardName", PropertyEditorClass<TTZStandardNameProperty>()},
      {"TQEVTZComboBox", "DaylightName", PropertyEditorClass<TTZDaylightNameProperty>()},
      {"TQEVTimeStatusLabel", "KeyName", PropertyEditorClass<TTZKeyNameProperty>()},
      {"TQEVTimeStatusLabel", "DisplayName", PropertyEditorClass<TTZDisplayNameProperty>()},
  };
  for (const TZEditor& e : tzEditors)
    vcl::RegisterPropertyEditor(vcl::TypeInfo<std::string>(), &ClassNamed(e.ComponentClass),
                                e.Property, e.Editor);
}

void RegisterAboutEditor() {
  const char* const bases[] = {"TQEVLYRCustomEdit",  "TQEVCustomLabel", "TQEVCustomPanel",
                               "TQEVCustomComboBox", "TQEVHLine",       "TQEVVLine",
                               "TQEVDLine",          "TQEVCalculator",  "TQEVBaseConvertor",
                               "TQEVGlobalSettings", "TQEVDescStats"};
  // Registering the base classes is enough, because a component editor also serves the descendants
  // of its class.
  for (const char* base : bases)
    vcl::RegisterComponentEditor(ClassNamed(base), vcl::ComponentEditorClass<TQEVAboutEditor>());
}

}  // namespace

void Register() {
  RaiseLoadError();
  RegisterPalette();
  RegisterPropertyEditors();
  RegisterAboutEditor();
}

}  // namespace lyrdesign

extern "C" void Register() {
  lyrdesign::Register();
}
