/*
 * Implements class references with their name registry, and the ownership tree of components.
 * Inserting or removing a component updates the owner's list and broadcasts the news down the
 * tree, while free notifications link components that do not own each other. Both relations are
 * kept on two sides, owner_ with components_ and the paired freeNotifies_ lists, so a change to
 * one side needs the matching change to the other. Handler and event-binding names for form files
 * sit in a separate block created on demand, and actions pass changes of their enabled state to
 * registered clients.
 */
#include "vcl/classes/Classes.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <map>

#include "vcl/classes/TypInfo.h"

namespace vcl {

// Shifts only A to Z, for example 'A' (65) to 'a' (97), so the result does not depend on the
// locale; other bytes pass unchanged.
static char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// ---- TMetaClass and the registry ----

TMetaClass::TMetaClass(const char* name, const TMetaClass* parent, Factory factory,
                       Describer describe)
    : name_(name), parent_(parent), factory_(factory), describe_(describe) {}

// Compares addresses, which works because a class has a single static TMetaClass. A class counts
// as inheriting from itself.
bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
  for (const TMetaClass* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

bool TMetaClass::InheritsFrom(const std::string& className) const {
  for (const TMetaClass* c = this; c; c = c->parent_)
    if (SameName(c->name_, className)) return true;
  return false;
}

TObject* TMetaClass::Create(TComponent* owner) const {
  if (!factory_) throw EInvalidOperation("Cannot create an instance of abstract class " + name_);
  return factory_(owner);
}

namespace {
// Takes the characters as unsigned because std::tolower is undefined for negative char values
// other than EOF.
struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
  }
};
// A function-local static, since classes register from static initializers in several source files
// whose relative order is not fixed. The map is built by whichever call comes first.
std::map<std::string, const TMetaClass*, CaseInsensitiveLess>& Registry() {
  static std::map<std::string, const TMetaClass*, CaseInsensitiveLess> registry;
  return registry;
}
}  // namespace

// Stores the address, so cls must outlive the registry's use of it. A second class with the same
// name, ignoring case, replaces the first.
void ClassRegistry::Register(const TMetaClass& cls) {
  Registry()[cls.Name()] = &cls;
}

const TMetaClass* ClassRegistry::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

const TMetaClass& ClassRegistry::Get(const std::string& name) {
  if (const TMetaClass* cls = Find(name)) return *cls;
  throw EReadError("Class " + name + " not found");
}

std::vector<const TMetaClass*> ClassRegistry::All() {
  std::vector<const TMetaClass*> all;
  for (const auto& [name, cls] : Registry()) all.push_back(cls);
  return all;
}

// ---- TObject, TPersistent ----

const TMetaClass& TObject::StaticClass() {
  static const TMetaClass meta("TObject", nullptr, nullptr, nullptr);
  return meta;
}

VCL_REGISTER_ABSTRACT(TPersistent);

// Hands the work to the source, so a class can support copying by overriding either Assign or
// AssignTo. When neither side handles the pair, the base AssignTo raises.
void TPersistent::Assign(const TPersistent& source) {
  source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest.ClassName());
}

// ---- TComponent ----

VCL_REGISTER(TComponent);

