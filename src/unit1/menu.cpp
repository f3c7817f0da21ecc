/*
 * The menu commands and the close handler, with empty bodies: none saves, quits or changes state.
 */
#include "unit1/unit1.h"

void TForm1::MenuItem1Click(TObject*) {}
void TForm1::MenuItem2Click(TObject*) {}
void TForm1::MenuItem4Click(TObject*) {}
void TForm1::MenuItem5Click(TObject*) {}
void TForm1::MenuItem6Click(TObject*) {}
void TForm1::FormClose(TObject*, TCloseAction&) {}
