// The base of the data-aware edit fixtures: a form over an open in-memory
// dataset with a data source, and a simulated user. Globals and locale
// settings start from their defaults and are restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "lyrcore/QEVGlobals.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/testing/User.h"

namespace lyrdata::testing {

class DataFormFixture : public ::testing::Test {
 protected:
  struct Column {
    std::string name;
    vcl::TFieldType type;
    int size = 0;
  };

  // Called from the derived SetUp: the form of that size, and the dataset
  // with these fields and records, open on the first record.
  void Prepare(int width, int height, std::initializer_list<Column> columns,
               std::initializer_list<std::initializer_list<vcl::TFieldValue>> records) {
    vcl::ResetFormatSettings();
    lyrcore::ResetQEVGlobals();
    form = std::make_unique<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, width, height);
    data = new vcl::TMemDataSet(form.get());
    for (const Column& column : columns)
      data->FieldDefs().Add(column.name, column.type, column.size);
    data->CreateDataSet();
    for (const auto& record : records) data->AppendRecord(record);
    data->First();
    source = new vcl::TDataSource(form.get());
    source->SetDataSet(data);
  }

  void TearDown() override {
    user.reset();
    form.reset();
    lyrcore::ResetQEVGlobals();
    vcl::ResetFormatSettings();
  }

  // An edit of class E on the form at row `row` (40 pixels each); configure
  // runs before it is bound to field.
  template <typename E>
  E* AddEdit(const std::string& name, const std::string& field, int row,
             const std::function<void(E&)>& configure = {}) {
    return PlaceEdit<E>(name, field, 10 + row * 40, configure);
  }
  // The same at a given top.
  template <typename E>
  E* PlaceEdit(const std::string& name, const std::string& field, int top,
               const std::function<void(E&)>& configure = {}) {
    auto* edit = new E(form.get());
    edit->SetName(name);
    edit->SetParent(form.get());
    edit->SetBounds(10, top, 150, 21);
    if (configure) configure(*edit);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    return edit;
  }

  // Replaces the whole text of the focused edit by typing.
  void Retype(const std::string& text) {
    user->Press('A', {vcl::ssCtrl});
    user->Type(text);
  }
  // Focuses the edit first.
  void Retype(vcl::TWinControl& edit, const std::string& text) {
    user->Focus(edit);
    Retype(text);
  }

  vcl::TField* FieldOf(const std::string& name) const { return data->FieldByName(name); }

  std::unique_ptr<vcl::TForm> form;
  vcl::TMemDataSet* data = nullptr;
  vcl::TDataSource* source = nullptr;
  std::unique_ptr<vcl::testing::TUser> user;
};

}  // namespace lyrdata::testing
