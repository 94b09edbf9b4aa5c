// Every numeric edit without a field: empty at run time, its name in the
// designer, and never a redisplayed value.
#include <functional>
#include <string>
#include <vector>

#include "NumericFixture.h"

using namespace vcl;
using lyrdata::testing::NumericFixture;

namespace lyrdata {
namespace {

class UnboundNumericTest : public NumericFixture {
 protected:
  struct Row {
    std::string name;  // the Hex edit's name reads as a hexadecimal number
    std::string field;
    std::function<TQEVDbBaseEdit*(UnboundNumericTest&, const Row&)> add;
    std::string shown;  // with record 1 loaded
  };

  template <typename E>
  static Row Make(std::string name, std::string field, std::string shown) {
    return {std::move(name), std::move(field),
            [](UnboundNumericTest& t, const Row& r) { return t.Add<E>(r.name, r.field); },
            std::move(shown)};
  }

  std::vector<TQEVDbBaseEdit*> AddAll() {
    const std::vector<Row> rows = {
        Make<TQEVDbPosEdit>("PosEdit", "Qty", "5"),
        Make<TQEVDbIntEdit>("IntEdit", "Qty", "5"),
        Make<TQEVDbPosFloatEdit>("PosFloatEdit", "Amount", "1234.0000"),
        Make<TQEVDbFloatEdit>("FloatEdit", "Amount", "1234.0000"),
        Make<TQEVDbPercentEdit>("PercentEdit", "Rate", "25.00"),
        Make<TQEVDbSciFloatEdit>("SciEdit", "Amount", "1.2340E+03"),
        Make<TQEVDbIPEdit>("IPEdit", "Addr", "192.168.1.1"),
        Make<TQEVDbHexEdit>("FaceEd", "Flags", "000000FF"),
    };
    std::vector<TQEVDbBaseEdit*> edits;
    for (const Row& r : rows) {
      edits.push_back(r.add(*this, r));
      EXPECT_EQ(edits.back()->Text(), r.shown) << r.name;
      shown.push_back(r.shown);
    }
    return edits;
  }

  std::vector<std::string> shown;
};

TEST_F(UnboundNumericTest, AtRunTimeAnEditWithoutAFieldIsEmpty) {
  const auto edits = AddAll();
  data->Close();
  for (auto* edit : edits) {
    EXPECT_EQ(edit->Text(), "") << edit->Name();
    EXPECT_EQ(edit->GetStrValue(), "") << edit->Name();
  }
  data->Open();
  for (std::size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(edits[i]->Text(), shown[i]);

  auto* edit = edits[1];
  edit->SetDataField("");
  EXPECT_EQ(edit->Text(), "");
  edit->SetDataField("Qty");
  EXPECT_EQ(edit->Text(), "5");
}

TEST_F(UnboundNumericTest, InTheDesignerAnEditWithoutAFieldShowsItsName) {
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
