/*
 * Keeps one process-wide list of named, typed data views. Register appends to it, Find and Require
 * look entries up by name, and EmbeddedFile turns one file of a GLib resource bundle into a view
 * that stays valid for the whole run, ready to register.
 */
#include "toolkit/resources.h"

#include <gio/gio.h>

#include <stdexcept>

#include "toolkit/owned.h"

namespace {
// A function-local static is built at its first call, so Register works whatever order the other
// modules start in.
std::vector<Resource>& List() {
  static std::vector<Resource> list;
  return list;
}
}  // namespace

namespace Resources {

void Register(const std::string& name, const std::string& type, std::string_view data) {
  List().push_back({name, type, data});
}

const Resource* Find(const std::string& name) {
  // A linear scan in registration order: when two entries share a name, the first one registered
  // is always the one returned.
  for (const Resource& r : List())
    if (r.name == name) return &r;
  return nullptr;
}

const std::vector<Resource>& All() { return List(); }

std::string_view Require(const std::string& name, const std::string& type) {
  const Resource* r = Find(name);
  if (!r) throw std::runtime_error("Resource \"" + name + "\" not found");
  if (r->type != type)
    throw std::runtime_error("Resource \"" + name + "\" is of type " + r->type + ", not " + type);
  return r->data;
}

std::string_view EmbeddedFile(GResource* bundle, const std::string& path) {
  // Looked-up bytes stay alive with the program: the resource list holds views of them.
  static std::vector<Owned<GBytes>> kept;
  GError* error = nullptr;
  Owned<GBytes> bytes(
      g_resource_lookup_data(bundle, path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &error));
  if (!bytes) ThrowGError("Embedded file " + path + " is missing", error);
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  kept.push_back(std::move(bytes));
  return {data, size};
}

}  // namespace Resources
