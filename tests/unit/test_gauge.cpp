// The time gauge and the score, read back pixel by pixel from the label's canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fixture.h"

namespace {

constexpr std::uint32_t green = 0x008000, lime = 0x00FF00, red = 0xFF0000, fill = 0xAA10AA;

bool Dark(std::uint32_t c) {
  return ((c >> 16) & 255) < 0x50 && ((c >> 8) & 255) < 0x50 && (c & 255) < 0x50;
}

// The columns and rows that hold dark (text) pixels; empty when there are none.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
  bool Empty() const { return count == 0; }
};

Box DarkPixels(TCanvas& canvas, int w, int h) {
  Box b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Dark(canvas.Pixel(x, y))) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        ++b.count;
      }
  return b;
}

// What the gauge of a 116 x 462 label shows when the bar's top edge is at `top`: a green frame
// two pixels deep inside the label, #AA10AA within it, and the bar from `top` to its fixed
// bottom edge 460 (corners in either order), columns 2 to 113, red outline and lime inside.
std::uint32_t Expected(int x, int y, int top) {
  const int y1 = std::min(top, 460), y2 = std::max(top, 460);
  if (x >= 2 && x < 114 && y >= y1 && y < y2)
    return x == 2 || x == 113 || y == y1 || y == y2 - 1 ? red : lime;
  if (x < 2 || x >= 114 || y < 2 || y >= 460) return green;
  return fill;
}

struct BarCase {
  int ticks, top;
};

class GaugeTest : public ProgramTest {};
class GaugeBarTest : public ProgramTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(GaugeBarTest, BarRisesFromTheBottomOfTheFrame) {
  TForm1& f = StartProgram();
  ASSERT_EQ(f.gauge->Width(), 116);
  ASSERT_EQ(f.gauge->Height(), 462);
  // Something else on the canvas first, so that the gauge has to cover all of it.
  f.gauge->Canvas().Brush.Color = 0x123456;
  f.gauge->Canvas().Rectangle(0, 0, 116, 462);

  f.gaugeProgress(GetParam().ticks);

  TCanvas& canvas = f.gauge->Canvas();
  int wrong = 0;
  std::string first;
  for (int y = 0; y < 462; ++y)
    for (int x = 0; x < 116; ++x) {
      const std::uint32_t want = Expected(x, y, GetParam().top), got = canvas.Pixel(x, y);
      if (got != want && wrong++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                ", expected " + std::to_string(want);
    }
  EXPECT_EQ(wrong, 0) << "first wrong pixel " << first;
}

INSTANTIATE_TEST_SUITE_P(Ticks, GaugeBarTest,
                         ::testing::Values(BarCase{0, 464}, BarCase{1, 460}, BarCase{2, 455},
                                           BarCase{10, 418}, BarCase{25, 349}, BarCase{50, 233},
                                           BarCase{75, 118}, BarCase{99, 7}, BarCase{100, 2}),
                         [](const auto& info) {
                           return "ticks" + std::to_string(info.param.ticks);
                         });

TEST_F(GaugeTest, ScoreIsCentredOnTheLabelOverTheBar) {
  TForm1& f = StartProgram();
  temps = 75;  // the bar reaches well above the label's middle
  f.lescore(8);

  TCanvas& canvas = f.gauge->Canvas();
  const Box ink = DarkPixels(canvas, 116, 462);
  ASSERT_FALSE(ink.Empty());
  EXPECT_LE(std::abs(ink.left - (115 - ink.right)), 2) << ink.left << ".." << ink.right;
  // Centred on the label's full height within the font's line, not on the bar (centre 289).
  const int th = canvas.TextHeight("8");
  EXPECT_GE(ink.top, (462 - th) / 2);
  EXPECT_LE(ink.bottom, (462 + th) / 2);
  EXPECT_LT(ink.top, 231);
  EXPECT_GT(ink.bottom, 231);
  // The gauge under the figures is the one for temps, and the figures lie on the lime bar.
  EXPECT_EQ(canvas.Pixel(57, 118), red);
  EXPECT_EQ(canvas.Pixel(10, 231), lime);
  // Figures of a 36-point font (48 pixels) stand about 32 pixels high.
  EXPECT_GE(ink.bottom - ink.top + 1, 28);
  EXPECT_LE(ink.bottom - ink.top + 1, 40);
}

TEST_F(GaugeTest, EachScoreWipesThePreviousOne) {
  TForm1& f = StartProgram();
  temps = 40;
  f.lescore(888);
  const Box wide = DarkPixels(f.gauge->Canvas(), 116, 462);
  f.lescore(1);
  const Box narrow = DarkPixels(f.gauge->Canvas(), 116, 462);
  ASSERT_FALSE(narrow.Empty());
  EXPECT_LT(2 * (narrow.right - narrow.left), wide.right - wide.left);
  EXPECT_EQ(f.gauge->Canvas().Pixel(57, 280), red) << "the bar of 40 ticks";
}

TEST_F(GaugeTest, ScoreWiderThanTheLabelIsCutAtItsEdges) {
  TForm1& f = StartProgram();
  temps = 100;
  f.lescore(123456789);
  const Box ink = DarkPixels(f.gauge->Canvas(), 116, 462);
  EXPECT_GT(f.gauge->Canvas().TextWidth("123456789"), 116);
  EXPECT_LE(ink.left, 3);
  EXPECT_GE(ink.right, 112);
}

TEST_F(GaugeTest, NegativeScoreKeepsItsSign) {
  TForm1& f = StartProgram();
  f.lescore(-5);
  const Box minus = DarkPixels(f.gauge->Canvas(), 116, 462);
  f.lescore(5);
  const Box plain = DarkPixels(f.gauge->Canvas(), 116, 462);
  EXPECT_GT(minus.right - minus.left, plain.right - plain.left);
}

TEST_F(GaugeTest, ReinitialiserWritesTheCaptionAndEmptiesTheGame) {
  TForm1& f = StartProgram();
  joueur = "Zoé";
  niveau = 7;
  score = 17;
  temps = 64;
  f.gaugeProgress(64);
  f.reinitialiser();
  EXPECT_EQ(f.Caption(), " Velmira. Tu es Zoé et tu joues au niveau 7.");
  EXPECT_EQ(score, 0);
  EXPECT_EQ(temps, 0);
  TCanvas& canvas = f.gauge->Canvas();
  EXPECT_EQ(canvas.Pixel(57, 300), fill) << "empty gauge";
  EXPECT_EQ(canvas.Pixel(57, 460), red) << "the thin band of 0 ticks";
  const Box ink = DarkPixels(canvas, 116, 462);
  ASSERT_FALSE(ink.Empty()) << "the score 0 is written";
  EXPECT_LE(std::abs(ink.left - (115 - ink.right)), 2);
  // The figures leave the gauge around them as it was: no lime above the band.
  for (int y = 2; y < 460; ++y)
    for (int x = 2; x < 114; ++x) ASSERT_NE(canvas.Pixel(x, y), lime) << x << ", " << y;
}

}  // namespace
