#include "toolkit/fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <thread>

namespace {

std::string AsciiLower(const std::string& s) {
  const Owned<gchar> lower(g_ascii_strdown(s.c_str(), -1));
  return lower.get();
}

// The fields of an X11 core name ("-foundry-family-weight-slant-..."), in lower case as the
// names ignore case, "" for a field that the name lacks. Field 0 is what precedes the first "-",
// so the family is field 2.
class X11Name {
 public:
  explicit X11Name(const std::string& name)
      : fields_(IsX11(name) ? g_strsplit(name.c_str(), "-", -1) : nullptr) {}
  static bool IsX11(const std::string& name) { return !name.empty() && name[0] == '-'; }
  std::string Field(guint i) const {
    return fields_ && i < g_strv_length(fields_.get()) ? AsciiLower(fields_.get()[i]) : "";
  }
  std::string family() const { return Field(2); }
  std::string weight() const { return Field(3); }
  std::string slant() const { return Field(4); }

 private:
  Owned<gchar*> fields_;
};

// Families of the classic X11 fonts, each followed by installed faces that resemble it. Courier
// is taken in its TrueType cut, Courier New, or that face's metric twin Liberation Mono: their
// taller line (ascent and descent 1.13 em, against 1.02 for Nimbus Mono PS) is what the labels'
// recorded sizes hold, and what keeps the top of a 61 pt figure clear of the panel above it.
std::string Resembling(const std::string& family) {
  static const std::map<std::string, std::string> known = {
      {"times", "Times,Nimbus Roman,Liberation Serif,serif"},
      {"courier", "Courier New,Liberation Mono,Nimbus Mono PS,monospace"},
      {"charter", "Charter,Bitstream Charter,C059,serif"},
      {"helvetica", "Helvetica,Nimbus Sans,Liberation Sans,sans-serif"},
      {"muktinarrow", "muktinarrow,Nimbus Sans Narrow,Liberation Sans Narrow,sans-serif"},
  };
  auto it = known.find(AsciiLower(family));
  return it != known.end() ? it->second : family;
}

// The em in pixels: a positive height counts points, a negative one pixels.
double EmPixels(int height) {
  return height < 0 ? -height : height * double(ScreenPixelsPerInch) / 72.0;
}

}  // namespace

std::string FontFamilyFor(const std::string& name) {
  if (X11Name::IsX11(name)) {
    const std::string family = X11Name(name).family();
    return family.empty() || family == "*" ? "Sans" : Resembling(family);
  }
  std::string plain = name;
  if (auto bracket = plain.find(" ["); bracket != std::string::npos) plain.resize(bracket);
  return plain.empty() ? "Sans" : Resembling(plain);
}

namespace {

// Joined at the latest when the program ends.
struct FontSetup {
  std::thread thread;
  ~FontSetup() { WaitForFontSetup(); }
} setup;

bool FamilyInstalled(const char* family) {
  const Owned<FcPattern> pattern(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr));
  const Owned<FcObjectSet> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  const Owned<FcFontSet> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  return fonts && fonts->nfont > 0;
}

}  // namespace

void StartFontSetup() {
  // Two threads asking for the configuration at once would each read it all, so everything here
  // that uses fonts waits for this one first.
  if (!setup.thread.joinable()) setup.thread = std::thread([] { FcInit(); });
}

void WaitForFontSetup() {
  if (setup.thread.joinable()) setup.thread.join();
}

std::string FirstInstalledFamily(const std::string& list) {
  WaitForFontSetup();
  // Asked for every font made, with a handful of lists in all: each is looked up once.
  static std::map<std::string, std::string> chosen;
  auto it = chosen.find(list);
  if (it != chosen.end()) return it->second;
  std::string family = list;
  const Owned<gchar*> families(g_strsplit(list.c_str(), ",", -1));
  for (gchar** f = families.get(); *f; ++f)
    if (**f && FamilyInstalled(*f)) {
      family = *f;
      break;
    }
  return chosen.emplace(list, family).first->second;
}

FontDescriptionPtr MakeFontDescription(const TFont& font, int defaultHeight) {
  FontDescriptionPtr desc(pango_font_description_new());
  // Pango hands fontconfig every family of a list to weigh against every font installed, for
  // each font and size it makes: one family found here once costs far less at start-up.
  pango_font_description_set_family(desc.get(),
                                    FirstInstalledFamily(FontFamilyFor(font.Name)).c_str());
  PangoWeight weight = PANGO_WEIGHT_NORMAL;
  PangoStyle slant = PANGO_STYLE_NORMAL;
  const X11Name x11(font.Name);
  if (x11.weight() == "bold" || x11.weight() == "demibold") weight = PANGO_WEIGHT_BOLD;
  if (x11.slant() == "i") slant = PANGO_STYLE_ITALIC;
  if (x11.slant() == "o") slant = PANGO_STYLE_OBLIQUE;
  if (font.Style & fsBold) weight = PANGO_WEIGHT_BOLD;
  if (font.Style & fsItalic) slant = PANGO_STYLE_ITALIC;
  pango_font_description_set_weight(desc.get(), weight);
  pango_font_description_set_style(desc.get(), slant);

  const double em = EmPixels(font.Height != 0 ? font.Height : defaultHeight);
  pango_font_description_set_absolute_size(desc.get(), std::max(1.0, em) * PANGO_SCALE);
  return desc;
}

GObjectPtr<PangoLayout> CreateTextLayout(cairo_t* cr, const TFont& font, const std::string& text) {
  GObjectPtr<PangoLayout> layout(pango_cairo_create_layout(cr));
  FontDescriptionPtr desc = MakeFontDescription(font);
  pango_layout_set_font_description(layout.get(), desc.get());
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

TextSize MeasureText(const TFont& font, const std::string& text) {
  // One small scratch context serves every measurement, for the whole run.
  static const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  static const CairoPtr cr(cairo_create(surface.get()));
  GObjectPtr<PangoLayout> layout = CreateTextLayout(cr.get(), font, text);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  return {logical.width, logical.height};
}
