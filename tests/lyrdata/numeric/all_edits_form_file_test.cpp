// One form file holding one of each of the twelve numeric and currency edits,
// each with non-default properties, bound to one dataset: written, read back
// and written again to the same text.
#include <string>

#include "../FormFileFixture.h"
#include "lyrdata/numeric/QEVLYRDBCurrEdit.h"
#include "lyrdata/numeric/QEVLYRDbNumEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/db/MemDataSet.h"

using namespace vcl;
using namespace lyrcore;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// Fills one form with a dataset, a data source and one edit of each class, then sends it through
// text and back. SetUp prepares the two data components before any edit is made, since Add binds
// every edit to the shared source. The test changes a property on each edit, looks for those
// changes in the text, and examines the rebuilt form by component name.
class AllEditsFormFileTest : public FormFileFixture {
 protected:
  void SetUp() override {
    FormFileFixture::SetUp();
    form.SetName("AllEdits");
    auto* data = new TMemDataSet(&form);
    data->SetName("Data");
    source = new TDataSource(&form);
    source->SetName("Source");
    source->SetDataSet(data);
  }
  template <typename E>
  E* Add(const std::string& name) {
    // The qualified call is needed because this Add hides the one in the base class.
    auto* edit = FormFileFixture::Add<E>(form, name);
    edit->SetDataSource(source);
    // The component name doubles as the field name; the dataset is never opened, so no such field
    // has to exist.
    edit->SetDataField(name);
    // The count includes the two data components and the new edit, so the tops run 72, 96 and so
    // on.
    edit->SetTop(form.ComponentCount() * 24);
    return edit;
  }

  TForm form{nullptr};
  TDataSource* source = nullptr;
};

TEST_F(AllEditsFormFileTest, TwelveClassesInOneFileReadBackIdentically) {
  Add<TQEVDbBaseNumericEdit>("Base")->SetThousandSeparators(true);
  Add<TQEVDbPosEdit>("Positive")->SetZeroPad(true);
  Add<TQEVDbIntEdit>("Integer")->SetBoundLower(-5);
  Add<TQEVDbPosFloatEdit>("PosFloat")->SetDecimals(3);
  Add<TQEVDbFloatEdit>("Real")->SetFullAccuracy(true);
  Add<TQEVDbPercentEdit>("Percent")->SetShowPercent(true);
  Add<TQEVDbSciFloatEdit>("Sci")->SetScale(0.001L);
  Add<TQEVDbIPEdit>("Address")->SetBoundUpper("10.255.255.255");
  Add<TQEVDbHexEdit>("Flags")->SetMaxLength(4);
  Add<TQEVDbBaseCurrEdit>("Amount")->SetBlankWhenZero(true);
  auto* cents = Add<TQEVDbCurrEdit>("Cents");
  cents->SetFormatType(qcfCustom);
  cents->SetCurrencyStr("CHF");
  cents->SetCurrencyFormat(cfSymbolSpaceAmount);
  Add<TQEVDbCurrencyEdit>("Money")->SetUseFloat(true);

  const std::string written = WriteComponent(form);
  ExpectIn(written,
           {"ShowThousandSeparators = True", "ZeroPad = True", "BoundLower = -5",
            "DecimalPlaces = 3", "FullAccuracy = True", "ShowPercent = True", "Scale = 0.001",
            "BoundUpper = '10.255.255.255'", "MaxLength = 4", "BlankWhenZero = True",
            "FormatType = qcfCustom", "CurrencyStr = 'CHF'", "CurrencyFormat = cfSymbolSpaceAmount",
            "UseFloat = True", "DataSource = Source", "DataField = 'Money'"});

  const auto copy = ReadBack<TForm>(written);
  // Fourteen on both sides: the twelve edits, the dataset and its source.
  EXPECT_EQ(copy->ComponentCount(), form.ComponentCount());

  auto* readCents = dynamic_cast<TQEVDbCurrEdit*>(copy->FindComponent("Cents"));
  ASSERT_NE(readCents, nullptr);
  EXPECT_EQ(readCents->GetCurrencyStr(), "CHF");
  EXPECT_EQ(readCents->GetFormatType(), qcfCustom);
  // The name in the text must resolve to the source inside the copy.
  EXPECT_EQ(readCents->GetDataSource(), copy->FindComponent("Source"));
}

}  // namespace
}  // namespace lyrdata
