// The main body: icon, title, the application object, the main window, the event loop.
#include <clocale>

#include "toolkit/gtk2/widgetset.h"
#include "toolkit/resources.h"
#include "unit1/unit1.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  TApplication application(CreateGtk2WidgetSet(&argc, &argv));
  Resources::Register("MAINICON", "ICO", ApplicationIconData());
  application.SetTitle("Velmira");
  application.Initialize();
  application.CreateForm(Form1, "TForm1");
  application.Run();
  return 0;
}
