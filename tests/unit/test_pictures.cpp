// The drawn pictures, read back through gdk-pixbuf as the program reads them: sizes, file
// formats, and what a child sees where (dots, shadows, tiles, the figure 10, background).
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/owned.h"

namespace {

// The channels are held as int so that colourAt can subtract them without unsigned wrap.
struct Rgb {
  int r, g, b;
};

// Splits 0xRRGGBB into its three bytes. For example 0x315E87 gives r 0x31, g 0x5E and b 0x87.
constexpr Rgb hex(unsigned v) { return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)}; }

std::string text(Rgb c) {
  // Eight bytes hold '#', two hex digits for each of the three channels, and the terminator, for
  // channels in 0–255.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string pathOf(const std::string& file) {
  return std::string(VELMIRA_PICTURES_DIR) + "/" + file;
}

// Reads the whole file in binary. It throws runtime_error if the file cannot be opened, so a
// missing picture fails the test with its path.
std::vector<std::uint8_t> bytesOf(const std::string& file) {
  std::ifstream in(pathOf(file), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + pathOf(file));
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads n bytes at `at` as a little-endian number, starting from the highest byte. For example,
// bytes 7E 00 give 126. b.at throws if the read passes the end of the file.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b.at(at + i);
  return v;
}

// Loads a picture with gdk-pixbuf and gives bounds-checked access to its pixels, keeping the
// pixbuf in GObjectPtr.
class Picture {
 public:
  explicit Picture(const std::string& file) {
    GError* error = nullptr;
    pixbuf_.reset(gdk_pixbuf_new_from_file(pathOf(file).c_str(), &error));
    // A failed load leaves the pixbuf null, and the GError is handed on to be thrown with the
    // file's name.
    if (!pixbuf_) ThrowGError(file, error);
  }
  int width() const { return gdk_pixbuf_get_width(pixbuf_.get()); }
  int height() const { return gdk_pixbuf_get_height(pixbuf_.get()); }
  int channels() const { return gdk_pixbuf_get_n_channels(pixbuf_.get()); }
  bool hasAlpha() const { return gdk_pixbuf_get_has_alpha(pixbuf_.get()); }
  int bitsPerSample() const { return gdk_pixbuf_get_bits_per_sample(pixbuf_.get()); }
  Rgb at(int x, int y) const {
    const guchar* p = pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  // A picture without an alpha channel counts as fully opaque everywhere.
  int alpha(int x, int y) const { return hasAlpha() ? pixel(x, y)[3] : 255; }

 private:
  // Out-of-range coordinates throw out_of_range instead of reading past the buffer. The offset
  // uses the rowstride, which can be wider than width × channels.
  const guchar* pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
      throw std::out_of_range("pixel outside the picture");
    return gdk_pixbuf_read_pixels(pixbuf_.get()) + y * gdk_pixbuf_get_rowstride(pixbuf_.get()) +
           x * channels();
  }
  GObjectPtr<GdkPixbuf> pixbuf_;
};

// Each channel may differ by up to the tolerance. The failure message gives both colours as
// #RRGGBB.
testing::AssertionResult colourAt(const Picture& p, int x, int y, Rgb want, int tolerance = 4) {
  const Rgb got = p.at(x, y);
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << text(got) << ", expected " << text(want);
}

// The steel-blue ground drifts between these two shades.
bool isBackground(Rgb c) {
  // Accepts a box between the two shades, widened by slack on each side. For red this means 0x31−3
  // to 0x45+3, that is 46 to 72.
  const Rgb lo = hex(0x315E87), hi = hex(0x45688C);
  constexpr int slack = 3;
  return c.r >= lo.r - slack && c.r <= hi.r + slack && c.g >= lo.g - slack && c.g <= hi.g + slack &&
         c.b >= lo.b - slack && c.b <= hi.b + slack;
}

