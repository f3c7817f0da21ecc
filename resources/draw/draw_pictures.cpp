// velmira_draw OUTDIR: draws the number pictures, the layout's pictures, the logo and the
// icon into OUTDIR. velmira_draw --contact-sheet OUTDIR SHEET.png: lays them side by side.
#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "painter.h"
#include "picture_files.h"

namespace {

const Rgb kUnitYellow = hex(0xFFFF24);
const Rgb kDotShadow = hex(0x293441);

// --- Units pictures: yellow dots on a 3x7 grid -------------------------------------------

struct GridDot {
  int x, y;
};

// Five dots in the dice-five pattern over rows 34, 76 and 118, shared by six to nine.
const std::vector<GridDot> kFiveGroup = {{67, 34}, {151, 34}, {109, 76}, {67, 118}, {151, 118}};

// The five-group goes first, so for six to nine the lower dots follow it in drawing order.
std::vector<GridDot> withFiveGroup(std::vector<GridDot> lower) {
  lower.insert(lower.begin(), kFiveGroup.begin(), kFiveGroup.end());
  return lower;
}

// kUnits[d - 1] holds the d dots of digit d: one to five sit on rows 118 to 202, while six to nine
// add the five-group above and their remaining dots on rows 202 to 286.
const std::array<std::vector<GridDot>, 9> kUnits = {{
    {{109, 160}},
    {{67, 118}, {151, 202}},
    {{67, 118}, {109, 160}, {151, 202}},
    {{67, 118}, {151, 118}, {67, 202}, {151, 202}},
    {{67, 118}, {151, 118}, {109, 160}, {67, 202}, {151, 202}},
    withFiveGroup({{109, 244}}),
    withFiveGroup({{67, 202}, {151, 286}}),
    withFiveGroup({{67, 202}, {109, 244}, {151, 286}}),
    withFiveGroup({{67, 202}, {151, 202}, {67, 286}, {151, 286}}),
}};

// Lit from the lower left: the lower the dot, the further up its shadow falls.
int shadowRise(int row) {
  // Rows not listed, such as 286, fall to the default and get the largest rise, 13.
  switch (row) {
    case 34:
    case 76:
      return 7;
    case 118:
    case 160:
      return 9;
    case 202:
      return 11;
    case 244:
      return 12;
    default:
      return 13;
  }
}

Dot unitDot(GridDot g) {
  // Dots in the five-group's two upper rows are drawn one pixel larger, 31 instead of 30.
  const bool upperRows = g.y == 34 || g.y == 76;
  // The shadow is shifted 7 right for the left column (x 67) and 5 otherwise, and raised by
  // shadowRise; the dot at (67, 202) gets offset (7, -11) and a 26-pixel shadow.
  return {{double(g.x), double(g.y)},
          upperRows ? 31.0 : 30.0,
          kUnitYellow,
          true,
          Shadow{{g.x == 67 ? 7.0 : 5.0, -double(shadowRise(g.y))}, 26, kDotShadow}};
}

Surface drawUnits(const std::vector<GridDot>& dots) {
  Surface s = newSurface(220, 320);
  paintBackground(s.get());
  const Context cr = newContext(s.get());
  // All shadows are drawn before any dot, so no shadow falls across a neighbouring dot.
  for (GridDot g : dots) drawShadow(cr.get(), unitDot(g));
  for (GridDot g : dots) drawDot(cr.get(), unitDot(g));
  return s;
}

// --- Tens pictures: tiles worth ten ---------------------------------------------------

enum class TileDots { none, faint, pale, bright };

// One look shared by every tile of a picture; makeTile turns it into a Tile for each rectangle.
struct TensLook {
  Rgb face;
  std::optional<Rgb> cornerFace{};  // the tile in the picture's lower-left corner, if any
  double rim = 0;
  Rgb rimDark{};
  std::optional<Rgb> lightLine{};
  TileDots dots = TileDots::none;
  Rgb dotColour{};
  double dotDiameter = 0;  // 0: a fifth of the tile's height
  std::optional<Figure> figure{};
};

struct TensPicture {
  std::vector<Rect> tiles;
  TensLook look;
};

// Ten dots in two five-groups, given the three columns and the six rows (three a group)
// of a standing tile.
std::vector<Point> standingTenDots(std::array<int, 3> xs, std::array<int, 6> ys) {
  std::vector<Point> dots;
  for (int g = 0; g < 2; ++g) {
    // y points at the first three rows for the upper five-group and at the last three for the
    // lower one.
    const int* y = &ys[3 * g];
    // Each group is top-left, top-right, middle centre, bottom-left, bottom-right: the dice-five
    // pattern.
    for (Point p : {Point{double(xs[0]), double(y[0])}, Point{double(xs[2]), double(y[0])},
                    Point{double(xs[1]), double(y[1])}, Point{double(xs[0]), double(y[2])},
                    Point{double(xs[2]), double(y[2])}})
      dots.push_back(p);
  }
  return dots;
}

// On a flat tile the two five-groups stand side by side.
std::vector<Point> flatTenDots(const Rect& r) {
  std::vector<Point> dots;
  // The point lies at a fraction of the tile's size; the 0.5 taken off cancels the half pixel
  // drawDot adds, so the dot's centre lands exactly on that fraction.
  auto at = [&r](double px, double py) {
    return Point{r.left + px * r.width() - 0.5, r.top + py * r.height() - 0.5};
  };
  // The two groups begin at 10.5 and 61.5 percent of the width, and each spans 28 percent.
  for (double left : {0.105, 0.615})
    for (Point p : {at(left, 0.245), at(left + 0.28, 0.245), at(left + 0.14, 0.52), at(left, 0.80),
                    at(left + 0.28, 0.80)})
      dots.push_back(p);
  return dots;
}

Tile makeTile(const Rect& r, const TensLook& look, const std::vector<Point>& standingDots = {}) {
  // Only a tile reaching the picture's lower-left corner gets cornerFace, e.g. {8, 226, 155, 300}
  // of the square of four or kBottomLeft {9, 266, 100, 311}.
  const bool corner = look.cornerFace && r.left < 20 && r.bottom > 290;
  Tile t{.rect = r,
         .face = corner ? *look.cornerFace : look.face,
         .rim = look.rim,
         .rimDark = look.rimDark,
         .lightLine = look.lightLine,
         .dots = {},
         .figure = look.figure};
  // The default diameter is a fifth of the tile's height; a tile from y 19 to 95 is 77 high and
  // gets 15.4.
  const double diameter = look.dotDiameter > 0 ? look.dotDiameter : 0.2 * r.height();
  switch (look.dots) {
    case TileDots::none:
      break;
    case TileDots::faint:
      for (Point p : flatTenDots(r))
        t.dots.push_back({p, diameter, mix(t.face, hex(0xFFFFFF), 0.03), false, {}});
      break;
    case TileDots::pale:
      // Pale dots follow the standing layout when one is given and the flat layout otherwise.
      for (Point p : standingDots.empty() ? flatTenDots(r) : standingDots)
        t.dots.push_back({p, diameter, look.dotColour, false, {}});
      break;
    case TileDots::bright:
      // Bright dots come only from standingDots, so with an empty list the tile has no dots.
      for (Point p : standingDots)
        t.dots.push_back({p, diameter, look.dotColour, true, Shadow{{5, -7}, 27, kDotShadow}});
      break;
  }
  return t;
}

Surface drawTiles(int size, const std::vector<Tile>& tiles) {
  Surface s = newSurface(size, size);
  paintBackground(s.get());
  const Context cr = newContext(s.get());
  // Every tile's shadow goes down before any tile, so a shadow cannot cover a neighbour already
  // drawn.
  for (const Tile& t : tiles) drawTileShadow(cr.get(), t.rect, size, size);
  for (const Tile& t : tiles) drawTile(cr.get(), t);
  return s;
}

const Rgb kFaceOfTwo = hex(0xA3BA33);
// The paint is solved so that at alpha 0.65 over kFaceOfTwo it shows as 0x7483B7; over another
// face it shows slightly differently.
const Figure kTranslucentTen{paintShowingOver(hex(0x7483B7), kFaceOfTwo, 0.65), 0.65};
const Figure kOpaqueTen{hex(0x2E2EFF), 1};

// The small tiles of six to nine: the same five-group above, the face of one to four below.
const Rect kUpperLeft{9, 9, 101, 57}, kUpperRight{218, 9, 310, 57}, kUpperCentre{114, 49, 205, 96},
    kMiddleLeft{9, 89, 101, 135}, kMiddleRight{218, 89, 310, 135},
    kLowerUpperLeft{9, 185, 100, 230}, kLowerUpperRight{218, 184, 310, 230},
    kLowerCentre{114, 225, 205, 270}, kBottomLeft{9, 266, 100, 311},
    kBottomRight{218, 264, 310, 311};

// The five upper tiles come first, and the lower ones make the count up to the digit, e.g. one
// more for six.
std::vector<Rect> smallTiles(std::vector<Rect> lower) {
  lower.insert(lower.begin(), {kUpperLeft, kUpperRight, kUpperCentre, kMiddleLeft, kMiddleRight});
  return lower;
}

const TensLook kLargeFour{.face = hex(0xB7CF33),
                          .cornerFace = hex(0xBFD651),
                          .lightLine = hex(0xDDF76D),
                          .dots = TileDots::faint,
                          .figure = kOpaqueTen};
const TensLook kLargeFive{.face = hex(0xCEEA33),
                          .cornerFace = hex(0xD5F04F),
                          .lightLine = hex(0xDBF837),
                          .figure = kOpaqueTen};
const TensLook kSmall{.face = hex(0xCEEA33),
                      .cornerFace = hex(0xE1FA71),
                      .lightLine = hex(0xDEFB3D),
                      .figure = kOpaqueTen};
const std::vector<Rect> kSquareOfFour = {
    {8, 19, 155, 95}, {164, 19, 311, 95}, {8, 226, 155, 300}, {164, 227, 311, 300}};

// kTens[d - 1] is digit d's picture, with exactly d tiles each worth ten.
const std::array<TensPicture, 9> kTens = {{
    {{{83, 6, 236, 314}},
     {.face = hex(0x9CB23C),
      .rim = 15,
      .rimDark = hex(0x54665B),
      .dots = TileDots::bright,
      .dotColour = hex(0xFFFF2C),
      .dotDiameter = 31}},
    {{{21, 10, 298, 148}, {21, 172, 298, 310}},
     {.face = kFaceOfTwo,
      .rim = 8.5,
      .rimDark = mix(kFaceOfTwo, hex(0x54665B), 0.7),
      .dots = TileDots::pale,
      .dotColour = hex(0xCCDA2C),
      .figure = kTranslucentTen}},
    {{{15, 7, 203, 104}, {65, 113, 253, 206}, {115, 216, 303, 312}},
     {.face = hex(0xACC333),
      .rim = 5.5,
      .rimDark = mix(hex(0xACC333), hex(0x54665B), 0.6),
      .dots = TileDots::pale,
      .dotColour = hex(0xC2D32F),
      .figure = Figure{hex(0x4D53FD), 1}}},
    {kSquareOfFour, kLargeFour},
    {[] {
       // Five is the square of four with one more tile in the middle.
       auto t = kSquareOfFour;
       t.push_back({86, 123, 233, 196});
       return t;
     }(),
     kLargeFive},
    {smallTiles({kLowerCentre}), kSmall},
    {smallTiles({kBottomLeft, kBottomRight}), kSmall},
    {smallTiles({kLowerUpperLeft, kLowerCentre, kBottomRight}), kSmall},
    {smallTiles({kLowerUpperLeft, kLowerUpperRight, kBottomLeft, kBottomRight}), kSmall},
}};

Surface drawTens(int digit) {
  // digit must be 1 to 9, the range of kTens.
  const TensPicture& p = kTens[digit - 1];
  // Only digit 1 gets standing dots; its bright look draws dots from this list alone.
  const std::vector<Point> standing =
      digit == 1 ? standingTenDots({116, 159, 202}, {40, 83, 126, 195, 238, 281})
                 : std::vector<Point>{};
  std::vector<Tile> tiles;
  for (const Rect& r : p.tiles) tiles.push_back(makeTile(r, p.look, standing));
  return drawTiles(320, tiles);
}

// --- The layout's pictures, the logo and the icon ------------------------------------

// The ready screen's first tens picture: one standing tile, no figure.
Surface drawImage1() {
  const TensLook look{.face = hex(0xA4BA30),
                      .rim = 10,
                      .rimDark = mix(hex(0xA4BA30), hex(0x54665B), 0.7),
                      .dots = TileDots::pale,
                      .dotColour = hex(0xCCDA2B),
                      .dotDiameter = 20};
  // One 113 by 203 standing tile centred in a 320-pixel picture, with pale dots of a fixed
  // 20-pixel diameter.
  return drawTiles(320,
                   {makeTile({103, 58, 216, 261}, look,
                             standingTenDots({132, 160, 187}, {84, 112, 139, 181, 208, 236}))});
}

// The ready screen's first units picture: six dots.
Surface drawImage3() {
  Surface s = newSurface(320, 320);
  paintBackground(s.get());
  const Context cr = newContext(s.get());
  std::vector<Dot> dots;
  for (Point p : {Point{123, 50}, Point{216, 50}, Point{170, 87}, Point{123, 123}, Point{216, 123}})
    dots.push_back({p, 29, hex(0xFFFF2C), true, Shadow{{3, -4}, 27, hex(0x2F3945)}});
  // The sixth dot, below the five-group, gets a slightly longer shadow than the five.
  dots.push_back({{170, 233}, 29, hex(0xFFFF2C), true, Shadow{{4, -5}, 27, hex(0x2F3945)}});
  for (const Dot& d : dots) drawShadow(cr.get(), d);
  for (const Dot& d : dots) drawDot(cr.get(), d);
  return s;
}

Surface drawAbout() {
  Surface s = newSurface(60, 60);
  drawAboutBadge(newContext(s.get()).get());
  return s;
}

Surface drawLogoPicture() {
  Surface s = newSurface(126, 126);
  drawLogo(newContext(s.get()).get(), 0, 0, 126);
  return s;
}

// The number 24 with the logo in the corner.
Surface drawIcon() {
  // The icon's two tiles share the two's translucent figure, but their face is a slightly
  // different green.
  const TensLook two{.face = hex(0xA3B936),
                     .rim = 2.5,
                     .rimDark = mix(hex(0xA3B936), hex(0x54665B), 0.7),
                     .dots = TileDots::pale,
                     .dotColour = hex(0xCCDA2C),
                     .figure = kTranslucentTen};
  // Two small tiles in the left part of the 126-pixel icon; the dots and logo are then drawn over
  // the same surface.
  Surface s = drawTiles(126, {makeTile({6, 5, 72, 42}, two), makeTile({6, 55, 72, 91}, two)});
  const Context cr = newContext(s.get());
  std::vector<Dot> dots;
  for (Point p : {Point{90, 18}, Point{115, 18}, Point{90, 38}, Point{115, 38}})
    dots.push_back({p, 7, kUnitYellow, true, Shadow{{1, -2}, 6, kDotShadow}});
  // Shadows again go down before dots, as in the larger pictures.
  for (const Dot& d : dots) drawShadow(cr.get(), d);
  for (const Dot& d : dots) drawDot(cr.get(), d);
  // The logo's 48-pixel square runs from (72, 69) to (120, 117), inside the icon's lower right.
  drawLogo(cr.get(), 72, 69, 48);
  return s;
}

void drawAll(const std::filesystem::path& dir) {
  // An existing directory is fine; a failure throws, and main reports it.
  std::filesystem::create_directories(dir);
  for (int digit = 1; digit <= 9; ++digit) {
    // Units pictures keep alpha and are Adam7-interlaced, while tens pictures keep alpha without
    // interlacing.
    writePng(dir / (std::to_string(digit) + "u.png"), drawUnits(kUnits[digit - 1]).get(),
             Channels::rgba, Interlace::adam7);
    writePng(dir / (std::to_string(digit) + "d.png"), drawTens(digit).get(), Channels::rgba,
             Interlace::none);
  }
  // The layout's two pictures and the logo are written without alpha.
  writePng(dir / "image1.png", drawImage1().get(), Channels::rgb, Interlace::none);
  writePng(dir / "image3.png", drawImage3().get(), Channels::rgb, Interlace::none);
  writePng(dir / "about.png", drawAbout().get(), Channels::rgba, Interlace::none);
  writePng(dir / "logo.png", drawLogoPicture().get(), Channels::rgb, Interlace::none);
  // The icon goes through gdk-pixbuf's ICO saver rather than libpng.
  writeIco(dir / "mainicon.ico", drawIcon().get());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // A single argument that does not begin with "--" is taken as the output directory.
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
      drawAll(args[0]);
      return 0;
    }
    if (args.size() == 3 && args[0] == "--contact-sheet") {
      writeContactSheet(args[1], args[2]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "velmira_draw: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: velmira_draw OUTDIR\n       velmira_draw --contact-sheet OUTDIR SHEET.png\n";
  return 2;
}
