/*
 * Registration and player-choice handlers with empty bodies: neither creates nor loads a file.
 */
#include "unit1/unit1.h"

void TForm1::Button5Click(TObject*) {}
void TForm1::ComboBox1Change(TObject*) {}
