// A float field X (and a text field Name) in an open in-memory dataset,
// with a data source, for the statistics components.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lyrcore/QEVGlobals.h"
#include "vcl/classes/Strings.h"
#include "vcl/db/DB.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrdata::testing {

// Builds a fresh dataset for each test. The dataset and the source are created with owner as their
// owner, so they go with it and the raw pointers need no delete.
class StatsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Format settings and library globals outlive a test, so they are reset first; report texts
    // depend on how numbers are formatted.
    vcl::ResetFormatSettings();
    lyrcore::ResetQEVGlobals();
    data = new vcl::TMemDataSet(&owner);
    data->FieldDefs().Add("X", vcl::ftFloat);
    data->FieldDefs().Add("Name", vcl::ftString, 20);
    data->CreateDataSet();
    source = new vcl::TDataSource(&owner);
    source->SetDataSet(data);
  }

  // Appends one record per value. The record has a single entry, which goes to X and leaves Name
  // null; nullptr gives a null X.
  void Fill(std::initializer_list<vcl::TFieldValue> values) {
    for (const vcl::TFieldValue& value : values) data->AppendRecord({value});
  }
  // Appends 1 up to and including last, and nothing if last is below 1.
  void FillOneTo(int last) {
    for (int i = 1; i <= last; ++i) data->AppendRecord({i});
  }

  static std::vector<std::string> Lines(const vcl::TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
    return lines;
  }

  vcl::TComponent owner{nullptr};
  vcl::TMemDataSet* data = nullptr;
  vcl::TDataSource* source = nullptr;
};

}  // namespace lyrdata::testing
