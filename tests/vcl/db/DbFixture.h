// A small people table and a probe control that talks to its field the way a
// data-aware edit does: it loads the field's text on a data change, keeps
// what the user typed, and writes it back when asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/db/DB.h"

namespace dbtest {

using namespace vcl;

inline std::unique_ptr<TMemDataSet> MakePeople(TComponent* owner = nullptr) {
  auto ds = std::make_unique<TMemDataSet>(owner);
  ds->FieldDefs().Add("Id", ftInteger, 0, true);
  ds->FieldDefs().Add("Name", ftString, 10);
  ds->FieldDefs().Add("Salary", ftFloat);
  ds->FieldDefs().Add("Born", ftDate);
  ds->CreateDataSet();
  ds->AppendRecord({1, "Ann", 1000.5, 30000.0});
  ds->AppendRecord({2, "Bob", nullptr, nullptr});
  ds->AppendRecord({3, "Cid", 250.0, 40000.0});
  ds->First();
  return ds;
}

class TProbeControl : public TComponent {
 public:
  explicit TProbeControl(TComponent* owner = nullptr) : TComponent(owner) {
    link.SetControl(this);
    link.OnDataChange = [this](TObject*) { DataChange(); };
    link.OnEditingChange = [this](TObject*) {
      log.push_back(link.Editing() ? "editing" : "browsing");
    };
    link.OnUpdateData = [this](TObject*) { UpdateData(); };
    link.OnActiveChange = [this](TObject*) {
      log.push_back(link.Active() ? "active" : "inactive");
    };
  }
  ~TProbeControl() override = default;

  void Bind(TDataSource* source, const std::string& field) {
    link.SetDataSource(source);
    link.SetFieldName(field);
    log.clear();
  }
  // The user types: the control asks for edit mode, then changes its text.
  void Type(const std::string& newText) {
    link.Edit();
    text = newText;
    link.Modified();
  }
  // A programmatic value change without edit mode (the exit chain's retry case).
  void SetTextOnly(const std::string& newText) {
    text = newText;
    link.Modified();
  }
  // The control's exit: write back, retrying once after Edit.
  void Exit() {
    try {
      link.UpdateRecord();
    } catch (const Exception&) {
      link.Edit();
      link.UpdateRecord();
    }
  }

  TFieldDataLink link;
  std::string text;
  std::vector<std::string> log;

 private:
  void DataChange() {
    text = link.Field() ? link.Field()->Text() : std::string();
    log.push_back("data:" + text);
  }
  void UpdateData() {
    log.push_back("update:" + text);
    link.Field()->SetText(text);
  }
};

}  // namespace dbtest
