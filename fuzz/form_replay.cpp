// Replays an arbitrary key script on a form that holds every data-aware edit
// class of the class registry, each bound to every field it accepts, over an
// in-memory dataset of awkward values. Nothing may crash, every exception
// that reaches the application must be one of the vcl::Exception family, and
// a field the script never edited must keep its stored value in every record.
//
// Input: the low bits of the first byte pick the stored values, the high bits
// the field each edit takes (the first from there on that it accepts); the
// rest is the key script. Each edit is named after its class (TQEVDbIntEdit). A script line that
// does not parse ends the script; a name that is not on the form skips the action; "set" actions
// and "delete" are skipped (they change a field or a record by intent, not by typing).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/Composites.h"
#include "apps/lyr/KeyScript.h"
#include "lyrcore/QEVGlobals.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/testing/User.h"

namespace {

using TKind = lyr::TScriptAction::TKind;

struct TColumn {
  const char* Name;
  vcl::TFieldType Type;
  int Size;
};
// "id" is never bound: it tells the records apart.
const TColumn kColumns[] = {
    {"id", vcl::ftLargeint, 0}, {"s", vcl::ftString, 12},   {"i", vcl::ftInteger, 0},
    {"sm", vcl::ftSmallint, 0}, {"l", vcl::ftLargeint, 0},  {"f", vcl::ftFloat, 0},
    {"c", vcl::ftCurrency, 0},  {"bcd", vcl::ftBCD, 0},     {"d", vcl::ftDate, 0},
    {"t", vcl::ftTime, 0},      {"dt", vcl::ftDateTime, 0}, {"b", vcl::ftBoolean, 0},
};
constexpr std::size_t kColumnCount = sizeof kColumns / sizeof kColumns[0];

// Rows of stored values, in column order after id; each record takes one.
const std::vector<std::vector<vcl::TFieldValue>>& ValueRows() {
  static const std::vector<std::vector<vcl::TFieldValue>> rows = {
      {"plain", 42, 7, 1234567890123LL, 2.5, 12.34, std::int64_t{123400}, 45000.0, 0.5, 45000.25,
       true},
      {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr},
      {"", 0, 0, 0, 0.0, 0.0, std::int64_t{0}, 0.0, 0.0, 0.0, false},
      {"-12", -2147483647 - 1, -32768, -9223372036854775807LL - 1, -1e300, -922337203685477.0,
       std::int64_t{-99999999}, -693593.0, 0.999999, -1.5, false},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", 2147483647, 32767, 9223372036854775807LL, 1e-300,
       922337203685477.0, std::int64_t{99999999}, 2958465.0, 0.0000001, 1e7, true},
      {"12.5e3", 65536, 255, 4294967296LL, 1.7976931348623157e308, 0.0001, std::int64_t{1}, 3e9,
       5.0, -3e9, true},
  };
  return rows;
}

// The registered, creatable controls with a DataSource and a DataField.
const std::vector<const vcl::TMetaClass*>& EditClasses() {
  static const std::vector<const vcl::TMetaClass*> classes = [] {
    std::vector<const vcl::TMetaClass*> found;
    for (const vcl::TMetaClass* cls : vcl::ClassRegistry::All()) {
      if (!cls->CanCreate() || !cls->InheritsFrom(vcl::TWinControl::StaticClass())) continue;
      const vcl::TPropertyTable& props = cls->Properties();
      if (props.Find("DataSource") && props.Find("DataField")) found.push_back(cls);
    }
    return found;
  }();
  return classes;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "form replay: %s\n", what.c_str());
  std::abort();
}

struct TFixture {
  std::unique_ptr<vcl::TForm> Form;
  vcl::TMemDataSet* Data = nullptr;
  vcl::TDataSource* Source = nullptr;
  std::map<vcl::TControl*, std::string> FieldOf;  // the field each edit is bound to
};

