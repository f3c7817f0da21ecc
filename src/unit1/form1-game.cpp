#include "fileio/fileio.h"
#include "unit1/game.h"
#include "unit1/names.h"
#include "unit1/unit1.h"

namespace {
constexpr std::int32_t ticksPerGame = 100;
}  // namespace

std::string ResultLine(std::int32_t level, std::int32_t points) {
  return "Niveau " + IntToStr(level) + " : " + IntToStr(points) + " points.";
}

std::int32_t PlayedLevel() { return monte == 1 ? niveau - 1 : niveau; }

void RaiseAndSave(TForm1& form) {
  if (score > RaiseAbove && monte != 1) {
    niveau = niveau + 1;
    monte = 1;
  }
  form.enregistrer(joueur, ResultLine(PlayedLevel(), score));
}

void TForm1::BitBtn1Click(TObject*) {
  // Loaded whatever the outcome below, so that the first box never shows a stale question.
  Image1->LoadFromResourceName("1d");
  if (UsableName(joueur) && fileio::Exists(dossier + joueur)) jouer();
}

void TForm1::jouer() {
  Timer2->SetEnabled(false);
  leniveau();
  commence->SetVisible(true);
  Fini->SetVisible(false);
  Entree->SetVisible(false);
  BitBtn1->SetEnabled(false);
  sauve = 0;
  monte = 0;
}

void TForm1::commenceClick(TObject*) {
  commence->SetVisible(false);
  sauve = 0;
  BitBtn5->SetEnabled(true);
  Timer2->SetEnabled(true);
  Timer3->SetEnabled(false);
  proposer();
}

void TForm1::Timer2Timer(TObject*) {
  temps = temps + 1;
  gaugeProgress(temps);
  lescore(score);
  if (temps != ticksPerGame) return;

  Timer2->SetEnabled(false);
  Timer3->SetEnabled(false);
  Edit1->SetEnabled(false);
  BitBtn5->SetEnabled(false);
  Application->ShowMessage("C'est fini pour cette fois !");
  Fini->SetVisible(true);
  // The file's level line takes the level reached, the result line the level just played.
  RaiseAndSave(*this);
}

void TForm1::BitBtn2Click(TObject*) {
  Fini->SetVisible(false);
  jouer();
}

void TForm1::BitBtn3Click(TObject*) {
  Fini->SetVisible(false);
  Entree->SetVisible(true);
  Edit1->SetEnabled(false);
}

// The game's result was saved when it ended.
void TForm1::BitBtn4Click(TObject*) { Application->Terminate(); }
