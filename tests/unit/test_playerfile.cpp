// Player files: their bytes, how they are read back, the save and its guard, and what survives
// when a save fails or the process dies in the middle of one.
#include <dirent.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <map>
#include <random>
#include <sstream>

#include "../fuzz/reference.h"
#include "fileio/fileio.h"
#include "fixture.h"
#include "playerfiles.h"

namespace fs = std::filesystem;
using fileio::FileFaults;
using fileio::Operation;

namespace {

// Counts the entries of /proc/self/fd. Tests take one count before and one after the code under
// test, both taken the same way, so a difference means that code left a file descriptor open.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Reads whitespace-separated tokens and turns each into one byte with std::stoi in base 16. For
// example, "FF 41" gives two bytes, 255 and 65. A token that is not hexadecimal makes std::stoi
// throw std::invalid_argument.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  std::istringstream in(hex);
  for (std::string b; in >> b;) bytes += static_cast<char>(std::stoi(b, nullptr, 16));
  return bytes;
}

class PlayerFileTest : public PlayerFilesTest {};

TEST_F(PlayerFileTest, TheThreeExampleStatesByteForByte) {
  TForm1& f = StartProgram();
  f.Edit2->SetText("Anna");
  f.Button5->Click();
  // The new player's file is given as raw bytes, so its line ends and the encoding of its accented
  // letter are checked exactly, not through a C++ literal.
  const std::string created = FromHex(
      "4E 69 76 65 61 75 20 61 74 74 65 69 6E 74 0A 31 0A 54 65 73 20 72 C3 A9 73 75 6C 74 61 74 "
      "73 20 3A 0A");
  // Checking the size first stops the test if the byte table itself is wrong, before the content
  // is compared.
  ASSERT_EQ(created.size(), 34u);
  EXPECT_EQ(PlayerBytes("Anna"), created);

  Choose(f, "Anna");
  EXPECT_EQ(f.ListBox1->Items, (Lines{"Niveau atteint", "1", kTes}));
  EXPECT_EQ(niveau, 1);

  // The saved file uses LF line ends, gains " :" on its header, and has no line end after its last
  // line.
  Save(f, 5, "Niveau 1 : 5 points.");
  const std::string first = "Niveau atteint :\n1\nTes r\xC3\xA9sultats :\nNiveau 1 : 5 points.";
  ASSERT_EQ(first.size(), 56u);
  EXPECT_EQ(PlayerBytes("Anna"), first);
  EXPECT_EQ(sauve, 1);

  // The level line is written from niveau, not from the file. The second save keeps the first
  // result and appends the new one: 56 bytes plus a line end and 21 characters gives 78.
  niveau = 2;
  Save(f, 23, "Niveau 1 : 23 points.");
  const std::string second =
      "Niveau atteint :\n2\nTes r\xC3\xA9sultats :\nNiveau 1 : 5 points.\nNiveau 1 : 23 points.";
  ASSERT_EQ(second.size(), 78u);
  EXPECT_EQ(PlayerBytes("Anna"), second);
  // The reload after the save shows the new file.
  EXPECT_EQ(f.ListBox1->ItemsCount(), 5);
  // The caption comes from the reload, so it shows the new level, 2.
  EXPECT_EQ(f.Caption(), " Velmira. Tu es Anna et tu joues au niveau 2.");
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

// Loading splits on LF, CRLF or a lone CR, and a final line end adds no empty item. Saving then
// rewrites every line with LF and appends the new result.
TEST_F(PlayerFileTest, EveryLineEndLoadsAlikeAndIsSavedBackAsLf) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines items;
    std::string saved;
  };
  const Lines four{"Niveau atteint", "3", kTes, "Niveau 3 : 4 points."};
  const std::string savedFour =
      "Niveau atteint :\n3\n" + kTes + "\nNiveau 3 : 4 points.\nNiveau 3 : 7 points.";
  const Lines withEmpty{"Niveau atteint", "3", "", "Niveau 3 : 4 points."};
  const std::string savedWithEmpty =
      "Niveau atteint :\n3\n\nNiveau 3 : 4 points.\nNiveau 3 : 7 points.";
  const std::vector<Case> cases{
      {"lf", "Niveau atteint\n3\n" + kTes + "\nNiveau 3 : 4 points.", four, savedFour},
      {"crlf", "Niveau atteint\r\n3\r\n" + kTes + "\r\nNiveau 3 : 4 points.", four, savedFour},
      {"cr", "Niveau atteint\r3\r" + kTes + "\rNiveau 3 : 4 points.", four, savedFour},
      {"mixed", "Niveau atteint\r\n3\r" + kTes + "\nNiveau 3 : 4 points.", four, savedFour},
      {"lf-end", "Niveau atteint\n3\n" + kTes + "\nNiveau 3 : 4 points.\n", four, savedFour},
      {"crlf-end", "Niveau atteint\r\n3\r\n" + kTes + "\r\nNiveau 3 : 4 points.\r\n", four,
       savedFour},
      {"cr-end", "Niveau atteint\r3\r" + kTes + "\rNiveau 3 : 4 points.\r", four, savedFour},
      {"empty-lf", "Niveau atteint\n3\n\nNiveau 3 : 4 points.\n", withEmpty, savedWithEmpty},
      {"empty-crlf", "Niveau atteint\r\n3\r\n\r\nNiveau 3 : 4 points.", withEmpty, savedWithEmpty},
      {"empty-cr", "Niveau atteint\r3\r\rNiveau 3 : 4 points.", withEmpty, savedWithEmpty},
      // LF then CR is two line ends, not one.
      {"empty-lfcr", "Niveau atteint\n3\n\rNiveau 3 : 4 points.", withEmpty, savedWithEmpty},
  };
  // All files are written before the program starts, so every case is a separate player in the
  // list. Each save therefore starts from its own loaded file.
  for (const Case& c : cases) Player(c.name, c.bytes);
  TForm1& f = StartProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(f, c.name);
    EXPECT_EQ(f.ListBox1->Items, c.items);
    EXPECT_EQ(niveau, 3);
    Save(f, 7, "Niveau 3 : 7 points.");
    EXPECT_EQ(PlayerBytes(c.name), c.saved);
  }
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

