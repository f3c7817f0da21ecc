// Module initialisation: the window layout and the number pictures join the resource list
// before the main body runs.
#include "toolkit/resources.h"

#include <gio/gio.h>

#include <string>

#include "toolkit/layout.h"
#include "unit1/unit1.h"
extern "C" {
#include "velmira_resources.h"
}

namespace {

// Data compiled into the program; it stays alive for the whole run.
std::string_view Embedded(const std::string& file) {
  static GResource* bundle = [] {
    velmira_register_resource();
    return velmira_get_resource();
  }();
  GBytes* bytes = g_resource_lookup_data(bundle, ("/velmira/" + file).c_str(),
                                         G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) return {};
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return {data, size};  // the bytes are never released: the resource is static
}

const bool registered = [] {
  Resources::Register("TForm1", "FORMDATA", Embedded("form1.layout"));
  for (const char* kind : {"u", "d"})
    for (int digit = 1; digit <= 9; ++digit) {
      const std::string name = std::to_string(digit) + kind;
      Resources::Register(name, "PNG", Embedded(name + ".png"));
    }
  for (const char* picture : {"image1.png", "image3.png", "logo.png", "about.png"})
    RegisterLayoutPicture(picture, Embedded(picture));
  return true;
}();

}  // namespace

std::string_view ApplicationIconData() { return Embedded("mainicon.ico"); }
