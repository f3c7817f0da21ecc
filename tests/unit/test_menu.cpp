// The menu commands and the closing of the window, on each screen of a game.
#include <functional>
#include <optional>

#include "fileio/fileio.h"
#include "fixture.h"
#include "playerfiles.h"
#include "test_names.h"

using fileio::FileFaults;
using fileio::Operation;

namespace {

// Each value names the state Reach leaves the form in. They are listed in the order Reach passes
// through them: every later screen is reached by the clicks of the earlier ones and then more.
enum class Screen {
  Entry,          // Anna chosen, no game played
  Ready,          // "JOUER": before "Commencer"
  Playing,        // ten ticks into a game, with the points as the answers left them
  Ended,          // a whole game with the points, saved at its end
  EntryAfterGame  // "Autre joueur" after an ended game
};

// Gives the words that parameterised cases put into their names through CaseName, so the test list
// shows the screen a case starts from. The return after the switch covers only a value outside the
// listed cases.
const char* Name(Screen s) {
  switch (s) {
    case Screen::Entry:
      return "entry";
    case Screen::Ready:
      return "ready";
    case Screen::Playing:
      return "playing";
    case Screen::Ended:
      return "ended";
    case Screen::EntryAfterGame:
      return "entry after a game";
  }
  return "";
}

// The tests read and set the program's globals (score, temps, sauve, niveau, nombre) directly,
// next to the form's controls, so each check sees the program's own state rather than what the
// screen shows.
class MenuTest : public ProgramTest {
 protected:
  // Anna registered at the level and chosen, then brought to the screen.
  TForm1& Reach(Screen screen, int level, int points) {
    // The player's file is written before StartProgram, so the program already finds the
    // registered player when it starts up.
    WriteFile("Eleves/KUPA7/Anna", Registered(level));
    TForm1& f = StartProgram();
    f.ComboBox1->UserEdits("Anna");
    if (screen == Screen::Entry) return f;
    f.BitBtn1->Click();
    if (screen == Screen::Ready) return f;
    f.commence->Click();
    // The score is put in place only after Commencer. The ticks that follow therefore run the game
    // with these points, and any save or raise works from them.
    score = points;
    if (screen == Screen::Playing) {
      // Ten tick lengths of this level is enough time for the game to be under way, but not for it
      // to end.
      Advance(10 * TickMs(level));
      return f;
    }
    // One hundred tick lengths runs the game to its end, where the result is saved. EntryAfterGame
    // then goes on to Autre joueur from that ended game.
    Advance(100 * TickMs(level));
    if (screen == Screen::EntryAfterGame) f.BitBtn3->Click();
    return f;
  }
  // Reads the player's file as written text. The tests compare it with Registered and Saved, or
  // with a copy taken before a command, to tell whether anything was written.
  std::string Anna() { return ReadFile("Eleves/KUPA7/Anna"); }
  // The window title the ready screen must show. For level 3 the text ends in "au niveau 3.", with
  // a leading space kept exactly as the form sets it.
  static std::string Caption(int level) {
    return " Velmira. Tu es Anna et tu joues au niveau " + std::to_string(level) + ".";
  }
  // The ready screen that jouer prepares.
  static void ExpectReady(TForm1& f, int level) {
    EXPECT_FALSE(f.Entree->Visible());
    EXPECT_FALSE(f.Fini->Visible());
    EXPECT_TRUE(f.commence->Visible());
    EXPECT_FALSE(f.Timer2->Enabled());
    EXPECT_TRUE(f.Edit1->Enabled());
    EXPECT_FALSE(f.BitBtn5->Enabled());
    EXPECT_EQ(score, 0);
    EXPECT_EQ(temps, 0);
    EXPECT_EQ(sauve, 0);
    EXPECT_EQ(niveau, level);
    EXPECT_EQ(f.Caption(), Caption(level));
  }
};

// ---- Niveau précédent

struct LowerCase {
  Screen screen;
  int level, points;
  // When nullopt, the case expects the file exactly as Reach left it. Otherwise it expects this
  // text after the command.
  std::optional<std::string> file;  // nullopt: as the screen left it
  // When set, the command must open the ready screen at this level. When nullopt, the level, the
  // save flag, both panels and the clock must stay as they were.
  std::optional<int> readyAt;       // nullopt: the command does nothing
};

class NiveauPrecedentTest : public MenuTest, public ::testing::WithParamInterface<LowerCase> {};

TEST_P(NiveauPrecedentTest, LowersTheLevelAwayFromTheEntryPanel) {
  const LowerCase& c = GetParam();
  TForm1& f = Reach(c.screen, c.level, c.points);
  const std::string before = Anna();
  // These are captured before the click so the do-nothing cases can prove nothing moved, whatever
  // the screen showed.
  const bool entree = f.Entree->Visible(), ready = f.commence->Visible(),
             clock = f.Timer2->Enabled();
  const int niveauBefore = niveau, sauveBefore = sauve;

  f.MenuItem5->Click();

  EXPECT_EQ(Anna(), c.file.value_or(before));
  if (c.readyAt) {
    ExpectReady(f, *c.readyAt);
  } else {
    EXPECT_EQ(niveau, niveauBefore);
    EXPECT_EQ(sauve, sauveBefore);
    EXPECT_EQ(f.Entree->Visible(), entree);
    EXPECT_EQ(f.commence->Visible(), ready);
    EXPECT_EQ(f.Timer2->Enabled(), clock);
  }
  EXPECT_TRUE(ErrorTexts().empty());
}

// Lowering does nothing on the entry panel, at level 1 (there is no lower level), or after Autre
// joueur. From level 4 a ready screen drops to 3 without writing. A running game drops to 3 and
// saves its 7 points in a result line naming level 3.
INSTANTIATE_TEST_SUITE_P(
    Menu, NiveauPrecedentTest,
    ::testing::Values(
        LowerCase{Screen::Entry, 4, 0, std::nullopt, std::nullopt},
        LowerCase{Screen::Ready, 1, 0, std::nullopt, std::nullopt},
        LowerCase{Screen::Playing, 1, 7, std::nullopt, std::nullopt},
        LowerCase{Screen::EntryAfterGame, 4, 7, std::nullopt, std::nullopt},
        LowerCase{Screen::Ready, 4, 0, std::nullopt, 3},
        LowerCase{Screen::Playing, 4, 7, Saved(3, "Niveau 3 : 7 points."), 3},
        // The raise to 5 was saved at the end: the file keeps it, the new screen plays level 4.
        LowerCase{Screen::Ended, 4, 25, std::nullopt, 4}),
    [](const auto& info) {
      // The screen and the level together are unique across the cases, as gtest requires of names.
      // For example "ready level4" becomes "ready_level4".
      return CaseName(std::string(Name(info.param.screen)) + " level" +
                      std::to_string(info.param.level));
    });

// The game at level 4 with 25 points has already saved level 5 at its end. Lowering then changes
// only the level in memory to 4, and the file keeps 5.
TEST_F(MenuTest, NiveauPrecedentOnTheEndPanelKeepsTheRaisedFile) {
  TForm1& f = Reach(Screen::Ended, 4, 25);
  ASSERT_EQ(Anna(), Saved(5, "Niveau 4 : 25 points."));
  f.MenuItem5->Click();
  EXPECT_EQ(Anna(), Saved(5, "Niveau 4 : 25 points."));
  EXPECT_EQ(niveau, 4);
}

TEST_F(MenuTest, NiveauPrecedentLetsARunningPauseAskTheNextNumber) {
  // Zero points keeps a raise or save from mixing into what this test checks about the pause.
  TForm1& f = Reach(Screen::Playing, 4, 0);
  f.Edit1->SetText("");
  f.BitBtn5->Click();  // an empty answer is wrong: the long pause
  ASSERT_TRUE(f.Label3->Visible());
  f.MenuItem5->Click();
  // The wrong-answer pause runs on Timer3, which the command leaves running, so the correction
  // stays visible over the ready screen.
  EXPECT_TRUE(f.Label3->Visible()) << "the pause goes on over the ready screen";
  EXPECT_TRUE(f.Timer3->Enabled());
  // Two seconds must cover the rest of the pause. After that the label goes away, but the pause
  // must not restart the game clock that the ready screen stopped.
  Advance(2000);
  EXPECT_FALSE(f.Label3->Visible());
  EXPECT_FALSE(f.Timer2->Enabled()) << "the game clock stays stopped";
  EXPECT_TRUE(f.commence->Visible());
}

// ---- Changer de joueur

struct ChangeCase {
  Screen screen;
  int level, points;
  std::optional<std::string> file;  // nullopt: as the screen left it
  int niveauAfter;
  // Also decides the save flag: a case that acts must leave sauve at 1, and a case that does not
  // leaves it unchanged.
  bool acts;  // false: the entry panel was already shown, nothing happens
};

class ChangerDeJoueurTest : public MenuTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangerDeJoueurTest, StopsTheGameSavesAndShowsTheEntryPanel) {
  const ChangeCase& c = GetParam();
  TForm1& f = Reach(c.screen, c.level, c.points);
  const std::string before = Anna();
  const int sauveBefore = sauve;