void Build(TFixture& f, std::uint8_t choice) {
  f.Form = std::make_unique<vcl::TForm>(nullptr);
  f.Form->SetName("ReplayForm");
  f.Form->SetBounds(0, 0, 640, 480);
  f.Data = new vcl::TMemDataSet(f.Form.get());
  f.Data->SetName("Data");
  for (const TColumn& column : kColumns)
    f.Data->FieldDefs().Add(column.Name, column.Type, column.Size);
  f.Data->CreateDataSet();
  const auto& rows = ValueRows();
  for (std::int64_t id = 1; id <= 3; ++id) {
    const auto& row = rows[((choice & 0x0F) + static_cast<std::size_t>(id) * 7) % rows.size()];
    f.Data->Append();
    f.Data->FieldByName("id")->SetAsVariant(id);
    for (std::size_t c = 1; c < kColumnCount; ++c) try {
        f.Data->FieldByName(kColumns[c].Name)->SetAsVariant(row[c - 1]);
      } catch (const vcl::Exception&) {
        // a value the field refuses stays null
      }
    f.Data->Post();
  }
  f.Data->First();
  f.Source = new vcl::TDataSource(f.Form.get());
  f.Source->SetName("Source");
  f.Source->SetDataSet(f.Data);

  // One edit per class, bound to the first field from `start` on it accepts.
  const std::size_t start = choice >> 4;
  int top = 0;
  for (const vcl::TMetaClass* cls : EditClasses()) {
    auto* edit = dynamic_cast<vcl::TWinControl*>(cls->Create(f.Form.get()));
    if (!edit) continue;
    edit->SetName(cls->Name());
    edit->SetParent(f.Form.get());
    edit->SetBounds(4 + (top / 440) * 150, top % 440, 140, 20);
    vcl::SetPropValueText(*edit, "DataSource", "Source");
    for (std::size_t n = 0; n + 1 < kColumnCount && !f.FieldOf.count(edit); ++n) {
      const char* field = kColumns[1 + (start + n) % (kColumnCount - 1)].Name;
      try {
        vcl::SetPropValueText(*edit, "DataField", std::string("'") + field + "'");
        f.FieldOf[edit] = field;
      } catch (const vcl::Exception&) {
        // a field kind the class does not edit
      }
    }
    if (f.FieldOf.count(edit))
      top += 22;
    else
      delete edit;
  }
}

// Every record's stored values by id.
std::map<std::int64_t, std::vector<vcl::TFieldValue>> Snapshot(vcl::TDataSet& data) {
  std::map<std::int64_t, std::vector<vcl::TFieldValue>> records;
  data.DisableControls();
  data.First();
  while (!data.Eof()) {
    std::vector<vcl::TFieldValue> values;
    for (const TColumn& column : kColumns) values.push_back(data.FieldByName(column.Name)->Value());
    if (values[0].IsInt()) records[values[0].Int()] = values;
    data.Next();
  }
  data.EnableControls();
  return records;
}

// The record the dataset stands on, -1 in insert mode or when empty.
std::int64_t CurrentId(vcl::TDataSet& data) {
  if (data.State() == vcl::dsInsert || data.IsEmpty()) return -1;
  const vcl::TFieldValue& id = data.FieldByName("id")->Value();
  return id.IsInt() ? id.Int() : -1;
}

// A control of the form, or NAME.CHILD: a composite's inner control.
vcl::TComponent* Find(vcl::TForm& form, const std::string& name) {
  const auto dot = name.find('.');
  if (dot == std::string::npos) return form.FindComponent(name);
  vcl::TComponent* owner = form.FindComponent(name.substr(0, dot));
  return owner ? lyr::InnerControl(*owner, name.substr(dot + 1)) : nullptr;
}

