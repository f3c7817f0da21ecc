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
  const std::string list = FontFamilyFor(c.font.Name);
  EXPECT_EQ(list.rfind(c.familyStartsWith, 0), 0u) << list;
  // Drawn with one family of that list, or with the whole list when none is installed.
  EXPECT_TRUE(family == list || ("," + list + ",").find("," + family + ",") != std::string::npos)
      << family << " is not from " << list;
  EXPECT_TRUE(pango_font_description_get_size_is_absolute(desc.get()));
  EXPECT_NEAR(pango_font_description_get_size(desc.get()) / double(PANGO_SCALE), c.emPixels, 0.01);
  EXPECT_EQ(pango_font_description_get_weight(desc.get()), c.weight);
  EXPECT_EQ(pango_font_description_get_style(desc.get()), c.slant);
}

INSTANTIATE_TEST_SUITE_P(LayoutFonts, FontReading, testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.label); });

// A list is cut to its first installed family; with none installed it stays whole, so that
// fontconfig's own fallbacks still choose. (DejaVu Sans is among the packages the build installs.)
TEST(FontFamily, FirstInstalledOfTheList) {
  struct Case {
    const char* list;
    const char* family;
  };
  for (auto [list, family] : {
           Case{"DejaVu Sans", "DejaVu Sans"},
           Case{"No Such Family,DejaVu Sans,serif", "DejaVu Sans"},
           Case{"No Such Family,,DejaVu Sans", "DejaVu Sans"},
           Case{"No Such Family,Nor This One,serif", "No Such Family,Nor This One,serif"},
           Case{"serif", "serif"},
           Case{"", ""},
       }) {
    SCOPED_TRACE(list);
    EXPECT_EQ(FirstInstalledFamily(list), family);
    EXPECT_EQ(FirstInstalledFamily(list), family) << "asked a second time";
  }
}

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
