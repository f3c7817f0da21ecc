// The data folder and the player list, against real folders.
#include <sys/stat.h>

#include <clocale>

#include "fixture.h"

namespace fs = std::filesystem;

namespace {

class PlayerListTest : public ProgramTest {
 protected:
  // Resets the locale to "C", because the French sort test changes the locale of the whole
  // process.
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    ProgramTest::TearDown();
  }
  // Writes a file with just a header and level 1, enough for the name to count as a player.
  static void Player(const std::string& name) {
    WriteFile(fs::path("Eleves/KUPA7") / name, "Niveau atteint\n1\n");
  }
  std::vector<std::string> Items() { return Form1->ComboBox1->Items; }
};

TEST_F(PlayerListTest, FirstStartInAnEmptyFolder) {
  TForm1& f = StartProgram();
  EXPECT_TRUE(fs::is_directory("Eleves/KUPA7"));
  EXPECT_TRUE(f.ComboBox1->Items.empty());
  EXPECT_EQ(f.ComboBox1->Text(), "Qui joue ?");
  EXPECT_EQ(joueur, "null");
  EXPECT_TRUE(Headless().ShownBoxes.empty());
  // Created with everyone's permissions less the creation mask.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat("Eleves/KUPA7", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);
}

// Hidden files are listed. Folders, links to folders and dangling links are left out, while a link
// to a file is kept.
TEST_F(PlayerListTest, SortedIgnoringCaseWithoutFoldersOrDanglingLinks) {
  for (const char* n : {"Carl", "bruno", "Anna", ".cache", "anna"}) Player(n);
  fs::create_directories("Eleves/KUPA7/Dossier");
  fs::create_directories("Eleves/ailleurs");
  WriteFile("Eleves/ailleurs/vrai", "x");
  fs::create_symlink("../ailleurs/vrai", "Eleves/KUPA7/Lien");
  fs::create_symlink("../ailleurs", "Eleves/KUPA7/LienDossier");
  fs::create_symlink("nulle-part", "Eleves/KUPA7/Perdu");
  StartProgram();
  std::vector<std::string> items = Items();
  ASSERT_EQ(items.size(), 6u);
  // "." comes before every letter, so ".cache" sorts first.
  EXPECT_EQ(items[0], ".cache");
  // The two names that differ only in letter case stand together, in either order.
  std::vector<std::string> annas{items[1], items[2]};
  std::sort(annas.begin(), annas.end());
  EXPECT_EQ(annas, (std::vector<std::string>{"Anna", "anna"}));
  EXPECT_EQ(std::vector<std::string>(items.begin() + 3, items.end()),
            (std::vector<std::string>{"bruno", "Carl", "Lien"}));
}

TEST_F(PlayerListTest, TwoCallsGiveTheSameListWithNoNameTwice) {
  for (const char* n : {"Zoé", "Léa", "Max"}) Player(n);
  TForm1& f = StartProgram();
  const auto first = Items();
  f.Toutdebut();
  EXPECT_EQ(Items(), first);
  EXPECT_EQ(first.size(), 3u);
}

TEST_F(PlayerListTest, AccentedCapitalSortsAmongItsLetterInFrench) {
  if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "fr_FR.UTF-8 is not generated";
  for (const char* n : {"Zacharie", "Élodie", "Emma", "Fanny", "Eric", "Damien"}) Player(n);
  StartProgram();
  EXPECT_EQ(Items(),
            (std::vector<std::string>{"Damien", "Élodie", "Emma", "Eric", "Fanny", "Zacharie"}));
}

TEST_F(PlayerListTest, PosixLocaleSortsByUpperCaseBytes) {
  for (const char* n : {"b_x", "B", "a", "_z", "Élodie"}) Player(n);
  StartProgram();
  // "_" (0x5F) sorts after the capitals, and bytes beyond ASCII after everything.
  EXPECT_EQ(Items(), (std::vector<std::string>{"a", "B", "b_x", "_z", "Élodie"}));
}

// When "Eleves" is a plain file, the data folder cannot be made. The list is simply empty and no
// message is shown.
TEST_F(PlayerListTest, PlainFileNamedElevesGivesAnEmptyListAndNoMessage) {
  WriteFile("Eleves", "not a folder");
  TForm1& f = StartProgram();
  EXPECT_TRUE(fs::is_regular_file("Eleves"));
  EXPECT_TRUE(f.ComboBox1->Items.empty());
  EXPECT_EQ(f.ComboBox1->Text(), "Qui joue ?");
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

TEST_F(PlayerListTest, ExistingFolderIsNotTouched) {
  fs::create_directories("Eleves/KUPA7");
  Player("Anna");
  // Permissions that differ from a freshly created folder's, to show that an existing folder is
  // left as it is.
  fs::permissions("Eleves/KUPA7", fs::perms::owner_all);
  StartProgram();
  EXPECT_EQ(fs::status("Eleves/KUPA7").permissions(), fs::perms::owner_all);
  EXPECT_EQ(Items(), std::vector<std::string>{"Anna"});
}

}  // namespace