// The name is still empty here, so it cannot clash. Owners hear opInsert while the object is only
// a TComponent, before derived constructors have run.
TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Tell everyone who asked, then forget them; each entry is mutual.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    // The entry is taken off both lists before the handler runs, so the loop ends and the other
    // component keeps no pointer to this one.
    freeNotifies_.pop_back();
    other->ForgetFreeNotification(this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  // When the owner itself is freeing this component, DestroyComponents has already cleared owner_
  // and this step is skipped.
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Destroying() {
  state_.Include(csDestroying);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& siblings = owner_->components_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameName(c->name_, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  if (component->owner_) component->owner_->RemoveComponent(component);
  // An empty old name makes the check apply to whatever name the component brings. It runs before
  // InsertOwned, so a clash raises with this component's list unchanged.
  ValidateRename(component, "", component->name_);
  InsertOwned(component);
  if (state_.Contains(csDesigning)) component->SetDesigning(true);
  // Sent after the component is linked, so it is among those that receive the news.
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  // Sent while the component is still linked, so it hears of its own removal too; only then is it
  // taken off the list.
  Notification(component, opRemove);
  RemoveOwned(component);
}

void TComponent::InsertOwned(TComponent* component) {
  assert(!component->owner_);  // one owner at a time
  // The counter must change with every edit of components_, because Notification relies on it to
  // tell whether its copied list is still current.
  ++ownedGeneration_;
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::RemoveOwned(TComponent* component) {
  ++ownedGeneration_;
  auto it = std::find(components_.begin(), components_.end(), component);
  assert(it != components_.end() && component->owner_ == this);
  if (it != components_.end()) components_.erase(it);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  Destroying();
  // Reverse creation order; each destructor removes itself from the list.
  while (!components_.empty()) {
    // Read afresh on each pass, since destroying one component may also have freed others from the
    // list.
    TComponent* last = components_.back();
    RemoveComponent(last);  // siblings hear opRemove before it goes
    delete last;
  }
}

// Digits are accepted anywhere but first: "Edit1" passes, "1Edit" does not.
bool TComponent::IsValidIdent(const std::string& name) {
  if (name.empty()) return false;
  auto alpha = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
  if (!alpha(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [&](unsigned char c) { return alpha(c) || std::isdigit(c); });
}

void TComponent::ValidateRename(TComponent* component, const std::string& oldName,
                                const std::string& newName) {
  // A change of case only, such as "edit1" to "Edit1", cannot create a new clash and needs no
  // search.
  if (newName.empty() || SameName(oldName, newName)) return;
  TComponent* existing = FindComponent(newName);
  if (existing && existing != component)
    throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::SetName(const std::string& name) {
  // Compares exactly, unlike the clash check, so a change of case is still stored.
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("\"" + name + "\" is not a valid component name");
  if (owner_) owner_->ValidateRename(this, name_, name);
  name_ = name;
}

void TComponent::SetComponentState(TComponentStateItem item, bool on) {
  if (on)
    state_.Include(item);
  else
    state_.Exclude(item);
}

void TComponent::SetDesigning(bool designing, bool recursive) {
  SetComponentState(csDesigning, designing);
  if (recursive)
    for (TComponent* c : components_) c->SetDesigning(designing, true);
}

void TComponent::SetLoadingState(bool loading) {
  SetComponentState(csLoading, loading);
  SetComponentState(csReading, loading);
}

// Adds the link on both sides, so whichever component dies first informs the other. The searches
// keep entries unique, which lets ForgetFreeNotification erase just one.
void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
    freeNotifies_.push_back(component);
  auto& theirs = component->freeNotifies_;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  ForgetFreeNotification(component);
  component->ForgetFreeNotification(this);
}

void TComponent::ForgetFreeNotification(TComponent* component) {
  auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), component);
  if (it != freeNotifies_.end()) freeNotifies_.erase(it);
}

void TComponent::Loaded() {
  SetComponentState(csLoading, false);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Drops the link in both directions before passing the news on, so a later destructor does not
  // reach for the removed component.
  if (operation == opRemove && component) RemoveFreeNotification(component);
  // Copy: a handler may free components while the news travels. Only then
  // (the list changed) is each one checked to be still here.
  std::vector<TComponent*> owned = components_;
  // While the counter is unchanged the copied pointers are current and the search is skipped.
  // After a change, a pointer is looked up by value and called only if still listed.
  const std::uint64_t generation = ownedGeneration_;
  for (TComponent* c : owned)
    if (generation == ownedGeneration_ ||
        std::find(components_.begin(), components_.end(), c) != components_.end())
      c->Notification(component, operation);
}

bool TComponent::ExecuteAction(TBasicAction* action) {
  // The action decides whether this component is a suitable target; false lets the caller try
  // another one.
  if (action && action->HandlesTarget(this)) {
    action->ExecuteTarget(this);
    return true;
  }
  return false;
}

bool TComponent::UpdateAction(TBasicAction* action) {
  if (action && action->HandlesTarget(this)) {
    action->UpdateTarget(this);
    return true;
  }
  return false;
}

// ---- Form-file support ----

struct TComponent::TStreamingData {
  std::vector<std::pair<std::string, std::any>> handlers;
  std::vector<std::pair<std::string, std::string>> eventBindings;  // path -> handler name
};

TComponent::TStreamingData& TComponent::Streaming() {
  if (!streaming_) streaming_ = std::make_unique<TStreamingData>();
  return *streaming_;
}

void TComponent::DescribeProperties(TPropertyTable& t) {
  t.String("Name", &Self::Name, &Self::SetName).Stored(false);
  t.Int("Tag", &Self::Tag, &Self::SetTag).Default(0);
}

void TComponent::SetParentComponent(TComponent*) {}

// Registering a name again, ignoring case, replaces the handler in place instead of adding a
// second entry.
void TComponent::AddHandler(const std::string& name, std::any handler) {
  if (!IsValidIdent(name)) throw EComponentError("\"" + name + "\" is not a valid handler name");
  auto& handlers = Streaming().handlers;
  for (auto& [existing, value] : handlers)
    if (SameName(existing, name)) {
      value = std::move(handler);
      return;
    }
  handlers.emplace_back(name, std::move(handler));
}

// The pointer refers into a vector, so it should be used at once: adding another handler may move
// the entries.
const std::any* TComponent::FindHandler(const std::string& name) const {
  if (!streaming_) return nullptr;
  for (const auto& [existing, value] : streaming_->handlers)
    if (SameName(existing, name)) return &value;
  return nullptr;
}

// Searches outward from this component, so a handler registered nearer hides one of the same name
// on an outer owner.
const std::any* TComponent::ResolveHandler(const std::string& name) const {
  for (const TComponent* c = this; c; c = c->owner_)
    if (const std::any* handler = c->FindHandler(name)) return handler;
  return nullptr;
}

std::string TComponent::EventBinding(const std::string& path) const {
  if (!streaming_) return "";
  for (const auto& [event, handler] : streaming_->eventBindings)
    if (SameName(event, path)) return handler;
  return "";
}

// Removes an earlier binding for the path first, so a path has at most one. An empty handler name
// therefore just clears it.
void TComponent::SetEventBinding(const std::string& path, const std::string& handlerName) {
  auto& bindings = Streaming().eventBindings;
  auto it = std::find_if(bindings.begin(), bindings.end(),
                         [&](const auto& b) { return SameName(b.first, path); });
  if (it != bindings.end()) bindings.erase(it);
  if (!handlerName.empty()) bindings.emplace_back(path, handlerName);
}

// ---- TBasicAction ----

VCL_REGISTER(TBasicAction);

// The base action accepts no target, so ExecuteAction and UpdateAction return false for it unless
// a derived class overrides this.
bool TBasicAction::HandlesTarget(TObject*) {
  return false;
}
void TBasicAction::ExecuteTarget(TObject*) {}
void TBasicAction::UpdateTarget(TObject*) {}
bool TBasicAction::Execute() {
  return false;
}

void TBasicAction::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The loop runs over the copy, so RemoveClient can change clients_ without invalidating it.
  const std::vector<IClient*> clients = clients_;  // a client may remove itself
  for (IClient* client : clients) client->ActionChanged(*this);
}

// A client that is already listed is not added again, so it is called once per change.
void TBasicAction::AddClient(IClient* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}

// Removing a client that is not listed has no effect.
void TBasicAction::RemoveClient(IClient* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

}  // namespace vcl
