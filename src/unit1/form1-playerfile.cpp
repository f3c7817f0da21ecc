#include <stdexcept>

#include "fileio/fileio.h"
#include "fileio/numbers.h"
#include "unit1/names.h"
#include "unit1/unit1.h"

namespace {

// The player's file within the data folder: the name, cut so that the path keeps to 255 bytes.
std::string FileName(const std::string& nom) { return PlayerPath(nom).substr(dossier.size()); }

// The player's file as messages name it.
std::string Shown(const std::string& nom) { return fileio::ShowAsUtf8(PlayerPath(nom)); }

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

void TForm1::inscrit(const std::string& nom, const std::string& leniveau,
                     const std::string& ledossier) {
  const std::string name = (ledossier + nom).substr(0, 255).substr(ledossier.size());
  // Linked into place whole, and only where the name is free: a player whose file appeared
  // meanwhile keeps it, and no crash can leave an empty file that blocks the name for good.
  fileio::CreateNewFile(ledossier, name, "Niveau atteint\n" + leniveau + "\nTes résultats :\n");
}

void TForm1::enregistrer(const std::string& nom, const std::string& resultat) {
  if (score != 0 && joueur != "null" && sauve != 1 && UsableName(nom)) {
    if (knownFileOf != nom) {
      // Nothing of this file is known, so a new one would lose the level and every earlier
      // result. The result is dropped; this one message says so.
      sauve = 1;
      throw std::runtime_error("Cannot save the result in " + Shown(nom) +
                               ": the file could not be read, so it is left as it is");
    }
    std::vector<std::string> lines{"Niveau atteint :", IntToStr(niveau)};
    if (knownLines.size() > 2) lines.insert(lines.end(), knownLines.begin() + 2, knownLines.end());
    lines.push_back(resultat);
    fileio::ReplaceFile(dossier, FileName(nom), Joined(lines));
    knownLines = std::move(lines);
    // The result is in the file: a failed reload must not get it written a second time.
    sauve = 1;
    chargeinfos();
  }
  sauve = 1;
}

void TForm1::chargeinfos() {
  ListBox1->ItemsClear();
  // A game's result belongs to the player who played it: choosing another drops it (a save
  // that failed showed its error when it happened).
  if (ComboBox1->Text() != joueur) sauve = 1;
  joueur = ComboBox1->Text();
  if (!UsableName(joueur) || !fileio::Exists(dossier + joueur)) return;
  if (knownFileOf != joueur) {
    knownFileOf.clear();
    knownLines.clear();
  }

  fileio::InputFile file(dossier, FileName(joueur));
  ligne = file.ReadLine();  // the header, whatever it holds
  ligne = file.ReadLine();
  try {
    niveau = fileio::StrToInt(ligne);
  } catch (const fileio::ConvertError& e) {
    throw fileio::ConvertError(Shown(joueur) + ", line 2: " + e.what());
  }
  file.Reopen();
  std::vector<std::string> lines;
  while (!file.Eof()) {
    ligne = file.ReadLine();
    ListBox1->ItemsAdd(ligne);
    lines.push_back(ligne);
  }
  file.Close();
  knownFileOf = joueur;
  knownLines = std::move(lines);
  BitBtn1->SetEnabled(true);
  Form1->SetCaption(StatusCaption());
}
