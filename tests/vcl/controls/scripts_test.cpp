// Text of every script on the form's raster: fallback faces, shaping,
// right-to-left order and alignment, and the caret stepping by cluster.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/graphics/Graphics.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/User.h"

using namespace vcl;

namespace {

// The pixels of a rectangle of a raster, row by row.
std::vector<TColor> PixelsOf(const TBitmap& raster, const TRect& r) {
  std::vector<TColor> pixels;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) pixels.push_back(raster.Pixel(x, y));
  return pixels;
}

// The smallest rectangle inside r holding every pixel that is not background.
TRect InkBounds(const TBitmap& raster, const TRect& r, TColor background) {
  TRect ink{r.Right, r.Bottom, r.Left, r.Top};
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (raster.Pixel(x, y) != background) {
        ink.Left = std::min(ink.Left, x), ink.Top = std::min(ink.Top, y);
        ink.Right = std::max(ink.Right, x + 1), ink.Bottom = std::max(ink.Bottom, y + 1);
      }
  return ink;
}

class ScriptsTest : public vcltest::FormFixture {
 protected:
  ScriptsTest() {
    form->SetBounds(0, 0, 400, 300);
    form->Font()->SetHeight(-16);
  }

  TLabel* AddLabel(int top, const std::string& caption) {
    auto* label = Add<TLabel>(0, 0, 0, 0);
    label->SetBounds(10, top, 0, 0);
    label->SetCaption(caption);
    label->SetColor(clWhite);
    return label;
  }
  TRect BoundsOf(const TControl& control) const {
    return Bounds(control.Left(), control.Top(), control.Width(), control.Height());
  }
  TRect Ink(const TControl& control) {
    return InkBounds(form->Bitmap(), BoundsOf(control), clWhite);
  }
};

TEST_F(ScriptsTest, CjkCharactersComeFromTheFallbackFaceAsDifferentGlyphs) {
  const std::vector<std::string> characters{"中", "文", "字", "東", "京"};
  std::vector<TLabel*> labels;
  for (std::size_t i = 0; i < characters.size(); ++i)
    labels.push_back(AddLabel(10 + 24 * static_cast<int>(i), characters[i]));
  auto* row = AddLabel(140, "中文字東京");
  std::set<std::vector<TColor>> glyphs;
  for (TLabel* label : labels) {
    TRect ink = Ink(*label);
    ASSERT_FALSE(ink.IsEmpty()) << label->Caption();
    // A full-width glyph of the 16-pixel face, not a narrow missing-glyph box.
    EXPECT_GE(label->Width(), 14) << label->Caption();
    glyphs.insert(PixelsOf(form->Bitmap(), BoundsOf(*label)));
  }
  EXPECT_EQ(glyphs.size(), characters.size());
  // Measured as drawn: the row is as wide as its characters.
  int sum = 0;
  for (TLabel* label : labels) sum += label->Width();
  EXPECT_EQ(row->Width(), sum);
  EXPECT_LE(Ink(*row).Right, row->Left() + row->Width() + 1);
}

TEST_F(ScriptsTest, AFontNameSelectsAnInstalledFamilyAndAnUnknownOneTheDefault) {
  auto* standard = AddLabel(10, "Hamburg");
  auto* installed = AddLabel(40, "Hamburg");
  installed->Font()->SetName("WenQuanYi Micro Hei");
  auto* unknown = AddLabel(70, "Hamburg");
  unknown->Font()->SetName("No Such Family");
  const TBitmap& raster = form->Bitmap();
  auto pixels = [&](TLabel* label) {
    return PixelsOf(raster, Bounds(label->Left(), label->Top(), standard->Width(), 12));
  };
  EXPECT_NE(pixels(installed), pixels(standard));
  EXPECT_EQ(pixels(unknown), pixels(standard));
}

