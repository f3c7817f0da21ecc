// Fonts as the layout names them, turned into what Pango draws with: family, weight, slant and
// the size on screen that a positive (points) or negative (pixels) height gives.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/fonts.h"

namespace {

struct FontCase {
  const char* label;
  TFont font;
  const char* familyStartsWith;
  double emPixels;
  PangoWeight weight;
  PangoStyle slant;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.label; }

const FontCase kFonts[] = {
    {"courier12pt",
     {"-adobe-courier-medium-r-normal-*-*-120-*-*-*-*-iso10646-1", 12},
     "Courier New,",
     16.0,
     PANGO_WEIGHT_NORMAL,
     PANGO_STYLE_NORMAL},
    {"courier61ptBold",
     {"-adobe-courier-*-*-*-*-*-*-*-*-*-*-iso10646-1", 61, fsBold},
     "Courier New,",
     61 * 96 / 72.0,
     PANGO_WEIGHT_BOLD,
     PANGO_STYLE_NORMAL},
    {"timesBoldItalicInTheName",
     {"-adobe-times-bold-i-normal-*-*-240-*-*-*-*-iso8859-1", 24},
     "Times,",
     32.0,
     PANGO_WEIGHT_BOLD,
     PANGO_STYLE_ITALIC},
    {"charterObliqueUpperCase",
     {"-bitstream-CHARTER-Medium-O-normal-*-*-140-*-*-*-*-iso8859-1", 14},
     "Charter,",
     14 * 96 / 72.0,
     PANGO_WEIGHT_NORMAL,
     PANGO_STYLE_OBLIQUE},
    {"plainNameNegativePixels",
     {"Sans", -48},
     "Sans",
     48.0,
     PANGO_WEIGHT_NORMAL,
     PANGO_STYLE_NORMAL},
    {"bracketedNameBold",
     {"muktinarrow [unknown]", -24, fsBold},
     "muktinarrow,Nimbus Sans Narrow",
     24.0,
     PANGO_WEIGHT_BOLD,
     PANGO_STYLE_NORMAL},
    {"openFamilyDefaultHeight",
     {"-*-*-*-*-*-*-*-*-*-*-*-*-*-*", 0},
     "Sans",
     13.0,
     PANGO_WEIGHT_NORMAL,
     PANGO_STYLE_NORMAL},
    {"emptyNameItalicStyle",
     {"", 10, fsItalic},
     "Sans",
     10 * 96 / 72.0,
     PANGO_WEIGHT_NORMAL,
     PANGO_STYLE_ITALIC},
};

class FontReading : public testing::TestWithParam<FontCase> {};

TEST_P(FontReading, GivesFamilyWeightSlantAndSizeOnScreen) {
  const FontCase& c = GetParam();
  const FontDescriptionPtr desc = MakeFontDescription(c.font);
  const std::string family = pango_font_description_get_family(desc.get());
  EXPECT_EQ(family.rfind(c.familyStartsWith, 0), 0u) << family;
  EXPECT_TRUE(pango_font_description_get_size_is_absolute(desc.get()));
  EXPECT_NEAR(pango_font_description_get_size(desc.get()) / double(PANGO_SCALE), c.emPixels, 0.01);
  EXPECT_EQ(pango_font_description_get_weight(desc.get()), c.weight);
  EXPECT_EQ(pango_font_description_get_style(desc.get()), c.slant);
}

INSTANTIATE_TEST_SUITE_P(LayoutFonts, FontReading, testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.label); });

// A font's size in points reads both kinds of height the same way the drawing does.
TEST(FontSize, PointsFromEitherKindOfHeight) {
  struct Case {
    int height, points;
  };
  for (auto [height, points] : {Case{14, 14}, Case{24, 24}, Case{-48, 36}, Case{-19, 14}}) {
    SCOPED_TRACE(height);
    TFont f;
    f.Height = height;
    EXPECT_EQ(f.Size(), points);
  }
  TFont f;
  f.SetSize(36);
  EXPECT_EQ(f.Height, -48) << "a size set in points is kept as a character height";
}

}  // namespace
