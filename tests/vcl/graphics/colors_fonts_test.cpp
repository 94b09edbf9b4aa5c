/*
 * Checks colour conversion, then the font, brush and pen objects that carry colours. A colour is a
 * 32-bit number that holds either blue, green and red bytes or a system entry marked by its top
 * bit, and the cases take it to plain RGB and to text and back. The graphics objects report edits
 * through OnChange, and a font's properties are also driven by name through its property table.
 */
#include <gtest/gtest.h>

#include "vcl/classes/TypInfo.h"
#include "vcl/graphics/Graphics.h"

namespace vcl {
namespace {

TEST(ColorToRGB, SystemColoursComeFromTheFixedPalette) {
  struct Case {
    TColor color;
    TColor rgb;
  } cases[] = {
      {clWindow, 0xFFFFFF},           {clWindowText, 0x000000},    {clBtnFace, 0xF0F0F0},
      {clHighlight, 0xD77800},        {clHighlightText, 0xFFFFFF}, {clInactiveCaption, 0xDBCDBF},
      {clInfoBk, 0xE1FFFF},           {clGrayText, 0x6D6D6D},      {clSystemColor | 25, clBlack},
      {clSystemColor | 200, clBlack}, {clRed, 0x0000FF},           {0x00CCBDB5, 0x00CCBDB5},
      {0x12345678, 0x345678},         {clNone, clWhite},           {clDefault, clBlack},
  };
  // Red sits in the low byte, so clRed is 0x0000FF. A top byte that marks nothing known is
  // dropped, as 0x12345678 gives 0x345678, and system entries outside the palette give black.
  for (const Case& c : cases) EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
}

TEST(ColorToString, IdentifiersAndNumbersRoundTrip) {
  for (TColor color : {clBlack, clRed, clWindow, clBtnFace, clInfoBk, clMenuBar, clNone, clDefault,
                       TColor{0x00CCBDB5}, TColor{0x80000019}, TColor{0x12345678}}) {
    // 0x80000019 is system entry 25, for which the palette has no colour of its own, yet its
    // number must survive the trip through text.
    EXPECT_EQ(StringToColor(ColorToString(color)), color) << ColorToString(color);
  }
  EXPECT_EQ(ColorToString(clWindow), "clWindow");
  EXPECT_EQ(ColorToString(clInactiveCaption), "clInactiveCaption");
  EXPECT_EQ(ColorToString(0x00CCBDB5), "$00CCBDB5");
}

TEST(StringToColor, ReadsIdentifiersAndNumbers) {
  EXPECT_EQ(StringToColor("clwindowtext"), clWindowText);
  EXPECT_EQ(StringToColor("13417909"), 0x00CCBDB5u);
  EXPECT_EQ(StringToColor("$00CCBDB5"), 0x00CCBDB5u);
  EXPECT_EQ(StringToColor("0xFF"), clRed);
  // As unsigned bits this is 0x80000005.
  EXPECT_EQ(StringToColor("-2147483643"), clWindow);  // a system colour as a signed 32-bit number
  EXPECT_EQ(StringToColor(" 255 "), clRed);
  // The accepted numbers run from -2147483648 to 4294967295; the two long ones here lie just
  // outside either end.
  for (const char* bad :
       {"", "clNope", "$", "0x", "12x", "4294967296", "-2147483649", "--1", "1.5"})
    EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
}

TEST(TFont, SizeAndHeightFollowThePixelsPerInch) {
  TFont font;
  EXPECT_EQ(font.Name(), "DejaVu Sans");
  // Height is size times pixels per inch over 72, negated: 8 * 96 / 72 is 10.67, which rounds to
  // 11.
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Color(), clWindowText);
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  font.SetHeight(16);  // a cell height gives a negative size
  EXPECT_EQ(font.Size(), -12);
  font.SetPixelsPerInch(144);
  font.SetSize(12);
  EXPECT_EQ(font.Height(), -24);
}

TEST(TFont, OnChangeFiresOncePerActualChange) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &font);
    ++changes;
  };
  font.SetColor(clRed);
  font.SetColor(clRed);
  font.SetStyle({fsBold, fsUnderline});
  font.SetName("DejaVu Serif");
  font.SetSize(8);  // already -11
  font.SetPitch(fpFixed);
  font.SetCharset(ANSI_CHARSET);
  // The five are colour, style, name, pitch and charset; the repeated red and the unchanged size
  // stay silent.
  EXPECT_EQ(changes, 5);

  TFont other;
  other.Assign(font);
  EXPECT_TRUE(other.SameAs(font));
  changes = 0;
  font.Assign(other);
  EXPECT_EQ(changes, 0);
  other.SetHeight(-20);
  // Assign reports one change for the whole copy, and none when both fonts are already equal.
  font.Assign(other);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font.Height(), -20);
}

TEST(TFont, PublishesItsPropertiesForFormFiles) {
  TFont font;
  const TPropertyTable& props = GetPropList(font);
  std::vector<std::string> names;
  for (const TPropInfo& p : props) names.push_back(p.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Size",
                                             "Style"}));

  EXPECT_EQ(&props.Find("Color")->Type(), &ColorTypeInfo());
  props.Find("Color")->SetValue(font, std::int64_t{clRed});
  // Size has no storage apart from Height, so setting 12 shows up below as -16.
  props.Find("Size")->SetValue(font, std::int64_t{12});
  props.Find("Style")->SetValue(font,
                                static_cast<std::int64_t>(TFontStyles{fsBold, fsItalic}.Bits()));
  props.Find("Name")->SetValue(font, std::string("DejaVu Sans Mono"));
  EXPECT_EQ(font.Color(), clRed);
  EXPECT_EQ(font.Height(), -16);
  EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(font.Name(), "DejaVu Sans Mono");
  EXPECT_FALSE(props.Find("Color")->IsDefault(font));
  EXPECT_TRUE(props.Find("Pitch")->IsDefault(font));
  EXPECT_FALSE(props.Find("Size")->IsStored(font));  // Height carries the size
  EXPECT_EQ(props.Find("Style")->Type().Name(), "TFontStyles");
}

TEST(TBrushAndTPen, NotifyChangesAndClampThePenWidth) {
  TBrush brush;
  int changes = 0;
  brush.OnChange = [&](TObject*) { ++changes; };
  brush.SetColor(clWhite);  // the default
  brush.SetColor(clBlue);
  brush.SetStyle(bsClear);
  EXPECT_EQ(changes, 2);

  TPen pen;
  pen.SetWidth(0);
  EXPECT_EQ(pen.Width(), 1);
  pen.SetWidth(3);
  TPen copy;
  copy.Assign(pen);
  EXPECT_EQ(copy.Width(), 3);
}

}  // namespace
}  // namespace vcl