TEST_F(ScriptsTest, ArabicLettersJoinAndAnAccentSitsOnItsLetter) {
  // The same letters kept apart by zero-width non-joiners take their
  // isolated forms, which are wider.
  auto* joined = AddLabel(10, "سلام");
  auto* isolated = AddLabel(40, "س\u200Cل\u200Cا\u200Cم");
  EXPECT_LT(Ink(*joined).Width(), Ink(*isolated).Width());
  EXPECT_LT(joined->Width(), isolated->Width());

  auto* combining = AddLabel(80, "e\u0301");
  auto* precomposed = AddLabel(110, "é");
  auto* plain = AddLabel(140, "e");
  EXPECT_EQ(combining->Width(), precomposed->Width());
  TRect combined = Ink(*combining), single = Ink(*precomposed);
  EXPECT_EQ(combined.Width(), single.Width());
  EXPECT_EQ(combined.Height(), single.Height());
  // The accent is above the letter, not beside it.
  EXPECT_LT(combined.Top - combining->Top(), Ink(*plain).Top - plain->Top());
  EXPECT_EQ(combined.Left - combining->Left(), Ink(*plain).Left - plain->Left());
}

TEST_F(ScriptsTest, ARightToLeftLabelAlignsRightAndReadsRightToLeft) {
  auto* ltr = AddLabel(10, "שלום");
  auto* rtl = AddLabel(40, "שלום");
  for (TLabel* label : {ltr, rtl}) {
    label->SetAutoSize(false);
    label->SetBounds(10, label->Top(), 200, 20);
  }
  rtl->SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(rtl->UseRightToLeftAlignment());
  EXPECT_FALSE(ltr->UseRightToLeftAlignment());
  TRect left = Ink(*ltr), right = Ink(*rtl);
  EXPECT_LT(left.Left, 10 + 4);
  EXPECT_GT(right.Right, 10 + 200 - 4);
  EXPECT_EQ(left.Width(), right.Width());

  // A right-aligned right-to-left label aligns left, as mirrored.
  rtl->SetAlignment(taRightJustify);
  EXPECT_LT(Ink(*rtl).Left, 10 + 4);
}

// Cuts a laid-out line of label into the cells of its pieces, left to
// right, and compares each cell with the piece drawn alone.
TEST_F(ScriptsTest, MixedHebrewAndEnglishShowInVisualOrder) {
  // Logical order: A B space alef bet space C D; on screen the Hebrew word
  // reads right to left, so bet comes before alef.
  auto* line = AddLabel(10, "AB אב CD");
  const std::vector<std::string> onScreen{"AB ", "ב", "א", " CD"};
  std::vector<TLabel*> pieces;
  for (std::size_t i = 0; i < onScreen.size(); ++i)
    pieces.push_back(AddLabel(40 + 30 * static_cast<int>(i), onScreen[i]));
  const TBitmap& raster = form->Bitmap();
  int x = line->Left();
  for (TLabel* piece : pieces) {
    TRect cell = Bounds(x, line->Top(), piece->Width(), piece->Height());
    EXPECT_EQ(PixelsOf(raster, cell), PixelsOf(raster, BoundsOf(*piece))) << piece->Caption();
    x += piece->Width();
  }
  EXPECT_EQ(x, line->Left() + line->Width());

  // In a right-to-left paragraph the English word comes first on screen.
  auto* rtl = AddLabel(200, "אב CD");
  rtl->SetBiDiMode(bdRightToLeft);
  auto* english = AddLabel(230, "CD ");
  const TBitmap& again = form->Bitmap();
  EXPECT_EQ(PixelsOf(again, Bounds(rtl->Left(), rtl->Top(), english->Width(), english->Height())),
            PixelsOf(again, BoundsOf(*english)));
}

class ScriptsEditTest : public ScriptsTest {
 protected:
  ScriptsEditTest() {
    edit = Add<TEdit>(10, 10, 300, 24);
    Start();
    user->Focus(*edit);
  }
  // The edit's client area on the form's raster.
  TPoint Origin() const {
    TPoint edit0 = edit->ClientToScreen({0, 0}), form0 = form->ClientToScreen({0, 0});
    return {edit0.X - form0.X, edit0.Y - form0.Y};
  }
  // The x of the caret drawn in the edit (a one-pixel column in the font colour).
  int CaretColumn() {
    const TBitmap& raster = form->Bitmap();
    TPoint origin = Origin();
    int y = origin.Y + edit->ClientHeight() / 2;
    std::vector<int> columns;
    for (int x = origin.X; x < origin.X + edit->ClientWidth(); ++x)
      if (raster.Pixel(x, y) == clBlack && raster.Pixel(x, y - 3) == clBlack &&
          raster.Pixel(x, y + 3) == clBlack)
        columns.push_back(x - origin.X);
    return columns.size() == 1 ? columns.front() : -1;
  }
  TEdit* edit = nullptr;
};