// Blue must exceed both red and green by more than 30, so greys and the greenish tile faces do not
// count.
bool isBlue(Rgb c) { return c.b > c.r + 30 && c.b > c.g + 30; }

// Every fourth pixel that `away` accepts must be background; reports the first that is not.
template <typename Away>
testing::AssertionResult backgroundWhere(const Picture& p, Away away) {
  int wrong = 0, firstX = 0, firstY = 0;
  for (int y = 0; y < p.height(); y += 4)
    for (int x = 0; x < p.width(); x += 4)
      if (away(x, y) && !isBackground(p.at(x, y)) && wrong++ == 0) firstX = x, firstY = y;
  if (wrong == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << wrong << " sampled pixels off the background, first (" << firstX << ", " << firstY
         << ") " << text(p.at(firstX, firstY));
}

// --- Every number picture -------------------------------------------------------------

struct FileCase {
  std::string name;
  int width, height;
  bool interlaced;
};

// Nine units pictures and nine tens pictures, 18 cases. Only the units pictures, 220 × 320, are
// saved interlaced.
std::vector<FileCase> numberPictures() {
  std::vector<FileCase> cases;
  for (int d = 1; d <= 9; ++d) cases.push_back({std::to_string(d) + "u", 220, 320, true});
  for (int d = 1; d <= 9; ++d) cases.push_back({std::to_string(d) + "d", 320, 320, false});
  return cases;
}

// gtest prints the parameter through this overload, so a failing case shows its file name instead
// of raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class NumberPicture : public testing::TestWithParam<FileCase> {};

TEST_P(NumberPicture, IsAnOpaqueRgbaPngOfItsSize) {
  const FileCase& c = GetParam();
  // Every pixel must have alpha 255, although the file stores an alpha channel.
  const Picture p(c.name + ".png");
  EXPECT_EQ(p.width(), c.width);
  EXPECT_EQ(p.height(), c.height);
  ASSERT_TRUE(p.hasAlpha());
  EXPECT_EQ(p.bitsPerSample(), 8);
  int seeThrough = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) seeThrough += p.alpha(x, y) != 255;
  EXPECT_EQ(seeThrough, 0) << "pixels that are not fully opaque";

  const std::vector<std::uint8_t> file = bytesOf(c.name + ".png");
  // The PNG header has fixed offsets: an 8-byte signature, then the IHDR length and type, the
  // width at 16 and the height at 20. Bit depth is at 24, colour type at 25 and interlace at 28,
  // so the file must be longer than 28 bytes.
  ASSERT_GT(file.size(), 28u);
  EXPECT_EQ(file[24], 8) << "bit depth";
  EXPECT_EQ(file[25], 6) << "colour type: RGBA";
  EXPECT_EQ(file[28], c.interlaced ? 1 : 0) << "interlace method";
}

INSTANTIATE_TEST_SUITE_P(All, NumberPicture, testing::ValuesIn(numberPictures()),
                         [](const auto& info) { return info.param.name; });

// --- Units pictures -------------------------------------------------------------------

struct GridDot {
  int x, y;
};

// The places of the dots of a five. The digits 6 to 9 start from them, through five, which puts
// them before the extra dots.
const std::vector<GridDot> kFive = {{67, 34}, {151, 34}, {109, 76}, {67, 118}, {151, 118}};

std::vector<GridDot> five(std::vector<GridDot> more) {
  more.insert(more.begin(), kFive.begin(), kFive.end());
  return more;
}

// Index digit − 1. The places lie on a grid of columns 67, 109 and 151 and rows 34 to 286, spaced
// 42 apart.
const std::vector<std::vector<GridDot>> kUnitDots = {
    {{109, 160}},
    {{67, 118}, {151, 202}},
    {{67, 118}, {109, 160}, {151, 202}},
    {{67, 118}, {151, 118}, {67, 202}, {151, 202}},
    {{67, 118}, {151, 118}, {109, 160}, {67, 202}, {151, 202}},
    five({{109, 244}}),
    five({{67, 202}, {151, 286}}),
    five({{67, 202}, {109, 244}, {151, 286}}),
    five({{67, 202}, {151, 202}, {67, 286}, {151, 286}}),
};

