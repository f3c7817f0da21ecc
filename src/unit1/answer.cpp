#include "unit1/unit1.h"

void TForm1::Edit1KeyPress(TObject*, char&) {}
void TForm1::BitBtn5Click(TObject*) {}
void TForm1::verifier() {}
void TForm1::Timer3Timer(TObject*) {}
