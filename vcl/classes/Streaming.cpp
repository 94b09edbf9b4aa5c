/*
 * Writes a root component and the components it owns as form text, reads such text back, and gets
 * or sets single properties by dotted path. Writing groups the root's components by parent, then
 * walks down from the root. Reading first parses the whole text into a tree of nodes, then builds
 * live components from it and holds references back until all of them exist. ResolvePath and
 * BindEvent serve both the reader and the access by name, so paths and event bindings follow the
 * same rules in both.
 */
#include "vcl/classes/Streaming.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "vcl/classes/TypInfo.h"
#include "vcl/classes/ValueText.h"

namespace vcl {

using formtext::TLexer;
using formtext::TToken;
using formtext::TTokenKind;
using formtext::TValueText;

namespace {

constexpr int kMaxNesting = 200;          // objects inside objects
constexpr int kMaxSubObjectDepth = 32;    // Font.Style... chains (guards cycles)
constexpr std::size_t kStringChunk = 64;  // bytes of a long string per line

// ---- Global roots ----

std::vector<TFindGlobalComponent>& GlobalFinders() {
  // Built on the first call, so a finder can be registered during static initialisation, whatever
  // order the source files start up in.
  static std::vector<TFindGlobalComponent> finders;
  return finders;
}

// ---- Property paths ----

// The object holding the last property of a dotted path and that property.
struct TPropTarget {
  TObject* Object = nullptr;
  const TPropInfo* Prop = nullptr;
};

// Walks the path one segment at a time. For "Font.Color" the first pass finds Font, steps into the
// object it holds and moves begin to 5; the second finds Color, sees no further dot and returns. A
// returned target has both pointers set; a path that cannot be followed throws EPropertyError.
TPropTarget ResolvePath(const TObject& start, const std::string& path) {
  TPropTarget target{const_cast<TObject*>(&start), nullptr};
  std::size_t begin = 0;
  for (int depth = 0;; ++depth) {
    std::size_t dot = path.find('.', begin);
    std::string name =
        path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
    target.Prop = target.Object->ClassType().Properties().Find(name);
    if (!target.Prop) throw EPropertyError("Property " + path + " does not exist");
    if (dot == std::string::npos) return target;
    if (!target.Prop->IsSubObject() || depth > kMaxSubObjectDepth)
      throw EPropertyError("Property " + path + " does not exist");
    TObject* sub = std::get<TObject*>(target.Prop->GetValue(*target.Object));
    // The message stops at the gap: for A.B.C with nothing in B it names A.B.
    if (!sub) throw EPropertyError("Property " + path.substr(0, dot) + " holds no object");
    target.Object = sub;
    begin = dot + 1;
  }
}

// The component whose owner's components a reference is looked up among.
const TComponent& ReferenceContext(const TObject& obj) {
  const auto* component = dynamic_cast<const TComponent*>(&obj);
  if (!component) throw EPropertyError("References can only be set on components");
  return component->Owner() ? *component->Owner() : *component;
}

// The owner's view comes first, so a control on a form finds the form's components. The second
// look lets a root that has an owner name the components it owns itself.
TComponent* FindReference(const TComponent& obj, const std::string& name) {
  if (obj.Owner())
    if (TComponent* found = ResolveComponentReference(*obj.Owner(), name)) return found;
  return ResolveComponentReference(obj, name);
}

// Changes the live handler and the recorded name together, because the writer saves the name from
// EventBinding. top keeps the names by full path while obj carries the event; the two differ when
// the path runs through a sub-object. An unregistered name throws before either is changed, so the
// earlier binding stays.
void BindEvent(TComponent& top, TObject& obj, const TPropInfo& prop, const std::string& path,
               const std::string& handlerName) {
  // An empty name and nil both unbind; with an empty name recorded, the writer leaves the event
  // out.
  if (handlerName.empty() || SameName(handlerName, "nil")) {
    prop.Accessor().SetHandler(obj, nullptr);
    top.SetEventBinding(path, "");
    return;
  }
  const std::any* handler = top.ResolveHandler(handlerName);
  if (!handler) throw EPropertyError("Handler " + handlerName + " is not registered");
  prop.Accessor().SetHandler(obj, handler);
  top.SetEventBinding(path, handlerName);
}

// ---- Writer ----

class TFormWriter {
 public:
  explicit TFormWriter(const TComponent& root) : root_(root) {}

