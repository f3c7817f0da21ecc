/*
 * The gauge's drawing and reset routines, with empty bodies that draw nothing.
 */
#include "unit1/unit1.h"

void TForm1::gaugeProgress(std::int32_t) {}
void TForm1::lescore(std::int32_t) {}
void TForm1::reinitialiser() {}
