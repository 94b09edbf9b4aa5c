// The data-aware label and the URL label: following the record, never
// editing, clicks and URLType routing, and hostile addresses reaching the
// launcher as one argument. Stored values a label cannot read are tested
// through lyr on SQLite (tests/apps).
#include <gtest/gtest.h>

#include "../DataFormFixture.h"
#include "../FormFileFixture.h"
#include "lyrcore/QEVLaunch.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/lists/QEVLYRDbLabel.h"
#include "lyrdata/lists/QEVLYRDbUrlLabel.h"
#include "vcl/classes/Streaming.h"

namespace lyrdata::testing {
namespace {

using namespace vcl;

// Record 1: Name "Bolt", Site "example.com/bolt", Weight 0.5.
// Record 2: every field null.
// Record 3: Name "-rf ~; x", Site "a b \"c\" 'd' -e;f", Weight 2.25.
class LabelTest : public DataFormFixture {
 protected:
  // The user is created while the form is still empty; each test adds its own labels afterwards.
  void SetUp() override {
    Prepare(400, 200, {{"Name", ftString, 20}, {"Site", ftString, 60}, {"Weight", ftFloat}},
            {{"Bolt", "example.com/bolt", 0.5},
             {nullptr, nullptr, nullptr},
             {"-rf ~; x", "a b \"c\" 'd' -e;f", 2.25}});
    user = std::make_unique<vcl::testing::TUser>(*form);
  }
  // With a fixed 200 by 20 area a label can be clicked even when its caption is empty. Rows lie 40
  // apart, at 10 and 50 for the first two, so labels do not overlap.
  template <typename L>
  L* AddLabel(const std::string& name, const std::string& field, int row) {
    auto* label = AddEdit<L>(name, field, row);
    label->SetAutoSize(false);
    label->SetBounds(10, 10 + row * 40, 200, 20);
    return label;
  }

  lyrcore::TQEVMessageRecorder messages;
  lyrcore::TQEVLaunchRecorder launches;
};

TEST_F(LabelTest, ALabelFollowsTheRecordAndShowsNothingForNullOrClosed) {
  auto* name = AddLabel<TQEVDBLabel>("NameLabel", "Name", 0);
  auto* weight = AddLabel<TQEVDBLabel>("WeightLabel", "Weight", 1);
  EXPECT_EQ(name->Caption(), "Bolt");
  EXPECT_EQ(weight->Caption(), "0.5");
  data->Next();
  EXPECT_EQ(name->Caption(), "");
  EXPECT_EQ(weight->Caption(), "");
  // Back to record 1 first: on the null record the caption is already empty, and closing would
  // prove nothing.
  data->First();
  data->Close();
  EXPECT_EQ(name->Caption(), "");
  // While designing, a label without a field shows its own name.
  name->SetDesigning(true);
  // Opening and closing again makes the label refresh its caption under the designing flag.
  data->Open();
  data->Close();
  EXPECT_EQ(name->Caption(), "NameLabel");
}

TEST_F(LabelTest, ALabelNeverEditsItsRecord) {
  auto* name = AddLabel<TQEVDBLabel>("NameLabel", "Name", 0);
  user->Click(*name);
  user->DoubleClick(*name);
  user->Type("x");
  // Had a click or key begun an edit, the dataset would have left the browse state.
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(FieldOf("Name")->AsString(), "Bolt");
}

TEST_F(LabelTest, AFreedDataSourceUnbindsTheLabel) {
  auto* name = AddLabel<TQEVDBLabel>("NameLabel", "Name", 0);
  // The label must drop its own reference when the source goes; clearing the fixture's pointer
  // keeps it from dangling.
  delete source;
  source = nullptr;
  EXPECT_EQ(name->GetDataSource(), nullptr);
  EXPECT_EQ(name->Field(), nullptr);
}

TEST_F(LabelTest, ANewUrlLabelLooksLikeALinkAndOpensOnASingleClick) {
  auto* site = AddLabel<TQEVDbUrlLabel>("SiteLabel", "Site", 0);
  EXPECT_EQ(site->Font()->Color(), clHighlight);
  EXPECT_EQ(site->Font()->Style(), TFontStyles{fsUnderline});
  EXPECT_EQ(site->Cursor(), crHandPoint);
  EXPECT_TRUE(site->GetSingleClick());
  // No click here can lead to 99 launches, so reading 0 afterwards proves that the handler ran.
  std::size_t launchesAtClick = 99;
  site->OnClick = [&](TObject*) { launchesAtClick = launches.Launches().size(); };
  user->Click(*site);
  EXPECT_EQ(launchesAtClick, 0u);  // OnClick runs before the address opens
  EXPECT_EQ(
      launches.Launches(),
      (std::vector<lyrcore::TQEVLaunchRecorder::Launch>{{"xdg-open", "http://example.com/bolt"}}));
  // A double click arrives as a click followed by a double click, so the count goes from 1 to 2,
  // not to 3.
  user->DoubleClick(*site);  // its first click opens once more, the double click not
  EXPECT_EQ(launches.Launches().size(), 2u);
}

TEST_F(LabelTest, WithoutSingleClickOnlyADoubleClickOpens) {
  auto* site = AddLabel<TQEVDbUrlLabel>("SiteLabel", "Site", 0);
  site->SetSingleClick(false);
  int clicks = 0, doubleClicks = 0;
  site->OnClick = [&](TObject*) { ++clicks; };
  site->OnDblClick = [&](TObject*) {
    ++doubleClicks;
    // Checked inside the handler, this shows that OnDblClick runs before the address opens.
    EXPECT_TRUE(launches.Launches().empty());
  };
  user->Click(*site);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(launches.Launches().empty());
  user->DoubleClick(*site);
  // The second click is the first half of the double click; with SingleClick off it opens nothing.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(launches.Arguments(), (std::vector<std::string>{"http://example.com/bolt"}));
}

TEST_F(LabelTest, URLTypeChoosesTheSchemeOfAllElevenKinds) {
  auto* site = AddLabel<TQEVDbUrlLabel>("SiteLabel", "Site", 0);
  const char* schemes[] = {"http://",   "mailto:",   "ftp://",  "https://", "news:",      "nntp://",
                           "telnet://", "gopher://", "wais://", "file://",  "prospero://"};
  // The table has entries 0 to 10. Ordinal 11 has no scheme, so it is singled out before the table
  // is indexed.
  for (int type = 0; type <= 11; ++type) {
    // Without this, Arguments would still hold the launches of earlier rounds.
    launches.Clear();
    site->SetURLType(static_cast<lyrcore::TQEVUrlType>(type));
    user->Click(*site);
    if (type == 11) {
      EXPECT_TRUE(launches.Launches().empty()) << "ordinal 11 opens nothing";
    } else {
      EXPECT_EQ(launches.Arguments(),
                std::vector<std::string>{std::string(schemes[type]) + "example.com/bolt"})
          << type;
    }
  }
}

TEST_F(LabelTest, HostileAddressesReachTheLauncherAsOneArgument) {
  auto* site = AddLabel<TQEVDbUrlLabel>("SiteLabel", "Site", 0);
  auto* name = AddLabel<TQEVDbUrlLabel>("NameLabel", "Name", 1);
  data->Last();
  user->Click(*site);
  user->Click(*name);
  // Spaces, quotes and semicolons stay inside a single string each, and the scheme in front means
  // that the second one does not begin with its dash.
  EXPECT_EQ(launches.Arguments(),
            (std::vector<std::string>{"http://a b \"c\" 'd' -e;f", "http://-rf ~; x"}));
  // A newline never reaches the handler.
  data->Edit();
  // The label takes its address from the field even before the record is posted.
  FieldOf("Site")->SetAsString("example.com\n--new-window");
  user->Click(*site);
  // Still the two launches from above: the click added none, and the message shows the newline as
  // \x0A.
  EXPECT_EQ(launches.Launches().size(), 2u);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"The address holds control characters and was not opened: "
                                      "http://example.com\\x0A--new-window"}));
  data->Cancel();
}

