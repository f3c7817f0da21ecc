// The level table, the seed counter and the draw of the next number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "fixture.h"

namespace {

struct LevelCase {
  // The Timer2 interval in ms, and the range mini..maxi that numbers are drawn from.
  std::int32_t level, interval, mini, maxi;
};

class DrawTest : public ProgramTest {
 protected:
  // Draws n numbers with derniers put outside every range before each draw, so that nothing is
  // excluded and each draw shows the bare distribution of the candidates.
  static std::map<std::int32_t, int> CountFreshDraws(TForm1& f, int n) {
    std::map<std::int32_t, int> counts;
    for (int i = 0; i < n; ++i) {
      // 0 lies below every range's mini, so clearing the history excludes nothing. compteur is not
      // advanced between draws, so the favoured number stays the same throughout.
      for (int k = 1; k <= 4; ++k) derniers[k] = 0;
      f.tirer();
      ++counts[nombre];
    }
    return counts;
  }
};
class LevelTableTest : public ProgramTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTableTest, LevelSetsClockAndRange) {
  TForm1& f = StartProgram();
  niveau = GetParam().level;
  // leniveau reads niveau, sets Timer2 and the range from it, and keeps niveau for levels 1 to 12.
  f.leniveau();
  EXPECT_EQ(niveau, GetParam().level);
  EXPECT_EQ(f.Timer2->Interval(), GetParam().interval);
  EXPECT_EQ(mini, GetParam().mini);
  EXPECT_EQ(maxi, GetParam().maxi);
}

// Only level 1 runs Timer2 at 700 ms. Levels 9 and 12 start at 59, above the lower ends of their
// neighbours.
INSTANTIATE_TEST_SUITE_P(Rows, LevelTableTest,
                         ::testing::Values(LevelCase{1, 700, 1, 9}, LevelCase{2, 800, 1, 19},
                                           LevelCase{3, 800, 1, 29}, LevelCase{4, 800, 10, 39},
                                           LevelCase{5, 800, 10, 49}, LevelCase{6, 800, 10, 59},
                                           LevelCase{7, 800, 10, 69}, LevelCase{8, 800, 30, 79},
                                           LevelCase{9, 800, 59, 79}, LevelCase{10, 800, 30, 89},
                                           LevelCase{11, 800, 10, 99}, LevelCase{12, 800, 59, 99}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level);
                         });

struct OutsideCase {
  std::int32_t level;        // niveau before leniveau
  std::int32_t before;       // level applied earlier in the run, 0 for none
  std::int32_t niveauAfter;  // niveau after leniveau
  std::int32_t interval, mini, maxi;
};

class LevelOutsideTest : public ProgramTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(LevelOutsideTest, LevelOutsideTheTable) {
  const OutsideCase& c = GetParam();
  TForm1& f = StartProgram();
  if (c.before != 0) {
    niveau = c.before;
    f.leniveau();
  }
  // The field, the font, score and temps are first changed so the test can see leniveau reset them
  // whatever the level.
  f.Edit1->SetEnabled(false);
  f.Edit1->SetFontSize(10);
  niveau = c.level;
  score = 12;
  temps = 100;
  f.leniveau();
  EXPECT_EQ(niveau, c.niveauAfter);
  EXPECT_EQ(f.Timer2->Interval(), c.interval);
  EXPECT_EQ(mini, c.mini);
  EXPECT_EQ(maxi, c.maxi);
  EXPECT_TRUE(f.Edit1->Enabled());
  EXPECT_EQ(f.Edit1->Font().Size(), 36);
  EXPECT_EQ(f.Caption(),
            " Velmira. Tu es null et tu joues au niveau " + IntToStr(c.niveauAfter) + ".");
  EXPECT_EQ(score, 0);
  EXPECT_EQ(temps, 0);
}

