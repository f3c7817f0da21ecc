// The main body: icon, title, the application object, the main window, the event loop. What
// stops the start (a layout that does not read, an icon that does not decode) is reported on the
// error stream and ends the program with a failing status.
#include <malloc.h>

#include <clocale>
#include <cstdlib>
#include <exception>

#include "toolkit/gtk2/widgetset.h"
#include "toolkit/resources.h"
#include "toolkit/startup.h"
#include "unit1/unit1.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // The program runs on one thread; the only others are the font libraries' short ones at start
  // (fontconfig's set-up, Pango's lookups), and each would keep a memory pool of its own for the
  // whole run.
  mallopt(M_ARENA_MAX, 1);
  try {
    TApplication application(CreateGtk2WidgetSet(&argc, &argv));
    Resources::Register("MAINICON", "ICO", ApplicationIconData());
    application.SetTitle("Velmira");
    application.Initialize();
    application.CreateForm(Form1, "TForm1");
    application.Run();
  } catch (const std::exception& e) {
    ReportStartFailure(e.what());
    return EXIT_FAILURE;
  }
  return 0;
}
