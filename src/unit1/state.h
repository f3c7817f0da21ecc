// The exercise's whole state: plain variables shared by every routine of the main window, on
// the one GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fileio/numbers.h"
#include "fileio/random.h"
#include "toolkit/types.h"

class TForm1;

extern std::int32_t niveau;        // the current player's level
extern std::int32_t score;         // points of the current game
extern std::int32_t temps;         // game-clock ticks of the current game, 0 to 100
extern std::int32_t compteur;      // seed ticks since start, mixed into every draw
extern std::int32_t attente;       // pause-timer ticks of the current pause
extern std::int32_t nombre;        // the number being asked
extern std::int32_t derniers[5];   // the last four numbers asked: [1] the oldest, [4] the newest
extern std::int32_t mini;          // lowest number of the current level
extern std::int32_t maxi;          // highest number of the current level
extern std::string joueur;         // the current player; "null" when none is chosen
extern std::int32_t repondu;       // 1 once the question on screen was answered right
extern std::int32_t sauve;         // 1 once the current game's result has been dealt with
extern std::int32_t monte;         // 1 once the current game has raised the level
extern const std::string dossier;  // the data folder, with its closing "/"
extern const TColor couleurjauge;  // the gauge's fill colour
extern std::string ligne;          // line buffer of chargeinfos
// The lines of one player's file as last read from it or written to it, and whose file that is
// (empty when none): a save builds the new file from these, never from a results list that a
// failed load emptied.
extern std::string knownFileOf;
extern std::vector<std::string> knownLines;
extern TForm1* Form1;

// Puts every variable back to its value at program start (for tests that run many windows).
void ResetProgramState();

// The whole-number conversions and the random generator that the routines call by these names.
using fileio::IntToStr;
using fileio::Random;
using fileio::Randomize;
using fileio::RandSeed;
using fileio::StrToInt;
