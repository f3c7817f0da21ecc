// How much the player list asks the file system: a folder of thousands of players is listed on
// every start and every registration, so a plain file must cost no look-up of its own.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "fixture.h"

namespace fs = std::filesystem;

namespace {

// Look-ups of entries of the players' folder, by path, since the count was last cleared.
std::atomic<int> entryLookups{0};
constexpr const char* playersPrefix = "./Eleves/KUPA7/";

void Seen(const char* path) {
  if (std::strncmp(path, playersPrefix, std::strlen(playersPrefix)) == 0 &&
      std::strlen(path) > std::strlen(playersPrefix))
    ++entryLookups;
}

}  // namespace

// The C++ library's folder walk asks the C library; these stand in front of it.
extern "C" int stat(const char* path, struct stat* st) {
  static auto real = reinterpret_cast<int (*)(const char*, struct stat*)>(dlsym(RTLD_NEXT, "stat"));
  Seen(path);
  return real(path, st);
}
extern "C" int lstat(const char* path, struct stat* st) {
  static auto real =
      reinterpret_cast<int (*)(const char*, struct stat*)>(dlsym(RTLD_NEXT, "lstat"));
  Seen(path);
  return real(path, st);
}

namespace {

// Whether the folder's entries carry their own type here (some file systems leave it unknown).
bool EntriesCarryTheirType(const char* folder) {
  DIR* d = opendir(folder);
  if (!d) return false;
  bool known = true;
  while (dirent* e = readdir(d))
    if (e->d_type == DT_UNKNOWN) known = false;
  closedir(d);
  return known;
}

class PlayerListLookupsTest : public ProgramTest {};

TEST_F(PlayerListLookupsTest, OnlyLinksAreLookedUp) {
  fs::create_directories("Eleves/KUPA7/Dossier");
  fs::create_directories("Eleves/ailleurs");
  WriteFile("Eleves/ailleurs/vrai", "x");
  for (int i = 0; i < 200; ++i)
    WriteFile("Eleves/KUPA7/Joueur " + std::to_string(i), "Niveau atteint\n1\n");
  fs::create_symlink("../ailleurs/vrai", "Eleves/KUPA7/Lien");
  fs::create_symlink("../ailleurs", "Eleves/KUPA7/LienDossier");
  fs::create_symlink("nulle-part", "Eleves/KUPA7/Perdu");
  if (!EntriesCarryTheirType("Eleves/KUPA7")) GTEST_SKIP() << "entries of unknown type here";
  entryLookups = 0;
  TForm1& f = StartProgram();
  EXPECT_EQ(entryLookups, 3) << "one look-up for each of the three links, none for the rest";
  EXPECT_EQ(f.ComboBox1->Items.Count(), 201);
  const std::vector<std::string> items = f.ComboBox1->Items;
  EXPECT_NE(std::find(items.begin(), items.end(), "Lien"), items.end());
}

}  // namespace
