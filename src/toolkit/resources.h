// The resource list: named, typed data registered at start and looked up by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

typedef struct _GResource GResource;

struct Resource {
  std::string name, type;
  std::string_view data;  // bytes of one whole file, alive for the whole run
};

namespace Resources {
void Register(const std::string& name, const std::string& type, std::string_view data);
// nullptr when no resource of that name is registered.
const Resource* Find(const std::string& name);
const std::vector<Resource>& All();
// Data of the named resource of the given type; throws with a message that names what is wrong:
// "Resource \"0u\" not found", or the type found and the one wanted.
std::string_view Require(const std::string& name, const std::string& type);

// The bytes of one file of a compiled GLib resource bundle, kept for the whole run. A file that
// the bundle lacks is an error that names it.
std::string_view EmbeddedFile(GResource* bundle, const std::string& path);
}  // namespace Resources
