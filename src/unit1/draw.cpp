/*
 * Three of the form's members have empty bodies: calling them does nothing.
 */
#include "unit1/unit1.h"

void TForm1::leniveau() {}
void TForm1::Timer1Timer(TObject*) {}
void TForm1::tirer() {}