TEST_F(ScriptsEditTest, TheCaretStepsOverWholeClusters) {
  // e + combining acute, a surrogate pair, a flag of two regional indicators.
  const std::string text = "xe\u0301y\U00020000z\U0001F1E9\U0001F1EA!";
  user->Type(text);
  EXPECT_EQ(edit->Text(), text);
  user->Press(VK_HOME);
  const std::vector<int> stops{1, 3, 4, 5, 6, 8, 9};
  std::vector<int> seen;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    user->Press(VK_RIGHT);
    seen.push_back(edit->CaretPos());
  }
  EXPECT_EQ(seen, stops);
  user->Press(VK_LEFT);
  user->Press(VK_LEFT);
  EXPECT_EQ(edit->CaretPos(), 6);
  user->Press(VK_LEFT, {ssShift});
  EXPECT_EQ(edit->SelText(), "z");
  user->Press(VK_LEFT, {ssShift});
  EXPECT_EQ(edit->SelText(), "\U00020000z");

  user->Press(VK_END);
  user->Press(VK_BACK);
  user->Press(VK_BACK);  // the whole flag
  EXPECT_EQ(edit->Text(), "xe\u0301y\U00020000z");
  user->Press(VK_HOME);
  user->Press(VK_RIGHT);
  user->Press(VK_DELETE);  // e with its accent
  EXPECT_EQ(edit->Text(), "xy\U00020000z");
}

TEST_F(ScriptsEditTest, ARightToLeftEditAlignsRightAndItsCaretMovesOnScreen) {
  edit->SetBiDiMode(bdRightToLeft);
  user->Type("שלום");
  // The caret after the last letter typed is at the left end of the word,
  // which sits at the right of the edit.
  int end = CaretColumn();
  ASSERT_GT(end, edit->ClientWidth() / 2);
  user->Press(VK_HOME);
  int start = CaretColumn();
  EXPECT_GT(start, end);
  EXPECT_GE(start, edit->ClientWidth() - 4);
  // Left moves towards the end of the Hebrew text, on screen to the left.
  user->Press(VK_LEFT);
  EXPECT_EQ(edit->CaretPos(), 1);
  int next = CaretColumn();
  EXPECT_LT(next, start);
  EXPECT_GT(next, end);
  user->Press(VK_RIGHT);
  EXPECT_EQ(edit->CaretPos(), 0);
  // A click at the left end puts the caret after the last letter.
  user->Click(*edit, end - 1, edit->ClientHeight() / 2);
  EXPECT_EQ(edit->CaretPos(), 4);
}

TEST_F(ScriptsEditTest, SelectingAcrossDirectionsHighlightsWhatIsSelected) {
  user->Type("ab אבג");
  // Shift+Right walks the screen: past "ab " it reaches the left edge of the
  // Hebrew word, which is the end of the text.
  user->Press(VK_HOME);
  for (int i = 0; i < 3; ++i) user->Press(VK_RIGHT, {ssShift});
  EXPECT_EQ(edit->SelText(), "ab אבג");
  user->Press(VK_RIGHT, {ssShift});
  EXPECT_EQ(edit->SelText(), "ab אב");
  // "ab " and alef, the rightmost letter of the word.
  edit->SetSelStart(0);
  edit->SetSelLength(4);
  const TBitmap& raster = form->Bitmap();
  TPoint origin = Origin();
  int y = origin.Y + edit->ClientHeight() / 2 + 5;
  std::vector<bool> highlighted;
  for (int x = origin.X; x < origin.X + 80; ++x)
    highlighted.push_back(raster.Pixel(x, y) == ColorToRGB(clHighlight));
  // Two highlighted spans: "ab " on the left, alef at the right of the word.
  int spans = 0;
  for (std::size_t i = 0; i < highlighted.size(); ++i)
    spans += highlighted[i] && (i == 0 || !highlighted[i - 1]);
  EXPECT_EQ(spans, 2);
}

}  // namespace