// Levels above 12 are brought down to 12. Levels of 0 and below stay as given and leave Timer2 and
// the range untouched: the start values 1000 and 1..9, or level 9's values after level 9.
INSTANTIATE_TEST_SUITE_P(Levels, LevelOutsideTest,
                         ::testing::Values(OutsideCase{13, 0, 12, 800, 59, 99},
                                           OutsideCase{40, 0, 12, 800, 59, 99},
                                           OutsideCase{0, 0, 0, 1000, 1, 9},
                                           OutsideCase{-3, 0, -3, 1000, 1, 9},
                                           OutsideCase{0, 9, 0, 800, 59, 79}),
                         [](const auto& info) {
                           const OutsideCase& c = info.param;
                           // A minus sign is not allowed in test names, so −3 becomes
                           // "niveauMinus3after0".
                           return "niveau" + std::string(c.level < 0 ? "Minus" : "") +
                                  std::to_string(c.level < 0 ? -c.level : c.level) + "after" +
                                  std::to_string(c.before);
                         });

TEST_F(DrawTest, Timer1CountsSeedTicks) {
  StartProgram();
  Advance(456 * 10);
  // Ten Timer1 ticks in 4560 ms, each adding one to compteur.
  EXPECT_EQ(compteur, 10);
}

TEST_F(DrawTest, SeedCounterStaysInRangeAndKeepsEveryFavouredCandidateMoving) {
  TForm1& f = StartProgram();
  for (std::int32_t start :
       {0, 1, 25199, 25200, 25200 * 7 + 33, std::numeric_limits<std::int32_t>::max()}) {
    compteur = start;
    f.Timer1Timer(nullptr);
    EXPECT_GE(compteur, 0) << start;
    EXPECT_LE(compteur, std::numeric_limits<std::int32_t>::max() - 101) << start;
    for (std::int32_t m = 10; m <= 100; m += 10)
      EXPECT_EQ(compteur % m, (start % m + 1) % m) << "from " << start << " modulo " << m;
  }
}

TEST_F(DrawTest, EveryLevelDrawsItsRangeAndNeverRepeatsTheLastFour) {
  TForm1& f = StartProgram();
  RandSeed(2024);
  for (std::int32_t level = 1; level <= 12; ++level) {
    niveau = level;
    f.leniveau();
    std::set<std::int32_t> seen;
    for (int i = 0; i < 3000; ++i) {
      // Entry 0 is padding so that before[k] lines up with derniers[k] for k = 1..4.
      const std::int32_t before[5] = {0, derniers[1], derniers[2], derniers[3], derniers[4]};
      f.tirer();
      ASSERT_GE(nombre, mini) << "level " << level;
      ASSERT_LE(nombre, maxi) << "level " << level;
      for (int k = 1; k <= 4; ++k) ASSERT_NE(nombre, before[k]) << "level " << level;
      // The history shifts by one place per draw: derniers[4] takes the new number and the oldest
      // entry drops out.
      EXPECT_EQ(derniers[1], before[2]);
      EXPECT_EQ(derniers[3], before[4]);
      EXPECT_EQ(derniers[4], nombre);
      seen.insert(nombre);
      f.Timer1Timer(nullptr);  // the favoured candidate moves on between questions
    }
    // Over 3000 draws every number of the range comes up, so excluding the last four blocks no
    // number for good.
    EXPECT_EQ(static_cast<std::int32_t>(seen.size()), maxi - mini + 1) << "level " << level;
  }
}

TEST_F(DrawTest, LevelOneAfterOneToFourDrawsFiveToNine) {
  TForm1& f = StartProgram();
  RandSeed(7);
  niveau = 1;
  f.leniveau();
  std::set<std::int32_t> seen;
  for (int i = 0; i < 500; ++i) {
    // With 1 to 4 excluded at level 1 (range 1..9), only 5..9 remain. compteur is varied so that
    // the favoured number moves across the range.
    derniers[1] = 1, derniers[2] = 2, derniers[3] = 3, derniers[4] = 4;
    compteur = i;
    f.tirer();
    seen.insert(nombre);
  }
  EXPECT_EQ(seen, (std::set<std::int32_t>{5, 6, 7, 8, 9}));
}