  // Call once per writer, since children_ and out_ are not reset. Grouping must be finished before
  // WriteObject starts, because it looks up each component's children there.
  std::string Write() {
    for (int i = 0; i < root_.ComponentCount(); ++i) {
      const TComponent* c = root_.Components(i);
      children_[NestingParent(*c)].push_back(c);
    }
    WriteObject(root_, 0);
    return out_.str();
  }

 private:
  // The component a child is nested under: its parent when that is written
  // here too (and the parent chain leads to the root), else the root.
  const TComponent* NestingParent(const TComponent& c) const {
    const TComponent* parent = c.GetParentComponent();
    // A parent the root does not own has no block in this text, so the child goes directly under
    // the root.
    if (!parent || parent->Owner() != &root_) return &root_;
    int steps = 0;
    // Components in a parent cycle would not be reached from the root and would drop out of the
    // text, so they go under the root instead. The step limit catches a cycle further up that does
    // not pass through c.
    for (const TComponent* p = parent; p && p->Owner() == &root_; p = p->GetParentComponent())
      if (p == &c || ++steps > root_.ComponentCount()) return &root_;  // a cycle
    return parent;
  }

  // A component without a name gets the short header "object TEdit", which ParseObject reads as a
  // class name alone.
  void WriteObject(const TComponent& c, int indent) {
    std::string pad(static_cast<std::size_t>(indent), ' ');
    out_ << pad << "object " << (c.Name().empty() ? "" : c.Name() + ": ") << c.ClassName() << "\n";
    WriteProperties(c, c, "", indent + 2, 0);
    if (auto it = children_.find(&c); it != children_.end())
      for (const TComponent* child : it->second) WriteObject(*child, indent + 2);
    out_ << pad << "end\n";
  }

  // Sub-objects are flattened: the recursion extends prefix, so Color inside Font becomes
  // Font.Color at the same indent. top stays the component throughout, since event names are
  // recorded there under the full path.
  void WriteProperties(const TComponent& top, const TObject& obj, const std::string& prefix,
                       int indent, int depth) {
    for (const TPropInfo& prop : obj.ClassType().Properties()) {
      if (!prop.IsStored(obj)) continue;
      std::string path = prefix + prop.Name();
      switch (prop.Role()) {
        case TPropRole::prSubObject:
          // An absent sub-object is passed over, and the depth limit ends the recursion when
          // objects contain each other.
          if (TObject* sub = std::get<TObject*>(prop.GetValue(obj));
              sub && depth < kMaxSubObjectDepth)
            WriteProperties(top, *sub, path + ".", indent, depth + 1);
          break;
        case TPropRole::prEvent:
          // Both tests are needed: a handler assigned without a recorded name has no text to
          // write.
          if (prop.Accessor().HandlerAssigned(obj))
            if (std::string handler = top.EventBinding(path); !handler.empty())
              Line(indent, path, handler);
          break;
        case TPropRole::prReference:
          // A target without a name gives empty text and no line, as a reader would have nothing
          // to look up.
          if (auto* ref = dynamic_cast<TComponent*>(std::get<TObject*>(prop.GetValue(obj))))
            if (std::string name = ComponentReferenceText(root_, *ref); !name.empty())
              Line(indent, path, name);
          break;
        case TPropRole::prValue:
          if (prop.IsReadOnly() || IsLeftOut(prop, obj)) break;
          try {
            WriteValue(prop, obj, path, indent);
          } catch (const EPropertyError& e) {  // e.g. an enumeration ordinal out of range
            throw EWriteError("Error writing " + top.Name() + "." + path + ": " + e.Message());
          }
          break;
      }
    }
  }

  static bool IsLeftOut(const TPropInfo& prop, const TObject& obj) {
    // With a storage predicate and no declared default, the predicate alone decides. IsStored has
    // already said yes by now, so the value is written whatever IsDefault would answer.
    if (prop.HasStoragePredicate() && !prop.DefaultValue()) return false;
    return prop.IsDefault(obj);
  }