TEST_F(LabelTest, AnEmptyUrlLabelOpensNothing) {
  auto* site = AddLabel<TQEVDbUrlLabel>("SiteLabel", "Site", 0);
  data->Next();
  user->Click(*site);
  EXPECT_TRUE(launches.Launches().empty());
  EXPECT_TRUE(messages.Messages().empty());
}

// Works on component text alone and so needs neither the records nor the simulated user of the
// tests above.
class LabelFormFileTest : public FormFileFixture {};

TEST_F(LabelFormFileTest, LabelsStoreTheirBindingAndNoCaption) {
  TForm form(nullptr);
  form.SetName("F");
  // The source has no dataset, which is enough here because only its name and the field names are
  // written.
  auto* source = new TDataSource(&form);
  source->SetName("S");
  auto* label = Add<TQEVDBLabel>(form, "NameLabel");
  label->SetDataSource(source);
  label->SetDataField("Name");
  auto* site = Add<TQEVDbUrlLabel>(form, "SiteLabel");
  site->SetDataSource(source);
  site->SetDataField("Site");
  std::string text = WriteComponent(form);
  ExpectIn(text, {"object NameLabel: TQEVDBLabel", "DataField = 'Name'", "DataSource = S",
                  "object SiteLabel: TQEVDbUrlLabel", "DataField = 'Site'"});
  // Values that still equal their defaults are left out, and so is the caption. The second write
  // below shows SingleClick and URLType appearing once they differ.
  ExpectOut(text, {"Caption = 'NameLabel'", "SingleClick", "URLType", "Cursor", "Version"});
  site->SetSingleClick(false);
  site->SetURLType(lyrcore::utMailTo);
  text = WriteComponent(form);
  ExpectIn(text, {"SingleClick = False", "URLType = utMailTo"});
  auto copy = ReadBack<TForm>(text);
  auto* read = dynamic_cast<TQEVDbUrlLabel*>(copy->FindComponent("SiteLabel"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetURLType(), lyrcore::utMailTo);
  // The link look comes back with the label, although this test never sets the font.
  EXPECT_EQ(read->Font()->Style(), TFontStyles{fsUnderline});
  EXPECT_EQ(read->Font()->Color(), clHighlight);
}

}  // namespace
}  // namespace lyrdata::testing
