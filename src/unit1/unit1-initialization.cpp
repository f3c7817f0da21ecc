// Module initialisation: the window layout and the number pictures join the resource list
// before the main body runs.
#include <gio/gio.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "toolkit/layout.h"
#include "toolkit/resources.h"
#include "toolkit/startup.h"
#include "unit1/unit1.h"
extern "C" {
#include "velmira_resources.h"
}

namespace {

// Data compiled into the program; a file that the build did not embed stops the start.
std::string_view Embedded(const std::string& file) {
  static GResource* bundle = [] {
    velmira_register_resource();
    return velmira_get_resource();
  }();
  return Resources::EmbeddedFile(bundle, "/velmira/" + file);
}

const bool registered = [] {
  try {
    Resources::Register("TForm1", "FORMDATA", Embedded("form1.layout"));
    for (const char* kind : {"u", "d"})
      for (int digit = 1; digit <= 9; ++digit) {
        const std::string name = std::to_string(digit) + kind;
        Resources::Register(name, "PNG", Embedded(name + ".png"));
      }
    for (const char* picture : {"image1.png", "image3.png", "logo.png", "about.png"})
      RegisterLayoutPicture(picture, Embedded(picture));
  } catch (const std::exception& e) {
    ReportStartFailure(e.what());
    std::exit(EXIT_FAILURE);
  }
  return true;
}();

}  // namespace

std::string_view ApplicationIconData() { return Embedded("mainicon.ico"); }