  // String lists and strings have their own layout; other kinds go on one line through
  // FormatValue. An empty list comes out as "= ()".
  void WriteValue(const TPropInfo& prop, const TObject& obj, const std::string& path, int indent) {
    TPropValue value = prop.GetValue(obj);
    std::string pad(static_cast<std::size_t>(indent), ' ');
    if (prop.Type().Kind() == TTypeKind::tkStringList) {
      out_ << pad << path << " = (";
      for (const std::string& s : std::get<std::vector<std::string>>(value)) {
        out_ << "\n" << pad << "  ";
        WriteString(s, indent + 2);
      }
      out_ << ")\n";
      return;
    }
    if (prop.Type().Kind() == TTypeKind::tkString) {
      out_ << pad << path << " =";
      const std::string& s = std::get<std::string>(value);
      // A string of 64 bytes stays on the property's line; one of 65 bytes starts on the next
      // line, two columns further in, and goes through WriteString.
      if (s.size() > kStringChunk) {
        out_ << "\n" << pad << "  ";
        WriteString(s, indent + 2);
      } else {
        out_ << " " << formtext::QuoteString(s);
      }
      out_ << "\n";
      return;
    }
    Line(indent, path, formtext::FormatValue(prop.Type(), value));
  }

  // A string, split over lines joined with '+' when long.
  void WriteString(const std::string& s, int indent) {
    std::vector<std::string> chunks = formtext::QuoteStringChunks(s, kStringChunk);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      // The caller has already indented the first chunk, so just the later ones get a line break
      // and padding here.
      if (i > 0) out_ << " +\n" << std::string(static_cast<std::size_t>(indent), ' ');
      out_ << chunks[i];
    }
  }

  void Line(int indent, const std::string& path, const std::string& text) {
    out_ << std::string(static_cast<std::size_t>(indent), ' ') << path << " = " << text << "\n";
  }

