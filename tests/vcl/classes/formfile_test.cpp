/*
 * Checks that a tree of components turns into form-file text and back without loss, and that bad
 * text is rejected cleanly. The fixture classes publish properties of many kinds, BuildForm sets
 * up a form from them, and kFixtureText is the exact text that form must give; the write, read and
 * by-name tests all start from that pair. Two shared records support the checks: LoadLog keeps the
 * order of Loaded calls and LiveComponents counts objects to reveal leaks. The later tests take
 * the value conversions and the access by property path on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "vcl/classes/Streaming.h"
#include "vcl/classes/Strings.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/classes/ValueText.h"

using namespace vcl;

namespace {

// The fixed one-byte underlying type lets a variable hold a number that has no name, which the
// invalid-value test relies on when it casts 7 to this enum.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
VCL_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
VCL_ENUM_NAMES(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
VCL_SET_NAME(TFontStyles, TFontStyle)

constexpr TColor clRed = 0x0000FF;
constexpr TColor clWindowText = 0x80000008;

// A layer's own value type with its own type info, as lyrcore's money types.
struct TPrice {
  std::int32_t Value = 0;
  bool operator==(const TPrice&) const = default;
};
// The pointer parameter is never used; its type alone selects this overload. The alias keeps the
// name TPrice but takes its text form and range from a 32-bit integer, so -7 is written as a plain
// number and 99999999999 is refused as out of range.
const TTypeInfo& VclTypeInfo(TPrice*) {
  static const TTypeInfo info = TTypeInfo::Alias("TPrice", TypeInfo<std::int32_t>());
  return info;
}

// Every component of the fixture logs its Loaded call and the flags it saw.
std::vector<std::string>& LoadLog() {
  // One log serves the whole test program, so a test that compares its contents must clear it
  // first.
  static std::vector<std::string> log;
  return log;
}
// Raised in the constructors and lowered in the destructors of the source, control and form
// classes; TTestFlatControl is counted through its base. Equal values before and after a failed
// read mean that no such object was left behind.
int& LiveComponents() {
  static int live = 0;
  return live;
}

class TTestFont : public TPersistent {
  VCL_CLASS(TTestFont, TPersistent)

 public:
  // Each default here must equal the initial value of its field below. A value equal to its
  // default is left out of the text, so a reader gets it back only because a new font already
  // starts with it.
  static void DescribeProperties(TPropertyTable& t) {
    t.Color("Color", &Self::GetColor, &Self::SetColor).Default(clWindowText);
    t.String("Name", &Self::GetName, &Self::SetName).Default("Tahoma");
    t.Int("Size", &Self::GetSize, &Self::SetSize).Default(8);
    t.SetOf("Style", &Self::GetStyle, &Self::SetStyle).Default({});
  }
  TColor GetColor() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  int GetSize() const { return size_; }
  void SetSize(int s) { size_ = s; }
  Set<TFontStyle> GetStyle() const { return style_; }
  void SetStyle(Set<TFontStyle> s) { style_ = s; }

 private:
  TColor color_ = clWindowText;
  std::string name_ = "Tahoma";
  int size_ = 8;
  Set<TFontStyle> style_;
};
VCL_REGISTER_ABSTRACT(TTestFont);

class TTestSource : public TComponent {
  VCL_CLASS(TTestSource, TComponent)

 public:
  explicit TTestSource(TComponent* owner) : TComponent(owner) { ++LiveComponents(); }
  ~TTestSource() override { --LiveComponents(); }
  void Loaded() override {
    TComponent::Loaded();
    LoadLog().push_back(Name());
  }
};
VCL_REGISTER(TTestSource);

// A control-like component: nested in its parent in the form file.
class TTestControl : public TComponent {
  VCL_CLASS(TTestControl, TComponent)

 public:
  explicit TTestControl(TComponent* owner) : TComponent(owner) {
    ++LiveComponents();
    items_.SetOwnsObjects(false);
  }
  // Clearing the source also withdraws the notification request, so a source that outlives this
  // control is not left with a pointer to it.
  ~TTestControl() override {
    --LiveComponents();
    SetSource(nullptr);
  }
  // The order of these entries is the order of the lines in the written text, so moving one
  // changes what kFixtureText must contain. As with the font, the declared defaults have to match
  // the initial field values.
  static void DescribeProperties(TPropertyTable& t) {
    t.Enum("Alignment", &Self::GetAlignment, &Self::SetAlignment).Default(taLeftJustify);
    t.Bool("Flat", &Self::GetFlat, &Self::SetFlat).Default(false);
    t.Color("ColorRO", &Self::GetColorRO, &Self::SetColorRO).Default(13417909);
    t.Reference("DataSource", &Self::GetSource, &Self::SetSource);
    t.Object("Font", &Self::GetFont);
    t.Object("Items", &Self::GetItems);
    // Whether this is written depends on the predicate StoreNullStr rather than on a fixed
    // default, because the answer also depends on BlankWhenNull.
    t.String("NullStr", &Self::GetNullStr, &Self::SetNullStr).Stored(&Self::StoreNullStr);
    t.Bool("BlankWhenNull", &Self::GetBlankWhenNull, &Self::SetBlankWhenNull).Default(false);
    // No default is declared, yet zero is still left out: Edit2 in the fixture text has no Value
    // line.
    t.Float("Value", &Self::GetValue, &Self::SetValue);
    t.Currency("Amount", &Self::GetAmount, &Self::SetAmount).Default(Currency(0));
    t.Property("Price", &Self::GetPrice, &Self::SetPrice).Default({});
    t.Int("Big", &Self::GetBig, &Self::SetBig).Default(0);
    // Never written to a form file, but still readable by name, as the property text test shows.
    t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
    t.Event("OnChange", &Self::OnChange);
    t.Event("OnNull", &Self::OnNull);
  }

  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* parent) override { parent_ = parent; }
  // Logs after the base call and adds a mark if csReading is still set, so the log shows whether
  // reading had ended by the time Loaded ran.
  void Loaded() override {
    TComponent::Loaded();
    std::string flags = ComponentState().Contains(csReading) ? "+reading" : "";
    LoadLog().push_back(Name() + flags);
  }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    // Clears the pointer when the source is destroyed first. Without this, GetSource would return
    // a freed object and the destructor would call into it.
    if (op == opRemove && c == source_) source_ = nullptr;
  }

  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment a) {
    alignment_ = a;
    // Keeps the state flags as they were at the moment of assignment, so a test can prove that the
    // reader sets properties while the component is loading.
    stateWhenSet = ComponentState();
  }
  // Virtual because the property table holds pointers to these base members. A call through such a
  // pointer still reaches the override, so a descendant can replace the storage without declaring
  // new accessors.
  virtual bool GetFlat() const { return flat_; }
  virtual void SetFlat(bool f) { flat_ = f; }
  TColor GetColorRO() const { return colorRO_; }
  void SetColorRO(TColor c) { colorRO_ = c; }
  TTestSource* GetSource() const { return source_; }
  // The old source is released before the new one is stored and asked for notice. With this order,
  // assigning the same source again ends with the request still in place, and null simply leaves
  // no source.
  void SetSource(TTestSource* s) {
    if (source_) source_->RemoveFreeNotification(this);
    source_ = s;
    if (s) s->FreeNotification(this);
  }
  // The property has a getter and no setter, since the reader fills the existing font in place;
  // the cast is what lets a const getter hand out an object that can be changed.
  TTestFont* GetFont() const { return const_cast<TTestFont*>(&font_); }
  TStringList* GetItems() const { return const_cast<TStringList*>(&items_); }
  const std::string& GetNullStr() const { return nullStr_; }
  void SetNullStr(const std::string& s) { nullStr_ = s; }
  // An empty string differs from "(null)" and is therefore stored as ''. With BlankWhenNull on,
  // the text is not stored whatever it holds.
  bool StoreNullStr() const { return nullStr_ != "(null)" && !blankWhenNull_; }
  bool GetBlankWhenNull() const { return blankWhenNull_; }
  void SetBlankWhenNull(bool b) { blankWhenNull_ = b; }
  long double GetValue() const { return value_; }
  void SetValue(long double v) { value_ = v; }
  Currency GetAmount() const { return amount_; }
  void SetAmount(Currency a) { amount_ = a; }
  TPrice GetPrice() const { return price_; }
  void SetPrice(TPrice p) { price_ = p; }
  std::int64_t GetBig() const { return big_; }
  void SetBig(std::int64_t b) { big_ = b; }
  std::string GetVersion() const { return "1.5.0"; }
  // Accepts and ignores a value, so the version stays the constant returned by the getter.
  void SetVersion(const std::string&) {}

  TNotifyEvent OnChange;
  TNotifyEvent OnNull;
  TComponentState stateWhenSet;

 private:
  TComponent* parent_ = nullptr;
  TAlignment alignment_ = taLeftJustify;
  bool flat_ = false;
  TColor colorRO_ = 13417909;
  TTestSource* source_ = nullptr;
  TTestFont font_;
  TStringList items_;
  std::string nullStr_ = "(null)";
  bool blankWhenNull_ = false;
  long double value_ = 0;
  Currency amount_;
  TPrice price_;
  std::int64_t big_ = 0;
};
VCL_REGISTER(TTestControl);

// Redeclares Flat with another default; its accessors are overridden.
class TTestFlatControl : public TTestControl {
  VCL_CLASS(TTestFlatControl, TTestControl)

 public:
  // By this time the base part is complete and the object is a TTestFlatControl, so the call
  // reaches the override below and sets this class's own flat_, not the base field of the same
  // name.
  explicit TTestFlatControl(TComponent* owner) : TTestControl(owner) { SetFlat(true); }
  // Changes only the default and keeps the inherited accessors. False, which the base class leaves
  // out of the text, is now the value that gets written.
  static void DescribeProperties(TPropertyTable& t) { t.Redeclare<bool>("Flat").Default(true); }
  bool GetFlat() const override { return flat_; }
  void SetFlat(bool f) override { flat_ = f; }

 private:
  bool flat_ = true;
};
VCL_REGISTER(TTestFlatControl);

// The root: registers its handlers, as a form class does.
class TTestForm : public TComponent {
  VCL_CLASS(TTestForm, TComponent)

 public:
  // The names have to be registered before any event text is converted, because "EditChange" or
  // "EditNull" is looked up among them. Both forms of registration are covered: a member function
  // and a lambda.
  explicit TTestForm(TComponent* owner) : TComponent(owner) {
    ++LiveComponents();
    RegisterHandler<TNotifyEvent>("EditChange", this, &TTestForm::EditChange);
    RegisterHandler<TNotifyEvent>("EditNull", [this](TObject*) { ++nulls; });
  }
  ~TTestForm() override { --LiveComponents(); }
  static void DescribeProperties(TPropertyTable& t) {
    t.Typed(CaptionTypeInfo(), "Caption", &Self::GetCaption, &Self::SetCaption);
  }
  void Loaded() override {
    // Logged before the base call, so the entry shows the state in which Loaded was entered.
    LoadLog().push_back(Name() + (IsLoading() ? "+loading" : ""));
    TComponent::Loaded();
  }
  void EditChange(TObject* sender) { changedBy = sender; }
  const std::string& GetCaption() const { return caption_; }
  void SetCaption(const std::string& c) { caption_ = c; }

  TObject* changedBy = nullptr;
  int nulls = 0;

 private:
  std::string caption_;
};
VCL_REGISTER(TTestForm);

// The fixture form in code: a panel holding two edits, one referring to a
// data source created (and so written) after it.
TTestForm* BuildForm() {
  // The form owns every component created below, while SetParentComponent decides the nesting in
  // the text. Edit1 thus appears inside Panel1 although both belong to the form. The caller
  // receives the form and must delete it.
  auto* form = new TTestForm(nullptr);
  form->SetName("Form1");
  form->SetCaption("Ünïcødé 'quoted'\r\nsecond line");
  auto* panel = new TTestControl(form);
  panel->SetName("Panel1");
  panel->SetParentComponent(form);
  auto* edit1 = new TTestFlatControl(form);
  edit1->SetName("Edit1");
  edit1->SetParentComponent(panel);
  // For this class True is the default, so False has to be set for the property to appear in the
  // text.
  edit1->SetFlat(false);
  edit1->SetAlignment(taCenter);
  edit1->GetFont()->SetColor(clRed);
  edit1->GetFont()->SetStyle({fsBold, fsUnderline});
  edit1->GetItems()->SetVector({"a", "It's", ""});
  edit1->SetValue(1.0L / 3.0L);
  // The raw count is in ten-thousandths, so -12345678 is written as -1234.5678.
  edit1->SetAmount(Currency(-12345678));
  edit1->SetPrice(TPrice{-7});
  // The smallest 64-bit value is the hard case for a reader: its digits without the sign are one
  // above the largest positive value, so parsing first and negating afterwards would overflow.
  edit1->SetBig(std::numeric_limits<std::int64_t>::min());
  SetPropValueText(*edit1, "OnChange", "EditChange");
  auto* edit2 = new TTestControl(form);
  edit2->SetName("Edit2");
  edit2->SetParentComponent(panel);
  // Seventy x and one accented letter exceed the 64 that fit on a line, so the text must be split:
  // 64 x on the first line, then six x and the letter on the next.
  edit2->SetNullStr(std::string(70, 'x') + "é");
  edit2->SetColorRO(0x80000005);
  SetPropValueText(*edit2, "OnNull", "EditNull");
  // Created last on purpose: Edit2 then names Source1 in the text before Source1 is declared, and
  // the reader must resolve the reference later.
  auto* source = new TTestSource(form);
  source->SetName("Source1");
  edit2->SetSource(source);
  return form;
}

// The caption literal is broken after some escapes because a hex escape takes in every hex digit
// that follows. Written together, \xAF and the letter c would be read as one oversized escape, and
// likewise \xB8 and d.
const char* const kFixtureText =
    "object Form1: TTestForm\n"
    "  Caption = '\xC3\x9cn\xC3\xAF"
    "c\xC3\xB8"
    "d\xC3\xA9 ''quoted'''#13#10'second line'\n"
    "  object Panel1: TTestControl\n"
    "    object Edit1: TTestFlatControl\n"
    "      Alignment = taCenter\n"
    "      Flat = False\n"
    "      Font.Color = clRed\n"
    "      Font.Style = [fsBold, fsUnderline]\n"
    "      Items.Strings = (\n"
    "        'a'\n"
    "        'It''s'\n"
    "        '')\n"
    "      Value = 0.33333333333333333334\n"
    "      Amount = -1234.5678\n"
    "      Price = -7\n"
    "      Big = -9223372036854775808\n"
    "      OnChange = EditChange\n"
    "    end\n"
    "    object Edit2: TTestControl\n"
    "      ColorRO = clWindow\n"
    "      DataSource = Source1\n"
    "      NullStr =\n"
    "        'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' +\n"
    "        'xxxxxx\xC3\xA9'\n"
    "      OnNull = EditNull\n"
    "    end\n"
    "  end\n"
    "  object Source1: TTestSource\n"
    "  end\n"
    "end\n";

TEST(FormFile, WritesNestedComponentsSkippingDefaultsAndUnstored) {
  std::unique_ptr<TTestForm> form(BuildForm());
  EXPECT_EQ(WriteComponent(*form), kFixtureText);
}

TEST(FormFile, ReadsBackIdenticallyWithReferencesEventsAndLoaded) {
  LoadLog().clear();
  std::unique_ptr<TComponent> root(ReadNewComponent(kFixtureText));
  auto* form = dynamic_cast<TTestForm*>(root.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(WriteComponent(*form), kFixtureText);

  auto* edit1 = dynamic_cast<TTestFlatControl*>(form->FindComponent("Edit1"));
  auto* edit2 = dynamic_cast<TTestControl*>(form->FindComponent("Edit2"));
  ASSERT_TRUE(edit1 && edit2);
  EXPECT_EQ(edit1->Owner(), form);
  EXPECT_EQ(edit1->GetParentComponent(), form->FindComponent("Panel1"));
  EXPECT_EQ(edit2->GetSource(), form->FindComponent("Source1"));  // declared later
  EXPECT_EQ(edit1->GetValue(), 1.0L / 3.0L);
  // Both flags were set when Alignment was assigned, so a setter can tell loading from an ordinary
  // change.
  EXPECT_EQ(edit1->stateWhenSet, (TComponentState{csLoading, csReading}));
  EXPECT_EQ(edit1->GetItems()->ToVector(), (std::vector<std::string>{"a", "It's", ""}));
  // Firing the events proves that the names were bound to the handlers of this new form, which
  // comparing text alone would not show.
  edit1->OnChange(edit1);
  EXPECT_EQ(form->changedBy, edit1);
  edit2->OnNull(edit2);
  EXPECT_EQ(form->nulls, 1);

  // Loaded once each, in creation order, csReading already cleared, csLoading
  // still set during it and cleared after.
  EXPECT_EQ(LoadLog(),
            (std::vector<std::string>{"Form1+loading", "Panel1", "Edit1", "Edit2", "Source1"}));
  for (int i = 0; i < form->ComponentCount(); ++i)
    EXPECT_TRUE(form->Components(i)->ComponentState().Empty());
  EXPECT_TRUE(form->ComponentState().Empty());
}

TEST(FormFile, ReadsIntoAnExistingRoot) {
  TTestForm form(nullptr);
  ReadComponent(kFixtureText, form);
  EXPECT_EQ(form.Name(), "Form1");
  // Panel1, Edit1, Edit2 and Source1: nested components are owned by the root, not by their
  // parent.
  EXPECT_EQ(form.ComponentCount(), 4);
  EXPECT_EQ(WriteComponent(form), kFixtureText);
  // The class named in the text must fit the root that is passed in; a control cannot take the
  // contents of a TTestForm.
  TTestControl wrong(nullptr);
  EXPECT_THROW(ReadComponent(kFixtureText, wrong), EReadError);
}

TEST(FormFile, StoragePredicateAndRedeclaredDefault) {
  TTestForm form(nullptr);
  auto* edit = new TTestControl(&form);
  edit->SetName("E");
  auto* flat = new TTestFlatControl(&form);
  flat->SetName("F");
  // Both controls are written with no properties, since everything is at its default. The form has
  // no name, so its line has the class alone, without a colon.
  EXPECT_EQ(WriteComponent(form),
            "object TTestForm\n  object E: TTestControl\n  end\n  object F: TTestFlatControl\n  "
            "end\nend\n");
  edit->SetNullStr("");  // differs from the standard null text: stored
  flat->SetFlat(false);  // differs from the redeclared default
  edit->SetBlankWhenNull(false);
  std::string text = WriteComponent(form);
  EXPECT_NE(text.find("NullStr = ''"), std::string::npos);
  EXPECT_NE(text.find("Flat = False"), std::string::npos);
  edit->SetBlankWhenNull(true);  // then NullStr is not stored
  text = WriteComponent(form);
  EXPECT_EQ(text.find("NullStr"), std::string::npos);
  EXPECT_NE(text.find("BlankWhenNull = True"), std::string::npos);
}

TEST(FormFile, AnInvalidValueFailsTheWriteByName) {
  TTestForm form(nullptr);
  auto* edit = new TTestControl(&form);
  edit->SetName("Edit1");
  // Only 0 to 2 have names, so 7 has no text form. The write must fail and give the component and
  // property in its message.
  edit->SetAlignment(static_cast<TAlignment>(7));
  try {
    WriteComponent(form);
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_NE(e.Message().find("Edit1.Alignment"), std::string::npos) << e.Message();
  }
}

TEST(FormFile, MalformedFilesNameTheLineAndLeakNothing) {
  std::string deep = "object Form1: TTestForm\n";  // 201 objects inside it: one too many
  for (int i = 1; i <= 201; ++i) deep += "object A" + std::to_string(i) + ": TTestControl\n";
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  } cases[] = {
      {"object Form1: TTestForm\n  object A: TTestControl\n  end\n  object B: TNoSuchClass\n  "
       "end\nend\n",
       4, "TNoSuchClass not found"},
      {"object Form1: TTestForm\n  object A: TTestControl\n    Colour = clRed\n  end\nend\n", 3,
       "Colour does not exist"},
      {"object Form1: TTestForm\n  object A: TTestControl\n    Alignment = taMiddle\n  end\nend\n",
       3, "Invalid TAlignment"},
      {"object Form1: TTestForm\n  object A: TTestControl\n    Flat = 'yes'\n  end\nend\n", 3,
       "Invalid Boolean"},
      {"object Form1: TTestForm\n  Caption = 'open\n  end\nend\n", 2, "Unterminated string"},
      {"object Form1: TTestForm\n  object A: TTestControl\n  end\n", 4, "'end' expected"},
      {"object Form1: TTestForm\n  object A: TTestControl\n    DataSource = Nowhere\n  end\nend\n",
       3, "Nowhere not found"},
      {"object Form1: TTestForm\n  object A: TTestControl\n  end\n  object a: TTestControl\n  "
       "end\nend\n",
       4, "already exists"},
      {"object Form1: TTestForm\n  object A: TTestControl\n    OnChange = Missing\n  end\nend\n", 3,
       "Missing is not registered"},
      {"object Form1: TTestForm\n  object A: TTestControl\n    Price = 99999999999\n  end\nend\n",
       3, "out of range"},
      {"object Form1: TTestForm\n  object A: TTestControl\n    Font = 1\n  end\nend\n", 3,
       "object property"},
      {"object Form1: TTestForm\n  object S: TTestSource\n    DataSource = S\n  end\nend\n", 3,
       "does not exist"},
      {"object Form1: TTestForm\n  object L: TStringList\n  end\nend\n", 2, "cannot be created"},
      {"object Form1: TTestForm\nend\nobject X: TTestForm\nend\n", 3, "after the final"},
      {"", 1, "Empty"},
      {"object Form1: TTestForm\n  Caption = #55357\nend\n", 2, "surrogate"},
      {"object Form1: TTestForm\n  Caption = 1.5.3\nend\n", 2, "Invalid number"},
      {deep.c_str(), 202, "nested too deeply"},
  };
  // Each text is read twice, once creating its own root and once into an existing form. The delete
  // matters only if a read wrongly succeeds; it then frees the result before the failure is
  // recorded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Taken before the second form exists. That form is destroyed at the end of each round, so it
    // does not disturb the next count.
    int before = LiveComponents();
    try {
      delete ReadNewComponent(c.text);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find("Line " + std::to_string(c.line) + ":"), std::string::npos)
          << e.Message();
      EXPECT_NE(e.Message().find(c.fragment), std::string::npos) << e.Message();
    }
    EXPECT_EQ(LiveComponents(), before);
    // Into an existing root: the root survives, what the reader built does not.
    TTestForm form(nullptr);
    EXPECT_THROW(ReadComponent(c.text, form), EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_TRUE(form.ComponentState().Empty());
  }
}

TEST(FormFile, ReferencesAcrossRoots) {
  // Owns both roots, which is what lets a reference in one find a component in the other by the
  // name of its root.
  TComponent application(nullptr);
  application.SetName("Application");
  auto* module = new TTestForm(&application);
  module->SetName("DataModule1");
  auto* source = new TTestSource(module);
  source->SetName("Source1");
  auto* form = new TTestForm(&application);
  form->SetName("Form1");
  auto* edit = new TTestControl(form);
  edit->SetName("Edit1");
  edit->SetSource(source);
  EXPECT_EQ(GetPropValueText(*edit, "DataSource"), "DataModule1.Source1");
  std::string text = WriteComponent(*form);
  EXPECT_NE(text.find("DataSource = DataModule1.Source1"), std::string::npos);
  // The old form must go first, because the text creates another Form1 under the same owner and
  // names are unique within an owner.
  delete form;
  TComponent* again = ReadNewComponent(text, &application);
  auto* edit2 = dynamic_cast<TTestControl*>(again->FindComponent("Edit1"));
  EXPECT_EQ(edit2->GetSource(), source);
  delete source;  // the reference is dropped, not left dangling
  EXPECT_EQ(edit2->GetSource(), nullptr);
  // Another root itself is named plainly, and found beside the reading root.
  auto* other = new TTestSource(&application);
  other->SetName("Shared");
  edit2->SetSource(other);
  EXPECT_EQ(GetPropValueText(*edit2, "DataSource"), "Shared");
  text = WriteComponent(*again);
  // Frees the name Form1 again before the second read, for the same reason as above.
  delete again;
  again = ReadNewComponent(text, &application);
  EXPECT_EQ(dynamic_cast<TTestControl*>(again->FindComponent("Edit1"))->GetSource(), other);
}

// ---- Values ----

template <typename F>
void ExpectFloatRoundTrip(F value, TFloatType type) {
  std::string text = formtext::FormatFloat(value, type);
  formtext::TValueText v = formtext::ParseValueText(text);
  const TTypeInfo& info = detail::BuiltinFloat(type);
  auto back = static_cast<F>(std::get<long double>(formtext::ConvertValue(info, v)));
  // Compares bits rather than values, so a lost sign on -0.0 is noticed. An x87 long double has 10
  // meaningful bytes; the rest is padding with no defined content and must not be compared.
  EXPECT_EQ(std::memcmp(&back, &value, sizeof(F) == sizeof(long double) ? 10 : sizeof(F)), 0)
      << text;
}

TEST(FormValues, FloatsRoundTripExactlyInShortestForm) {
  EXPECT_EQ(formtext::FormatFloat(1.5L, TFloatType::ftExtended), "1.5");
  EXPECT_EQ(formtext::FormatFloat(-0.001L, TFloatType::ftExtended), "-0.001");
  EXPECT_EQ(formtext::FormatFloat(1.5E20L, TFloatType::ftExtended), "1.5E20");
  EXPECT_EQ(formtext::FormatFloat(2.5E-7L, TFloatType::ftExtended), "2.5E-7");
  EXPECT_EQ(formtext::FormatFloat(100, TFloatType::ftExtended), "100");
  EXPECT_EQ(formtext::FormatFloat(0.1L, TFloatType::ftDouble), "0.1");
  // The type decides how many digits are needed. Widened to long double, 0.1f is no longer exactly
  // 0.1, but 0.1 is enough to get the same single back.
  EXPECT_EQ(formtext::FormatFloat(0.1f, TFloatType::ftSingle), "0.1");
  using L = std::numeric_limits<long double>;
  for (long double v : {1.0L / 3.0L, 0.1L, -0.0L, L::max(), L::lowest(), L::min(), L::denorm_min(),
                        L::epsilon(), 3.14159265358979323846264338327950288L,
                        std::nextafter(1.0L, 2.0L), 123456789012345678901234.0L})
    ExpectFloatRoundTrip(v, TFloatType::ftExtended);
  for (double v : {1.0 / 3.0, 0.1, std::numeric_limits<double>::max(), 5e-324})
    ExpectFloatRoundTrip(v, TFloatType::ftDouble);
  for (float v : {1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::denorm_min()})
    ExpectFloatRoundTrip(v, TFloatType::ftSingle);
  EXPECT_EQ(formtext::FormatFloat(L::infinity(), TFloatType::ftExtended), "INF");
  ExpectFloatRoundTrip(-L::infinity(), TFloatType::ftExtended);
}

TEST(FormValues, CurrencyIsAnExactDecimal) {
  const TTypeInfo& cur = CurrencyTypeInfo();
  struct Case {
    const char* text;
    std::int64_t amount;
  } cases[] = {{"12.5", 125000},
               {"-0.0001", -1},
               {"0", 0},
               {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
               {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()}};
  // Amounts are whole ten-thousandths, so 12.5 is 125000. The last two cases are the limits of the
  // 64-bit count, which a route through double could not keep exact.
  for (const Case& c : cases) {
    EXPECT_EQ(formtext::FormatCurrency(c.amount), c.text);
    EXPECT_EQ(std::get<std::int64_t>(formtext::ConvertValue(cur, formtext::ParseValueText(c.text))),
              c.amount);
  }
  auto read = [&](const char* text) {
    return std::get<std::int64_t>(formtext::ConvertValue(cur, formtext::ParseValueText(text)));
  };
  EXPECT_EQ(read("1.23455"), 12346);  // half away from zero past 4 decimals
  EXPECT_EQ(read("-1.23455"), -12346);
  EXPECT_EQ(read("1.5E3"), 15000000);
  EXPECT_EQ(read("7"), 70000);
  // One ten-thousandth above the largest amount must be refused, not wrapped round. The same
  // digits with a minus sign are valid, as the table shows.
  EXPECT_THROW(read("922337203685477.5808"), EPropertyError);
}

TEST(FormValues, StringsQuoteControlsAndKeepUtf8) {
  struct Case {
    std::string value;
    const char* text;
  } cases[] = {{"", "''"},
               {"It's", "'It''s'"},
               {"a\r\nb", "'a'#13#10'b'"},
               {"\t", "#9"},
               {"''", "''''''"},
               {"日本語 ✓", "'日本語 ✓'"},
               {std::string("x\0y", 3), "'x'#0'y'"}};
  // Each pair is checked in both directions. Two quotes, for instance, are doubled to four and
  // enclosed in two more, giving six.
  for (const Case& c : cases) {
    EXPECT_EQ(formtext::QuoteString(c.value), c.text);
    EXPECT_EQ(formtext::ParseValueText(c.text).Text, c.value);
  }
  // Characters by code: decimal, hex, and UTF-16 pairs become UTF-8.
  EXPECT_EQ(formtext::ParseValueText("#65#$42'c'#233").Text, "ABc\xC3\xA9");
  // The two codes are the halves of one character, U+1F600, and must be joined before encoding to
  // give a single four-byte UTF-8 sequence.
  EXPECT_EQ(formtext::ParseValueText("#55357#56832").Text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(formtext::ParseValueText("'ab' +\n  'cd'").Text, "abcd");
  // Long strings split at character boundaries, never inside a UTF-8 sequence.
  std::string longText = std::string(63, 'a') + "é" + "z";
  // The limit counts bytes. After 63 letters one byte is left, but the accented letter needs two,
  // so it moves whole to the second piece.
  std::vector<std::string> chunks = formtext::QuoteStringChunks(longText, 64);
  EXPECT_EQ(chunks, (std::vector<std::string>{"'" + std::string(63, 'a') + "'", "'éz'"}));
}

// ---- Generic access by name ----

TEST(PropertyText, GetAndSetAsFormFilesWriteThem) {
  std::unique_ptr<TTestForm> form(BuildForm());
  auto* edit1 = form->FindComponent("Edit1");
  auto* edit2 = form->FindComponent("Edit2");
  EXPECT_EQ(GetPropValueText(*edit1, "Font.Color"), "clRed");
  // Property paths are matched without regard to case, at each step of the path.
  EXPECT_EQ(GetPropValueText(*edit1, "font.style"), "[fsBold, fsUnderline]");
  EXPECT_EQ(GetPropValueText(*edit1, "Items.Strings"), "('a' 'It''s' '')");
  EXPECT_EQ(GetPropValueText(*edit1, "Amount"), "-1234.5678");
  EXPECT_EQ(GetPropValueText(*edit1, "OnChange"), "EditChange");
  EXPECT_EQ(GetPropValueText(*edit2, "DataSource"), "Source1");
  // An object property has no value text of its own, so its class name in brackets stands for it.
  EXPECT_EQ(GetPropValueText(*edit2, "Font"), "(TTestFont)");
  EXPECT_EQ(GetPropValueText(*edit2, "Version"), "'1.5.0'");

  SetPropValueText(*edit2, "Alignment", "taCenter");
  SetPropValueText(*edit2, "Font.Color", "$00FF00");
  SetPropValueText(*edit2, "ColorRO", "13417909");
  // Being default is judged by the current value, so setting the default explicitly counts the
  // same as never having changed it.
  EXPECT_TRUE(IsDefaultPropValue(*edit2, "ColorRO"));
  SetPropValueText(*edit2, "Items.Strings", "('x' 'y')");
  // Empty text clears a reference; the name given further down sets it again.
  SetPropValueText(*edit2, "DataSource", "");
  SetPropValueText(*edit2, "OnChange", "EditChange");
  auto* e2 = dynamic_cast<TTestControl*>(edit2);
  EXPECT_EQ(e2->GetAlignment(), taCenter);
  EXPECT_EQ(GetPropValueText(*edit2, "Font.Color"), "clLime");
  EXPECT_EQ(e2->GetItems()->Count(), 2);
  EXPECT_EQ(e2->GetSource(), nullptr);
  SetPropValueText(*edit2, "DataSource", "Source1");
  EXPECT_EQ(e2->GetSource(), form->FindComponent("Source1"));
  e2->OnChange(e2);
  EXPECT_EQ(form->changedBy, e2);

  EXPECT_THROW(SetPropValueText(*edit2, "Alignment", "taMiddle"), EPropertyError);
  EXPECT_THROW(SetPropValueText(*edit2, "Flat", "True False"), EPropertyError);
  EXPECT_THROW(SetPropValueText(*edit2, "Font.Size", "'8'"), EPropertyError);
  EXPECT_THROW(SetPropValueText(*edit2, "DataSource", "Edit1"), EPropertyError);  // wrong class
  EXPECT_THROW(SetPropValueText(*edit2, "Nope", "1"), EPropertyError);
  // Also shows that the rejected taMiddle above left the earlier value in place.
  EXPECT_EQ(GetPropValueText(edit2, "Alignment"), "taCenter");  // through a pointer
  EXPECT_THROW(GetPropValueText(static_cast<TObject*>(nullptr), "Alignment"), EPropertyError);
  EXPECT_THROW(GetPropValueText(*edit2, "Font.Nope"), EPropertyError);
  // Looking up an unknown path gives null, whereas reading or setting one throws, so callers can
  // use this to test whether a property exists.
  EXPECT_EQ(FindPropInfo(*edit2, "Font.Nope"), nullptr);
  EXPECT_EQ(FindPropInfo(*edit2, "Font.Size")->Type().Name(), "Integer");
  EXPECT_EQ(FindPropInfo(*edit2, "Price")->Type().Name(), "TPrice");
  EXPECT_EQ(FindPropInfo(*edit2, "Font.Style")->Type().Name(), "TFontStyles");
}

}  // namespace
