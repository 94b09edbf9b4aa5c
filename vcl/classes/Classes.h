// The component model: TObject with class references, the class registry,
// TPersistent and TComponent (ownership, names, state, notifications).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vcl/classes/Set.h"
#include "vcl/sysutils/Exceptions.h"

namespace vcl {

class TObject;
class TComponent;
class TPropertyTable;

// A class reference: name, parent, factory and the published-property
// description. One static instance per class, made by VCL_CLASS/VCL_REGISTER.
class TMetaClass {
 public:
  using Factory = TObject* (*)(TComponent* owner);
  using Describer = void (*)(TPropertyTable&);

  TMetaClass(const char* name, const TMetaClass* parent, Factory factory, Describer describe);

  const std::string& Name() const { return name_; }
  const TMetaClass* Parent() const { return parent_; }
  bool InheritsFrom(const TMetaClass& other) const;
  bool InheritsFrom(const std::string& className) const;
  // Creates an instance with the given owner; null for abstract classes.
  bool CanCreate() const { return factory_ != nullptr; }
  TObject* Create(TComponent* owner) const;
  // Published properties in declaration order, inherited ones first.
  // Built on first use (vcl/classes/TypInfo).
  const TPropertyTable& Properties() const;
  Describer OwnDescriber() const { return describe_; }

 private:
  std::string name_;
  const TMetaClass* parent_;
  Factory factory_;
  Describer describe_;
  mutable const TPropertyTable* properties_ = nullptr;
};

// The platform's plain event: the sender only.
using TNotifyEvent = std::function<void(TObject* sender)>;

// The registry of classes by name (case-insensitive), used by form files.
namespace ClassRegistry {
void Register(const TMetaClass& cls);
const TMetaClass* Find(const std::string& name);
const TMetaClass& Get(const std::string& name);  // raises EClassNotFound-like EReadError
std::vector<const TMetaClass*> All();
}  // namespace ClassRegistry

class TObject {
 public:
  virtual ~TObject() = default;
  static const TMetaClass& StaticClass();
  virtual const TMetaClass& ClassType() const { return StaticClass(); }
  const std::string& ClassName() const { return ClassType().Name(); }
  bool InheritsFrom(const TMetaClass& cls) const { return ClassType().InheritsFrom(cls); }
  bool InheritsFrom(const std::string& name) const { return ClassType().InheritsFrom(name); }
  // Empty published-property description; classes that publish declare their own.
  static void DescribeProperties(TPropertyTable&) {}

 protected:
  TObject() = default;
};

namespace detail {
template <typename T, typename Base>
constexpr TMetaClass::Describer OwnDescriber() {
  // A class that does not declare DescribeProperties inherits its base's; only
  // a class's own description is recorded so nothing is described twice.
  if constexpr (&T::DescribeProperties == &Base::DescribeProperties)
    return nullptr;
  else
    return &T::DescribeProperties;
}
template <typename T>
TObject* Make(TComponent* owner) {
  if constexpr (std::is_constructible_v<T, TComponent*>)
    return new T(owner);
  else
    return new T();
}
}  // namespace detail

// In a class body: VCL_CLASS(TMyEdit, TCustomEdit).
#define VCL_CLASS(CLASS, BASE)                          \
 public:                                                \
  using Self = CLASS;                                   \
  using Inherited = BASE;                               \
  static const ::vcl::TMetaClass& StaticClass();        \
  const ::vcl::TMetaClass& ClassType() const override { \
    return StaticClass();                               \
  }                                                     \
                                                        \
 private:

// In one .cpp: VCL_REGISTER(TMyEdit) for a creatable class, VCL_REGISTER_ABSTRACT
// for one that a form file never creates directly.
#define VCL_DEFINE_CLASS_(CLASS, FACTORY)                                                        \
  const ::vcl::TMetaClass& CLASS::StaticClass() {                                                \
    static const ::vcl::TMetaClass meta(#CLASS, &CLASS::Inherited::StaticClass(), FACTORY,       \
                                        ::vcl::detail::OwnDescriber<CLASS, CLASS::Inherited>()); \
    return meta;                                                                                 \
  }                                                                                              \
  [[maybe_unused]] static const bool CLASS##_registered_ =                                       \
      (::vcl::ClassRegistry::Register(CLASS::StaticClass()), true)
#define VCL_REGISTER(CLASS) VCL_DEFINE_CLASS_(CLASS, &::vcl::detail::Make<CLASS>)
#define VCL_REGISTER_ABSTRACT(CLASS) VCL_DEFINE_CLASS_(CLASS, nullptr)

class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)

 public:
  // Copies Source into this object; raises EConvertError when it cannot.
  virtual void Assign(const TPersistent& source);

 protected:
  // Hook for Assign in the other direction: Source.AssignTo(Dest).
  virtual void AssignTo(TPersistent& dest) const;
};

enum class TComponentStateItem : std::uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = Set<TComponentStateItem>;
constexpr TComponentStateItem csLoading = TComponentStateItem::csLoading;
constexpr TComponentStateItem csReading = TComponentStateItem::csReading;
constexpr TComponentStateItem csWriting = TComponentStateItem::csWriting;
constexpr TComponentStateItem csDestroying = TComponentStateItem::csDestroying;
constexpr TComponentStateItem csDesigning = TComponentStateItem::csDesigning;
constexpr TComponentStateItem csUpdating = TComponentStateItem::csUpdating;

enum class TOperation : std::uint8_t { opInsert, opRemove };
constexpr TOperation opInsert = TOperation::opInsert;
constexpr TOperation opRemove = TOperation::opRemove;

