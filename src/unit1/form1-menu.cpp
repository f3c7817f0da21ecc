#include "unit1/game.h"
#include "unit1/unit1.h"

namespace {
const std::string aboutText = "Ce logiciel vous est proposé par Orvane\rcontact@orvane.fr";
}  // namespace

// Opening the menu only shows its one item.
void TForm1::MenuItem1Click(TObject*) {}

void TForm1::MenuItem2Click(TObject*) { Application->ShowMessage(aboutText); }

// Every command that leaves a game records its result on the way out; whether anything is
// written is for enregistrer alone to decide, so a result is written at most once per game.

void TForm1::MenuItem4Click(TObject*) {
  enregistrer(joueur, ResultLine(PlayedLevel(), score));
  Application->Terminate();
}

void TForm1::MenuItem5Click(TObject*) {
  if (niveau <= 1 || Entree->Visible()) return;
  niveau = niveau - 1;
  Edit1->SetEnabled(false);
  BitBtn5->SetEnabled(false);
  enregistrer(joueur, ResultLine(niveau, score));
  jouer();
}

void TForm1::MenuItem6Click(TObject*) {
  if (Entree->Visible()) return;
  Timer2->SetEnabled(false);
  Timer3->SetEnabled(false);
  Edit1->SetEnabled(false);
  BitBtn5->SetEnabled(false);
  if (sauve != 1)
    RaiseAndSave(*this);
  else
    enregistrer(joueur, ResultLine(niveau, score));
  // The end panel may stay shown: the entry panel covers it, and the next game screen hides it.
  Entree->SetVisible(true);
  commence->SetVisible(false);
}

// Closing never raises the level (the line names the level played, which differs from the
// current one only when the save at the game's end failed after its raise); the close action stays
// as proposed, so the program ends.
void TForm1::FormClose(TObject*, TCloseAction&) {
  enregistrer(joueur, ResultLine(PlayedLevel(), score));
}