void RunDataSetVerb(const std::string& verb, vcl::TDataSet& data) {
  if (verb == "first")
    data.First();
  else if (verb == "next")
    data.Next();
  else if (verb == "prior")
    data.Prior();
  else if (verb == "last")
    data.Last();
  else if (verb == "edit")
    data.Edit();
  else if (verb == "insert")
    data.Insert();
  else if (verb == "append")
    data.Append();
  else if (verb == "post")
    data.Post();
  else if (verb == "cancel")
    data.Cancel();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::vector<lyr::TScriptAction> actions;
  try {
    actions = lyr::ParseKeyScript(std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1),
                                  "fuzz");
  } catch (const lyr::EUsageError&) {
    return 0;
  }
  vcl::ResetFormatSettings();
  lyrcore::ResetQEVGlobals();
  vcl::Application.SetRethrowExceptions(false);
  vcl::Application.ClearHandledExceptions();
  vcl::Application.OnException = [](vcl::TObject*, const std::exception& e) {
    if (!dynamic_cast<const vcl::Exception*>(&e))
      Fail(std::string("foreign exception: ") + e.what());
  };

  TFixture f;
  Build(f, bytes[0]);
  const auto before = Snapshot(*f.Data);
  f.Data->First();
  std::set<std::pair<std::int64_t, std::string>> edited;  // (record id, field)
  // The focused edit, or the composite edit that holds the focused control.
  auto markFocused = [&](vcl::testing::TUser& user) {
    for (vcl::TControl* c = user.Focused(); c; c = c->Parent())
      if (auto it = f.FieldOf.find(c); it != f.FieldOf.end())
        edited.insert({CurrentId(*f.Data), it->second});
  };
  {
    vcl::testing::TUser user(*f.Form);
    for (const lyr::TScriptAction& a : actions) {
      vcl::TComponent* target = a.Kind == TKind::DataSet ? nullptr : Find(*f.Form, a.Name);
      switch (a.Kind) {
        case TKind::Focus:
          if (auto* control = dynamic_cast<vcl::TWinControl*>(target))
            user.Focus(lyr::FocusTarget(*control));
          break;
        case TKind::Click:
        case TKind::DoubleClick:
        case TKind::Press:
          // The mouse may move the focus: both the control left and the one
          // clicked count as edited.
          if (auto* control = dynamic_cast<vcl::TControl*>(target)) {
            markFocused(user);
            if (a.Kind == TKind::Click)
              user.Click(*control);
            else if (a.Kind == TKind::DoubleClick)
              user.DoubleClick(*control);
            else
              user.Hold(*control, std::min(a.Ms, 5000));
            markFocused(user);
          }
          break;
        case TKind::Type:
          markFocused(user);
          user.Type(a.Text);
          break;
        case TKind::Paste:
          markFocused(user);
          user.Paste(a.Text);
          break;
        case TKind::Key:
          markFocused(user);
          user.Press(a.Key, a.Shift);
          break;
        case TKind::Set:
          break;
        case TKind::DataSet:
          if (a.Verb == "delete") break;
          try {
            RunDataSetVerb(a.Verb, *f.Data);
          } catch (...) {
            vcl::Application.HandleException(f.Data);
          }
          vcl::Application.ProcessMessages();
          break;
      }
    }
    // What is still pending is written as a post writes it.
    try {
      if (vcl::IsEditMode(f.Data->State())) f.Data->Post();
    } catch (...) {
      vcl::Application.HandleException(f.Data);
    }
  }
  for (const std::string& handled : vcl::Application.HandledExceptions())
    if (handled == "unknown exception") Fail("an exception outside std::exception");

  if (vcl::IsEditMode(f.Data->State())) f.Data->Cancel();
  const auto after = Snapshot(*f.Data);
  for (const auto& [id, values] : before) {
    auto now = after.find(id);
    if (now == after.end()) Fail("record " + std::to_string(id) + " disappeared");
    for (std::size_t c = 1; c < kColumnCount; ++c)
      if (!edited.count({id, kColumns[c].Name}) && now->second[c] != values[c])
        Fail(std::string("field ") + kColumns[c].Name + " of record " + std::to_string(id) +
             " changed without being edited");
  }
  vcl::Application.OnException = nullptr;
  return 0;
}
