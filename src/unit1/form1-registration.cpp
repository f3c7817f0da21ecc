#include "fileio/fileio.h"
#include "unit1/names.h"
#include "unit1/unit1.h"

void TForm1::Button5Click(TObject*) {
  const std::string nom = Edit2->Text();
  // Every refusal is silent.
  if (nom.empty()) return;
  if (nom == " ") return;
  if (nom == "Inscrire nouveau joueur ici.") return;
  if (!UsableName(nom)) return;
  // A longer name would be cut to the file of another name: never register over a player.
  if (nom.size() > LongestName) return;
  // The list hides such names, which the file module gives to new contents for an instant.
  if (fileio::IsTemporaryName(nom)) return;
  if (fileio::Exists(dossier + nom)) return;

  inscrit(nom, "1", dossier);
  Toutdebut();
  BitBtn1->SetEnabled(false);
}

void TForm1::ComboBox1Change(TObject*) { chargeinfos(); }