  const TComponent& root_;
  // Filled by Write in the root's component order. A component without children has no entry.
  std::unordered_map<const TComponent*, std::vector<const TComponent*>> children_;
  std::ostringstream out_;
};

// ---- Reader: parsing ----

struct TPropLine {
  std::string Path;
  TValueText Value;
  // Kept so that errors found while building can still point into the text.
  int Line = 0;
};

// One parsed object block. Properties and children sit in separate lists, so a property written
// after a nested object is still applied before that child is created.
struct TObjectNode {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TPropLine> Props;
  std::vector<TObjectNode> Children;
};

// Consumes one block, from its object keyword to the matching end, and calls itself for nested
// blocks. The root has nesting 0, so level 200 is accepted and 201 fails, which bounds the
// recursion on the call stack.
TObjectNode ParseObject(TLexer& lexer, int nesting) {
  TToken keyword = lexer.Next();
  if (keyword.IsIdent("inherited") || keyword.IsIdent("inline"))
    lexer.Fail("Inherited and inline objects are not supported", keyword.Line);
  if (!keyword.IsIdent("object")) lexer.Fail("'object' expected", keyword.Line);
  if (nesting > kMaxNesting) lexer.Fail("Objects nested too deeply", keyword.Line);
  TObjectNode node;
  node.Line = keyword.Line;
  TToken first = lexer.ExpectIdent();
  // The colon tells the two headers apart: in "object Edit1: TEdit" the first identifier is the
  // name, in "object TEdit" it is the class.
  if (lexer.Peek().Is(':')) {
    lexer.Next();
    node.Name = std::move(first.Text);
    node.ClassName = lexer.ExpectIdent().Text;
  } else {
    node.ClassName = std::move(first.Text);
  }
  for (;;) {
    // Peeked, not consumed, so that the nested call still finds its own object keyword.
    const TToken& next = lexer.Peek();
    if (next.Kind == TTokenKind::tkEof) lexer.Fail("'end' expected", next.Line);
    if (next.IsIdent("end")) {
      lexer.Next();
      return node;
    }
    if (next.IsIdent("object") || next.IsIdent("inherited") || next.IsIdent("inline")) {
      node.Children.push_back(ParseObject(lexer, nesting + 1));
      continue;
    }
    TToken name = lexer.ExpectIdent();
    lexer.Expect('=');
    // Braced initialisers run left to right, so the name is taken before the value is parsed.
    // Moving Text out leaves name.Line usable.
    TPropLine prop{std::move(name.Text), formtext::ParseValue(lexer), name.Line};
    node.Props.push_back(std::move(prop));
  }
}

TObjectNode ParseForm(std::string_view text) {
  TLexer lexer(text);
  if (lexer.Peek().Kind == TTokenKind::tkEof) lexer.Fail("Empty form file", 1);
  TObjectNode root = ParseObject(lexer, 0);
  if (lexer.Peek().Kind != TTokenKind::tkEof)
    lexer.Fail("Text after the final 'end'", lexer.Line());
  return root;
}

// ---- Reader: building ----

[[noreturn]] void FailAt(int line, const std::string& message) {
  throw EReadError("Line " + std::to_string(line) + ": " + message);
}

// Keeps the list of components the reader built, dropping any that someone
// frees meanwhile, so cleanup never frees twice.
class TBuiltComponents : public TComponent {
 public:
  TBuiltComponents() : TComponent(nullptr) {}
  ~TBuiltComponents() override {
    // Withdraws the requests from components still alive, so that none of them later notifies a
    // destroyed object.
    for (auto it = list.rbegin(); it != list.rend(); ++it) RemoveFreeNotification(*it);
  }
  void Add(TComponent* c) {
    list.push_back(c);
    alive.insert(c);
    FreeNotification(c);
  }
  bool Contains(TComponent* c) const { return alive.count(c) != 0; }
  // The result of erase tells whether the component was being watched, so the list is scanned just
  // for those.
  void Notification(TComponent* c, TOperation op) override {
    if (op == opRemove && alive.erase(c)) std::erase(list, c);
  }
  std::vector<TComponent*> list;  // creation order
  std::unordered_set<TComponent*> alive;
};

class TFormReader {
 public:
  explicit TFormReader(TComponent& root) : root_(root) {}

  // The order matters: properties and children first, then references, then Loaded. The reading
  // state ends before the first Loaded call, while the loading state lasts until all those calls
  // are done.
  void Read(const TObjectNode& tree) {
    CheckRootClass(tree);
    try {
      // The root goes into loaded_ but not into built_: it gets its Loaded call like the others,
      // yet FreeBuilt does not delete it.
      loaded_.Add(&root_);
      root_.SetLoadingState(true);
      if (!tree.Name.empty()) SetComponentName(root_, tree.Name, tree.Line);
      ApplyProperties(root_, tree);
      for (const TObjectNode& child : tree.Children) ReadChild(child, root_);
      ResolveReferences();
      for (TComponent* c : loaded_.list) c->SetReadingState(false);
      // Loaded may free components: call it only on those still alive.
      std::vector<TComponent*> order = loaded_.list;
      for (TComponent* c : order)
        if (loaded_.Contains(c)) c->Loaded();
      for (TComponent* c : loaded_.list) c->SetLoadingState(false);
    } catch (...) {
      FreeBuilt();
      throw;
    }
  }

 private:
  // A reference waiting for its target. It keeps the path, not the resolved object, so the
  // assignment goes to whatever object the path leads to once reading is done.
  struct TFixup {
    TComponent* Top;
    std::string Path;
    std::string Name;
    int Line;
  };

  void CheckRootClass(const TObjectNode& tree) {
    // The file may name an ancestor: text holding a TForm can be read into a TForm1 that descends
    // from it, but not the other way round.
    if (!root_.ClassType().InheritsFrom(tree.ClassName))
      FailAt(tree.Line, "The file holds a " + tree.ClassName + ", not a " + root_.ClassName());
  }

