/*
 * Holds the design-time registrations in one shared registry and answers lookups by scanning it
 * and ranking the entries that match. The Register functions append entries, the lookups measure
 * how many inheritance steps separate an entry from the class at hand, and the two Create
 * functions turn the winning editor class into an editor object. Entries store plain pointers, so
 * the type infos, metaclasses and editor classes passed in must outlive their registration.
 * Registration order matters, because of two equally specific entries the later one wins.
 */
#include "vcl/design/DesignIntf.h"

#include <tuple>

#include "vcl/design/DesignEditors.h"

namespace vcl {

namespace {

struct TPropertyEditorRegistration {
  const TTypeInfo* PropertyType;
  const TMetaClass* ComponentClass;  // null: any
  std::string PropertyName;          // empty: any
  const TPropertyEditorClass* EditorClass;
};

struct TComponentEditorRegistration {
  const TMetaClass* ComponentClass;
  const TComponentEditorClass* EditorClass;
};

struct TDesignRegistry {
  std::vector<TPalettePage> Pages;
  std::vector<TPropertyEditorRegistration> PropertyEditors;
  std::vector<TComponentEditorRegistration> ComponentEditors;
};

// Built on the first call, so registrations made while other translation units run their static
// initializers already find it constructed.
TDesignRegistry& Registry() {
  static TDesignRegistry registry;
  return registry;
}

// Steps from cls up to ancestor; -1 when ancestor is not one.
int AncestorDistance(const TMetaClass& cls, const TMetaClass& ancestor) {
  // A class is 0 steps from itself, 1 from its parent and 2 from its grandparent. Classes are
  // compared by address.
  int distance = 0;
  for (const TMetaClass* c = &cls; c; c = c->Parent(), ++distance)
    if (c == &ancestor) return distance;
  return -1;
}

// How far a registered type is from a property's type: 0 for the same type,
// the class distance for an ancestor class of a class property, -1 when it
// does not match.
int TypeDistance(const TTypeInfo& registered, const TTypeInfo& type) {
  if (&registered == &type) return 0;
  // Only classes have ancestry, so for other kinds nothing but the identical type info matches.
  if (registered.Kind() != TTypeKind::tkClass || type.Kind() != TTypeKind::tkClass) return -1;
  if (!registered.ClassType() || !type.ClassType()) return -1;
  // The walk starts at the property's class, so an entry for an ancestor covers its descendants
  // but not the reverse.
  return AncestorDistance(*type.ClassType(), *registered.ClassType());
}

// The fallback when no registration matches. Kinds without a case of their own get the base
// editor, which works on the form file's text.
const TPropertyEditorClass& StandardEditorClass(const TTypeInfo& type) {
  switch (type.Kind()) {
    case TTypeKind::tkInteger:
      return PropertyEditorClass<TIntegerProperty>();
    case TTypeKind::tkInt64:
      return PropertyEditorClass<TInt64Property>();
    case TTypeKind::tkEnumeration:
      return PropertyEditorClass<TEnumProperty>();
    case TTypeKind::tkFloat:
      return PropertyEditorClass<TFloatProperty>();
    case TTypeKind::tkString:
      return PropertyEditorClass<TStringProperty>();
    default:
      return PropertyEditorClass<TPropertyEditor>();
  }
}

}  // namespace

void RegisterComponents(const std::string& page, const std::vector<const TMetaClass*>& classes) {
  // The whole list is checked before anything is stored, so one bad class leaves both the palette
  // and the class registry as they were.
  for (const TMetaClass* cls : classes)
    if (!cls || !cls->InheritsFrom(TComponent::StaticClass()))
      throw EComponentError(std::string(cls ? cls->Name() : "A null class") +
                            " is not a component class");
  std::vector<TPalettePage>& pages = Registry().Pages;
  TPalettePage* target = nullptr;
  // Page names must match exactly, including case, unlike property names, which are compared with
  // SameName.
  for (TPalettePage& existing : pages)
    if (existing.Name == page) target = &existing;
  if (!target) target = &pages.emplace_back(TPalettePage{page, {}});
  for (const TMetaClass* cls : classes) {
    ClassRegistry::Register(*cls);
    bool present = false;
    // The scan sees classes added earlier in this loop too, so a class listed twice in one call
    // still appears once.
    for (const TMetaClass* known : target->Classes) present = present || known == cls;
    if (!present) target->Classes.push_back(cls);
  }
}

void RegisterPropertyEditor(const TTypeInfo& propertyType, const TMetaClass* componentClass,
                            const std::string& propertyName,
                            const TPropertyEditorClass& editorClass) {
  // Nothing is replaced here: an entry equal to an earlier one is appended and takes over because
  // the lookup prefers the later of two equals.
  Registry().PropertyEditors.push_back({&propertyType, componentClass, propertyName, &editorClass});
}

void RegisterComponentEditor(const TMetaClass& componentClass,
                             const TComponentEditorClass& editorClass) {
  Registry().ComponentEditors.push_back({&componentClass, &editorClass});
}

void UnregisterAllDesignItems() {
  // Empties the registry in place, so a reference from PalettePages stays valid but shows no
  // pages. The classes remain in ClassRegistry.
  Registry() = TDesignRegistry();
}

const std::vector<TPalettePage>& PalettePages() {
  return Registry().Pages;
}

const TPropertyEditorClass* FindPropertyEditorClass(const TPropInfo& prop,
                                                    const TMetaClass& componentClass) {
  const TPropertyEditorClass* best = nullptr;
  // Larger is more specific; distances count negatively.
  std::tuple<bool, bool, bool, int, int> bestRank{};
  for (const TPropertyEditorRegistration& r : Registry().PropertyEditors) {
    const int typeDistance = TypeDistance(*r.PropertyType, prop.Type());
    if (typeDistance < 0) continue;
    // An entry for any class gets distance 0; this gives it no advantage, since the first field of
    // the rank already puts class-limited entries ahead.
    const int classDistance =
        r.ComponentClass ? AncestorDistance(componentClass, *r.ComponentClass) : 0;
    if (classDistance < 0) continue;
    if (!r.PropertyName.empty() && !SameName(r.PropertyName, prop.Name())) continue;
    // Fields are compared left to right. An entry for a class two steps up with no property name
    // ranks {true, false, true, 0, -2} and beats an entry for any class with a matching name,
    // {false, true, true, 0, 0}, on the first field alone.
    const std::tuple<bool, bool, bool, int, int> rank{r.ComponentClass != nullptr,
                                                      !r.PropertyName.empty(), typeDistance == 0,
                                                      -typeDistance, -classDistance};
    // The test for a null best is needed: a first match through a parent type ranks {false, false,
    // false, -1, 0}, below the zeroed bestRank, and would otherwise be dropped. Using >= rather
    // than > lets the later entry win a tie.
    if (!best || rank >= bestRank) {
      best = r.EditorClass;
      bestRank = rank;
    }
  }
  return best;
}

const TPropertyEditorClass& GetPropertyEditorClass(const TPropInfo& prop,
                                                   const TMetaClass& componentClass) {
  if (const TPropertyEditorClass* registered = FindPropertyEditorClass(prop, componentClass))
    return *registered;
  return StandardEditorClass(prop.Type());
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(TDesigner& designer,
                                                      const std::vector<TPersistent*>& selection,
                                                      const std::string& propertyName) {
  // Without this check the loop would not run and editorClass would still be null when it is used
  // to create the editor.
  if (selection.empty()) throw EPropertyError("No objects selected to edit " + propertyName);
  const TPropertyEditorClass* editorClass = nullptr;
  // Each object is looked up on its own, because entries can be limited to a component class and
  // the same property name can have another type on another object.
  for (TPersistent* object : selection) {
    const TPropInfo* prop = object ? GetPropList(*object).Find(propertyName) : nullptr;
    if (!prop)
      throw EPropertyError(std::string(object ? object->ClassName() : "A null object") +
                           " has no property " + propertyName);
    const TPropertyEditorClass& cls = GetPropertyEditorClass(*prop, object->ClassType());
    // Comparing addresses works because PropertyEditorClass returns the same static object on each
    // call for one T. Two integer properties with no registered editor agree; an integer and a
    // string do not.
    if (editorClass && editorClass != &cls)
      throw EPropertyError("Property " + propertyName +
                           " cannot be edited on these objects together");
    editorClass = &cls;
  }
  // Create returns an unbound editor, so Initialize must run before it is handed out. If that
  // throws, the unique_ptr frees the editor.
  std::unique_ptr<TPropertyEditor> editor = editorClass->Create();
  editor->Initialize(designer, selection, propertyName);
  return editor;
}

const TComponentEditorClass& GetComponentEditorClass(const TMetaClass& componentClass) {
  const TComponentEditorClass* best = nullptr;
  int bestDistance = 0;
  for (const TComponentEditorRegistration& r : Registry().ComponentEditors) {
    const int distance = AncestorDistance(componentClass, *r.ComponentClass);
    if (distance < 0) continue;
    // bestDistance starts at 0, so a first match two steps up is accepted only through the null
    // test. After that, nearer or equally near entries replace the best.
    if (!best || distance <= bestDistance) {
      best = r.EditorClass;
      bestDistance = distance;
    }
  }
  return best ? *best : ComponentEditorClass<TDefaultEditor>();
}

std::unique_ptr<TComponentEditor> CreateComponentEditor(TComponent& component,
                                                        TDesigner& designer) {
  return GetComponentEditorClass(component.ClassType()).Create(component, designer);
}

}  // namespace vcl