  // Whatever the starting screen, the command must end on the entry panel with both timers stopped
  // and answering closed.
  f.MenuItem6->Click();

  EXPECT_EQ(Anna(), c.file.value_or(before));
  EXPECT_EQ(niveau, c.niveauAfter);
  EXPECT_TRUE(f.Entree->Visible());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_FALSE(f.Timer3->Enabled());
  EXPECT_FALSE(f.Edit1->Enabled());
  EXPECT_FALSE(f.BitBtn5->Enabled());
  EXPECT_FALSE(f.commence->Visible());
  EXPECT_EQ(sauve, c.acts ? 1 : sauveBefore);
  EXPECT_TRUE(ErrorTexts().empty());
}

// Ready writes nothing but still sets the flag. In a running game at level 4, 21 points raises to
// 5 and saves that, while 20 points saves at level 4. With 0 points nothing is written. After an
// ended game the file holds the single raise from the end.
INSTANTIATE_TEST_SUITE_P(
    Menu, ChangerDeJoueurTest,
    ::testing::Values(
        ChangeCase{Screen::Entry, 4, 0, std::nullopt, 4, false},
        ChangeCase{Screen::Ready, 4, 0, std::nullopt, 4, true},
        ChangeCase{Screen::Playing, 4, 21, Saved(5, "Niveau 4 : 21 points."), 5, true},
        ChangeCase{Screen::Playing, 4, 20, Saved(4, "Niveau 4 : 20 points."), 4, true},
        ChangeCase{Screen::Playing, 4, 0, std::nullopt, 4, true},
        // The end already raised to 5 and saved: no second raise.
        ChangeCase{Screen::Ended, 4, 25, Saved(5, "Niveau 4 : 25 points."), 5, true}),
    [](const auto& info) {
      // Screen plus points keeps the names unique, for example "playing 21 points" becomes
      // "playing_21_points". The level is the same in every case.
      return CaseName(std::string(Name(info.param.screen)) + " " +
                      std::to_string(info.param.points) + " points");
    });

