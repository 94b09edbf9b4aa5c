// The designer interface: the palette (RegisterComponents), the property
// editor and component editor registrations and the lookups a designer host
// makes with them, and the designer object editors report changes to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/classes/Classes.h"
#include "vcl/classes/TypInfo.h"

namespace vcl {

class TPropertyEditor;
class TComponentEditor;

// The form designer as the editors see it. Hosts and tests derive from it to
// learn of changes; the default only counts them.
class TDesigner {
 public:
  virtual ~TDesigner() = default;
  // The form changed (a property was set, a verb ran).
  virtual void Modified() { ++modifiedCount_; }
  // Asked to show (or make) the handler of an event of a component; a host
  // without a code editor ignores it.
  virtual void EditEvent(TComponent& /*component*/, const std::string& /*eventName*/) {}
  int ModifiedCount() const { return modifiedCount_; }

 private:
  int modifiedCount_ = 0;
};

// A property editor class: its name and a factory. Made by
// PropertyEditorClass<T>() for a class declaring VCL_PROPERTY_EDITOR.
struct TPropertyEditorClass {
  const char* Name;
  std::unique_ptr<TPropertyEditor> (*Create)();
};
// A component editor class; made by ComponentEditorClass<T>().
struct TComponentEditorClass {
  const char* Name;
  std::unique_ptr<TComponentEditor> (*Create)(TComponent& component, TDesigner& designer);
};

template <typename T>
const TPropertyEditorClass& PropertyEditorClass() {
  static const TPropertyEditorClass cls{T::EditorClassName,
                                        [] { return std::unique_ptr<TPropertyEditor>(new T()); }};
  return cls;
}
template <typename T>
const TComponentEditorClass& ComponentEditorClass() {
  static const TComponentEditorClass cls{
      T::EditorClassName, [](TComponent& component, TDesigner& designer) {
        return std::unique_ptr<TComponentEditor>(new T(component, designer));
      }};
  return cls;
}

// One palette page: its classes in registration order.
struct TPalettePage {
  std::string Name;
  std::vector<const TMetaClass*> Classes;
};

// ---- Registration (what a design-time package's Register calls) ----

// Adds component classes to a palette page, making the page when it is new.
// Pages keep the order of their first registration; a class already on the
// page is not added twice. The classes join the class registry too. Raises
// EComponentError for a class that is not a component.
void RegisterComponents(const std::string& page, const std::vector<const TMetaClass*>& classes);
// Installs an editor for properties of a type, optionally only on components
// of a class (and its descendants) and only for a property name.
void RegisterPropertyEditor(const TTypeInfo& propertyType, const TMetaClass* componentClass,
                            const std::string& propertyName,
                            const TPropertyEditorClass& editorClass);
// Installs a component editor for a class and its descendants.
void RegisterComponentEditor(const TMetaClass& componentClass,
                             const TComponentEditorClass& editorClass);
// Forgets every registration (a package being unloaded, a fresh test).
void UnregisterAllDesignItems();

// ---- Lookups (what the designer does with them) ----

const std::vector<TPalettePage>& PalettePages();

// The registered editor for a property of a component class: among the
// registrations whose type matches (the same type, or for a class property
// an ancestor class of its class), whose component class is the class or an
// ancestor and whose property name matches, the most specific one wins: one
// limited to a component class before one that is not, then one limited to
// a property name, then an exact type before an ancestor class, then the
// nearer type and the nearer component class; on a tie the later
// registration. Null when none matches.
const TPropertyEditorClass* FindPropertyEditorClass(const TPropInfo& prop,
                                                    const TMetaClass& componentClass);
// The editor the designer uses: the registered one, else the standard editor
// of the property's kind.
const TPropertyEditorClass& GetPropertyEditorClass(const TPropInfo& prop,
                                                   const TMetaClass& componentClass);
// An editor over one property of a selection (at least one object, each
// publishing the property). Raises EPropertyError for an empty selection, a
// missing property or objects that would need different editors.
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(TDesigner& designer,
                                                      const std::vector<TPersistent*>& selection,
                                                      const std::string& propertyName);

// The component editor registered for the nearest class of the component's
// ancestry (the later registration on a tie), else TDefaultEditor.
const TComponentEditorClass& GetComponentEditorClass(const TMetaClass& componentClass);
std::unique_ptr<TComponentEditor> CreateComponentEditor(TComponent& component, TDesigner& designer);

}  // namespace vcl