// With no results line in the file, the save writes only the header, the level and the new result.
// No results line is added.
TEST_F(PlayerFileTest, HeaderAndLevelOnlyGiveThreeLinesAtTheNextSave) {
  Player("Bea", "Niveau atteint\n4\n");
  TForm1& f = StartProgram();
  Choose(f, "Bea");
  EXPECT_EQ(f.ListBox1->Items, (Lines{"Niveau atteint", "4"}));
  Save(f, 9, "Niveau 4 : 9 points.");
  EXPECT_EQ(PlayerBytes("Bea"), "Niveau atteint :\n4\nNiveau 4 : 9 points.");
  Save(f, 2, "Niveau 4 : 2 points.");
  EXPECT_EQ(PlayerBytes("Bea"), "Niveau atteint :\n4\nNiveau 4 : 9 points.\nNiveau 4 : 2 points.");
}

// Only the second line is parsed, as a whole 32-bit number. The first line is never checked, and a
// sign or leading zeros are accepted: "007" gives 7.
TEST_F(PlayerFileTest, LevelsLoadUnchangedWhateverTheFirstLine) {
  const std::vector<std::pair<std::string, std::int32_t>> cases{
      {"Niveau atteint\n15\n", 15}, {"Niveau atteint :\n0\n", 0},         {"Bonjour 99\n-7\n", -7},
      {"\n2147483647", INT32_MAX},  {"12\r\n-2147483648\r\n", INT32_MIN}, {"x\n007\n", 7},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) Player("p" + std::to_string(i), cases[i].first);
  TForm1& f = StartProgram();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    const std::string name = "p" + std::to_string(i);
    // The button is disabled before each load, so seeing it enabled afterwards proves that this
    // load enabled it.
    f.BitBtn1->SetEnabled(false);
    Choose(f, name);
    EXPECT_EQ(niveau, cases[i].second);
    EXPECT_TRUE(f.BitBtn1->Enabled());
    EXPECT_EQ(f.Caption(), " Velmira. Tu es " + name + " et tu joues au niveau " +
                               std::to_string(cases[i].second) + ".");
  }
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

