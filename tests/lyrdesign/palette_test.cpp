// The palette images and the built plug-in as a designer finds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "DesignFixture.h"
#include "layering/ElfNeeded.h"
#include "lyrdesign/QEVLYRPalette.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrdesign::testing {
namespace {

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
}
std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

class Palette : public DesignTest {};

// Every registered class has its image, found by its upper-case name, with
// the headers of a 24 x 24, 16-colour, bottom-up BMP file; no two alike.
TEST_F(Palette, EachClassHasItsOwnBitmapOfTheRightForm) {
  LoadPackage();
  std::set<std::string> pixels;
  std::size_t classes = 0;
  for (const vcl::TPalettePage& page : vcl::PalettePages())
    for (const vcl::TMetaClass* cls : page.Classes) {
      ++classes;
      const std::string name = vcl::AnsiUpperCase(cls->Name());
      const TPaletteBitmap* bmp = FindPaletteBitmap(name);
      ASSERT_TRUE(bmp) << name;
      EXPECT_EQ(bmp, FindPaletteBitmap(cls->Name()));  // any case finds it
      EXPECT_STREQ(bmp->Name, name.c_str());
      const unsigned char* d = bmp->Data;
      ASSERT_EQ(bmp->Size, 14u + 40u + 64u + 12u * 24u) << name;
      EXPECT_EQ(std::memcmp(d, "BM", 2), 0) << name;
      EXPECT_EQ(U32(d + 2), bmp->Size) << name;
      EXPECT_EQ(U32(d + 10), 118u) << name;  // the pixels after the palette
      EXPECT_EQ(U32(d + 14), 40u) << name;   // BITMAPINFOHEADER
      EXPECT_EQ(static_cast<std::int32_t>(U32(d + 18)), 24) << name;
      EXPECT_EQ(static_cast<std::int32_t>(U32(d + 22)), 24) << name;  // positive: bottom-up
      EXPECT_EQ(U16(d + 26), 1u) << name;
      EXPECT_EQ(U16(d + 28), 4u) << name;
      EXPECT_EQ(U32(d + 30), 0u) << name;  // uncompressed
      EXPECT_EQ(U32(d + 46), 16u) << name;
      pixels.insert(std::string(reinterpret_cast<const char*>(d + 118), 12 * 24));
    }
  EXPECT_EQ(classes, 68u);
  EXPECT_EQ(pixels.size(), 68u) << "two classes share a picture";
  EXPECT_FALSE(FindPaletteBitmap("TQEVNOSUCHCLASS"));
}

TEST(Plugin, NeedsThePlatformAndLyrcoreButNotTheDataAwarePackage) {
  const auto needed = NeededOf(LYR_BINARY_DIR "/apps/lyrdesign.so");
  ASSERT_TRUE(needed) << "the plug-in is not an ELF64 shared object";
  auto has = [&](const std::string& part) {
    for (const std::string& n : *needed)
      if (n.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("libqevlyr-vcl.so")) << ::testing::PrintToString(*needed);
  EXPECT_TRUE(has("libqevlyr-lyrcore.so")) << ::testing::PrintToString(*needed);
  EXPECT_FALSE(has("lyrdata")) << ::testing::PrintToString(*needed);
  EXPECT_FALSE(has("sqlite")) << ::testing::PrintToString(*needed);
}

}  // namespace
}  // namespace lyrdesign::testing
