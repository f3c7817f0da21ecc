// Where player files are read and written: links within the data folder and out of it, named
// pipes, devices and huge files, and nothing beside the data folder.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "playerfiles.h"

namespace fs = std::filesystem;
using fileio::FileFaults;
using fileio::Operation;

namespace {

class PlayerFileTest : public PlayerFilesTest {};

// A save needs nothing but the data folder: no entry appears or changes beside it, not even for
// an instant (a temporary file there would need write access to a folder that pupils may not
// write, and could not be renamed across a mount).
TEST_F(PlayerFileTest, ASaveTouchesNothingOutsideTheDataFolder) {
  Player("Anna", "Niveau atteint\n1\n" + kTes + "\n");
  TForm1& f = StartProgram();
  Choose(f, "Anna");
  const fileio::Descriptor watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  ASSERT_TRUE(watch.IsOpen());
  for (const char* folder : {".", "Eleves"})
    ASSERT_GE(inotify_add_watch(watch.Get(), folder,
                                IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE | IN_MODIFY),
              0);
  Save(f, 5, "Niveau 1 : 5 points.");
  EXPECT_TRUE(Headless().ShownBoxes.empty());
  EXPECT_EQ(PlayerBytes("Anna"), "Niveau atteint :\n1\n" + kTes + "\nNiveau 1 : 5 points.");
  alignas(inotify_event) char events[4096];
  const ssize_t n = read(watch.Get(), events, sizeof events);
  std::string seen;
  for (ssize_t at = 0; at < n;) {
    const auto* e = reinterpret_cast<const inotify_event*>(events + at);
    seen += std::string(e->len ? e->name : "") + " ";
    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
  }
  EXPECT_LE(n, 0) << "entries changed beside the data folder: " << seen;
}

// A link that leads to a file within the data folder is a player like any other: loaded, and
// saved by replacing the file it leads to, which keeps its permissions and its owner.
TEST_F(PlayerFileTest, LinksWithinTheDataFolderLoadAndSaveTheFileTheyLeadTo) {
  const std::string registered = "Niveau atteint\n1\n" + kTes + "\n";
  Player("Bert", registered);
  Player("sub/real", registered);
  ASSERT_EQ(chmod("Eleves/KUPA7/Bert", 0640), 0);
  ASSERT_EQ(chown("Eleves/KUPA7/Bert", 1234, 4321), 0);
  const struct {
    const char* name;
    std::string target;
    const char* file;
  } links[] = {
      {"Alias", "Bert", "Eleves/KUPA7/Bert"},
      {"Absolute", fs::absolute("Eleves/KUPA7/Bert").string(), "Eleves/KUPA7/Bert"},
      {"OutAndBack", "../KUPA7/Bert", "Eleves/KUPA7/Bert"},
      {"Deep", "sub/real", "Eleves/KUPA7/sub/real"},
  };
  for (const auto& l : links) fs::create_symlink(l.target, fs::path("Eleves/KUPA7") / l.name);
  TForm1& f = StartProgram();
  std::string results;
  for (const auto& l : links) {
    SCOPED_TRACE(l.name);
    Choose(f, l.name);
    ASSERT_GE(f.ListBox1->ItemsCount(), 3);
    const std::string line = "Niveau 1 : " + std::to_string(f.ListBox1->ItemsCount()) + " points.";
    Save(f, 5, line);
    EXPECT_TRUE(fs::is_symlink(fs::path("Eleves/KUPA7") / l.name));
    EXPECT_EQ(f.ListBox1->Items.Lines().back(), line);
    EXPECT_EQ(ReadFile(l.file).substr(ReadFile(l.file).size() - line.size()), line);
  }
  struct stat st;
  ASSERT_EQ(stat("Eleves/KUPA7/Bert", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 4321u);
  EXPECT_TRUE(Headless().ShownBoxes.empty());
}

// Anyone who may write the data folder can plant a link there; one that leads out of it stays
// listed, but the file it leads to is neither read nor written.
TEST_F(PlayerFileTest, ALinkLeadingOutsideIsListedButNeitherReadNorWritten) {
  const std::string outside = "root:x:0:0:root:/root:/bin/bash\nNiveau 1 : 3 points.\n";
  WriteFile("Eleves/store/real", outside);
  WriteFile("elsewhere", outside);
  Player("Bert", "Niveau atteint\n2\n" + kTes + "\n");
  fs::create_symlink("../store/real", "Eleves/KUPA7/Near");
  fs::create_symlink(fs::absolute("elsewhere"), "Eleves/KUPA7/Pw");
  fs::create_symlink("Near", "Eleves/KUPA7/Chain");
  TForm1& f = StartProgram();
  EXPECT_EQ(f.ComboBox1->Items, (Lines{"Bert", "Chain", "Near", "Pw"}));
  const auto before = Tree();
  for (const char* name : {"Near", "Pw", "Chain"}) {
    SCOPED_TRACE(name);
    Choose(f, "Bert");
    const std::size_t boxes = Headless().ShownBoxes.size();
    Choose(f, name);
    ASSERT_EQ(Headless().ShownBoxes.size(), boxes + 1);
    EXPECT_EQ(Headless().ShownBoxes.back().text, "Cannot open ./Eleves/KUPA7/" + std::string(name) +
                                                " for reading: it lies outside the data folder");
    EXPECT_TRUE(f.ListBox1->Items.empty());
    // A game played now (JOUER stays enabled from Bert) cannot reach the file either.
    Save(f, 5, "Niveau 2 : 5 points.");
    EXPECT_THROW(fileio::ReplaceFile(dossier, name, "Niveau atteint :\n1\n"), fileio::FileError);
  }
  EXPECT_EQ(Tree(), before);
}

// Entries that are no plain file, and files too large to be a player's, give an error box at
// once: nothing blocks and nothing fills the memory.
TEST_F(PlayerFileTest, PipesDevicesAndHugeFilesAreRefusedAtOnce) {
  fs::create_directories("Eleves/KUPA7");
  ASSERT_EQ(mkfifo("Eleves/KUPA7/Pipe", 0666), 0);
  fs::create_symlink("/dev/zero", "Eleves/KUPA7/Zero");
  { std::ofstream("Eleves/KUPA7/Huge") << "Niveau atteint\n1\n"; }
  fs::resize_file("Eleves/KUPA7/Huge", fileio::LargestFile + 1);  // sparse
  Player("Fine", std::string("Niveau atteint\n1\n") + std::string(1 << 20, 'x'));
  const bool device = mknod("Eleves/KUPA7/Null", S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Pipe", "it is not a plain file"},
      {"Zero", "it lies outside the data folder"},
      {"Huge", "it is larger than 64 MiB"},
  };
  TForm1& f = StartProgram();
  auto all = cases;
  if (device) all.push_back({"Null", "it is not a plain file"});
  for (const auto& [name, reason] : all) {
    SCOPED_TRACE(name);
    const std::size_t boxes = Headless().ShownBoxes.size();
    Choose(f, name);
    ASSERT_EQ(Headless().ShownBoxes.size(), boxes + 1);
    EXPECT_EQ(Headless().ShownBoxes.back().text,
              "Cannot open ./Eleves/KUPA7/" + name + " for reading: " + reason);
  }
  const std::size_t boxes = Headless().ShownBoxes.size();
  Choose(f, "Fine");  // a large file that is a real one still loads
  EXPECT_EQ(Headless().ShownBoxes.size(), boxes);
  EXPECT_EQ(f.ListBox1->ItemsCount(), 3);
}

// Where the file system has no unnamed files, the new contents are written under a hidden name
// in the data folder: a save and a registration still put them in place whole and leave nothing.
// A process killed while writing there leaves that name, which is never listed, and is removed
// once it has not changed for a minute.
TEST_F(PlayerFileTest, WithoutUnnamedFilesAHiddenTemporaryServesAndIsNeverListed) {
  Player("Anna", Registered(1));
  TForm1& f = StartProgram();
  Choose(f, "Anna");
  FileFaults::FailNext(Operation::Create, 0, EOPNOTSUPP);
  Save(f, 5, "Niveau 1 : 5 points.");
  FileFaults::FailNext(Operation::Create, 0, EOPNOTSUPP);
  f.Edit2->SetText("Dora");
  f.Button5->Click();
  EXPECT_TRUE(Headless().ShownBoxes.empty());
  EXPECT_EQ(PlayerBytes("Anna"), Saved(1, "Niveau 1 : 5 points."));
  EXPECT_EQ(PlayerBytes("Dora"), Registered(1));
  EXPECT_EQ(Tree().size(), 4u) << "Eleves, KUPA7, Anna and Dora only";

  SaveKilledAt(f, Operation::Write, "Niveau 1 : 6 points.",
               [] { FileFaults::FailNext(Operation::Create, 0, EOPNOTSUPP); });
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator("Eleves/KUPA7"))
    if (fileio::IsTemporaryName(e.path().filename().string())) left.push_back(e.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(PlayerBytes("Anna"), Saved(1, "Niveau 1 : 5 points."));
  f.Toutdebut();
  EXPECT_EQ(f.ComboBox1->Items, (Lines{"Anna", "Dora"}));
  EXPECT_TRUE(fs::exists(left[0])) << "too young to be removed: a save may be writing it";
  fs::last_write_time(left[0], fs::file_time_type::clock::now() - std::chrono::minutes(2));
  f.Toutdebut();
  EXPECT_FALSE(fs::exists(left[0]));
  EXPECT_EQ(f.ComboBox1->Items, (Lines{"Anna", "Dora"}));
}

}  // namespace
