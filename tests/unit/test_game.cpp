// A game from "JOUER" through "Commencer" to the end message, the end panel and the saved result.
#include <optional>

#include "fileio/fileio.h"
#include "fixture.h"
#include "playerfiles.h"
#include "test_names.h"
#include "toolkit/resources.h"
#include "unit1/game.h"

using fileio::FileFaults;
using fileio::Operation;

namespace {

constexpr std::uint32_t lime = 0x00FF00, fill = 0xAA10AA;

bool AnyDark(TCanvas& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (c.Pixel(x, y) == 0x000000) return true;
  return false;
}

class GameTest : public ProgramTest {
 protected:
  // Anna is registered at the level and chosen in the player list.
  TForm1& StartWithAnna(int level) {
    WriteFile("Eleves/KUPA7/Anna", Registered(level));
    TForm1& f = StartProgram();
    f.ComboBox1->UserEdits("Anna");
    EXPECT_EQ(niveau, level);
    EXPECT_TRUE(f.BitBtn1->Enabled());
    return f;
  }
  // "JOUER", "Commencer", then the game runs to its end with the points as the answers left them.
  void PlayGame(TForm1& f, int points) {
    f.BitBtn1->Click();
    f.commence->Click();
    score = points;
    Advance(100 * TickMs(niveau));
  }
  std::string Anna() { return ReadFile("Eleves/KUPA7/Anna"); }
};

TEST_F(GameTest, ResultLineNamesLevelAndScore) {
  EXPECT_EQ(ResultLine(3, 24), "Niveau 3 : 24 points.");
  EXPECT_EQ(ResultLine(3, 17).size(), 21u);
  EXPECT_EQ(ResultLine(-2, 0), "Niveau -2 : 0 points.");
}

TEST_F(GameTest, JouerShowsTheReadyScreenWithTheSingleTile) {
  TForm1& f = StartWithAnna(1);
  f.Image1->SetPicture(TPicture::Filled(320, 320, 0x123456));
  f.Image1->SetVisible(false);
  sauve = 1;

  f.BitBtn1->Click();

  EXPECT_TRUE(ShowsPicture(f.Image1, "1d"));
  EXPECT_FALSE(f.Image1->Visible()) << "loading the tile leaves the box's visibility alone";
  EXPECT_FALSE(f.Entree->Visible());
  EXPECT_TRUE(f.commence->Visible());
  EXPECT_FALSE(f.Fini->Visible());
  EXPECT_FALSE(f.BitBtn1->Enabled());
  EXPECT_EQ(sauve, 0);
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(f.Timer2->Interval(), 700);
  EXPECT_TRUE(f.Edit1->Enabled());
  EXPECT_FALSE(f.BitBtn5->Enabled());
  EXPECT_EQ(f.Caption(), " Velmira. Tu es Anna et tu joues au niveau 1.");
  TCanvas& gauge = f.gauge->Canvas();
  EXPECT_EQ(gauge.Pixel(57, 300), fill) << "no bar";
  EXPECT_TRUE(AnyDark(gauge, 20, 180, 96, 280)) << "the score 0 at the centre";
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

struct NoFileCase {
  const char* what;
  std::string name;  // typed into the player list after Anna was chosen
  bool deleteAnna;
};

const NoFileCase kNoFiles[] = {
    {"file deleted meanwhile", "Anna", true},
    {"no such player", "Bruno", false},
    {"two dots name the parent folder", "..", false},
    {"a single dot names the data folder", ".", false},
};

class NoPlayerFileTest : public GameTest, public ::testing::WithParamInterface<NoFileCase> {};

TEST_P(NoPlayerFileTest, JouerWithoutAPlayerFileOnlyLoadsTheTile) {
  const NoFileCase& c = GetParam();
  TForm1& f = StartWithAnna(1);
  if (c.deleteAnna) std::filesystem::remove("Eleves/KUPA7/Anna");
  f.ComboBox1->UserEdits(c.name);
  ASSERT_TRUE(f.BitBtn1->Enabled());
  f.Image1->SetPicture(TPicture::Filled(320, 320, 0x123456));

  f.BitBtn1->Click();

  EXPECT_TRUE(ShowsPicture(f.Image1, "1d"));
  EXPECT_TRUE(f.Entree->Visible());
  EXPECT_FALSE(f.commence->Visible());
  EXPECT_TRUE(f.BitBtn1->Enabled());
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Game, NoPlayerFileTest, ::testing::ValuesIn(kNoFiles),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(GameTest, AWholeGameAtLevelOneEndsAfterAHundredTicksAndSavesOnce) {
  TForm1& f = StartWithAnna(1);
  f.BitBtn1->Click();
  sauve = 1;  // whatever dealt with a save before, the game's own result is still due
  f.commence->Click();
  EXPECT_EQ(sauve, 0);
  EXPECT_FALSE(f.commence->Visible());
  EXPECT_TRUE(f.Timer2->Enabled());
  EXPECT_EQ(f.Timer2->Interval(), 700);
  EXPECT_TRUE(f.BitBtn5->Enabled());

  // Three right answers through the field, each followed by its short pause.
  std::int64_t elapsed = 0;
  for (int i = 0; i < 3; ++i) {
    f.Edit1->SetText(IntToStr(nombre));
    f.BitBtn5->Click();
    Advance(500);
    elapsed += 500;
  }
  ASSERT_EQ(score, 3);

  Advance(69300 - elapsed);
  EXPECT_EQ(temps, 99);
  EXPECT_TRUE(f.Timer2->Enabled());
  EXPECT_TRUE(Headless().ShownBoxes.empty()) << "not over at 69.3 s";

  // While the end message is open the clocks are off and the answer is closed, but the end
  // panel is not shown and nothing is saved; time passing then changes nothing.
  int boxes = 0;
  Headless().BoxScript = [&](const HeadlessWidgetSet::ShownBox& box) {
    ++boxes;
    EXPECT_EQ(box.text, kEnd);
    EXPECT_FALSE(box.withCancel);
    EXPECT_EQ(temps, 100);
    EXPECT_FALSE(f.Timer2->Enabled());
    EXPECT_FALSE(f.Timer3->Enabled());
    EXPECT_FALSE(f.Edit1->Enabled());
    EXPECT_FALSE(f.BitBtn5->Enabled());
    EXPECT_FALSE(f.Fini->Visible());
    EXPECT_EQ(Anna(), Registered(1));
    EXPECT_EQ(sauve, 0);
    EXPECT_EQ(f.gauge->Canvas().Pixel(57, 300), lime) << "the full bar";
    Advance(5000);
    EXPECT_EQ(temps, 100);
    return TModalResult::mrOk;
  };
  Advance(699);
  EXPECT_EQ(boxes, 0);
  Advance(1);
  EXPECT_EQ(boxes, 1);

  EXPECT_TRUE(f.Fini->Visible());
  EXPECT_EQ(Anna(), Saved(1, "Niveau 1 : 3 points."));
  EXPECT_EQ(sauve, 1);
  EXPECT_EQ(niveau, 1);
  EXPECT_EQ(f.ListBox1->ItemsCount(), 4) << "reloaded after the save";
  EXPECT_EQ(f.Caption(), " Velmira. Tu es Anna et tu joues au niveau 1.");

  // The end ran once: a minute later nothing more has happened.
  Advance(60000);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(temps, 100);
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(GameTest, TheLastTickCutsOffAPauseAndNoQuestionFollows) {
  TForm1& f = StartWithAnna(1);
  f.BitBtn1->Click();
  f.commence->Click();
  Advance(99 * 700 + 100);
  f.Edit1->SetText("");
  f.BitBtn5->Click();  // an empty answer is wrong: the long pause starts
  ASSERT_TRUE(f.Timer3->Enabled());
  const std::int32_t asked = nombre;

  Advance(600);  // the hundredth tick
  ASSERT_TRUE(f.Fini->Visible());
  EXPECT_FALSE(f.Timer3->Enabled());
  Advance(5000);
  EXPECT_EQ(nombre, asked) << "no further question";
  EXPECT_TRUE(f.Label3->Visible()) << "the correction stays under the end panel";
  EXPECT_TRUE(f.Label2->Visible());
  EXPECT_FALSE(f.Edit1->Enabled());
}

struct RaiseCase {
  const char* what;
  int level, points;
  std::optional<std::string> file;  // nullopt: the file stays as registered
  int niveauAfter;                  // in memory once the game has ended
  int nextGame;                     // the level that "Continuer" prepares
};

class RaiseRuleTest : public GameTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseRuleTest, TheEndSavesTheLevelReachedAndTheLevelPlayed) {
  const RaiseCase& c = GetParam();
  TForm1& f = StartWithAnna(c.level);
  PlayGame(f, c.points);

  EXPECT_TRUE(f.Fini->Visible());
  EXPECT_EQ(Anna(), c.file.value_or(Registered(c.level)));
  EXPECT_EQ(niveau, c.niveauAfter);
  EXPECT_EQ(sauve, 1);
  EXPECT_TRUE(ErrorTexts().empty());

  f.BitBtn2->Click();
  EXPECT_EQ(niveau, c.nextGame);
  EXPECT_EQ(f.Caption(),
            " Velmira. Tu es Anna et tu joues au niveau " + std::to_string(c.nextGame) + ".");
  EXPECT_EQ(f.Timer2->Interval(), TickMs(c.nextGame));
  EXPECT_FALSE(f.Fini->Visible());
  EXPECT_TRUE(f.commence->Visible());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(score, 0);
  EXPECT_EQ(temps, 0);
  EXPECT_EQ(sauve, 0);
  EXPECT_EQ(f.gauge->Canvas().Pixel(57, 300), fill) << "the gauge is empty again";
}

INSTANTIATE_TEST_SUITE_P(
    Game, RaiseRuleTest,
    ::testing::Values(
        RaiseCase{"20 points keep the level", 1, 20, Saved(1, "Niveau 1 : 20 points."), 1, 1},
        RaiseCase{"21 points raise it", 1, 21, Saved(2, "Niveau 1 : 21 points."), 2, 2},
        RaiseCase{"level 3 with 24 points", 3, 24, Saved(4, "Niveau 3 : 24 points."), 4, 4},
        RaiseCase{"level 12 stores 13 and plays 12 again", 12, 21,
                  Saved(13, "Niveau 12 : 21 points."), 13, 12},
        RaiseCase{"no point, nothing written", 5, 0, std::nullopt, 5, 5}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(GameTest, ASecondGameAppendsItsLineAfterTheFirst) {
  TForm1& f = StartWithAnna(1);
  PlayGame(f, 5);
  f.BitBtn2->Click();
  f.commence->Click();
  score = 23;
  Advance(70000);
  EXPECT_EQ(Anna(), Saved(2, "Niveau 1 : 5 points.\nNiveau 1 : 23 points."));
  EXPECT_EQ(f.Caption(), " Velmira. Tu es Anna et tu joues au niveau 2.");
}

TEST_F(GameTest, NoPlayerChosenPlaysButWritesNothing) {
  // A player registered under the very name "null" counts as no player.
  WriteFile("Eleves/KUPA7/null", Registered(1));
  TForm1& f = StartProgram();
  f.ComboBox1->UserEdits("null");
  ASSERT_EQ(joueur, "null");
  PlayGame(f, 21);

  EXPECT_TRUE(f.Fini->Visible());
  EXPECT_EQ(ReadFile("Eleves/KUPA7/null"), Registered(1));
  EXPECT_EQ(niveau, 2) << "the raise lives in memory only";
  EXPECT_EQ(sauve, 1);
  EXPECT_TRUE(ErrorTexts().empty());
}

struct ReadyEnterCase {
  const char* what;
  std::string field;
  int points;
};

const ReadyEnterCase kReadyEnters[] = {
    {"the layout's 0 against the number 0 asked last", "0", 1},
    {"a wrong answer", "5", 0},
    {"an empty field only starts the game", "", 0},
};

class ReadyEnterTest : public GameTest, public ::testing::WithParamInterface<ReadyEnterCase> {};

TEST_P(ReadyEnterTest, EnterOnTheReadyScreenIsJudgedThenStartsTheGame) {
  const ReadyEnterCase& c = GetParam();
  TForm1& f = StartWithAnna(1);
  f.BitBtn1->Click();
  ASSERT_EQ(nombre, 0);
  ASSERT_EQ(f.Edit1->Text(), "0") << "the first game of a run";
  f.Edit1->SetText(c.field);
  f.Edit1->SetFocus();

  f.UserTypes('\r');

  EXPECT_EQ(score, c.points);
  EXPECT_FALSE(f.commence->Visible());
  EXPECT_TRUE(f.Timer2->Enabled());
  EXPECT_FALSE(f.Timer3->Enabled()) << "the pause that the check started is cut off";
  EXPECT_EQ(sauve, 0);
  EXPECT_NE(nombre, 0) << "the first question is asked";
  EXPECT_FALSE(f.Label3->Visible());
  EXPECT_TRUE(ErrorTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Game, ReadyEnterTest, ::testing::ValuesIn(kReadyEnters),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(GameTest, AutreJoueurReturnsToTheEntryPanelWithTheResultsShown) {
  TForm1& f = StartWithAnna(1);
  PlayGame(f, 4);
  f.BitBtn3->Click();

  EXPECT_FALSE(f.Fini->Visible());
  EXPECT_TRUE(f.Entree->Visible());
  EXPECT_FALSE(f.Edit1->Enabled());
  EXPECT_TRUE(f.BitBtn1->Enabled()) << "the save reloaded the file";
  ASSERT_EQ(f.ListBox1->ItemsCount(), 4);
  EXPECT_EQ(f.ListBox1->Item(3), "Niveau 1 : 4 points.");
  EXPECT_EQ(f.ComboBox1->Text(), "Anna");
}

TEST_F(GameTest, AutreJoueurAfterAGameWithoutPointsLeavesJouerDisabled) {
  TForm1& f = StartWithAnna(1);
  PlayGame(f, 0);
  f.BitBtn3->Click();
  EXPECT_TRUE(f.Entree->Visible());
  EXPECT_FALSE(f.BitBtn1->Enabled());
  f.ComboBox1->UserEdits("Anna");
  EXPECT_TRUE(f.BitBtn1->Enabled());
}

TEST_F(GameTest, QuitterOnTheEndPanelTerminatesWithoutWriting) {
  TForm1& f = StartWithAnna(2);
  PlayGame(f, 9);
  const std::string saved = Anna();
  ASSERT_EQ(saved, Saved(2, "Niveau 2 : 9 points."));
  sauve = 0;  // even with a result still due, this button writes nothing
  f.BitBtn4->Click();
  EXPECT_TRUE(App().Terminated());
  EXPECT_EQ(Anna(), saved);
}

TEST_F(GameTest, AFailedSaveAtTheEndLeavesTheGameEndedAndTheResultDue) {
  TForm1& f = StartWithAnna(3);
  f.BitBtn1->Click();
  f.commence->Click();
  score = 24;
  FileFaults::FailNext(Operation::Write, 0, ENOSPC);
  Advance(80000);

  ASSERT_EQ(ErrorTexts().size(), 1u) << "reported in the error box";
  EXPECT_TRUE(Headless().ShownBoxes.back().withCancel);
  EXPECT_EQ(Anna(), Registered(3));
  EXPECT_TRUE(f.Fini->Visible());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_FALSE(f.Timer3->Enabled());
  EXPECT_EQ(niveau, 4) << "the raise has taken effect";
  EXPECT_EQ(sauve, 0) << "a later save of this game writes again";
}

// After the save at the end failed, a later save of the same game (the menu's commands, closing
// the window) writes the result once more: with the level played, and without a second raise.
class RetriedSaveTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(RetriedSaveTest, NeitherRaisesAgainNorNamesTheRaisedLevel) {
  TForm1& f = StartWithAnna(3);
  f.BitBtn1->Click();
  f.commence->Click();
  score = 24;
  FileFaults::FailNext(Operation::Write, 0, ENOSPC);
  Advance(80000);
  ASSERT_EQ(niveau, 4);
  ASSERT_EQ(Anna(), Registered(3));
  switch (GetParam()) {
    case 0:
      f.MenuItem6->Click();
      break;  // "Changer de joueur"
    case 1:
      f.MenuItem4->Click();
      break;  // "Quitter"
    case 2:
      f.CloseQuery();
      break;  // closing the window
  }
  EXPECT_EQ(niveau, 4) << "raised once";
  EXPECT_EQ(Anna(), Saved(4, "Niveau 3 : 24 points."));
  EXPECT_EQ(sauve, 1);
}

INSTANTIATE_TEST_SUITE_P(Game, RetriedSaveTest, ::testing::Values(0, 1, 2));

// An afternoon at the computer: game after game with "Continuer", each result kept in order,
// the level climbing after every good game, nothing else left in the data folder.
TEST_F(GameTest, AnAfternoonOfGamesKeepsEveryResult) {
  TForm1& f = StartWithAnna(1);
  f.BitBtn1->Click();
  std::string results;
  int level = 1;
  for (int game = 0; game < 40; ++game) {
    const int points = game % 3 == 0 ? 22 : 7 + game % 5;  // a good game now and then
    level = std::min(level, 12);                           // a game screen plays level 13 as 12
    f.commence->Click();
    score = points;
    Advance(100 * TickMs(level));
    ASSERT_TRUE(f.Fini->Visible()) << "game " << game;
    if (!results.empty()) results += "\n";
    results += ResultLine(level, points);
    if (points > RaiseAbove) ++level;
    ASSERT_EQ(Anna(), Saved(level, results)) << "game " << game;
    f.BitBtn2->Click();  // "Continuer"
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Eleves/KUPA7"), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Eleves"), {}), 1);
  EXPECT_TRUE(ErrorTexts().empty());
}

}  // namespace
