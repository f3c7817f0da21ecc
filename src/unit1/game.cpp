/*
 * Gives the game-screen handlers bodies that do nothing: a click or tick reaching them changes no
 * state.
 */
#include "unit1/unit1.h"

void TForm1::BitBtn1Click(TObject*) {}
void TForm1::jouer() {}
void TForm1::commenceClick(TObject*) {}
void TForm1::Timer2Timer(TObject*) {}
void TForm1::BitBtn2Click(TObject*) {}
void TForm1::BitBtn3Click(TObject*) {}
void TForm1::BitBtn4Click(TObject*) {}
