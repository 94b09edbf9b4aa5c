/*
 * Drives a repeating speed button through simulated holds, checks when a panel learns of a font
 * change, and compares the pixels of two arrow glyphs. The button tests count clicks over
 * simulated milliseconds, so the expected counts follow from the interval and the holding time.
 * The user object exists only after Start, which each button test calls before its first gesture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVGlyphs.h"
#include "vcl/controls/Forms.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/User.h"

namespace {

using lyrcore::TQEVCustomPanel;
using lyrcore::TQEVSpeedBtn;

class RepeatButtonTest : public vcltest::FormFixture {
 protected:
  RepeatButtonTest() {
    button = Add<TQEVSpeedBtn>(10, 10, 16, 11);
    button->OnClick = [this](vcl::TObject*) { ++clicks; };
  }

  TQEVSpeedBtn* button = nullptr;
  int clicks = 0;
};

TEST_F(RepeatButtonTest, AHeldButtonClicksAtOnceThenEveryInterval) {
  struct Case {
    std::uint32_t interval;
    int holdMs;
    int clicks;
  };
  // The first click comes on the press, then one per full interval. At 400 ms, a hold of 1000 ms
  // clicks at 0, 400 and 800, so three times; at 100 ms it clicks eleven times. An interval of 0
  // does not repeat.
  for (Case c : {Case{400, 0, 1}, Case{400, 399, 1}, Case{400, 400, 2}, Case{400, 1000, 3},
                 Case{100, 1000, 11}, Case{0, 1000, 1}}) {
    clicks = 0;
    button->SetRepeating(true);
    button->SetRepeatInterval(c.interval);
    // One form serves all cases, so it is started on the first pass only.
    if (!user) Start();
    user->Hold(*button, c.holdMs);
    EXPECT_EQ(clicks, c.clicks) << c.interval << " ms held " << c.holdMs;
    EXPECT_FALSE(button->Held());
    user->Wait(2000);  // released: no more clicks
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(RepeatButtonTest, WithoutRepeatingItClicksOnceOnRelease) {
  Start();
  user->Hold(*button, 1000);
  EXPECT_EQ(clicks, 1);
  button->SetRepeating(true);
  user->Click(*button);
  EXPECT_EQ(clicks, 2);
  button->Click();  // as if pressed
  EXPECT_EQ(clicks, 3);
}

TEST_F(RepeatButtonTest, DisablingOrARaisingClickEndsTheRepeat) {
  button->SetRepeating(true);
  Start();
  button->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    // The timer starts with the press and fires between the second click and the one due at 800
    // ms.
    vcl::Application.SetTimer(500, [this] { button->SetEnabled(false); });
  };
  user->Hold(*button, 2000);
  EXPECT_EQ(clicks, 2);  // at 0 and 400; disabled at 500
  EXPECT_FALSE(button->Held());

  // Removed first, or the next press would disable the button again after 500 ms.
  button->OnMouseDown = nullptr;
  button->SetEnabled(true);
  clicks = 0;
  button->OnClick = [this](vcl::TObject*) {
    // The exception leaves on the second click and must stop the timer; otherwise clicks and
    // reports would go on piling up.
    if (++clicks == 2) throw std::runtime_error("step failed");
  };
  user->Hold(*button, 2000);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(user->Exceptions().size(), 1u);
}

TEST_F(RepeatButtonTest, ChangingTheIntervalWhileHeldTakesEffectAtOnce) {
  button->SetRepeating(true);
  Start();
  button->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    // Runs during the press, so the first repeat must already use 100 ms and not the interval in
    // force before.
    button->SetRepeatInterval(100);
  };
  user->Hold(*button, 450);
  EXPECT_EQ(clicks, 5);  // 0, 100, 200, 300, 400
}

class FontProbePanel : public TQEVCustomPanel {
 public:
  using TQEVCustomPanel::TQEVCustomPanel;
  int fontChanges = 0;
  int childFontSize = 0;
  vcl::TControl* child = nullptr;

 protected:
  void DoFontChange() override {
    ++fontChanges;
    // Samples the child at the moment of the call, which shows whether the child was updated
    // before the hook ran.
    if (child) childFontSize = child->Font()->Size();
  }
};

class CustomPanelTest : public vcltest::FormFixture {};

TEST_F(CustomPanelTest, DoFontChangeRunsAfterTheChildrenHaveTheNewFont) {
  auto* panel = Add<FontProbePanel>(0, 0, 100, 30);
  auto* child = Add<vcl::TPanel>(0, 0, 10, 10, panel);
  panel->child = child;
  vcl::TFont big;
  big.SetSize(14);
  panel->SetFont(&big);
  EXPECT_EQ(panel->fontChanges, 1);
  EXPECT_EQ(panel->childFontSize, 14);
  vcl::TFont bigger;
  bigger.SetSize(20);
  panel->SetParentFont(true);
  form->SetFont(&bigger);  // taken from the parent
  // A lower bound, because SetParentFont may itself count as a change.
  EXPECT_GE(panel->fontChanges, 2);
  EXPECT_EQ(panel->childFontSize, 20);
}

TEST(GlyphTest, UpAndDownArrowsAreMirroredTrianglesOnATransparentGround) {
  vcl::TBitmap up, down;
  lyrcore::LoadUpBtn(up);
  lyrcore::LoadDownBtn(down);
  ASSERT_EQ(up.Width(), 7);
  ASSERT_EQ(up.Height(), 4);
  EXPECT_TRUE(up.Transparent());
  const vcl::TColor ground = up.TransparentColor();
  std::string rows;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 7; ++x) {
      // Any pixel that is neither black nor ground becomes a question mark and so fails the
      // comparison below.
      rows += up.Pixel(x, y) == vcl::clBlack ? '#' : up.Pixel(x, y) == ground ? '.' : '?';
      EXPECT_EQ(up.Pixel(x, y), down.Pixel(x, 3 - y));
    }
    rows += '/';
  }
  EXPECT_EQ(rows, "...#.../..###../.#####./#######/");
}

}  // namespace
