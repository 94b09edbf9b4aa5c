// lyr design end to end: the built program loads the built plug-in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "LyrProcess.h"
#include "vcl/graphics/Graphics.h"
#include "vcl/graphics/ImageFiles.h"

namespace {

namespace fs = std::filesystem;

const std::string kLyr = LYR_BINARY_DIR "/apps/lyr";
// Copied for each test, never edited in place, since the set command rewrites the form it is
// given.
const std::string kDesignForm = LYR_SOURCE_DIR "/apps/sample/design.dfm";

// Gives each test a temporary folder with its own copy of the form, its own settings and the
// captured output, so that neither edits nor settings carry over from one test to another.
class LyrDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X's, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/lyr-design-XXXXXX";
    dir_ = mkdtemp(pattern);
    fs::copy_file(kDesignForm, Form());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Form() const { return dir_ + "/design.dfm"; }
  // The settings key mapped to a path: its Software part is a folder under the configuration home
  // and its last part names the ini file.
  std::string SettingsFile() const { return dir_ + "/config/Software/QEV Divereruvod.ini"; }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before a program is started to read it.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
    return dir_ + "/" + name;
  }
  void StoreSettings(const std::string& text) const {
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    fs::create_directories(dir_ + "/config/Software");
    std::ofstream(SettingsFile()) << text;
  }

  // lyr design with its settings in a folder of the test's own.
  TResult Design(std::vector<std::string> args) const {
    // Callers pass only what follows "lyr design". Each call starts a new process, which loads the
    // plug-in and reads the settings afresh; that is how a settings file stored between two calls
    // takes effect.
    args.insert(args.begin(), {kLyr, "design"});
    return RunProgram(args, {"XDG_CONFIG_HOME=" + dir_ + "/config"}, dir_);
  }

  std::string dir_;
};