// Where the shadow's centre lies, seen from the dot's centre.
GridDot shadowOffset(GridDot d) {
  // The offset grows as the dot lies lower in the picture. For (151, 202) it is (5, −11).
  const int up = d.y <= 76 ? 7 : d.y <= 160 ? 9 : d.y == 202 ? 11 : d.y == 244 ? 12 : 13;
  return {d.x == 67 ? 7 : 5, -up};
}

class UnitsPicture : public testing::TestWithParam<int> {};

TEST_P(UnitsPicture, DotsWithTheirShadowsStandWhereTheDominoFaceHasThem) {
  const int digit = GetParam();
  const Picture p(std::to_string(digit) + "u.png");
  for (GridDot d : kUnitDots[digit - 1]) {
    EXPECT_TRUE(colourAt(p, d.x, d.y, hex(0xFFFF24)));
    // Just outside the rim, towards the shadow: the dark crescent.
    const GridDot o = shadowOffset(d);
    // The point lies 2.5 px beyond the dot's rim, along the offset. For (151, 202), len is
    // hypot(5, 11), about 12.08, and reach is 17.5, which gives (158, 186).
    const double len = std::hypot(o.x, o.y), reach = (d.y <= 76 ? 15.5 : 15) + 2.5;
    const int sx = int(std::lround(d.x + o.x / len * reach)),
              sy = int(std::lround(d.y + o.y / len * reach));
    EXPECT_TRUE(colourAt(p, sx, sy, hex(0x293441), 8))
        << "shadow of the dot at (" << d.x << ", " << d.y << ")";
  }
  // Everything clear of the dots and their shadows, the empty grid places included.
  EXPECT_TRUE(backgroundWhere(p, [digit](int x, int y) {
    for (GridDot d : kUnitDots[digit - 1])
      if (std::hypot(x - d.x, y - d.y) < 32) return false;
    return true;
  }));
  // Checks all 21 grid places. Each place without a dot must be ground, which the sampling above
  // can miss.
  for (int gx : {67, 109, 151})
    for (int gy : {34, 76, 118, 160, 202, 244, 286}) {
      bool used = false;
      for (GridDot d : kUnitDots[digit - 1]) used |= d.x == gx && d.y == gy;
      if (!used) {
        EXPECT_TRUE(isBackground(p.at(gx, gy)))
            << "a dot at the empty place (" << gx << ", " << gy << ")";
      }
    }
}

// Range excludes its end, so the digits run from 1 to 9.
INSTANTIATE_TEST_SUITE_P(OneToNine, UnitsPicture, testing::Range(1, 10));

// --- Tens pictures --------------------------------------------------------------------

struct Rect {
  // The edges are inclusive: {9, 9, 101, 57} is 93 × 49. atX and atY truncate toward the left and
  // top.
  int left, top, right, bottom;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  int atX(double fraction) const { return int(left + fraction * width()); }
  int atY(double fraction) const { return int(top + fraction * height()); }
  double distanceTo(int x, int y) const {
    // Zero inside the rectangle, otherwise the distance to the nearest edge or corner. For example
    // (0, 0) is hypot(9, 9), about 12.7, from a rectangle whose left and top are 9.
    const int dx = std::max({left - x, 0, x - right}), dy = std::max({top - y, 0, y - bottom});
    return std::hypot(dx, dy);
  }
};

struct Tile {
  Rect rect;
  Rgb face;
};

struct TensCase {
  int digit;
  std::vector<Tile> tiles;
};

