#include <array>

#include "unit1/unit1.h"

namespace {

struct LevelRow {
  std::int32_t interval;  // ms per tick of the game clock
  std::int32_t mini, maxi;
};

constexpr std::array<LevelRow, 12> levels = {{
    {700, 1, 9},
    {800, 1, 19},
    {800, 1, 29},
    {800, 10, 39},
    {800, 10, 49},
    {800, 10, 59},
    {800, 10, 69},
    {800, 30, 79},
    {800, 59, 79},
    {800, 30, 89},
    {800, 10, 99},
    {800, 59, 99},
}};

// The draw only ever uses compteur modulo maxi + 1, which is 10, 20, ..., 100 for the rows of
// the table (and 10 before any level is applied). Their least common multiple is 25200, so
// dropping whole multiples of 25200 from the counter (it stays within 0 to 25200) changes no
// draw and no favoured candidate, and keeps r + compteur far from the top of a 32-bit whole
// number however long the program runs.
constexpr std::int32_t seedPeriod = 25200;
static_assert(seedPeriod % 10 == 0 && seedPeriod % 20 == 0 && seedPeriod % 30 == 0 &&
              seedPeriod % 40 == 0 && seedPeriod % 50 == 0 && seedPeriod % 60 == 0 &&
              seedPeriod % 70 == 0 && seedPeriod % 80 == 0 && seedPeriod % 90 == 0 &&
              seedPeriod % 100 == 0);

}  // namespace

void TForm1::leniveau() {
  if (niveau > 12) niveau = 12;
  // A level below 1 (an edited player file) applies no row: the last settings stay.
  if (niveau >= 1) {
    const LevelRow& row = levels[niveau - 1];
    Timer2->SetInterval(row.interval);
    mini = row.mini;
    maxi = row.maxi;
  }
  Edit1->SetEnabled(true);
  Edit1->SetFontSize(36);
  reinitialiser();
}

void TForm1::Timer1Timer(TObject*) { compteur = compteur % seedPeriod + 1; }

void TForm1::tirer() {
  nombre = 0;
  while (nombre == derniers[1] || nombre == derniers[2] || nombre == derniers[3] ||
         nombre == derniers[4] || nombre < mini) {
    const std::int32_t r = Random(maxi + 2);
    nombre = (r + compteur) % (maxi + 1);
  }
  derniers[1] = derniers[2];
  derniers[2] = derniers[3];
  derniers[3] = derniers[4];
  derniers[4] = nombre;
}