  // Creates one component and then its children. The root is the owner at every depth, while
  // parent follows the nesting of the text. The component enters built_ right after creation, so a
  // failure in a later step still gets it freed.
  void ReadChild(const TObjectNode& node, TComponent& parent) {
    const TMetaClass* cls = ClassRegistry::Find(node.ClassName);
    if (!cls) FailAt(node.Line, "Class " + node.ClassName + " not found");
    if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
      FailAt(node.Line, "Class " + node.ClassName + " cannot be created by a form file");
    TComponent* c = nullptr;
    try {
      TObject* made = cls->Create(&root_);
      c = dynamic_cast<TComponent*>(made);
      if (!c) {
        // Not yet in built_, so nothing else would delete it.
        delete made;
        FailAt(node.Line, "Class " + node.ClassName + " is not a component");
      }
    } catch (const EReadError&) {
      // Already carries its line; the handler below would wrap the message a second time.
      throw;
    } catch (const std::exception& e) {
      FailAt(node.Line, "Error creating " + node.ClassName + ": " + e.what());
    }
    loaded_.Add(c);
    built_.Add(c);
    // Covers a constructor that did not register with the given owner. Reference lookup and the
    // writer both search the components the root owns.
    if (c->Owner() != &root_) root_.InsertComponent(c);
    c->SetLoadingState(true);
    if (!node.Name.empty()) SetComponentName(*c, node.Name, node.Line);
    // The parent is set before the properties, so their setters run with it in place.
    Guard(node.Line, node.Name, [&] { c->SetParentComponent(&parent); });
    ApplyProperties(*c, node);
    for (const TObjectNode& child : node.Children) ReadChild(child, *c);
  }

  void SetComponentName(TComponent& c, const std::string& name, int line) {
    Guard(line, name, [&] { c.SetName(name); });
  }

  // Turns a standard exception from fn into an EReadError with the line and the name of what was
  // being read. An EReadError passes unchanged, so nested guards do not stack their prefixes.
  template <typename Fn>
  void Guard(int line, const std::string& what, Fn&& fn) {
    try {
      fn();
    } catch (const EReadError&) {
      throw;
    } catch (const std::exception& e) {
      FailAt(line, "Error reading " + what + ": " + e.what());
    }
  }

  void ApplyProperties(TComponent& c, const TObjectNode& node) {
    for (const TPropLine& line : node.Props) {
      std::string what = (node.Name.empty() ? node.ClassName : node.Name) + "." + line.Path;
      Guard(line.Line, what, [&] { ApplyProperty(c, line); });
    }
  }

  void ApplyProperty(TComponent& c, const TPropLine& line) {
    TPropTarget target = ResolvePath(c, line.Path);
    const TPropInfo& prop = *target.Prop;
    const TValueText& value = line.Value;
    switch (prop.Role()) {
      case TPropRole::prValue:
        prop.SetValue(*target.Object, formtext::ConvertValue(prop.Type(), value));
        return;
      case TPropRole::prReference:
        if (value.Kind != TValueText::TKind::vkIdent)
          throw EPropertyError("Component name expected");
        // nil needs no lookup, so it is set at once and adds no fixup.
        if (SameName(value.Text, "nil"))
          prop.SetValue(*target.Object, static_cast<TObject*>(nullptr));
        else
          fixups_.push_back({&c, line.Path, value.Text, line.Line});
        return;
      case TPropRole::prEvent:
        if (value.Kind != TValueText::TKind::vkIdent) throw EPropertyError("Handler name expected");
        BindEvent(c, *target.Object, prop, line.Path, value.Text);
        return;
      case TPropRole::prSubObject:
        throw EPropertyError("An object property is written through its own properties");
    }
  }

  // Names are looked up from the root, whichever component holds the reference. A name that
  // matches nothing raises an error with the line saved in the fixup.
  void ResolveReferences() {
    for (const TFixup& f : fixups_) {
      Guard(f.Line, f.Top->Name() + "." + f.Path, [&] {
        TComponent* ref = ResolveComponentReference(root_, f.Name);
        if (!ref) throw EPropertyError("Component " + f.Name + " not found");
        TPropTarget target = ResolvePath(*f.Top, f.Path);
        target.Prop->SetValue(*target.Object, ref);
      });
    }
  }

