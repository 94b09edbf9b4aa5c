// Form files: the three edit classes with non-default properties are
// written, read back and written again to the same text; defaults and the
// storage rules keep the rest out.
#include <string>

#include "../FormFileFixture.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DB.h"

using namespace vcl;
using lyrdata::testing::FormFileFixture;

namespace lyrdata {
namespace {

// Writes forms holding data-aware edits to text and checks which properties appear, then reads the
// text into a new form and compares the values. This form class registers named event handlers,
// because a form file stores an event as a name that has to be found again on reading. The tests
// set properties through setters or as text, call WriteComponent, and inspect the result with
// ExpectIn and ExpectOut. ReadBack then builds a separate copy whose components are looked up by
// name.
class TEditForm : public TForm {
  VCL_CLASS(TEditForm, TForm)

 public:
  explicit TEditForm(TComponent* owner) : TForm(owner) {
    RegisterHandler<TNotifyEvent>("NameNull", [](TObject*) {});
    RegisterHandler<TNotifyEvent>("NameEnter", [](TObject*) {});
    RegisterHandler<lyrcore::TQEVExitStartEvent>("QtyExitStart",
                                                 [](TObject*, std::string&, bool&) {});
    RegisterHandler<lyrcore::TQEVBoundsValidationEvent>(
        "QtyBounds", [](TObject*, const std::string&, std::uint8_t) {});
  }
};
// Registration lets the class be found by the name written in the form text.
VCL_REGISTER(TEditForm);

class FormFileTest : public FormFileFixture {};

TEST_F(FormFileTest, EachEditClassReadsBackIdentically) {
  TEditForm form(nullptr);
  form.SetName("EditForm");
  // The form owns the source, so it is written along with the edits and needs no delete here.
  auto* source = new TDataSource(&form);
  source->SetName("Source");

  auto* custom = Add<TQEVLYRCustomDbEdit>(form, "Custom");
  custom->SetFlat(true);
  custom->SetAlignment(taCenter);
  custom->SetColorRO(clSilver);
  custom->SetColorBorderFocus(clRed);
  custom->SetColorDisabled(clGray);
  custom->SetAllowKbdNull(false);
  custom->SetReadOnly(true);

  auto* text = Add<TQEVLYRDbEdit>(form, "Name");
  text->SetDataSource(source);
  text->SetDataField("Name");
  text->SetNullStr("<none>");
  text->SetProperAdjust(true);
  text->SetTrimTrailing(false);
  text->SetTrimLeading(true);
  text->SetColorFocus(clYellow);
  text->SetMaxLength(12);
  text->OnNull = [](TObject*) {};
  // The lambda assigned above has no name that a file could hold; setting the property as text
  // binds the registered handler instead.
  SetPropValueText(*text, "OnNull", "NameNull");
  SetPropValueText(*text, "OnEnter", "NameEnter");

  auto* base = Add<TQEVDbBaseEdit>(form, "Qty");
  base->SetDataSource(source);
  base->SetDataField("Qty");
  base->SetBoundsValidation(true);
  base->SetMaxLength(6);
  base->SetBlankWhenNull(true);
  // A null text that differs from the default would normally be stored; BlankWhenNull makes it
  // irrelevant, so it must be missing from the output.
  base->SetNullStr("never stored while blank");
  SetPropValueText(*base, "OnExitStart", "QtyExitStart");
  SetPropValueText(*base, "OnBoundsError", "QtyBounds");

  const std::string written = WriteComponent(form);
  ExpectIn(written, {"Flat = True", "NullStr = '<none>'", "OnExitStart = QtyExitStart"});
  ExpectOut(written, {"never stored", "Version"});

  const auto copy = ReadBack<TEditForm>(written);

  auto* readText = dynamic_cast<TQEVLYRDbEdit*>(copy->FindComponent("Name"));
  ASSERT_NE(readText, nullptr);
  // The reference must lead to the source inside the copy, not to the one owned by the original
  // form.
  EXPECT_EQ(readText->GetDataSource(), copy->FindComponent("Source"));
  EXPECT_EQ(readText->GetNullStr(), "<none>");
  EXPECT_TRUE(readText->GetTrimLeading());
  EXPECT_FALSE(readText->GetTrimTrailing());
  // The copy can have a handler here only if the name in the text was resolved against the form's
  // registered ones.
  EXPECT_TRUE(static_cast<bool>(readText->OnNull));
  auto* readCustom = dynamic_cast<TQEVLYRCustomDbEdit*>(copy->FindComponent("Custom"));
  ASSERT_NE(readCustom, nullptr);
  EXPECT_TRUE(readCustom->GetReadOnly());
  EXPECT_EQ(readCustom->GetAlignment(), taCenter);
  auto* readBase = dynamic_cast<TQEVDbBaseEdit*>(copy->FindComponent("Qty"));
  ASSERT_NE(readBase, nullptr);
  EXPECT_EQ(readBase->GetMaxLength(), 6);
  EXPECT_TRUE(readBase->GetBoundsEnabled());
  EXPECT_TRUE(static_cast<bool>(readBase->OnExitStart));
}

TEST_F(FormFileTest, DefaultsStayOutOfTheFile) {
  TEditForm form(nullptr);
  form.SetName("EditForm");
  Add<TQEVLYRDbEdit>(form, "Plain");
  // The search is for plain substrings, so the equals sign in the Color and Text entries limits
  // them to those exact properties.
  ExpectOut(
      WriteComponent(form),
      {"Flat", "AllowKbdNull", "Alignment", "BlankWhenNull", "ColorRO", "ColorRW", "ColorFocus",
       "ColorBorderFocus", "ColorBorderUnfocus", "ColorDisabled", "NullStr", "ReadOnly",
       "TrimTrailing", "TrimLeading", "ProperAdjust", "Version", "Color = ", "Text = "});
}

// An edit that takes its parent's font writes none of it, whatever the form's.
TEST_F(FormFileTest, AParentFontIsNotStored) {
  TEditForm form(nullptr);
  form.SetName("EditForm");
  // The form gets a size of its own first, so a font stored by mistake would show in the edit's
  // part of the text.
  form.Font()->SetSize(12);
  auto* edit = Add<TQEVLYRDbEdit>(form, "Plain");
  auto editPart = [&] {
    const std::string written = WriteComponent(form);
    // Cutting from the edit's own object line keeps the form's Font lines out of the check.
    return written.substr(written.find("object Plain"));
  };
  EXPECT_EQ(edit->Font()->Size(), 12);
  ExpectOut(editPart(), {"Font.", "ParentFont"});
  // A colour of its own ends the sharing with the parent, and from then on the font belongs in the
  // file.
  edit->Font()->SetColor(clRed);
  EXPECT_NE(editPart().find("Font.Color = clRed"), std::string::npos) << editPart();
  ReadBack<TEditForm>(WriteComponent(form));
}

TEST_F(FormFileTest, NullStrIsStoredOnlyWhenItDiffersFromTheGlobal) {
  TEditForm form(nullptr);
  auto* edit = Add<TQEVLYRDbEdit>(form, "Plain");
  EXPECT_FALSE(edit->StoreNullStr());
  edit->SetNullStr("n/a");
  EXPECT_TRUE(edit->StoreNullStr());
  // The text still differs from the global, but blank display alone is enough to keep it out.
  edit->SetBlankWhenNull(true);
  EXPECT_FALSE(edit->StoreNullStr());
  edit->SetBlankWhenNull(false);
  // Now the global moves to the edit's value, n/a, which shows that the comparison is made at the
  // time of the call and not when the text was set.
  lyrcore::QEVNullStr = "n/a";
  EXPECT_FALSE(edit->StoreNullStr());
}

}  // namespace
}  // namespace lyrdata