// Digits 6 to 9 begin with the same five small tiles as the top of the face. withFive puts the
// lower tiles after them.
std::vector<TensCase> tensPictures() {
  const Rgb large4 = hex(0xB7CF33), corner4 = hex(0xBFD651), large5 = hex(0xCEEA33),
            corner5 = hex(0xD5F04F);
  const Rgb small = hex(0xCEEA33), corner = hex(0xE1FA71);
  const std::vector<Tile> fiveSmall = {{{9, 9, 101, 57}, small},
                                       {{218, 9, 310, 57}, small},
                                       {{114, 49, 205, 96}, small},
                                       {{9, 89, 101, 135}, small},
                                       {{218, 89, 310, 135}, small}};
  auto withFive = [&fiveSmall](std::vector<Tile> lower) {
    lower.insert(lower.begin(), fiveSmall.begin(), fiveSmall.end());
    return lower;
  };
  const Tile lowerUpperLeft{{9, 185, 100, 230}, small},
      lowerUpperRight{{218, 184, 310, 230}, small}, lowerCentre{{114, 225, 205, 270}, small},
      bottomLeft{{9, 266, 100, 311}, corner}, bottomRight{{218, 264, 310, 311}, small};
  return {
      {1, {{{83, 6, 236, 314}, hex(0x9CB23C)}}},
      {2, {{{21, 10, 298, 148}, hex(0xA3BA33)}, {{21, 172, 298, 310}, hex(0xA3BA33)}}},
      {3,
       {{{15, 7, 203, 104}, hex(0xACC333)},
        {{65, 113, 253, 206}, hex(0xACC333)},
        {{115, 216, 303, 312}, hex(0xACC333)}}},
      {4,
       {{{8, 19, 155, 95}, large4},
        {{164, 19, 311, 95}, large4},
        {{8, 226, 155, 300}, corner4},
        {{164, 227, 311, 300}, large4}}},
      {5,
       {{{8, 19, 155, 95}, large5},
        {{164, 19, 311, 95}, large5},
        {{8, 226, 155, 300}, corner5},
        {{164, 227, 311, 300}, large5},
        {{86, 123, 233, 196}, large5}}},
      {6, withFive({lowerCentre})},
      {7, withFive({bottomLeft, bottomRight})},
      {8, withFive({lowerUpperLeft, lowerCentre, bottomRight})},
      {9, withFive({lowerUpperLeft, lowerUpperRight, bottomLeft, bottomRight})},
  };
}

void PrintTo(const TensCase& c, std::ostream* os) { *os << c.digit << "d"; }

class TensPicture : public testing::TestWithParam<TensCase> {};

TEST_P(TensPicture, TilesLieWhereTheDominoFaceHasThemOnBackground) {
  const TensCase& c = GetParam();
  const Picture p(std::to_string(c.digit) + "d.png");
  for (const Tile& t : c.tiles) {
    // A point of the face clear of the dots and of the figure: between the 1 and the 0 on
    // a flat tile, the middle of the standing tile of one.
    const bool standing = t.rect.height() > t.rect.width();
    EXPECT_TRUE(standing ? colourAt(p, t.rect.atX(0.5), t.rect.atY(0.5), t.face)
                         : colourAt(p, t.rect.atX(0.465), t.rect.atY(0.52), t.face));
  }
  // Clear of every tile by more than the longest shadow.
  EXPECT_TRUE(backgroundWhere(p, [&c](int x, int y) {
    for (const Tile& t : c.tiles)
      if (t.rect.distanceTo(x, y) < 16) return false;
    return true;
  }));
}

