/*
 * Defines the game's shared global state and one routine that puts every variable back to its
 * starting value; a namespace-scope initializer runs it during static initialization, and test
 * fixtures call it again before each run.
 */
#include "unit1/state.h"

std::int32_t niveau;
std::int32_t score;
std::int32_t temps;
std::int32_t compteur;
std::int32_t attente;
std::int32_t nombre;
std::int32_t derniers[5];
std::int32_t mini;
std::int32_t maxi;
std::string joueur;
std::int32_t repondu;
std::int32_t sauve;
std::int32_t monte;
const std::string dossier = "./Eleves/KUPA7/";
const TColor couleurjauge = 0xAA10AA;
std::string ligne;
std::string knownFileOf;
std::vector<std::string> knownLines;
TForm1* Form1 = nullptr;

void ResetProgramState() {
  niveau = 1;
  score = 0;
  temps = 0;
  compteur = 0;
  attente = 0;
  nombre = 0;
  for (auto& d : derniers) d = 0;
  // The draw range starts as 1 to 9, the same range a test restores after shrinking it to a single
  // number.
  mini = 1;
  maxi = 9;
  joueur.clear();
  repondu = 0;
  sauve = 0;
  monte = 0;
  ligne.clear();
  knownFileOf.clear();
  knownLines.clear();
}

namespace {
// The values at start are set before any routine runs.
const bool initialised = (ResetProgramState(), true);
}  // namespace
