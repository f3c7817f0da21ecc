#include <unistd.h>

#include "unit1/fileio.h"
#include "unit1/names.h"
#include "unit1/unit1.h"

void TForm1::inscrit(const std::string& nom, const std::string& leniveau,
                     const std::string& ledossier) {
  const std::string path = (ledossier + nom).substr(0, 255);
  // Created exclusively, so that a player whose file appeared meanwhile keeps it.
  fileio::OutputFile file(path, fileio::OutputFile::Mode::Exclusive);
  try {
    file.Write("Niveau atteint\n");
    file.Write(leniveau + "\n");
    file.Write("Tes résultats :\n");
    file.Flush();
    file.Close();
  } catch (...) {
    // A half-written file could neither be loaded nor registered again; it is ours to remove.
    unlink(path.c_str());
    throw;
  }
}

void TForm1::enregistrer(const std::string& nom, const std::string& resultat) {
  if (score != 0 && joueur != "null" && sauve != 1 && UsableName(nom)) {
    std::string contents = "Niveau atteint :\n" + IntToStr(niveau) + "\n";
    for (int i = 2; i < ListBox1->ItemsCount(); ++i) contents += ListBox1->Item(i) + "\n";
    contents += resultat;
    // Where the player's entry is a symbolic link, the file that it leads to is replaced. The
    // replacement never leaves a torn file, and its temporary file stays out of the data folder,
    // where it would count as a player.
    fileio::ReplaceFile(fileio::FinalTarget(PlayerPath(nom)), contents, dossier);
    chargeinfos();
  }
  sauve = 1;
}

void TForm1::chargeinfos() {
  ListBox1->ItemsClear();
  joueur = ComboBox1->Text();
  if (!UsableName(joueur) || !fileio::Exists(dossier + joueur)) return;

  fileio::InputFile file(PlayerPath(joueur));
  ligne = file.ReadLine();  // the header, whatever it holds
  ligne = file.ReadLine();
  niveau = fileio::StrToInt(ligne);
  file.Reopen();
  while (!file.Eof()) {
    ligne = file.ReadLine();
    ListBox1->ItemsAdd(ligne);
  }
  file.Close();
  BitBtn1->SetEnabled(true);
  Form1->SetCaption(StatusCaption());
}
