#include "toolkit/resources.h"

#include <stdexcept>

namespace {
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

}  // namespace Resources
