/*
 * Builds a form's components from a layout's key-file text, one group per component: the first
 * group is the form itself and each later one is made by its kind through a factory table. Group
 * reads one group with typed readers that record each key read, and GroupValue hands one key to a
 * component's declared property setter, finding pictures, handlers and components by name.
 * ReadLayout refuses repeated group names in the raw text, reads every group in file order with
 * Loading set, then clears Loading and calls Loaded, the form last.
 */
#include "toolkit/layout.h"

#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "toolkit/controls.h"
#include "toolkit/owned.h"

namespace {

// Pictures by name, built on first use and kept for the run; registering a name again replaces its
// data.
std::map<std::string, std::string_view>& LayoutPictures() {
  static std::map<std::string, std::string_view> pictures;
  return pictures;
}

// One component's group of the key file, with typed access and a record of the keys used.
class Group {
 public:
  Group(GKeyFile* file, std::string name) : file_(file), name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  bool Has(const char* key) const { return g_key_file_has_key(file_, name_.c_str(), key, nullptr); }
  // Each read marks its key as used for RejectUnused; a missing key throws with the component, the
  // property and GLib's reason.
  std::string String(const char* key) {
    used_.insert(key);
    GError* e = nullptr;
    const Owned<gchar> v(g_key_file_get_string(file_, name_.c_str(), key, &e));
    if (!v) ThrowGError(Error(std::string("property ") + key).what(), e);
    return v.get();
  }
  int Int(const char* key) {
    std::string s = String(key);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole string must be a base-10 number: "12" gives 12, while "12px" or "" is refused.
    if (s.empty() || *end != '\0')
      throw Error(std::string("property ") + key + " is no whole number: " + s);
    return static_cast<int>(v);
  }
  bool Bool(const char* key) {
    std::string s = String(key);
    if (s == "true") return true;
    if (s == "false") return false;
    throw Error(std::string("property ") + key + " is neither true nor false: " + s);
  }
  TColor Color(const char* key) {
    std::string s = String(key);
    if (s == "clNone") return clNone;
    if (s == "clDefault") return clDefault;
    PangoColor c;
    // Only the '#' form reaches Pango, whose channels are 16 bits each; the high byte of each is
    // packed as 0xRRGGBB, so "#ff8000" gives red 0xffff, green 0x8080, blue 0 and thus 0xff8000.
    if (s[0] == '#' && pango_color_parse(&c, s.c_str()))
      return TColor(c.red >> 8) << 16 | TColor(c.green >> 8) << 8 | TColor(c.blue >> 8);
    throw Error(std::string("property ") + key + " is no colour: " + s);
  }
  // Every key of the group that no reader took.
  void RejectUnused() const {
    gsize n = 0;
    const Owned<gchar*> keys(g_key_file_get_keys(file_, name_.c_str(), &n, nullptr));
    std::string unknown;
    // When several keys went unread, the last of them in the file's order is the one reported.
    for (gsize i = 0; i < n; ++i)
      if (!used_.count(keys.get()[i])) unknown = keys.get()[i];
    if (!unknown.empty()) throw Error("unknown property " + unknown);
  }
  std::runtime_error Error(const std::string& what) const {
    return std::runtime_error("Window layout, component " + name_ + ": " + what);
  }

 private:
  GKeyFile* file_;
  std::string name_;
  std::set<std::string> used_;
};

// One property's value in a component's group.
class GroupValue : public PropertyValue {
 public:
  // key_ refers to the caller's string, so a GroupValue must not outlive the property name it was
  // made with.
  GroupValue(Group& g, const std::string& key, TForm& form, const HandlerTable& handlers)
      : g_(g), key_(key), form_(form), handlers_(handlers) {}
  std::string String() override { return g_.String(key_.c_str()); }
  int Int() override { return g_.Int(key_.c_str()); }
  bool Bool() override { return g_.Bool(key_.c_str()); }
  TColor Color() override { return g_.Color(key_.c_str()); }
  TPicture Picture() override {
    const std::string name = String();
    auto it = LayoutPictures().find(name);
    if (it == LayoutPictures().end()) Fail("no picture named " + name);
    // Only the registered PNG data is kept here; decoding waits until the pixels are first asked
    // for.
    return TPicture::FromLastingPng(it->second);
  }
  TNotifyEvent NotifyHandler() override { return Find(handlers_.notify); }
  TKeyPressEvent KeyPressHandler() override { return Find(handlers_.keyPress); }
  TCloseEvent CloseHandler() override { return Find(handlers_.close); }
  TComponent* Component() override {
    const std::string name = String();
    // Components are created in file order, so besides the form only those of earlier groups can
    // be found.
    return name == form_.Name ? &form_ : form_.FindComponent(name);
  }
  [[noreturn]] void Fail(const std::string& what) override { throw g_.Error(what); }

