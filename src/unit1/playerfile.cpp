#include "unit1/unit1.h"

void TForm1::inscrit(const std::string&, const std::string&, const std::string&) {}
void TForm1::enregistrer(const std::string&, const std::string&) {}
void TForm1::chargeinfos() {}
