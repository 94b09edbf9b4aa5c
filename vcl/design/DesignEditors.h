// Property editors over a selection and component editors with verbs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vcl/classes/Classes.h"
#include "vcl/classes/Set.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/design/DesignIntf.h"

namespace vcl {

// Bit positions are the platform's (paMultiSelect | paAutoUpdate |
// paRevertable is 152).
enum class TPropertyAttribute : std::uint8_t {
  paValueList,
  paSubProperties,
  paDialog,
  paMultiSelect,
  paAutoUpdate,
  paSortList,
  paReadOnly,
  paRevertable
};
using TPropertyAttributes = Set<TPropertyAttribute>;
constexpr TPropertyAttribute paValueList = TPropertyAttribute::paValueList;
constexpr TPropertyAttribute paSubProperties = TPropertyAttribute::paSubProperties;
constexpr TPropertyAttribute paDialog = TPropertyAttribute::paDialog;
constexpr TPropertyAttribute paMultiSelect = TPropertyAttribute::paMultiSelect;
constexpr TPropertyAttribute paAutoUpdate = TPropertyAttribute::paAutoUpdate;
constexpr TPropertyAttribute paSortList = TPropertyAttribute::paSortList;
constexpr TPropertyAttribute paReadOnly = TPropertyAttribute::paReadOnly;
constexpr TPropertyAttribute paRevertable = TPropertyAttribute::paRevertable;

// The callback GetValues hands each value of a value list to.
using TGetStrProc = std::function<void(const std::string& value)>;

// In an editor class body: its class name, for the registrations.
#define VCL_PROPERTY_EDITOR(CLASS)                       \
 public:                                                 \
  static constexpr const char* EditorClassName = #CLASS; \
  const char* ClassName() const override {               \
    return EditorClassName;                              \
  }                                                      \
                                                         \
 private:

// Edits one property of every object of a selection. The value accessors
// read the first object (or the one at an index) and write all of them; a
// write that changes something tells the designer. The base editor shows and
// takes the form file's text of the property.
class TPropertyEditor {
 public:
  static constexpr const char* EditorClassName = "TPropertyEditor";
  TPropertyEditor() = default;
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;
  virtual const char* ClassName() const { return EditorClassName; }

  // Binds the editor (CreatePropertyEditor does this). Raises EPropertyError
  // for an empty selection or an object without the property.
  void Initialize(TDesigner& designer, const std::vector<TPersistent*>& selection,
                  const std::string& propertyName);

  virtual TPropertyAttributes GetAttributes() const;
  virtual std::string GetValue() const;
  virtual void SetValue(const std::string& text);
  // Whether every selected object holds the same value.
  virtual bool AllEqual() const;
  // The longest text the inspector lets the user type.
  virtual int GetEditLimit() const { return 255; }
  // The inspector's ellipsis button or double click. With a value list the
  // value moves to the next one of the list (after the last, to the first).
  virtual void Edit();
  // Hands each value of the drop-down list to proc; none by default.
  virtual void GetValues(const TGetStrProc& proc) const;

  int PropCount() const { return static_cast<int>(selection_.size()); }
  const std::string& GetName() const;
  TPersistent* GetComponent(int index) const;
  const TPropInfo& GetPropInfo() const { return *props_.front(); }
  TDesigner& Designer() const { return *designer_; }

  // Ordinals (integers, enumerations, sets; Currency's raw amount).
  std::int64_t GetOrdValue() const { return GetOrdValueAt(0); }
  std::int64_t GetOrdValueAt(int index) const;
  void SetOrdValue(std::int64_t value);
  std::int64_t GetInt64Value() const { return GetInt64ValueAt(0); }
  std::int64_t GetInt64ValueAt(int index) const;
  void SetInt64Value(std::int64_t value);
  // Floats; a Currency property reads as its amount and is written rounded
  // to ten-thousandths.
  long double GetFloatValue() const { return GetFloatValueAt(0); }
  long double GetFloatValueAt(int index) const;
  void SetFloatValue(long double value);
  std::string GetStrValue() const { return GetStrValueAt(0); }
  std::string GetStrValueAt(int index) const;
  void SetStrValue(const std::string& value);

 protected:
  // Writes value to every object whose value differs; Modified once if any did.
  void SetPropValue(const TPropValue& value);
  TPropValue GetPropValueAt(int index) const;

 private:
  // Writes value where it differs; whether anything changed.
  bool WriteToAll(const TPropValue& value);

  TDesigner* designer_ = nullptr;
  std::vector<TPersistent*> selection_;
  std::vector<const TPropInfo*> props_;  // the property on each object
};

// Integers of at most 32 bits: decimal text, checked against the type's range.
class TIntegerProperty : public TPropertyEditor {
  VCL_PROPERTY_EDITOR(TIntegerProperty)

 public:
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

class TInt64Property : public TPropertyEditor {
  VCL_PROPERTY_EDITOR(TInt64Property)

 public:
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

// Enumerations (Boolean among them): a sorted list of the names.
class TEnumProperty : public TPropertyEditor {
  VCL_PROPERTY_EDITOR(TEnumProperty)

 public:
  TPropertyAttributes GetAttributes() const override;
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const TGetStrProc& proc) const override;
};

// Single, Double, Extended and Currency as locale text: the general format
// with the type's significant digits (7, 15, 18, 19) and the locale's
// decimal separator. Text that is not a number of the type raises
// EConvertError and changes nothing.
class TFloatProperty : public TPropertyEditor {
  VCL_PROPERTY_EDITOR(TFloatProperty)

 public:
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  bool AllEqual() const override;
};

class TStringProperty : public TPropertyEditor {
  VCL_PROPERTY_EDITOR(TStringProperty)

 public:
  std::string GetValue() const override { return GetStrValue(); }
  void SetValue(const std::string& text) override { SetStrValue(text); }
  bool AllEqual() const override;
};

// ---- Component editors ----

#define VCL_COMPONENT_EDITOR(CLASS)                      \
 public:                                                 \
  static constexpr const char* EditorClassName = #CLASS; \
  const char* ClassName() const override {               \
    return EditorClassName;                              \
  }                                                      \
                                                         \
 private:

// The designer's context menu and double click on one component.
class TComponentEditor {
 public:
  static constexpr const char* EditorClassName = "TComponentEditor";
  TComponentEditor(TComponent& component, TDesigner& designer)
      : component_(&component), designer_(&designer) {}
  virtual ~TComponentEditor() = default;
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;
  virtual const char* ClassName() const { return EditorClassName; }

  virtual int GetVerbCount() const { return 0; }
  // The menu text of a verb ('&' marks the accelerator).
  virtual std::string GetVerb(int /*index*/) const { return std::string(); }
  virtual void ExecuteVerb(int /*index*/) {}
  // A double click: the first verb when there is one.
  virtual void Edit();

  TComponent& Component() const { return *component_; }
  TDesigner& Designer() const { return *designer_; }

 private:
  TComponent* component_;
  TDesigner* designer_;
};

// The editor of components without their own: a double click opens the
// handler of the default event (OnCreate, else OnChange, else OnClick, else
// the first published event) and tells the designer of the change. Editors
// derived from it add verbs.
class TDefaultEditor : public TComponentEditor {
  VCL_COMPONENT_EDITOR(TDefaultEditor)

 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;
  // The event a double click edits; "" when the component publishes none.
  std::string DefaultEventName() const;
};

}  // namespace vcl
