// Binding every numeric edit: the field kinds each one takes, and an edit
// without a field (empty at run time, its name in the designer, never a
// redisplayed value).
#include <functional>
#include <string>
#include <vector>

#include "NumericFixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using lyrdata::testing::NumericFixture;

namespace lyrdata {
namespace {

class BindingTest : public NumericFixture {
 protected:
  struct Row {
    std::string name;  // the Hex edit's name reads as a hexadecimal number
    std::string field;
    std::string shown;      // with record 1 loaded
    std::string alsoTaken;  // another field of a kind it takes
    std::string refused;    // a field of another kind
    const char* refusal;
    std::function<TQEVDbBaseEdit*(BindingTest&, const Row&)> add;
  };

  template <typename E>
  static Row Make(std::string name, std::string field, std::string shown, std::string alsoTaken,
                  std::string refused, const char* refusal) {
    return {std::move(name),
            std::move(field),
            std::move(shown),
            std::move(alsoTaken),
            std::move(refused),
            refusal,
            [](BindingTest& t, const Row& r) { return t.Add<E>(r.name, r.field); }};
  }

  static std::vector<Row> Rows() {
    using lyrcore::rsFloatOnly;
    using lyrcore::rsIntOnly;
    return {
        Make<TQEVDbPosEdit>("PosEdit", "Qty", "5", "Big", "Amount", rsIntOnly),
        Make<TQEVDbIntEdit>("IntEdit", "Qty", "5", "Big", "Amount", rsIntOnly),
        Make<TQEVDbPosFloatEdit>("PosFloatEdit", "Amount", "1234.0000", "Rate", "Qty", rsFloatOnly),
        Make<TQEVDbFloatEdit>("FloatEdit", "Amount", "1234.0000", "Rate", "Qty", rsFloatOnly),
        Make<TQEVDbPercentEdit>("PercentEdit", "Rate", "25.00", "Amount", "Qty", rsFloatOnly),
        Make<TQEVDbSciFloatEdit>("SciEdit", "Amount", "1.2340E+03", "Rate", "Qty", rsFloatOnly),
        Make<TQEVDbIPEdit>("IPEdit", "Addr", "192.168.1.1", "Word", "Amount", rsIntOnly),
        Make<TQEVDbHexEdit>("FaceEd", "Flags", "000000FF", "Word", "Amount", rsIntOnly),
    };
  }

  std::vector<TQEVDbBaseEdit*> AddAll() {
    std::vector<TQEVDbBaseEdit*> edits;
    for (const Row& r : Rows()) {
      edits.push_back(r.add(*this, r));
      EXPECT_EQ(edits.back()->Text(), r.shown) << r.name;
    }
    return edits;
  }
};

TEST_F(BindingTest, EachEditRefusesAFieldOfAnotherKindWhenBoundOrWhenTheDataSetOpens) {
  for (const Row& r : Rows()) {
    TQEVDbBaseEdit* edit = r.add(*this, r);
    try {
      edit->SetDataField(r.refused);
      ADD_FAILURE() << r.name << " took " << r.refused;
    } catch (const lyrcore::EInvalidFieldType& e) {
      // The error names the control and the field.
      EXPECT_EQ(e.Message(), edit->Name() + " (field '" + r.refused + "'): " + r.refusal);
    }
    EXPECT_EQ(edit->GetDataField(), r.field) << r.name;
    try {
      edit->SetDataField("NoSuchField");
      ADD_FAILURE() << r.name << " took a missing field";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message().rfind(edit->Name() + " (field 'NoSuchField'): ", 0), 0u) << e.Message();
    }
    edit->SetDataField(r.alsoTaken);
    EXPECT_EQ(edit->GetDataField(), r.alsoTaken) << r.name;

    data->Close();
    edit->SetDataField("Name");  // not checked while closed
    EXPECT_THROW(data->Open(), lyrcore::EInvalidFieldType) << r.name;
    data->Close();
    delete edit;
    data->Open();
  }
}

TEST_F(BindingTest, AtRunTimeAnEditWithoutAFieldIsEmpty) {
  const auto edits = AddAll();
  data->Close();
  for (auto* edit : edits) {
    EXPECT_EQ(edit->Text(), "") << edit->Name();
    EXPECT_EQ(edit->GetStrValue(), "") << edit->Name();
  }
  data->Open();
  const auto shown_rows = Rows();
  for (std::size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(edits[i]->Text(), shown_rows[i].shown);

  auto* edit = edits[1];
  edit->SetDataField("");
  EXPECT_EQ(edit->Text(), "");
  edit->SetDataField("Qty");
  EXPECT_EQ(edit->Text(), "5");
}

TEST_F(BindingTest, InTheDesignerAnEditWithoutAFieldShowsItsName) {
  const auto edits = AddAll();
  for (auto* edit : edits) {
    edit->SetDesigning(true);
    edit->SetDataField("");
    EXPECT_EQ(edit->Text(), edit->Name());
    EXPECT_EQ(edit->GetStrValue(), edit->Name());
  }
  // The name is not read as a value: the stored AsLongWord stays as loaded.
  EXPECT_EQ(static_cast<TQEVDbHexEdit*>(edits.back())->HeldLongWord(), 255u);
}

}  // namespace
}  // namespace lyrdata
