// Registering a player through "Inscrire", and what a refused name leaves untouched.
#include <algorithm>
#include <cstring>
#include <map>

#include "fileio/fileio.h"
#include "fixture.h"
#include "playerfiles.h"

namespace fs = std::filesystem;
using fileio::FileFaults;
using fileio::Operation;

namespace {

const std::string kRegistered = "Niveau atteint\n1\nTes r\xC3\xA9sultats :\n";
const std::string kAnna = "Niveau atteint :\n4\nTes r\xC3\xA9sultats :\nNiveau 4 : 22 points.";
const std::string kLong(240, 'y');  // a registered player whose name uses the whole path

class RegistrationTest : public ProgramTest {
 protected:
  // Anna is registered and loaded, so that "JOUER" is enabled and the list reads her name.
  TForm1& StartWithAnna() {
    WriteFile("Eleves/KUPA7/Anna", kAnna);
    WriteFile("Eleves/KUPA7/" + kLong, kRegistered);
    fs::create_directories("Eleves/KUPA7/Sub");
    fs::create_directories("Eleves/KUPA7/a");
    TForm1& f = StartProgram();
    f.ComboBox1->UserEdits("Anna");
    EXPECT_TRUE(f.BitBtn1->Enabled());
    return f;
  }
  void Register(TForm1& f, const std::string& name) {
    f.Edit2->SetText(name);
    f.Button5->Click();
  }
  // Anna is still the loaded player, whatever the registration did to the list.
  static void ExpectAnnaStillLoaded(TForm1& f) {
    EXPECT_EQ(joueur, "Anna");
    EXPECT_EQ(niveau, 4);
    EXPECT_EQ(f.ListBox1->ItemsCount(), 4);
    EXPECT_EQ(f.Caption(), " Velmira. Tu es Anna et tu joues au niveau 4.");
  }
};

TEST_F(RegistrationTest, TheFieldsInitialTextUntouchedIsRefused) {
  TForm1& f = StartWithAnna();
  const auto before = Tree();
  ASSERT_EQ(f.Edit2->Text(), "Inscrire nouveau joueur ici.");
  f.Button5->Click();
  EXPECT_EQ(Tree(), before);
  EXPECT_EQ(f.ComboBox1->Text(), "Anna");
}

TEST_F(RegistrationTest, EachNameIsRegisteredOrRefusedSilently) {
  struct Case {
    const char* what;
    std::string name;
    bool registered;
  };
  const std::vector<Case> cases{
      {"empty", "", false},
      {"one blank", " ", false},
      {"two blanks", "  ", true},
      {"the field's initial text", "Inscrire nouveau joueur ici.", false},
      {"its lower-case variant", "inscrire nouveau joueur ici.", true},
      {"a slash", "a/b", false},
      {"one dot", ".", false},
      {"two dots", "..", false},
      {"three dots", "...", false},
      {"an existing player", "Anna", false},
      {"an existing sub-folder", "Sub", false},
      {"a case variant", "anna", true},
      {"a blank in front", " Anna", true},
      {"a blank behind", "Anna ", true},
      {"accents", "\xC3\x89lodie", true},
      {"240 bytes", std::string(240, 'x'), true},
      // Cut to 240 bytes it would be the file of the player kLong.
      {"241 bytes", kLong + "z", false},
  };
  TForm1& f = StartWithAnna();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.ComboBox1->UserEdits("Anna");
    const auto before = Tree();
    const Lines items = f.ComboBox1->Items;
    Register(f, c.name);
    if (c.registered) {
      auto after = before;
      after["Eleves/KUPA7/" + c.name] = kRegistered;
      EXPECT_EQ(Tree(), after);
      EXPECT_EQ(std::count(f.ComboBox1->Items.begin(), f.ComboBox1->Items.end(), c.name), 1);
      EXPECT_EQ(f.ComboBox1->Items.size(), items.size() + 1);
      EXPECT_EQ(f.ComboBox1->Text(), "Qui joue ?");
      EXPECT_FALSE(f.BitBtn1->Enabled());
      // The field keeps the name, so a second click refuses it as existing.
      EXPECT_EQ(f.Edit2->Text(), c.name);
    } else {
      EXPECT_EQ(Tree(), before);
      EXPECT_EQ(f.ComboBox1->Items, items);
      EXPECT_EQ(f.ComboBox1->Text(), "Anna");
      EXPECT_TRUE(f.BitBtn1->Enabled());
    }
    ExpectAnnaStillLoaded(f);
  }
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

TEST_F(RegistrationTest, AFileThatCannotBeCreatedIsAnErrorAndLeavesTheListAlone) {
  const std::vector<FileFault> cases{
      // Simulated: as root, a read-only folder would still take the file.
      {"the data folder is read-only", Operation::Create, 0, EACCES},
      {"a write fails part-way", Operation::Write, 20, ENOSPC},
      {"the flush fails", Operation::Flush, 0, EIO},
  };
  TForm1& f = StartWithAnna();
  for (const FileFault& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Tree();
    const std::size_t boxes = Headless().ShownBoxes.size();
    FileFaults::FailNext(c.op, c.after, c.error);
    Register(f, "Dora");
    ASSERT_EQ(Headless().ShownBoxes.size(), boxes + 1);
    EXPECT_NE(Headless().ShownBoxes.back().text.find(std::strerror(c.error)), std::string::npos);
    EXPECT_NE(Headless().ShownBoxes.back().text.find("Eleves/KUPA7/Dora"), std::string::npos);
    // No half-written file is left to block the next attempt.
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(f.ComboBox1->Text(), "Anna");
    EXPECT_TRUE(f.BitBtn1->Enabled());
    ExpectAnnaStillLoaded(f);
  }
  Register(f, "Dora");
  EXPECT_EQ(ReadFile("Eleves/KUPA7/Dora"), kRegistered);
}

TEST_F(RegistrationTest, AMissingDataFolderIsAnError) {
  TForm1& f = StartWithAnna();
  fs::remove_all("Eleves/KUPA7");
  Register(f, "Dora");
  ASSERT_EQ(Headless().ShownBoxes.size(), 1u);
  EXPECT_NE(Headless().ShownBoxes[0].text.find(std::strerror(ENOENT)), std::string::npos);
  EXPECT_FALSE(fs::exists("Eleves/KUPA7"));
  EXPECT_EQ(f.ComboBox1->Text(), "Anna");
}

// A name that appears between the existence test and the creation keeps its file.
TEST_F(RegistrationTest, CreationNeverEmptiesAnExistingFile) {
  TForm1& f = StartWithAnna();
  EXPECT_THROW(f.inscrit("Anna", "1", dossier), fileio::FileError);
  EXPECT_EQ(ReadFile("Eleves/KUPA7/Anna"), kAnna);
}

}  // namespace
