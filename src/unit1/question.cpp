#include "unit1/unit1.h"

void TForm1::proposer() {}