TEST_P(TensPicture, FigureTenIsOnEveryTileButTheSingleOne) {
  const TensCase& c = GetParam();
  const Picture p(std::to_string(c.digit) + "d.png");
  for (const Tile& t : c.tiles) {
    const Rect& r = t.rect;
    // Checks one row, from the column at `from` to the column at `to`, both included.
    auto blueBetween = [&](double from, double to, int y) {
      for (int x = r.atX(from); x <= r.atX(to); ++x)
        if (isBlue(p.at(x, y))) return true;
      return false;
    };
    if (c.digit == 1) {
      // The single tile carries no figure, so its figure box must contain no blue at all.
      for (int y = r.atY(0.13); y <= r.atY(0.8); ++y)
        ASSERT_FALSE(blueBetween(0.275, 0.725, y)) << "blue in row " << y;
      continue;
    }
    // The figure's box spans 27.5-72.5 % of the width and 13-80 % of the height: the 1 in
    // its first 30 %, the 0 in its last 50 %, so a row through the middle crosses the 1's
    // stem, both sides of the 0 and the face showing in the 0's hole.
    const int middle = r.atY(0.465);
    EXPECT_TRUE(blueBetween(0.275, 0.41, middle))
        << "no 1 on the tile at x " << r.left << ", y " << r.top;
    EXPECT_TRUE(blueBetween(0.50, 0.545, middle))
        << "no left side of the 0 at x " << r.left << ", y " << r.top;
    EXPECT_TRUE(blueBetween(0.68, 0.725, middle))
        << "no right side of the 0 at x " << r.left << ", y " << r.top;
    EXPECT_TRUE(colourAt(p, r.atX(0.6125), middle, t.face)) << "the hole of the 0";
    EXPECT_FALSE(blueBetween(0.0, 0.25, middle)) << "blue left of the figure's box";
  }
}

// Blue pixels of one row between two columns: where the first and the last lie, and the longest
// unbroken run.
struct BlueRow {
  // first at −1 means the row had no blue, and span is then 0.
  int first = -1, last = -1, longest = 0;
  int span() const { return first < 0 ? 0 : last - first + 1; }
};

// Each non-blue pixel restarts the run. For blue, blue, gap, blue, blue starting at x, the result
// is first x, last x + 4, longest 2 and span 5.
BlueRow blueIn(const Picture& p, int y, int from, int to) {
  BlueRow row;
  for (int x = from, run = 0; x <= to; ++x) {
    run = isBlue(p.at(x, y)) ? run + 1 : 0;
    if (run == 0) continue;
    if (row.first < 0) row.first = x;
    row.last = x;
    row.longest = std::max(row.longest, run);
  }
  return row;
}

TEST_P(TensPicture, TheOneHasNoFootAndBothDigitsAStrokeOfOneWeight) {
  const TensCase& c = GetParam();
  if (c.digit == 1) GTEST_SKIP() << "the standing tile of one has no figure";
  const Picture p(std::to_string(c.digit) + "d.png");
  for (const Tile& t : c.tiles) {
    SCOPED_TRACE("tile at x " + std::to_string(t.rect.left) + ", y " + std::to_string(t.rect.top));
    const Rect& r = t.rect;
    // The 1 stands left of the middle of the figure's box, the 0 right of it.
    const int oneFrom = r.atX(0.26), oneTo = r.atX(0.48), zeroFrom = r.atX(0.5);
    const int top = r.atY(0.13), bottom = r.atY(0.80), middle = r.atY(0.5);
    const int stem = blueIn(p, middle, oneFrom, oneTo).longest;
    ASSERT_GT(stem, 0) << "no stem of the 1 in row " << middle;
    // Starts two rows below the box and climbs until a row shows blue in the 1's columns. It stops
    // at the box's top.
    int lowest = bottom + 2;
    while (lowest > top && blueIn(p, lowest, oneFrom, oneTo).span() == 0) --lowest;
    ASSERT_GT(lowest, middle) << "the 1 ends above the middle of its box";
    // A foot would spread the 1's lowest rows to both sides of its stem.
    int widest = 0, widestRow = lowest;
    // Looks at the last tenth of the box's height, up to the 1's lowest row. The widest span there
    // must stay within 2 px of the stem.
    for (int y = lowest - (bottom - top) / 10; y <= lowest; ++y)
      if (const int span = blueIn(p, y, oneFrom, oneTo).span(); span > widest)
        widest = span, widestRow = y;
    EXPECT_LE(widest, stem + 2) << "the 1 widens to " << widest << " px in row " << widestRow
                                << ", its stem is " << stem << " px";
    // The 0's upright side, crossed at the same height, is as thick as the 1's stem.
    const int side = blueIn(p, middle, zeroFrom, r.atX(0.6125)).longest;
    // The allowed difference grows with the stroke. For a 10 px stem it is 2 px.
    EXPECT_NEAR(side, stem, 1 + stem / 8) << "the 0's side against the 1's stem";
  }
}

