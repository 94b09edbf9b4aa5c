// The complex and fraction edits in a form file: what differs from the
// defaults is written, nothing of the complex edit's children, and the
// text reads back to the same text.
#include <string>

#include "../FormFileFixture.h"
#include "lyrdata/lists/QEVLYRDbComplexEdit.h"
#include "lyrdata/lists/QEVLYRDbFractionEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"
#include "vcl/db/MemDataSet.h"

using namespace vcl;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// Writes a form holding a data source and one edit to text, once with default settings and once
// with changed ones, then reads the changed text into a new form. The plain text shows which
// properties are left out, the changed text which are written. The copy shows that the settings
// take effect on reading and are not merely stored. The edits name the data source as a component
// of the same form.
class EditsFormFileTest : public FormFileFixture {
 protected:
  void SetUp() override {
    FormFileFixture::SetUp();
    form.SetName("Lists");
    auto* data = new TMemDataSet(&form);
    data->SetName("Data");
    source = new TDataSource(&form);
    source->SetName("Source");
    source->SetDataSet(data);
  }

  // Owns the dataset and the data source created in SetUp, so neither is deleted by hand.
  TForm form{nullptr};
  TDataSource* source = nullptr;
};

TEST_F(EditsFormFileTest, TheComplexEditWritesItsOwnSettingsOnly) {
  auto* complex = Add<TQEVDbComplexEdit>(form, "Hole");
  const std::string plain = WriteComponent(form);
  // Starts at the edit's own object, so that properties of the form, such as its width, cannot
  // match the names searched for below. If the object were not written at all, substr would throw.
  const std::string hole = plain.substr(plain.find("object Hole"));
  for (const char* absent :
       {"RealEdit", "OpenBracket", "Caption", "TabStop", "Alignment", "Width", "Height"})
    EXPECT_EQ(hole.find(absent), std::string::npos) << absent << '\n' << hole;

  complex->SetDataSource(source);
  complex->SetRealDataField("X");
  // The dataset has no fields here; the names serve only as text to be written and read back.
  complex->SetImaginaryDataField("Y");
  complex->SetDecimalPlaces(2);
  complex->SetShowBrackets(false);
  complex->SetComplexDisplay(lyrcore::cxtPolar);
  complex->SetFullAccuracy(true);
  const std::string written = WriteComponent(form);
  ExpectIn(written, {"DataFieldReal = 'X'", "DataFieldImaginary = 'Y'", "DataSource = Source",
                     "DecimalPlaces = 2", "ShowBrackets = False", "ComplexDisplay = cxtPolar",
                     "FullAccuracy = True"});
  const auto copy = ReadBack<TForm>(written);
  // Components are found by name and returned by a base type. The cast also checks that the reader
  // created the right class, and the assertion stops the test before a null pointer is used.
  auto* read = dynamic_cast<TQEVDbComplexEdit*>(copy->FindComponent("Hole"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDataFieldImaginary(), "Y");
  EXPECT_TRUE(read->ImaginaryEdit()->GetReadOnly());  // the polar display
  EXPECT_EQ(read->RealEdit()->Width(), 58);           // (121 - 5) div 2 without brackets
}

TEST_F(EditsFormFileTest, TheFractionEditWritesWhatDiffersAndTheBounds) {
  auto* fraction = Add<TQEVDbFractEdit>(form, "Pitch");
  const std::string plain = WriteComponent(form);
  const std::string pitch = plain.substr(plain.find("object Pitch"));
  ExpectIn(pitch, {"BoundLower = 0", "BoundUpper = 0"});  // always stored
  for (const char* absent : {"DataFieldExpr", "FullAccuracy", "DecimalsFract", "DecimalPlaces",
                             "FractionDisplay", "BlankWhenZero"})
    EXPECT_EQ(pitch.find(absent), std::string::npos) << absent << '\n' << pitch;

  fraction->SetDataFieldExpr(true);
  // For this edit False is what differs from the default, so False is written; the complex edit
  // above leaves out False and writes True.
  fraction->SetFullAccuracy(false);
  fraction->SetFractionDisplay(lyrcore::fdDecimal);
  fraction->SetDecimalsFract(3);
  // 2.5 has an exact binary form, so the text is "2.5" without rounding digits.
  fraction->SetBoundUpper(2.5L);
  fraction->SetDataSource(source);
  fraction->SetDataField("Pitch");
  const std::string written = WriteComponent(form);
  ExpectIn(written, {"DataFieldExpr = True", "FullAccuracy = False", "FractionDisplay = fdDecimal",
                     "DecimalsFract = 3", "BoundUpper = 2.5", "DataField = 'Pitch'"});
  const auto copy = ReadBack<TForm>(written);
  auto* read = dynamic_cast<TQEVDbFractEdit*>(copy->FindComponent("Pitch"));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->GetDataFieldExpr());
  EXPECT_EQ(read->GetDecimalsFract(), 3);
}

}  // namespace
}  // namespace lyrdata