TEST_F(DrawTest, HistoryRunsOnAcrossGames) {
  TForm1& f = StartProgram();
  niveau = 4;
  f.leniveau();
  // Four draws at level 4 fill the history with numbers from 10..39.
  for (int i = 0; i < 4; ++i) f.tirer();
  const std::int32_t last[5] = {0, derniers[1], derniers[2], derniers[3], derniers[4]};
  niveau = 1;
  f.leniveau();
  // leniveau keeps the history. Its numbers lie outside 1..9, so they exclude nothing there.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(derniers[k], last[k]);
  // Numbers of level 4 exclude nothing at level 1: all of 1 to 9 still come up.
  std::set<std::int32_t> seen;
  for (int i = 0; i < 500; ++i) {
    for (int k = 1; k <= 4; ++k) derniers[k] = last[k];
    f.tirer();
    seen.insert(nombre);
  }
  EXPECT_EQ(seen.size(), 9u);
}

TEST_F(DrawTest, SeedCounterFavoursOneNumberTwiceAsOften) {
  TForm1& f = StartProgram();
  RandSeed(99);
  niveau = 12;
  f.leniveau();
  compteur = 70;
  // If 70 weighs 2 and the other 40 numbers weigh 1 each (42 in total), 84000 draws give about
  // 4000 seventies against 2000 for each other number, a ratio of 2.
  const auto counts = CountFreshDraws(f, 84000);
  ASSERT_EQ(counts.size(), 41u);
  ASSERT_EQ(counts.begin()->first, 59);
  ASSERT_EQ(counts.rbegin()->first, 99);
  double others = 0;
  for (const auto& [n, c] : counts)
    if (n != 70) others += c;
  const double ratio = counts.at(70) / (others / 40);
  EXPECT_GT(ratio, 1.8);
  EXPECT_LT(ratio, 2.2);
}

TEST_F(DrawTest, FavouredNumberBelowTheRangeLeavesTheDrawUniform) {
  TForm1& f = StartProgram();
  RandSeed(99);
  niveau = 12;
  f.leniveau();
  // 25 is below the range 59..99, so no candidate is favoured: 82000 draws give about 2000 per
  // number.
  compteur = 25;
  const int n = 82000;
  const auto counts = CountFreshDraws(f, n);
  ASSERT_EQ(counts.size(), 41u);
  ASSERT_EQ(counts.begin()->first, 59);
  ASSERT_EQ(counts.rbegin()->first, 99);
  // Chi-square over 41 numbers (40 degrees of freedom): 90 lies far beyond any uniform sample,
  // while one number drawn twice as often adds about 2000.
  const double expected = n / 41.0;
  double chi2 = 0;
  int lo = n, hi = 0;
  for (const auto& [number, c] : counts) {
    chi2 += (c - expected) * (c - expected) / expected;
    lo = std::min(lo, c);
    hi = std::max(hi, c);
  }
  EXPECT_LT(chi2, 90.0);
  EXPECT_LT(static_cast<double>(hi) / lo, 1.3);
}

TEST_F(DrawTest, DrawAtStartIsUniform) {
  TForm1& f = StartProgram();
  RandSeed(5);
  // With the start range 1..9, 45000 draws give about 5000 per number. The bounds allow 300 either
  // way.
  compteur = 0;  // the favoured candidate 0 is never acceptable
  const int n = 45000;
  const auto counts = CountFreshDraws(f, n);
  ASSERT_EQ(counts.size(), 9u);
  ASSERT_EQ(counts.begin()->first, 1);
  for (const auto& [number, c] : counts) {
    EXPECT_GT(c, 4700) << number;
    EXPECT_LT(c, 5300) << number;
  }
}

}  // namespace
