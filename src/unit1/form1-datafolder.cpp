#include <filesystem>

#include "fileio/fileio.h"
#include "unit1/unit1.h"

void TForm1::Toutdebut() {
  namespace fs = std::filesystem;
  // Failures are passed over: a folder that cannot be made or read just leaves the list empty.
  for (const char* folder : {"./Eleves", "./Eleves/KUPA7"}) {
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) fs::create_directory(folder, ignored);
  }
  ComboBox1->ItemsClear();
  ComboBox1->SetText("Qui joue ?");
  std::error_code error;
  for (fs::directory_iterator it(dossier, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The new contents of a save, named for an instant, or left by a process killed then (and
    // removed once it is old).
    if (fileio::IsTemporaryName(name)) {
      fileio::RemoveIfStaleTemporary(*it);
      continue;
    }
    // The entry's own type tells a plain file or a folder without asking the file system again:
    // only links (and entries whose type the folder does not record) are followed, and one that
    // leads nowhere has no status and is passed over.
    std::error_code status;
    if (it->is_directory(status) || status) continue;
    ComboBox1->ItemsAdd(name);
  }
  ComboBox1->SetSorted(true);
  ComboBox1->SetSorted(false);
}