TEST_F(LyrDesignTest, PaletteAndImages) {
  const TResult r = Design({"palette"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  std::vector<std::string> pages;
  std::istringstream lines(r.Out);
  // A page's line reads "name: classes", so the text before the colon is the page name. The
  // comparison below therefore checks the order of the pages as well as their names.
  for (std::string line; std::getline(lines, line);)
    pages.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(pages, (std::vector<std::string>{"QEVLYR", "QEVLYRSpCo", "QEVLYRNV", "QEVLYRVE",
                                             "QEVLYRMisc", "QEVLYRConv"}));
  EXPECT_NE(r.Out.find("QEVLYRNV: TQEVGlobalSettings TQEVDescStats TQEVCalculator\n"),
            std::string::npos);

  const std::string bmp = dir_ + "/pos.bmp";
  ASSERT_EQ(Design({"image", "TQEVPosEdit", "--out", bmp}).Status, 0);
  const std::string image = ReadText(bmp);
  const auto raster = vcl::imagefiles::DecodeBMP(vcl::imagefiles::ReadFile(bmp));
  EXPECT_EQ(raster.Width, 24);
  EXPECT_EQ(raster.Height, 24);
  EXPECT_EQ(raster.Format, vcl::pf4bit);
  const std::string other = dir_ + "/int.bmp";
  // The lower-case name exercises the case-insensitive lookup, and the comparison with the first
  // image shows that the name really selects the picture.
  ASSERT_EQ(Design({"image", "tqevintedit", "--out", other}).Status, 0);
  EXPECT_NE(ReadText(other), image);

  const TResult unknown = Design({"image", "TNoSuchClass", "--out", bmp});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_EQ(unknown.Err, "lyr: the design package has no palette image for TNoSuchClass\n");
}

TEST_F(LyrDesignTest, EditorsShowAndSetThroughTheFormFile) {
  struct Case {
    const char* component;
    const char* property;
    const char* editor;
  };
  // One property for each kind of editor, plus a plain Caption, which must keep the standard
  // string editor because the package registers none for it.
  const Case cases[] = {{"Price", "Value", "TQEVCurrProperty"},
                        {"Turnover", "Value", "TQEVLongCurrProperty"},
                        {"Rate", "Value", "TQEVCurrencyProperty"},
                        {"Ratio", "Value", "TQEVCalcProperty"},
                        {"Zone", "StandardName", "TTZStandardNameProperty"},
                        {"Clock", "KeyName", "TTZKeyNameProperty"},
                        {"Title", "Caption", "TStringProperty"}};
  for (const Case& c : cases) {
    const TResult r = Design({"editor", Form(), c.component, c.property});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, std::string(c.editor) + "\n") << c.component;
  }
  // No settings file exists yet, so the initial values apply: symbol shown, no thousand
  // separators. Rate shows four decimals because its fraction needs them all.
  EXPECT_EQ(Design({"show", Form(), "Price", "Value"}).Out, "$1500.00\n");
  EXPECT_EQ(Design({"show", Form(), "Rate", "Value"}).Out, "$1.2345\n");

  const std::string before = ReadText(Form());
  // The input has a separator and a single decimal; the amount is stored in hundredths as 275050
  // and comes back in the display form, $2750.50.
  const TResult set = Design({"set", Form(), "Price", "Value", "$2,750.5"});
  ASSERT_EQ(set.Status, 0) << set.Err;
  EXPECT_EQ(set.Out, "$2750.50\n");
  const std::string after = ReadText(Form());
  EXPECT_NE(after.find("Value = 275050"), std::string::npos) << after;
  EXPECT_EQ(Design({"show", Form(), "Price", "Value"}).Out, "$2750.50\n");

  // Unreadable money text: refused, the file as it was.
  const TResult bad = Design({"set", Form(), "Price", "Value", "12abc"});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_NE(bad.Err.find("12abc"), std::string::npos) << bad.Err;
  // Compared with the text after the successful set, since that is the state the refused one has
  // to preserve.
  EXPECT_EQ(ReadText(Form()), after);
  (void)before;

  // Settings change what the money editors show.
  StoreSettings("[QEVLYR]\nThousSep=1\nCurrSymbol=0\n");
  // Both display settings are reversed from their initial values, so separators appear and the
  // symbol goes.
  EXPECT_EQ(Design({"show", Form(), "Turnover", "Value"}).Out, "1,234,567.89\n");
}

TEST_F(LyrDesignTest, TheCalculatorSettingDecidesAtLoad) {
  StoreSettings("[QEVLYR]\nCalcInFloats=0\n");
  // With the setting off, the calculator editor is not registered and the float property falls
  // back to the standard one. Rate keeps its money editor, whose registration does not depend on
  // the setting.
  EXPECT_EQ(Design({"editor", Form(), "Ratio", "Value"}).Out, "TFloatProperty\n");
  EXPECT_EQ(Design({"editor", Form(), "Rate", "Value"}).Out, "TQEVCurrencyProperty\n");
}

TEST_F(LyrDesignTest, VerbsOnTheSuitesClassesAndTheSampleForm) {
  EXPECT_EQ(Design({"verbs", Form(), "Title"}).Out, "Abo&ut/Config QEVLYR\n");
  // The form itself descends from none of the suite's base classes, so it has no verb.
  EXPECT_EQ(Design({"verbs", Form(), "DesignForm"}).Out, "");
  // The sample's data-aware label descends from the suite's label base.
  const TResult r = Design({"verbs", LYR_SOURCE_DIR "/apps/sample/sample.dfm", "WebsiteLabel"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "Abo&ut/Config QEVLYR\n");
}

TEST_F(LyrDesignTest, AboutWithOKWritesAndWithCancelWritesNothing) {
  // The script clears the symbol box and then cancels. The dump has to show the box unchecked but
  // the setting back at 1, which proves that Cancel undoes a change already made. "modified 1" is
  // expected here too, because the verb reports a modification whatever the outcome.
  const std::string cancel = Write("cancel.keys",
                                   "click TabSheet2\n"
                                   "click CurrSymbolCB\n"
                                   "click BitBtn2\n");
  const TResult c = Design({"about", "--keys", cancel, "--dump"});
  ASSERT_EQ(c.Status, 0) << c.Err;
  EXPECT_NE(c.Out.find("control CurrSymbolCB TCheckBox text=\"Show Currency Symbol?\" null=0 "
                       "focused=0 checked=0\n"),
            std::string::npos)
      << c.Out;
  EXPECT_NE(c.Out.find("control PC TPageControl"), std::string::npos);
  EXPECT_NE(c.Out.find("page=TabSheet2\n"), std::string::npos) << c.Out;
  EXPECT_NE(c.Out.find("modal TDesAboutForm \"About QEVLYR\" "), std::string::npos);
  EXPECT_NE(c.Out.find("closed Cancel\nmodified 1\nsetting ThousSep 0\nsetting CurrSymbol 1\n"
                       "setting CalcInFloats 1\n"),
            std::string::npos)
      << c.Out;
  // The folder started without a settings file, so its absence shows that Cancel wrote nothing.
  EXPECT_FALSE(fs::exists(SettingsFile()));

  // Here the second page is reached by keyboard instead of by a click on its tab. Two boxes are
  // toggled, ThousSep from 0 to 1 and CalcInFloats from 1 to 0, while the untouched CurrSymbol
  // must still be written with its value.
  const std::string ok = Write("ok.keys",
                               "key Ctrl+Tab\n"
                               "click ThousandsCB\n"
                               "click AllowCalcCB\n"
                               "click BitBtn1\n");
  const TResult o = Design({"about", "--keys", ok, "--dump"});
  ASSERT_EQ(o.Status, 0) << o.Err;
  EXPECT_NE(o.Out.find("closed OK\nmodified 1\nsetting ThousSep 1\nsetting CurrSymbol 1\n"
                       "setting CalcInFloats 0\n"),
            std::string::npos)
      << o.Out;
  EXPECT_EQ(ReadText(SettingsFile()), "[QEVLYR]\nThousSep=1\nCurrSymbol=1\nCalcInFloats=0\n\n");
  // A new process reads the file just written, so the choice made in the dialog now decides which
  // editor is registered.
  EXPECT_EQ(Design({"editor", Form(), "Ratio", "Value"}).Out, "TFloatProperty\n");
}

// The dialog's picture as it closed: its client area, the title panel in
// the tooltip colour, the button face below.
TEST_F(LyrDesignTest, AboutDrawsTheDialog) {
  const std::string png = dir_ + "/about.png";
  const TResult r = Design({"about", "--png", png});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto raster = vcl::imagefiles::DecodePNG(vcl::imagefiles::ReadFile(png));
  // Asserted rather than expected, because the pixel lookups below compute their index from these
  // dimensions.
  ASSERT_EQ(raster.Width, 426);
  ASSERT_EQ(raster.Height, 261);
  auto at = [&](int x, int y) {
    // Pixels lie row by row: (6, 20) in a picture 426 wide is index 20 * 426 + 6 = 8526.
    return vcl::PixelToColor(raster.Pixels[static_cast<std::size_t>(y * raster.Width + x)]);
  };
  EXPECT_EQ(at(6, 20), vcl::ColorToRGB(vcl::clInfoBk));
  EXPECT_EQ(at(100, 250), vcl::ColorToRGB(vcl::clBtnFace));
}

TEST_F(LyrDesignTest, BadUseIsOneLineAndExitTwo) {
  // Covers a plug-in that does not exist and one that is no library, a missing and an unknown
  // command, unknown component and property names, too few arguments, a missing form and a key
  // script naming an unknown control.
  const std::vector<std::vector<std::string>> cases = {
      {"palette", "--plugin", dir_ + "/missing.so"},
      {"palette", "--plugin", Form()},
      {},
      {"paint"},
      {"show", Form(), "Nobody", "Value"},
      {"show", Form(), "Price", "NoProperty"},
      {"editor", Form()},
      {"show", dir_ + "/missing.dfm", "Price", "Value"},
      {"about", "--keys", Write("bad.keys", "click NoSuchControl\n")},
  };
  for (const auto& args : cases) {
    const TResult r = Design(args);
    EXPECT_EQ(r.Status, 2) << ::testing::PrintToString(args);
    // Exactly one newline means the message is a single line, and the next check requires it to
    // start with the program's prefix.
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_EQ(r.Err.rfind("lyr: ", 0), 0u) << r.Err;
  }
}

}  // namespace