 private:
  template <class Map>
  typename Map::mapped_type Find(const Map& map) {
    const std::string name = String();
    auto it = map.find(name);
    if (it == map.end()) Fail("no handler named " + name + " for " + key_);
    return it->second;
  }
  Group& g_;
  const std::string& key_;
  TForm& form_;
  const HandlerTable& handlers_;
};

// GLib's key-file reader merges two groups of one name into one: a layout that names a
// component twice is refused before it is read.
void RejectRepeatedGroups(std::string_view text) {
  std::set<std::string_view> seen;
  while (!text.empty()) {
    // A line ends at '\n' or at the end of the text; trailing '\r' and spaces are stripped, so
    // "[Edit1] \r" still names Edit1, but a line with leading spaces is not taken as a header.
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
    const std::string_view name = line.substr(1, line.size() - 2);
    if (!seen.insert(name).second)
      throw std::runtime_error("Window layout, component " + std::string(name) +
                               ": a second component of that name");
  }
}

// Sets every property that the group gives, in the order the component declares them.
void ReadProperties(Group& g, TComponent& comp, TForm& form, const HandlerTable& handlers) {
  for (const Property& p : comp.Properties().All()) {
    // Properties go in declaration order, not file order; a required property with no key still
    // reads it and so throws the missing-key error.
    if (!g.Has(p.name.c_str()) && !p.required) continue;
    GroupValue value(g, p.name, form, handlers);
    p.set(value);
  }
  // Runs after every setter, so any key that no declared property read is an error; Kind was read
  // earlier through this Group and is not reported.
  g.RejectUnused();
}

using Factory = std::function<TComponent*(TForm&, const std::string&)>;

const std::map<std::string, Factory>& Factories() {
  static const std::map<std::string, Factory> f = {
      {"TShape", [](TForm& fm, const std::string& n) { return fm.Create<TShape>(n); }},
      {"TLabel", [](TForm& fm, const std::string& n) { return fm.Create<TLabel>(n); }},
      {"TBitBtn", [](TForm& fm, const std::string& n) { return fm.Create<TBitBtn>(n); }},
      {"TButton", [](TForm& fm, const std::string& n) { return fm.Create<TButton>(n); }},
      {"TEdit", [](TForm& fm, const std::string& n) { return fm.Create<TEdit>(n); }},
      {"TPanel", [](TForm& fm, const std::string& n) { return fm.Create<TPanel>(n); }},
      {"TImage", [](TForm& fm, const std::string& n) { return fm.Create<TImage>(n); }},
      {"TComboBox", [](TForm& fm, const std::string& n) { return fm.Create<TComboBox>(n); }},
      {"TListBox", [](TForm& fm, const std::string& n) { return fm.Create<TListBox>(n); }},
      {"TTimer", [](TForm& fm, const std::string& n) { return fm.Create<TTimer>(n); }},
      {"TMainMenu", [](TForm& fm, const std::string& n) { return fm.Create<TMainMenu>(n); }},
      {"TMenuItem", [](TForm& fm, const std::string& n) { return fm.Create<TMenuItem>(n); }},
  };
  return f;
}

}  // namespace

void RegisterLayoutPicture(const std::string& name, std::string_view png) {
  LayoutPictures()[name] = png;
}

void ReadLayout(TForm& form, const std::string& className, std::string_view text,
                const HandlerTable& handlers) {
  RejectRepeatedGroups(text);
  const Owned<GKeyFile> file(g_key_file_new());
  GError* e = nullptr;
  if (!g_key_file_load_from_data(file.get(), text.data(), text.size(), G_KEY_FILE_NONE, &e))
    ThrowGError("Window layout " + className + " cannot be read", e);
  gsize n = 0;
  const Owned<gchar*> names(g_key_file_get_groups(file.get(), &n));
  const std::vector<std::string> groups(names.get(), names.get() + n);
  if (groups.empty()) throw std::runtime_error("Window layout " + className + " is empty");

  std::vector<TComponent*> read;
  for (size_t i = 0; i < groups.size(); ++i) {
    Group g(file.get(), groups[i]);
    // Reading Kind through String marks it used; a group without Kind throws here.
    const std::string kind = g.String("Kind");
    TComponent* comp = &form;
    if (i == 0) {
      if (kind != className) throw g.Error("the first component must be the window, " + className);
      form.Name = groups[i];
    } else {
      // Repeated groups are already refused, so this catches a name the form already has among its
      // components.
      if (form.FindComponent(groups[i])) throw g.Error("a second component of that name");
      auto f = Factories().find(kind);
      if (f == Factories().end()) throw g.Error("unknown kind " + kind);
      comp = f->second(form, groups[i]);
    }
    comp->Loading = true;
    ReadProperties(g, *comp, form, handlers);
    read.push_back(comp);
  }
  // The window last: its active control is looked up among the others.
  for (auto it = read.rbegin(); it != read.rend(); ++it) (*it)->Loading = false;
  // Loaded runs in file order for all but the form at index 0, so a main menu sets the form's Menu
  // before the form's own Loaded.
  for (size_t i = 1; i < read.size(); ++i) read[i]->Loaded();
  form.Loaded();
}