TEST_F(MenuTest, ChangerDeJoueurCutsOffAPauseAndLeavesItsCorrection) {
  TForm1& f = Reach(Screen::Playing, 4, 0);
  f.Edit1->SetText("");
  f.BitBtn5->Click();  // an empty answer is wrong: the long pause
  // The number being asked when the command runs. A pause that went on would bring the next
  // question and change it.
  const std::int32_t asked = nombre;
  f.MenuItem6->Click();
  EXPECT_FALSE(f.Timer3->Enabled());
  // Five seconds is far longer than the two-second wait the other pause test uses. If nombre stays
  // unchanged here, the pause was cut off and not merely delayed.
  Advance(5000);
  EXPECT_EQ(nombre, asked) << "no question comes behind the entry panel";
  EXPECT_TRUE(f.Label3->Visible());
  EXPECT_FALSE(f.Edit1->Enabled());
}

// After an ended game that raised the file to 5, jouer for the same player reads level 5 back from
// the file. It does not keep the 4 still in memory, and it sets the 800 ms tick of level 5.
TEST_F(MenuTest, ChangerDeJoueurOnTheEndPanelThenJouerPlaysTheFilesLevel) {
  TForm1& f = Reach(Screen::Ended, 4, 25);
  f.MenuItem6->Click();
  f.BitBtn1->Click();
  ExpectReady(f, 5);
  EXPECT_EQ(f.Timer2->Interval(), 800);
}

// ---- Quitter and closing the window

struct LeaveCase {
  const char* command;
  // For Quitter, true means the application was told to terminate. For the close button it is
  // CloseQuery's answer on whether the window may close.
  std::function<bool(TForm1&)> leave;  // true when the program ends
};

