#include <dirent.h>
#include <sys/stat.h>

#include "unit1/unit1.h"

void TForm1::Toutdebut() {
  // Failures are passed over: a folder that cannot be made or read just leaves the list empty.
  for (const char* folder : {"./Eleves", "./Eleves/KUPA7"}) {
    struct stat st;
    if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) mkdir(folder, 0777);
  }
  ComboBox1->ItemsClear();
  ComboBox1->SetText("Qui joue ?");
  if (DIR* dir = opendir(dossier.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      struct stat st;  // stat follows links: a dangling link has no status and is passed over
      if (stat((dossier + entry->d_name).c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) continue;
      ComboBox1->ItemsAdd(entry->d_name);
    }
    closedir(dir);
  }
  ComboBox1->SetSorted(true);
  ComboBox1->SetSorted(false);
}