// After a failed load the list is empty and the name taken, while the level, "JOUER" and the
// caption still show the player loaded before.
class FailedLoadTest : public PlayerFileTest {
 protected:
  // Loads a valid player at level 3 first, so that each later failure can be compared against that
  // player's level, button and caption.
  TForm1& StartWithBert() {
    Player("Bert", "Niveau atteint\n3\n" + kTes + "\n");
    TForm1& f = StartProgram();
    Choose(f, "Bert");
    EXPECT_EQ(f.ListBox1->ItemsCount(), 3);
    return f;
  }
  // The chosen name is taken even though loading failed. The level, the button and the caption
  // stay those of the player loaded before.
  void ExpectLeftAsBefore(TForm1& f, const std::string& name, std::int32_t level) {
    EXPECT_EQ(joueur, name);
    EXPECT_EQ(niveau, level);
    EXPECT_TRUE(f.BitBtn1->Enabled());
    EXPECT_EQ(f.Caption(), " Velmira. Tu es Bert et tu joues au niveau 3.");
  }
};

TEST_F(FailedLoadTest, ALevelLineThatIsNoWholeNumberIsAnErrorAndClosesTheFile) {
  // Bad level lines: an empty file, a missing level, an empty level, letters, a fraction, one past
  // each end of the 32-bit range, a lone sign and trailing text.
  const std::vector<std::string> bad{
      "",
      "Niveau atteint\n",
      "Niveau atteint\n\n" + kTes + "\n",
      "Niveau atteint\nabc\n",
      "Niveau atteint\n1.5\n",
      "Niveau atteint\n2147483648\n",
      "Niveau atteint\n-2147483649\n",
      "Niveau atteint\n-\n",
      "Niveau atteint\n12abc\n",
  };
  TForm1& f = StartWithBert();
  // Counted after Bert is loaded, so every failed load must close its file to keep the count
  // unchanged.
  const int descriptors = OpenDescriptors();
  for (const std::string& bytes : bad) {
    SCOPED_TRACE(bytes);
    Player("Carl", bytes);
    const std::size_t boxes = Headless().ShownBoxes.size();
    Choose(f, "Carl");
    // Each bad file shows exactly one message box, titled "Velmira".
    ASSERT_EQ(Headless().ShownBoxes.size(), boxes + 1);
    EXPECT_EQ(Headless().ShownBoxes.back().title, "Velmira");
    EXPECT_TRUE(f.ListBox1->Items.empty());
    ExpectLeftAsBefore(f, "Carl", 3);
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
  // Called directly, the error reaches the caller.
  EXPECT_THROW(f.chargeinfos(), fileio::ConvertError);
}

// A folder inside the data folder passes the name check, but reading it fails with EISDIR, and
// that error's text appears in the message.
TEST_F(FailedLoadTest, AFolderInTheDataFolderPassesTheTestButCannotBeRead) {
  fs::create_directories("Eleves/KUPA7/Sub");
  TForm1& f = StartWithBert();
  const int descriptors = OpenDescriptors();
  Choose(f, "Sub");
  ASSERT_EQ(Headless().ShownBoxes.size(), 1u);
  EXPECT_NE(Headless().ShownBoxes[0].text.find(std::strerror(EISDIR)), std::string::npos);
  EXPECT_TRUE(f.ListBox1->Items.empty());
  ExpectLeftAsBefore(f, "Sub", 3);
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(FailedLoadTest, AnErrorInTheSecondReadingKeepsTheLevelAndTheLinesReadSoFar) {
  struct Case {
    Operation op;
    std::size_t after;
    Lines items;
  };
  // The first reading reads the file's only chunk; the second reads it again and then finds the
  // end in a further read.
  const std::vector<Case> cases{
      {Operation::Open, 1, {}},
      {Operation::Read, 2, {"Niveau atteint", "5", kTes}},
  };
  Player("Dora", "Niveau atteint\n5\n" + kTes + "\n");
  TForm1& f = StartWithBert();
  const int descriptors = OpenDescriptors();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    // niveau is reset to 3 before each case, so finding 5 afterwards shows that the first reading
    // set the level before the second reading failed.
    niveau = 3;
    const std::size_t boxes = Headless().ShownBoxes.size();
    // The "after" count lets that many operations of that kind succeed first. An open that fails
    // after one lets the first reading through and fails the second reading's open, leaving the
    // list empty. A read that fails after two fails the search for the end, so the three lines
    // already read stay in the list.
    FileFaults::FailNext(c.op, c.after, EIO);
    Choose(f, "Dora");
    ASSERT_EQ(Headless().ShownBoxes.size(), boxes + 1);
    EXPECT_NE(Headless().ShownBoxes.back().text.find("Eleves/KUPA7/Dora"), std::string::npos);
    EXPECT_EQ(f.ListBox1->Items, c.items);
    ExpectLeftAsBefore(f, "Dora", 5);
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
}

TEST_F(FailedLoadTest, NamesWithoutAUsableFileLoadNothingAndShowNothing) {
  // Files that a name which slipped past the rule would load.
  Player("a/b", "Niveau atteint\n9\n");
  Player("...", "Niveau atteint\n9\n");
  // A dangling link whose target does not exist.
  fs::create_symlink("nowhere", "Eleves/KUPA7/ghost");
  TForm1& f = StartWithBert();
  // Bert is chosen again before each name, so an empty list shows that this name cleared the list
  // without loading anything and without any message.
  for (const char* name : {"", "a/b", ".", "..", "...", "Zoe", "ghost"}) {
    SCOPED_TRACE(name);
    Choose(f, "Bert");
    Choose(f, name);
    EXPECT_TRUE(f.ListBox1->Items.empty());
    ExpectLeftAsBefore(f, name, 3);
  }
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

TEST_F(PlayerFileTest, TheSaveGuard) {
  struct Case {
    const char* what;
    std::string chosen;
    std::int32_t points;
    std::int32_t saved;
    bool written;
  };
  // "null" is the name that means no player is chosen. "Null" is an ordinary name, because the
  // comparison is case-sensitive.
  const std::vector<Case> cases{
      {"no point scored", "Anna", 0, 0, false},
      {"no player chosen", "null", 5, 0, false},
      {"already saved", "Anna", 5, 1, false},
      {"a name with a slash", "a/b", 5, 0, false},
      {"one dot", ".", 5, 0, false},
      {"two dots", "..", 5, 0, false},
      {"three dots", "...", 5, 0, false},
      {"empty", "", 5, 0, false},
      {"an ordinary player", "Anna", 5, 0, true},
      {"a capital makes an ordinary name", "Null", 5, 0, true},
  };
  const std::string registered = "Niveau atteint\n1\n" + kTes + "\n";
  for (const char* name : {"Anna", "null", "Null"}) Player(name, registered);
  // The folder "a" exists, so "a/b" would be a writable path if the guard let it through.
  fs::create_directories("Eleves/KUPA7/a");
  TForm1& f = StartProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(f, c.chosen);
    niveau = 1;
    score = c.points;
    sauve = c.saved;
    // A snapshot of the files, compared afterwards to show that a refused save writes nothing.
    const auto before = Tree();
    App().Dispatch([&] { f.enregistrer(joueur, "Niveau 1 : 5 points."); });
    // sauve is 1 after every attempt, whether it wrote or was refused.
    EXPECT_EQ(sauve, 1);
    if (c.written)
      EXPECT_EQ(PlayerBytes(c.chosen), "Niveau atteint :\n1\n" + kTes + "\nNiveau 1 : 5 points.");
    else
      EXPECT_EQ(Tree(), before);
  }
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

// A save that fails at any step leaves the previous file whole, no stray file, and everything in
// memory as it was; sauve stays 0, so that the next attempt writes.
TEST_F(PlayerFileTest, AFailedSaveLeavesThePreviousFileAsItWas) {
  const std::vector<FileFault> cases{
      // Simulated: as root, a read-only folder would still take the file.
      {"the data folder is read-only", Operation::Create, 0, EACCES},
      {"the disk is full at once", Operation::Write, 0, ENOSPC},
      {"a write fails part-way", Operation::Write, 30, EIO},
      {"the flush fails", Operation::Flush, 0, EIO},
      {"the close fails", Operation::Close, 0, EIO},
      {"the rename fails", Operation::Rename, 0, EACCES},
  };
  const std::string old = "Niveau atteint :\n2\n" + kTes + "\nNiveau 2 : 8 points.";
  Player("Anna", old);
  TForm1& f = StartProgram();
  Choose(f, "Anna");
  // Taken once, because the file is rewritten and reloaded in each round, so the loaded list is
  // the same every time.
  const Lines items = f.ListBox1->Items;
  const int descriptors = OpenDescriptors();
  for (const FileFault& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous round's retry appended a result, so the old file is restored and reloaded
    // before each fault.
    Player("Anna", old);
    Choose(f, "Anna");
    const auto before = Tree();
    const std::size_t boxes = Headless().ShownBoxes.size();
    FileFaults::FailNext(c.op, c.after, c.error);
    // The level in memory is changed but the file keeps 2, which shows that the failed save wrote
    // nothing.
    niveau = 3;
    Save(f, 22, "Niveau 2 : 22 points.");
    ASSERT_EQ(Headless().ShownBoxes.size(), boxes + 1);
    EXPECT_NE(Headless().ShownBoxes.back().text.find(std::strerror(c.error)), std::string::npos);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(sauve, 0);
    EXPECT_EQ(f.ListBox1->Items, items);
    EXPECT_EQ(joueur, "Anna");
    EXPECT_EQ(niveau, 3);
    EXPECT_EQ(OpenDescriptors(), descriptors);

    // With no fault armed, the retry writes the level held in memory, 3, and appends the new
    // result to the old file.
    App().Dispatch([&] { f.enregistrer(joueur, "Niveau 2 : 22 points."); });
    EXPECT_EQ(PlayerBytes("Anna"),
              "Niveau atteint :\n3\n" + kTes + "\nNiveau 2 : 8 points.\nNiveau 2 : 22 points.");
    EXPECT_EQ(sauve, 1);
  }
}

// The names in the data folder, each of which the player list would show.
std::vector<std::string> DataFolderNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator("Eleves/KUPA7")) names.push_back(e.path().filename());
  return names;
}

// Killed when the new file is about to be linked under a name: the old content is whole, and the
// folder, and the list built from it, show only Anna.
TEST_F(PlayerFileTest, KilledBetweenFlushAndRenameTheOldFileIsWholeAndNothingIsListed) {
  const std::string old = "Niveau atteint\n1\n" + kTes + "\n";
  Player("Anna", old);
  TForm1& f = StartProgram();
  Choose(f, "Anna");
  // Whole on disk, and no name yet.
  SaveKilledAt(f, Operation::Link, "Niveau 1 : 5 points.");
  EXPECT_EQ(PlayerBytes("Anna"), old);
  EXPECT_EQ(DataFolderNames(), (Lines{"Anna"}));
  f.Toutdebut();
  EXPECT_EQ(f.ComboBox1->Items, (Lines{"Anna"}));
}

// Killed at random moments while saving over and over, the file always holds one whole state:
// the lines it started with and some number of complete result lines after them.
TEST_F(PlayerFileTest, KilledAtAnyMomentTheFileIsNeverAMix) {
  std::string start = "Niveau atteint :\n1\n" + kTes;
  // 20000 result lines make each save long enough for a random kill to land in the middle of
  // writing.
  for (int i = 0; i < 20000; ++i) start += "\nNiveau 1 : 4 points.";
  Player("Anna", start);
  TForm1& f = StartProgram();
  Choose(f, "Anna");
  // A fixed seed makes the sequence of delays the same on every run.
  std::mt19937 random(7);
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child saves forever, resetting sauve each time so the guard never refuses. Any exception
    // ends it with exit code 1, which then fails the WIFSIGNALED check.
    if (child == 0) {
      score = 5;
      for (;;) {
        sauve = 0;
        try {
          f.enregistrer(joueur, "Niveau 1 : 5 points.");
        } catch (...) {
          _exit(1);
        }
      }
    }
    usleep(std::uniform_int_distribution<useconds_t>(1000, 30000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string now = PlayerBytes("Anna");
    ASSERT_EQ(now.compare(0, start.size(), start), 0) << "the file lost its start";
    const std::string added = now.substr(start.size());
    const std::string one = "\nNiveau 1 : 5 points.";
    // Whatever follows the start must be a whole number of complete result lines; a remainder
    // means a partly written save.
    ASSERT_EQ(added.size() % one.size(), 0u) << "a torn file of " << now.size() << " bytes";
    for (std::size_t at = 0; at < added.size(); at += one.size())
      ASSERT_EQ(added.compare(at, one.size(), one), 0);
    // No half-written file is left visible in the data folder.
    EXPECT_EQ(DataFolderNames(), (Lines{"Anna"}));
  }
}

}  // namespace