const LeaveCase kLeave[] = {
    {"Quitter",
     [](TForm1& f) {
       f.MenuItem4->Click();
       return Application->Terminated();
     }},
    {"closing the window", [](TForm1& f) { return f.CloseQuery(); }},
};

class LeaveTest : public MenuTest, public ::testing::WithParamInterface<LeaveCase> {};
INSTANTIATE_TEST_SUITE_P(Menu, LeaveTest, ::testing::ValuesIn(kLeave),
                         [](const auto& info) { return CaseName(info.param.command); });

TEST_P(LeaveTest, DuringAGameSavesTheCurrentLevelWithoutRaise) {
  // 25 points would raise the level if the player changed, as the 21-point case of Changer de
  // joueur shows. Leaving saves the result at the level played, 4, with no raise.
  TForm1& f = Reach(Screen::Playing, 4, 25);
  EXPECT_TRUE(GetParam().leave(f));
  EXPECT_EQ(Anna(), Saved(4, "Niveau 4 : 25 points."));
  EXPECT_EQ(niveau, 4);
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_P(LeaveTest, WithNoPlayerChosenWritesNothing) {
  // A player named "null" counts as no player chosen. Even with points in a running game, leaving
  // must not touch that file.
  WriteFile("Eleves/KUPA7/null", Registered(2));
  TForm1& f = StartProgram();
  f.ComboBox1->UserEdits("null");
  f.BitBtn1->Click();
  f.commence->Click();
  score = 9;
  EXPECT_TRUE(GetParam().leave(f));
  EXPECT_EQ(ReadFile("Eleves/KUPA7/null"), Registered(2));
}

// Crosses both ways of leaving with the four screens where no result is due, making eight cases.
class LeaveWithNoResultDueTest
    : public MenuTest,
      public ::testing::WithParamInterface<std::tuple<LeaveCase, Screen>> {};
INSTANTIATE_TEST_SUITE_P(Menu, LeaveWithNoResultDueTest,
                         ::testing::Combine(::testing::ValuesIn(kLeave),
                                            ::testing::Values(Screen::Entry, Screen::Ready,
                                                              Screen::Ended,
                                                              Screen::EntryAfterGame)),
                         [](const auto& info) {
                           // For example "Quitter on the entry after a game screen" becomes
                           // "Quitter_on_the_entry_after_a_game_screen".
                           return CaseName(std::string(std::get<0>(info.param).command) +
                                           " on the " + Name(std::get<1>(info.param)) + " screen");
                         });

TEST_P(LeaveWithNoResultDueTest, WritesNothing) {
  const auto& [leave, screen] = GetParam();
  // The 12 points matter only on the screens that started a game. On the Ended screen the end has
  // already saved, so leaving must not save again.
  TForm1& f = Reach(screen, 4, 12);
  const std::string before = Anna();
  EXPECT_TRUE(leave.leave(f));
  EXPECT_EQ(Anna(), before);
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(MenuTest, ClosingLeavesTheCloseActionAsProposed) {
  TForm1& f = Reach(Screen::Playing, 4, 25);
  // FormClose gets each proposed action by reference and must hand it back unchanged.
  for (TCloseAction proposed : {TCloseAction::caFree, TCloseAction::caHide, TCloseAction::caNone}) {
    TCloseAction action = proposed;
    f.FormClose(&f, action);
    EXPECT_EQ(action, proposed);
  }
  EXPECT_TRUE(f.Timer2->Enabled()) << "closing stops no timer";
}

// ---- A save that fails stops the command where it was

struct FailCase {
  const char* command;
  std::function<void(TForm1&)> run;
  // Checks the state the command stopped in, after the failed write. StopsTheCommand runs it once
  // its shared checks are done.
  std::function<void(TForm1&)> expect;
};

// Each command fails at its save. Niveau précédent has already lowered the level but shows no
// ready screen and keeps the game running. Changer de joueur keeps its raise and stops the timers,
// but shows no entry panel. The window stays open and its clock runs.
const FailCase kFailing[] = {
    {"Quitter", [](TForm1& f) { f.MenuItem4->Click(); },
     [](TForm1&) { EXPECT_FALSE(Application->Terminated()); }},
    {"closing the window",
     [](TForm1& f) { EXPECT_FALSE(f.CloseQuery()) << "the window stays open"; },
     [](TForm1& f) { EXPECT_TRUE(f.Timer2->Enabled()); }},
    {"Niveau précédent", [](TForm1& f) { f.MenuItem5->Click(); },
     [](TForm1& f) {
       EXPECT_EQ(niveau, 3);
       EXPECT_FALSE(f.Edit1->Enabled());
       EXPECT_FALSE(f.BitBtn5->Enabled());
       EXPECT_FALSE(f.commence->Visible()) << "no ready screen";
       EXPECT_TRUE(f.Timer2->Enabled()) << "the game clock goes on";
     }},
    {"Changer de joueur", [](TForm1& f) { f.MenuItem6->Click(); },
     [](TForm1& f) {
       EXPECT_EQ(niveau, 5) << "the raise stays";
       EXPECT_FALSE(f.Timer2->Enabled());
       EXPECT_FALSE(f.Timer3->Enabled());
       EXPECT_FALSE(f.Edit1->Enabled());
       EXPECT_FALSE(f.Entree->Visible());
     }},
};

class FailingSaveTest : public MenuTest, public ::testing::WithParamInterface<FailCase> {};
INSTANTIATE_TEST_SUITE_P(Menu, FailingSaveTest, ::testing::ValuesIn(kFailing),
                         [](const auto& info) { return CaseName(info.param.command); });

TEST_P(FailingSaveTest, StopsTheCommand) {
  const FailCase& c = GetParam();
  // A running game at level 4 with 25 points, so every command has a result to save.
  TForm1& f = Reach(Screen::Playing, 4, 25);
  // The next write fails with ENOSPC, the error for a full disk. The file keeps the content Reach
  // registered.
  FileFaults::FailNext(Operation::Write, 0, ENOSPC);
  c.run(f);
  EXPECT_EQ(ErrorTexts().size(), 1u) << "reported in the error box";
  EXPECT_EQ(Anna(), Registered(4));
  // The flag stays 0 after the failure, so a later command still finds the result unsaved and
  // writes it.
  EXPECT_EQ(sauve, 0) << "a later save writes again";
  c.expect(f);
}

// ---- Information

TEST_F(MenuTest, AboutShowsOneCarriageReturnBetweenNameAndAddress) {
  TForm1& f = Reach(Screen::Playing, 4, 3);
  // The tick count before the box opens. It must not change, because showing the box advances no
  // time.
  const int ticks = temps;
  f.MenuItem2->Click();

  ASSERT_EQ(Headless().ShownBoxes.size(), 1u);
  const auto& box = Headless().ShownBoxes[0];
  EXPECT_FALSE(box.withCancel);
  // The name line ends in a single carriage return. The é is spelled out as its two UTF-8 bytes.
  const std::string head = "Ce logiciel vous est propos\xC3\xA9 par Orvane\r";
  ASSERT_EQ(box.text.substr(0, head.size()), head);
  const std::string address = box.text.substr(head.size());
  EXPECT_NE(address.find('@'), std::string::npos) << address;
  // Counts every C0 control byte and DEL. Exactly one, together with the search for '\n' below,
  // shows that the \r after the name is the only line break.
  int controls = 0;
  for (unsigned char ch : box.text)
    if (ch < 0x20 || ch == 0x7F) ++controls;
  EXPECT_EQ(controls, 1);
  EXPECT_EQ(box.text.find('\n'), std::string::npos);

  EXPECT_TRUE(f.Timer2->Enabled()) << "the game goes on";
  EXPECT_EQ(temps, ticks);
  EXPECT_EQ(score, 3);
}

TEST_F(MenuTest, InformationMenuItselfDoesNothing) {
  TForm1& f = Reach(Screen::Playing, 4, 3);
  const std::string caption = f.Caption(), file = Anna();
  // The top menu item only opens its submenu. Clicking it must show no box and change neither the
  // game nor the file.
  f.MenuItem1->Click();
  EXPECT_TRUE(Headless().ShownBoxes.empty());
  EXPECT_TRUE(f.Timer2->Enabled());
  EXPECT_FALSE(f.Entree->Visible());
  EXPECT_EQ(score, 3);
  EXPECT_EQ(niveau, 4);
  EXPECT_EQ(sauve, 0);
  EXPECT_EQ(f.Caption(), caption);
  EXPECT_EQ(Anna(), file);
}

}  // namespace