  // After an error: free what was built, newest first; the root stays.
  void FreeBuilt() {
    // The list is tested afresh each round, because deleting one component may free others, which
    // Notification then takes out.
    while (!built_.list.empty()) {
      TComponent* c = built_.list.back();
      built_.list.pop_back();
      delete c;
    }
    root_.SetLoadingState(false);
  }

  TComponent& root_;
  TBuiltComponents built_;   // created by this reader
  TBuiltComponents loaded_;  // the root and the built ones, for Loaded
  std::vector<TFixup> fixups_;
};

}  // namespace

// ---- Public functions ----

std::string WriteComponent(const TComponent& root) {
  return TFormWriter(root).Write();
}

void ReadComponent(std::string_view text, TComponent& root) {
  // The text is parsed in full first, so a syntax error leaves the root untouched.
  TObjectNode tree = ParseForm(text);
  TFormReader(root).Read(tree);
}

TComponent* ReadNewComponent(std::string_view text, TComponent* owner) {
  TObjectNode tree = ParseForm(text);
  const TMetaClass* cls = ClassRegistry::Find(tree.ClassName);
  if (!cls) FailAt(tree.Line, "Class " + tree.ClassName + " not found");
  if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
    FailAt(tree.Line, "Class " + tree.ClassName + " cannot be created by a form file");
  // Holds the new root until reading succeeds. On an error the reader frees the components it
  // built, and then this pointer frees the root.
  std::unique_ptr<TObject> made(cls->Create(owner));
  auto* root = dynamic_cast<TComponent*>(made.get());
  if (!root) FailAt(tree.Line, "Class " + tree.ClassName + " is not a component");
  TFormReader(*root).Read(tree);
  made.release();
  return root;
}

void WriteComponentFile(const std::string& path, const TComponent& root) {
  // The text is complete before the file is opened, so an error while formatting does not truncate
  // an existing file.
  std::string text = WriteComponent(root);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError("Cannot create file \"" + path + "\"");
  out << text;
  // Flushing brings out errors, such as a full disk, that buffered output has not yet reported.
  if (!out.flush()) throw EWriteError("Cannot write file \"" + path + "\"");
}

void ReadComponentFile(const std::string& path, TComponent& root) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + path + "\"");
  std::stringstream buffer;
  // An empty file leaves an empty text, which ParseForm rejects.
  buffer << in.rdbuf();
  ReadComponent(buffer.str(), root);
}

// Finders are asked in the order of registration. A finder registered twice is kept once, so one
// unregister removes it.
void RegisterFindGlobalComponent(TFindGlobalComponent finder) {
  auto& finders = GlobalFinders();
  if (std::find(finders.begin(), finders.end(), finder) == finders.end()) finders.push_back(finder);
}

void UnregisterFindGlobalComponent(TFindGlobalComponent finder) {
  std::erase(GlobalFinders(), finder);
}

// The first finder with an answer wins. A finder must not register or unregister others while it
// is asked, as that changes the list being walked.
TComponent* FindGlobalComponent(const std::string& name) {
  for (TFindGlobalComponent finder : GlobalFinders())
    if (TComponent* found = finder(name)) return found;
  return nullptr;
}

// A plain name is tried among root's components, then as root's own name, then beside root, and
// last through the global finders. With a dot, DataModule1.Source1 first finds DataModule1 by the
// last three steps, then looks for Source1 among its components.
TComponent* ResolveComponentReference(const TComponent& root, const std::string& name) {
  auto findRoot = [&](const std::string& rootName) -> TComponent* {
    if (SameName(root.Name(), rootName)) return const_cast<TComponent*>(&root);
    if (root.Owner())
      if (TComponent* sibling = root.Owner()->FindComponent(rootName)) return sibling;
    return FindGlobalComponent(rootName);
  };
  std::size_t dot = name.find('.');
  if (dot == std::string::npos) {
    if (TComponent* own = root.FindComponent(name)) return own;
    return findRoot(name);
  }
  TComponent* other = findRoot(name.substr(0, dot));
  return other ? other->FindComponent(name.substr(dot + 1)) : nullptr;
}