INSTANTIATE_TEST_SUITE_P(OneToNine, TensPicture, testing::ValuesIn(tensPictures()),
                         [](const auto& info) { return std::to_string(info.param.digit) + "d"; });

// --- The layout's pictures, the logo and the icon ------------------------------------

TEST(LayoutPictures, AreRgbWithoutAlpha) {
  for (const char* name : {"image1.png", "image3.png"}) {
    const Picture p(name);
    EXPECT_EQ(p.width(), 320) << name;
    EXPECT_EQ(p.height(), 320) << name;
    EXPECT_FALSE(p.hasAlpha()) << name;
    // Colour type 2 in the IHDR byte means RGB with no alpha.
    EXPECT_EQ(bytesOf(name).at(25), 2) << name << ": colour type RGB";
  }
  const Picture logo("logo.png");
  EXPECT_EQ(logo.width(), 126);
  EXPECT_EQ(logo.height(), 126);
  EXPECT_FALSE(logo.hasAlpha());
}

TEST(LayoutPictures, Image1ShowsOneStandingTileOfTenDots) {
  const Picture p("image1.png");
  const Rect tile{103, 58, 216, 261};
  EXPECT_TRUE(colourAt(p, 160, 160, hex(0xA4BA30)));
  for (int x : {132, 187})
    for (int y : {84, 139, 181, 236}) EXPECT_TRUE(colourAt(p, x, y, hex(0xCCDA2B)));
  for (int y : {112, 208}) EXPECT_TRUE(colourAt(p, 160, y, hex(0xCCDA2B)));
  // The same 16 px clearance as for the tens tiles, measured from the single standing tile.
  EXPECT_TRUE(backgroundWhere(p, [&tile](int x, int y) { return tile.distanceTo(x, y) >= 16; }));
}

TEST(LayoutPictures, Image3ShowsSixDots) {
  const Picture p("image3.png");
  const std::vector<GridDot> dots = {{123, 50},  {216, 50},  {170, 87},
                                     {123, 123}, {216, 123}, {170, 233}};
  for (GridDot d : dots) EXPECT_TRUE(colourAt(p, d.x, d.y, hex(0xFFFF2C)));
  EXPECT_TRUE(backgroundWhere(p, [&dots](int x, int y) {
    for (GridDot d : dots)
      if (std::hypot(x - d.x, y - d.y) < 24) return false;
    return true;
  }));
}

TEST(LayoutPictures, AboutBadgeIsAMagentaOvalWithATurquoiseLetterOnTransparency) {
  const Picture p("about.png");
  ASSERT_EQ(p.width(), 60);
  ASSERT_EQ(p.height(), 60);
  ASSERT_TRUE(p.hasAlpha());
  // All four corners must be fully transparent.
  for (int corner : {0, 59}) {
    EXPECT_EQ(p.alpha(corner, 0), 0);
    EXPECT_EQ(p.alpha(corner, 59), 0);
  }
  EXPECT_EQ(p.alpha(7, 30), 0) << "left of the oval";
  for (GridDot onOval : {GridDot{14, 30}, GridDot{45, 40}, GridDot{30, 53}}) {
    const Rgb c = p.at(onOval.x, onOval.y);
    EXPECT_EQ(p.alpha(onOval.x, onOval.y), 255);
    EXPECT_TRUE(c.r > c.g + 60 && c.b > c.g + 60) << text(c) << " is not magenta";
  }
  for (GridDot onLetter : {GridDot{29, 10}, GridDot{29, 35}}) {
    const Rgb c = p.at(onLetter.x, onLetter.y);
    EXPECT_TRUE(c.g > c.r + 60 && c.b > c.r + 40) << text(c) << " is not turquoise";
  }
}

