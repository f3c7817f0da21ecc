// Which result is written where: a save writes the lines last read from or written to the very
// file it replaces, only for the player who played the game, and its errors name that file.
#include <glib.h>

#include <algorithm>
#include <cstring>

#include "fixture.h"
#include "playerfiles.h"
#include "test_names.h"
#include "unit1/game.h"

namespace fs = std::filesystem;
using fileio::FileFaults;
using fileio::Operation;

namespace {

const std::string kTom = Saved(3, "Niveau 3 : 12 points.\nNiveau 3 : 18 points.");

class ResultsKeptTest : public PlayerFilesTest {
 protected:
  // "JOUER", "Commencer", and the game runs to its end with these points.
  void PlayGame(TForm1& f, int points) {
    f.BitBtn1->Click();
    ASSERT_FALSE(f.Entree->Visible()) << "the game screen is shown";
    f.commence->Click();
    score = points;
    Advance(100 * TickMs(niveau));
    ASSERT_TRUE(f.Fini->Visible());
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("Eleves/KUPA7"))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct FailedLoadCase {
  const char* what;
  std::string bytes;
  FileFault fault;
};

const FailedLoadCase kFailedLoads[] = {
    {"a level line left with a blank",
     "Niveau atteint\n3 \n" + kTes + "\nNiveau 3 : 9 points.",
     {"none", Operation::Open, 0, 0}},
    {"a file that cannot be read", kTom, {"read", Operation::Read, 0, EIO}},
    {"the second reading fails", kTom, {"reopen", Operation::Open, 1, EIO}},
};

class UnloadedFileTest : public ResultsKeptTest,
                         public ::testing::WithParamInterface<FailedLoadCase> {};

// A file that failed to load is never rebuilt from the empty results list: the level and every
// earlier result would be gone. "JOUER" stays enabled from the player chosen before, so a game
// can be played; its save is refused, once, and the file is left as it is.
TEST_P(UnloadedFileTest, AFileThatFailedToLoadIsLeftAsItIs) {
  const FailedLoadCase& c = GetParam();
  Player("Bert", Registered(2));
  Player("Tom", c.bytes);
  TForm1& f = StartProgram();
  f.ComboBox1->UserEdits("Bert");
  if (c.fault.error) FileFaults::FailNext(c.fault.op, c.fault.after, c.fault.error);
  f.ComboBox1->UserEdits("Tom");
  ASSERT_EQ(ErrorTexts().size(), 1u);
  ASSERT_TRUE(f.BitBtn1->Enabled());
  PlayGame(f, 9);
  ASSERT_EQ(ErrorTexts().size(), 2u);
  EXPECT_EQ(ErrorTexts()[1],
            "Cannot save the result in ./Eleves/KUPA7/Tom: the file could not be read, so it "
            "is left as it is");
  EXPECT_EQ(PlayerBytes("Tom"), c.bytes);
  // The refusal was shown; closing neither shows it again nor writes.
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_EQ(ErrorTexts().size(), 2u);
  EXPECT_EQ(PlayerBytes("Tom"), c.bytes);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bert", "Tom"}));
}

INSTANTIATE_TEST_SUITE_P(ResultsKept, UnloadedFileTest, ::testing::ValuesIn(kFailedLoads),
                         [](const auto& info) { return CaseName(info.param.what); });

// The reload right after a save can fail; the save has written the file all the same, so it is
// done for this game, and the next game's save still carries every earlier line.
TEST_F(ResultsKeptTest, ASaveWhoseReloadFailsCountsAsDone) {
  Player("Tom", kTom);
  TForm1& f = StartProgram();
  f.ComboBox1->UserEdits("Tom");
  f.BitBtn1->Click();
  f.commence->Click();
  score = 7;
  FileFaults::FailNext(Operation::Open, 0, EIO);  // the open of the reload
  Advance(80000);
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_NE(ErrorTexts()[0].find("./Eleves/KUPA7/Tom"), std::string::npos);
  const std::string once = kTom + "\nNiveau 3 : 7 points.";
  EXPECT_EQ(PlayerBytes("Tom"), once);
  EXPECT_TRUE(f.ListBox1->Items.empty()) << "the failed reload emptied the list";

  // "Niveau précédent" saves on its way too: nothing more to write for this game, whose result
  // is in the file already.
  f.MenuItem5->Click();
  EXPECT_EQ(PlayerBytes("Tom"), once);
  ASSERT_TRUE(f.commence->Visible());
  f.commence->Click();
  score = 4;
  Advance(80000);
  EXPECT_EQ(PlayerBytes("Tom"), Saved(2,
                                      "Niveau 3 : 12 points.\nNiveau 3 : 18 points.\nNiveau 3 : "
                                      "7 points.\nNiveau 2 : 4 points."));
  EXPECT_EQ(ErrorTexts().size(), 1u);
}

const std::string kBob = Saved(7, "Niveau 7 : 3 points.");

struct ChosenCase {
  const char* what;
  std::string chosen;  // the name chosen in the list before the window is closed
};

const ChosenCase kChosen[] = {
    {"Bob who has his own file", "Bob"},
    {"a blank name", " "},
    {"Nouveau who has no file", "Nouveau"},
    {"Tom chosen again", "Tom"},
};

class ChosenAfterAFailedSaveTest : public ResultsKeptTest,
                                   public ::testing::WithParamInterface<ChosenCase> {};

// Tom's save fails at the end of his game; the fault is mended; another name is chosen in the
// list before the window is closed. Tom's result goes nowhere: not into the file of the player
// now chosen, and not into a new file for a name that registration would refuse.
TEST_P(ChosenAfterAFailedSaveTest, AResultIsWrittenOnlyForThePlayerWhoPlayedIt) {
  const std::string& chosen = GetParam().chosen;
  Player("Tom", kTom);
  Player("Bob", kBob);
  TForm1& f = StartProgram();
  f.ComboBox1->UserEdits("Tom");
  f.BitBtn1->Click();
  f.commence->Click();
  score = 9;
  FileFaults::FailNext(Operation::Write, 0, ENOSPC);
  Advance(80000);
  ASSERT_EQ(ErrorTexts().size(), 1u);
  f.BitBtn3->Click();  // "Autre joueur"
  f.ComboBox1->UserEdits(chosen);
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_EQ(PlayerBytes("Bob"), kBob);
  // Only Tom himself, chosen again, gets his result saved by the retry.
  EXPECT_EQ(PlayerBytes("Tom"), chosen == "Tom" ? kTom + "\nNiveau 3 : 9 points." : kTom);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bob", "Tom"}));
}

INSTANTIATE_TEST_SUITE_P(ResultsKept, ChosenAfterAFailedSaveTest, ::testing::ValuesIn(kChosen),
                         [](const auto& info) { return CaseName(info.param.what); });

// Every message about a player's file names ./Eleves/KUPA7/<name>, never a temporary file, says
// which step failed and gives the system's reason.
TEST_F(ResultsKeptTest, SaveErrorsNameThePlayersFileTheStepAndTheReason) {
  const std::vector<std::pair<FileFault, std::string>> cases{
      {{"create", Operation::Create, 0, EACCES}, "Cannot create the new contents of "},
      {{"write", Operation::Write, 10, ENOSPC}, "Cannot write the new contents of "},
      {{"flush", Operation::Flush, 0, EIO}, "Cannot flush the new contents of "},
      {{"link", Operation::Link, 0, EDQUOT}, "Cannot give the new contents of "},
      {{"close", Operation::Close, 0, EIO}, "Cannot close "},
      {{"rename", Operation::Rename, 0, EBUSY}, "Cannot put the new contents of "},
  };
  Player("Tom", kTom);
  TForm1& f = StartProgram();
  f.ComboBox1->UserEdits("Tom");
  for (const auto& [fault, step] : cases) {
    SCOPED_TRACE(fault.what);
    FileFaults::FailNext(fault.op, fault.after, fault.error);
    score = 5;
    sauve = 0;
    App().Dispatch([&] { f.enregistrer(joueur, "Niveau 3 : 5 points."); });
    ASSERT_FALSE(ErrorTexts().empty());
    const std::string text = ErrorTexts().back();
    EXPECT_EQ(text.substr(0, step.size()), step);
    EXPECT_NE(text.find("./Eleves/KUPA7/Tom"), std::string::npos) << text;
    EXPECT_EQ(text.find(".velmira"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - std::strlen(std::strerror(fault.error))),
              std::strerror(fault.error));
    EXPECT_EQ(PlayerBytes("Tom"), kTom);
    EXPECT_EQ(Names(), std::vector<std::string>{"Tom"});
  }
}

// A name or a line in a legacy encoding, or a text cut in the middle of a character, is shown as
// valid UTF-8, so that the error box can show it at all.
TEST_F(ResultsKeptTest, MessagesAreValidUtf8) {
  const std::string latin1 = "\xC9l\xE8ve";  // "Élève" as a legacy system would write it
  Player(latin1, "Niveau atteint\n\xE9\n");
  Player("Long", "Niveau atteint\n" + std::string(39, '9') + "\xC3\xA9" + "9\n");
  TForm1& f = StartProgram();
  for (const std::string& name : {latin1, std::string("Long")}) {
    f.ComboBox1->UserEdits(name);
    ASSERT_FALSE(ErrorTexts().empty());
    const std::string text = ErrorTexts().back();
    EXPECT_TRUE(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) << text;
  }
  EXPECT_EQ(ErrorTexts()[0],
            "./Eleves/KUPA7/\xEF\xBF\xBDl\xEF\xBF\xBDve, line 2: \"\xEF\xBF\xBD\" is not a valid "
            "whole number");
  EXPECT_EQ(ErrorTexts()[1], "./Eleves/KUPA7/Long, line 2: \"" + std::string(39, '9') +
                                 "...\" is not a valid whole number");
}

}  // namespace