// Seen from Form1, a Source1 owned by DataModule1 becomes DataModule1.Source1, while Form1's own
// Edit1 stays Edit1. An owner without a name cannot serve as a prefix, so the plain name is
// returned.
std::string ComponentReferenceText(const TComponent& root, const TComponent& component) {
  if (component.Name().empty()) return "";
  const TComponent* owner = component.Owner();
  // Root itself, its own components, other roots beside it and unowned ones go by name.
  if (&component == &root || owner == &root || !owner || owner == root.Owner() ||
      owner->Name().empty())
    return component.Name();
  return owner->Name() + "." + component.Name();
}

// ---- Generic access by name (declared in TypInfo.h) ----

const TPropInfo* FindPropInfo(const TObject& obj, const std::string& path) {
  // Lets a caller probe for a path: an unknown name, a dot after a non-object and an absent
  // sub-object all give null.
  try {
    return ResolvePath(obj, path).Prop;
  } catch (const EPropertyError&) {
    return nullptr;
  }
}

// An event gives its recorded name, and that just while a handler is assigned. A sub-object gives
// its class in brackets, such as (TFont), which SetPropValueText does not accept back.
std::string GetPropValueText(const TObject& obj, const std::string& path) {
  TPropTarget target = ResolvePath(obj, path);
  const TPropInfo& prop = *target.Prop;
  switch (prop.Role()) {
    case TPropRole::prValue:
      return formtext::FormatValue(prop.Type(), prop.GetValue(*target.Object));
    case TPropRole::prReference: {
      auto* ref = dynamic_cast<TComponent*>(std::get<TObject*>(prop.GetValue(*target.Object)));
      return ref ? ComponentReferenceText(ReferenceContext(obj), *ref) : "";
    }
    case TPropRole::prEvent: {
      const auto* top = dynamic_cast<const TComponent*>(&obj);
      if (!top || !prop.Accessor().HandlerAssigned(*target.Object)) return "";
      return top->EventBinding(path);
    }
    case TPropRole::prSubObject: {
      TObject* sub = std::get<TObject*>(prop.GetValue(*target.Object));
      return sub ? "(" + sub->ClassName() + ")" : "";
    }
  }
  return "";
}

// Empty text or nil clears a reference or an event. A reference is resolved at once, so unlike in
// a form file its component must already exist.
void SetPropValueText(TObject& obj, const std::string& path, const std::string& text) {
  TPropTarget target = ResolvePath(obj, path);
  const TPropInfo& prop = *target.Prop;
  try {
    switch (prop.Role()) {
      case TPropRole::prValue:
        prop.SetValue(*target.Object,
                      formtext::ConvertValue(prop.Type(), formtext::ParseValueText(text)));
        return;
      case TPropRole::prReference: {
        auto* component = dynamic_cast<TComponent*>(&obj);
        if (!component) throw EPropertyError("References can only be set on components");
        TComponent* ref = nullptr;
        if (!text.empty() && !SameName(text, "nil")) {
          ref = FindReference(*component, text);
          if (!ref) throw EPropertyError("Component " + text + " not found");
        }
        prop.SetValue(*target.Object, ref);
        return;
      }
      case TPropRole::prEvent: {
        auto* component = dynamic_cast<TComponent*>(&obj);
        if (!component) throw EPropertyError("Events can only be bound on components");
        BindEvent(*component, *target.Object, prop, path, text);
        return;
      }
      case TPropRole::prSubObject:
        throw EPropertyError("Property " + path + " is an object; set its own properties");
    }
  } catch (const EReadError& e) {
    // The value text goes through the form-file parser; its EReadError becomes the EPropertyError
    // that callers of this function get for other mistakes.
    throw EPropertyError("Invalid value for " + path + ": " + e.Message());
  }
}

// Looks at the default alone; whether the writer leaves the property out also depends on its
// storage rule.
bool IsDefaultPropValue(const TObject& obj, const std::string& path) {
  TPropTarget target = ResolvePath(obj, path);
  return target.Prop->IsDefault(*target.Object);
}

}  // namespace vcl