// A component: owned by at most one owner that frees it, named uniquely among
// its owner's components, told of insertions and removals.
//
// Destruction order: a component's own destructor body runs first; then
// ~TComponent marks it csDestroying, tells every component on its
// free-notification list (Notification(this, opRemove)), frees its owned
// components in reverse creation order and finally leaves its owner, which
// broadcasts opRemove to the owner and all of the owner's components.
// A derived class whose owned components use it while they are destroyed
// (a window with child controls) calls DestroyComponents() at the start of
// its own destructor.
class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)

 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  // Publishes Name (not stored: the form file writes it in the object line) and Tag.
  static void DescribeProperties(TPropertyTable& t);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  int ComponentIndex() const;  // index within the owner, -1 without one
  TComponent* FindComponent(const std::string& name) const;  // case-insensitive
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();

  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  static bool IsValidIdent(const std::string& name);

  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }
  bool IsLoading() const { return state_.Contains(csLoading); }
  bool IsDesigning() const { return state_.Contains(csDesigning); }
  bool IsDestroying() const { return state_.Contains(csDestroying); }
  // Puts this component and, recursively, the ones it owns into or out of design mode.
  void SetDesigning(bool designing, bool recursive = true);
  // Used by the form reader: SetLoadingState sets or clears csLoading and
  // csReading, SetReadingState csReading alone.
  void SetLoadingState(bool loading);
  void SetReadingState(bool reading) { SetComponentState(csReading, reading); }
  void Destroying();

  // Ask to be told (Notification(component, opRemove)) before component is
  // destroyed; the request is mutual. Safe to call repeatedly.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Called after a form file has set every property of the component.
  virtual void Loaded();
  // Told when component joins (opInsert) or leaves (opRemove) this component's
  // owner tree, or is about to be destroyed after FreeNotification. The default
  // forgets component's free notification and passes the news to the owned
  // components.
  virtual void Notification(TComponent* component, TOperation operation);

  // Runs a standard action for this component; false when it does not handle it.
  virtual bool ExecuteAction(class TBasicAction* action);
  virtual bool UpdateAction(class TBasicAction* action);

  // ---- Form files ----
  // The component a form file nests this one in (a control's parent); the
  // reader calls SetParentComponent with the enclosing object, the writer
  // nests a component under its GetParentComponent. Defaults: none.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* parent);

  // Event handlers by name, for form files: a form registers its handlers in
  // its constructor and the reader binds "OnClick = Button1Click" through the
  // component and its owners. Event is the event's std::function type:
  //   RegisterHandler<TNotifyEvent>("Button1Click", this, &TForm1::Button1Click);
  //   RegisterHandler<TNotifyEvent>("Quit", [](TObject*) { ... });
  template <typename Event, typename Fn>
  void RegisterHandler(const std::string& name, Fn&& handler) {
    AddHandler(name, std::any(Event(std::forward<Fn>(handler))));
  }
  template <typename Event, typename C, typename Method>
  void RegisterHandler(const std::string& name, C* object, Method method) {
    RegisterHandler<Event>(name, [object, method](auto&&... args) {
      return std::invoke(method, object, std::forward<decltype(args)>(args)...);
    });
  }
  // The handler registered here under name (case-insensitive), or null.
  const std::any* FindHandler(const std::string& name) const;
  // The handler named here, by an owner, or by an owner's owner; null if none.
  const std::any* ResolveHandler(const std::string& name) const;
  // The handler name bound to an event property (path "OnClick" or
  // "Font.OnChange") by a form file or SetPropValueText; "" when none.
  std::string EventBinding(const std::string& path) const;
  void SetEventBinding(const std::string& path, const std::string& handlerName);

 protected:
  void SetComponentState(TComponentStateItem item, bool on);
  virtual void ValidateRename(TComponent* component, const std::string& oldName,
                              const std::string& newName);

 private:
  void ForgetFreeNotification(TComponent* component);
  void InsertOwned(TComponent* component);
  void RemoveOwned(TComponent* component);
  void AddHandler(const std::string& name, std::any handler);

  // Form-file data most components never need, made on first use.
  struct TStreamingData;
  TStreamingData& Streaming();

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::uint64_t ownedGeneration_ = 0;  // changes whenever components_ does
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  std::intptr_t tag_ = 0;
  TComponentState state_;
  std::unique_ptr<TStreamingData> streaming_;
};

// The platform's action object: a component that a control can execute or
// update (the data-set actions derive from it).
class TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)

 public:
  // A component showing the action (a button following its Enabled). It
  // adds itself, removes itself when it goes first, and asks for a free
  // notification, on which it only forgets the action.
  class IClient {
   public:
    virtual void ActionChanged(TBasicAction& action) = 0;

   protected:
    ~IClient() = default;
  };

  using TComponent::TComponent;
  virtual bool HandlesTarget(TObject* target);
  virtual void ExecuteTarget(TObject* target);
  virtual void UpdateTarget(TObject* target);
  // Runs the action on a target of its own; false when it knows none (the
  // default), so the caller may look for one.
  virtual bool Execute();
  bool Enabled() const { return enabled_; }
  // Tells the clients when the value changes.
  void SetEnabled(bool enabled);
  void AddClient(IClient* client);
  void RemoveClient(IClient* client);

 private:
  bool enabled_ = true;
  std::vector<IClient*> clients_;
};

// Case-insensitive ASCII comparison used for names.
bool SameName(const std::string& a, const std::string& b);

}  // namespace vcl