TEST(Icon, FileHoldsOneOpaque126PixelImageIn24Bits) {
  const std::vector<std::uint8_t> f = bytesOf("mainicon.ico");
  ASSERT_GE(f.size(), 22u);
  // The ICO header: reserved 0, type 1 and one image. Bytes 6 and 7 of the single directory entry
  // hold the width and height.
  EXPECT_EQ(le(f, 0, 2), 0u);
  EXPECT_EQ(le(f, 2, 2), 1u) << "type: icon";
  EXPECT_EQ(le(f, 4, 2), 1u) << "image count";
  EXPECT_EQ(f[6], 126);
  EXPECT_EQ(f[7], 126);
  EXPECT_EQ(le(f, 10, 2), 1u) << "planes";
  EXPECT_EQ(le(f, 12, 2), 24u) << "bits per pixel";
  const std::uint32_t size = le(f, 14, 4), offset = le(f, 18, 4);
  // Requires the image data to run exactly to the end of the file, with nothing after it.
  ASSERT_EQ(offset + size, f.size());
  EXPECT_EQ(le(f, offset, 4), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(le(f, offset + 4, 4), 126u);
  // The stored height counts the colour rows and the mask rows together: 2 × 126.
  EXPECT_EQ(le(f, offset + 8, 4), 252u) << "colour rows and mask rows";
  EXPECT_EQ(le(f, offset + 14, 2), 24u);
  EXPECT_EQ(le(f, offset + 16, 4), 0u) << "uncompressed";
  // A colour row is 126 × 3 = 378 bytes, padded to a multiple of 4, which gives 380. A mask row
  // has 126 bits, padded to 128, which gives 16 bytes. With the 40-byte header that makes 49936
  // bytes.
  const std::size_t colourRows = 380 * 126, maskRows = 16 * 126;
  ASSERT_EQ(size, 40 + colourRows + maskRows);
  // Each mask byte must be zero, so the mask hides no pixel.
  for (std::size_t i = offset + 40 + colourRows; i < f.size(); ++i)
    ASSERT_EQ(f[i], 0) << "mask byte " << i << " hides a pixel";
}

TEST(Icon, DecodesToTheNumber24) {
  // The same file is decoded through gdk-pixbuf, as the program reads it. Every pixel must come
  // out opaque.
  const Picture p("mainicon.ico");
  ASSERT_EQ(p.width(), 126);
  ASSERT_EQ(p.height(), 126);
  for (int y = 0; y < 126; ++y)
    for (int x = 0; x < 126; ++x) ASSERT_EQ(p.alpha(x, y), 255) << "(" << x << ", " << y << ")";
  // Two flat tiles of ten above each other and four units dots make 24. Each tile is checked at
  // the same face point and 0 stroke as the larger tens pictures.
  for (const Rect& tile : {Rect{6, 5, 72, 42}, Rect{6, 55, 72, 91}}) {
    EXPECT_TRUE(colourAt(p, tile.atX(0.465), tile.atY(0.52), hex(0xA3B936)));
    EXPECT_TRUE(isBlue(p.at(tile.atX(0.52), tile.atY(0.465)))) << "left side of the 0";
  }
  for (GridDot d : {GridDot{90, 18}, GridDot{115, 18}, GridDot{90, 38}, GridDot{115, 38}})
    EXPECT_TRUE(colourAt(p, d.x, d.y, hex(0xFFFF24)));
  EXPECT_TRUE(isBackground(p.at(103, 28))) << "between the units dots";
  EXPECT_TRUE(isBackground(p.at(3, 110))) << "below the tiles";
}

}  // namespace
