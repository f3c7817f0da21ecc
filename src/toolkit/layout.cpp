#include "toolkit/layout.h"

#include <glib.h>
#include <pango/pango.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "toolkit/controls.h"
#include "toolkit/owned.h"

namespace {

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
    if (s[0] == '#' && pango_color_parse(&c, s.c_str()))
      return TColor(c.red >> 8) << 16 | TColor(c.green >> 8) << 8 | TColor(c.blue >> 8);
    throw Error(std::string("property ") + key + " is no colour: " + s);
  }
  // Every key of the group that no reader took.
  void RejectUnused() const {
    gsize n = 0;
    const Owned<gchar*> keys(g_key_file_get_keys(file_, name_.c_str(), &n, nullptr));
    std::string unknown;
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

template <class Map>
auto Handler(Group& g, const Map& map, const char* key) {
  std::string name = g.String(key);
  auto it = map.find(name);
  if (it == map.end()) throw g.Error("no handler named " + name + " for " + key);
  return it->second;
}

void ReadFont(Group& g, TControl& c) {
  if (!g.Has("Font.Name") && !g.Has("Font.Height") && !g.Has("Font.Style") && !g.Has("Font.Color"))
    return;
  TFont f = c.Font();
  if (g.Has("Font.Name")) f.Name = g.String("Font.Name");
  if (g.Has("Font.Height")) f.Height = g.Int("Font.Height");
  if (g.Has("Font.Color")) f.Color = g.Color("Font.Color");
  if (g.Has("Font.Style")) {
    std::istringstream words(g.String("Font.Style"));
    for (std::string w; std::getline(words, w, ',');) {
      if (w == "bold")
        f.Style |= fsBold;
      else if (w == "italic")
        f.Style |= fsItalic;
      else
        throw g.Error("unknown font style " + w);
    }
  }
  c.SetFont(f);
}

TPicture LayoutPicture(Group& g, const char* key) {
  std::string name = g.String(key);
  auto it = LayoutPictures().find(name);
  if (it == LayoutPictures().end()) throw g.Error("no picture named " + name);
  return TPicture::FromPng(it->second);
}

void ReadControl(Group& g, TControl& c, TForm& form) {
  if (g.Has("Parent")) {
    auto* parent = dynamic_cast<TWinControl*>(form.FindComponent(g.String("Parent")));
    if (!parent && form.Name == g.String("Parent")) parent = &form;
    if (!parent)
      throw g.Error("parent " + g.String("Parent") + " is not a container read before it");
    c.SetParent(parent);
  }
  int left = g.Has("Left") ? g.Int("Left") : c.Left();
  int top = g.Has("Top") ? g.Int("Top") : c.Top();
  int width = g.Has("Width") ? g.Int("Width") : c.Width();
  int height = g.Has("Height") ? g.Int("Height") : c.Height();
  c.SetBounds(left, top, width, height);
  if (g.Has("Caption")) c.SetCaption(g.String("Caption"));
  if (g.Has("Text")) c.SetCaption(g.String("Text"));
  if (g.Has("Color")) c.SetColor(g.Color("Color"));
  if (g.Has("Visible")) c.SetVisible(g.Bool("Visible"));
  if (g.Has("Enabled")) c.SetEnabled(g.Bool("Enabled"));
  if (g.Has("TabOrder")) c.TabOrder = g.Int("TabOrder");
  if (g.Has("Hint")) c.Hint = g.String("Hint");
  if (g.Has("ShowHint")) c.ShowHint = g.Bool("ShowHint");
  ReadFont(g, c);
}

void ReadKind(Group& g, TComponent& comp, TForm& form, const HandlerTable& h) {
  if (auto* edit = dynamic_cast<TEdit*>(&comp)) {
    if (g.Has("MaxLength")) edit->MaxLength = g.Int("MaxLength");
    if (g.Has("CenterText")) edit->CenterText = g.Bool("CenterText");
  }
  if (auto* combo = dynamic_cast<TComboBox*>(&comp)) {
    if (g.Has("MaxLength")) combo->MaxLength = g.Int("MaxLength");
    if (g.Has("AutoComplete")) combo->AutoComplete = g.Bool("AutoComplete");
    if (g.Has("OnChange")) combo->OnChange = Handler(g, h.notify, "OnChange");
  }
  if (auto* win = dynamic_cast<TWinControl*>(&comp); win && g.Has("OnKeyPress"))
    win->OnKeyPress = Handler(g, h.keyPress, "OnKeyPress");
  if (auto* label = dynamic_cast<TLabel*>(&comp)) {
    if (g.Has("AutoSize")) label->AutoSize = g.Bool("AutoSize");
    if (g.Has("Transparent")) label->Transparent = g.Bool("Transparent");
  }
  if (auto* image = dynamic_cast<TImage*>(&comp); image && g.Has("Picture"))
    image->SetPicture(LayoutPicture(g, "Picture"));
  if (auto* button = dynamic_cast<TButtonControl*>(&comp)) {
    if (g.Has("Default")) button->Default = g.Bool("Default");
    if (g.Has("OnClick")) button->OnClick = Handler(g, h.notify, "OnClick");
  }
  if (auto* panel = dynamic_cast<TPanel*>(&comp)) {
    if (g.Has("BevelWidth")) panel->BevelWidth = g.Int("BevelWidth");
    if (g.Has("ChildSizing.Layout")) {
      if (g.String("ChildSizing.Layout") != "LeftToRightThenTopToBottom")
        throw g.Error("unknown child layout " + g.String("ChildSizing.Layout"));
      panel->ChildSizing.Enabled = true;
    }
    if (g.Has("ChildSizing.LeftRightSpacing"))
      panel->ChildSizing.LeftRightSpacing = g.Int("ChildSizing.LeftRightSpacing");
    if (g.Has("ChildSizing.TopBottomSpacing"))
      panel->ChildSizing.TopBottomSpacing = g.Int("ChildSizing.TopBottomSpacing");
    if (g.Has("ChildSizing.HorizontalSpacing"))
      panel->ChildSizing.HorizontalSpacing = g.Int("ChildSizing.HorizontalSpacing");
    if (g.Has("ChildSizing.VerticalSpacing"))
      panel->ChildSizing.VerticalSpacing = g.Int("ChildSizing.VerticalSpacing");
  }
  if (auto* shape = dynamic_cast<TShape*>(&comp)) {
    if (g.Has("Brush.Color")) shape->BrushColor = g.Color("Brush.Color");
    if (g.Has("Pen.Color")) shape->PenColor = g.Color("Pen.Color");
    if (g.Has("Pen.Width")) shape->PenWidth = g.Int("Pen.Width");
  }
  if (auto* timer = dynamic_cast<TTimer*>(&comp)) {
    if (g.Has("Interval")) timer->SetInterval(g.Int("Interval"));
    if (g.Has("OnTimer")) timer->OnTimer = Handler(g, h.notify, "OnTimer");
    if (g.Has("Enabled")) timer->SetEnabled(g.Bool("Enabled"));  // last: starts the period
  }
  if (auto* item = dynamic_cast<TMenuItem*>(&comp)) {
    std::string parentName = g.String("Parent");
    TComponent* parent = form.FindComponent(parentName);
    if (auto* menu = dynamic_cast<TMainMenu*>(parent)) {
      menu->Items.push_back(item);
    } else if (auto* up = dynamic_cast<TMenuItem*>(parent)) {
      item->ParentItem = up;
      up->Items.push_back(item);
    } else {
      throw g.Error("menu parent " + parentName + " is no menu read before it");
    }
    if (g.Has("Caption")) item->Caption = g.String("Caption");
    if (g.Has("Bitmap")) item->Bitmap = LayoutPicture(g, "Bitmap");
    if (g.Has("OnClick")) item->OnClick = Handler(g, h.notify, "OnClick");
  }
}

// Returns the name of the active control, which is looked up once every component exists.
std::string ReadForm(Group& g, TForm& form, const HandlerTable& h) {
  form.SetBounds(0, 0, g.Int("Width"), g.Int("Height"));
  form.MenuBarHeight = form.Height() - g.Int("ClientHeight");
  if (g.Has("Caption")) form.SetCaption(g.String("Caption"));
  if (g.Has("Color")) form.SetColor(g.Color("Color"));
  ReadFont(g, form);
  if (g.Has("OnCreate")) form.OnCreate = Handler(g, h.notify, "OnCreate");
  if (g.Has("OnResize")) form.OnResize = Handler(g, h.notify, "OnResize");
  if (g.Has("OnClose")) form.OnClose = Handler(g, h.close, "OnClose");
  return g.Has("ActiveControl") ? g.String("ActiveControl") : std::string();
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
  const Owned<GKeyFile> file(g_key_file_new());
  GError* e = nullptr;
  if (!g_key_file_load_from_data(file.get(), text.data(), text.size(), G_KEY_FILE_NONE, &e))
    ThrowGError("Window layout " + className + " cannot be read", e);
  gsize n = 0;
  const Owned<gchar*> names(g_key_file_get_groups(file.get(), &n));
  const std::vector<std::string> groups(names.get(), names.get() + n);
  if (groups.empty()) throw std::runtime_error("Window layout " + className + " is empty");

  std::string active;
  for (size_t i = 0; i < groups.size(); ++i) {
    Group g(file.get(), groups[i]);
    const std::string kind = g.String("Kind");
    if (i == 0) {
      if (kind != className) throw g.Error("the first component must be the window, " + className);
      form.Name = groups[i];
      active = ReadForm(g, form, handlers);
      g.RejectUnused();
      continue;
    }
    if (form.FindComponent(groups[i])) throw g.Error("a second component of that name");
    auto f = Factories().find(kind);
    if (f == Factories().end()) throw g.Error("unknown kind " + kind);
    TComponent* comp = f->second(form, groups[i]);
    ReadKind(g, *comp, form, handlers);  // first: a label's AutoSize decides what its caption does
    if (auto* control = dynamic_cast<TControl*>(comp)) ReadControl(g, *control, form);
    if (auto* menu = dynamic_cast<TMainMenu*>(comp)) form.Menu = menu;
    g.RejectUnused();
  }
  if (!active.empty()) {
    form.ActiveControl = dynamic_cast<TWinControl*>(form.FindComponent(active));
    if (!form.ActiveControl)
      throw std::runtime_error("Window layout " + className + ": no control named " + active);
  }
  for (const auto& c : form.Components()) {
    if (auto* label = dynamic_cast<TLabel*>(c.get())) label->AdjustSize();
    if (auto* win = dynamic_cast<TWinControl*>(c.get())) win->Realign();
  }
}
