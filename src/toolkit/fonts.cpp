#include "toolkit/fonts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "toolkit/cairo_ptr.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::vector<std::string> SplitX11Name(const std::string& name) {
  std::vector<std::string> fields;
  std::string cur;
  for (size_t i = 1; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '-') {
      fields.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(name[i]);
    }
  }
  return fields;  // foundry, family, weight, slant, width, style, pixels, points, ...
}

// Families of the classic X11 fonts, each followed by installed faces that resemble it.
std::string Resembling(const std::string& family) {
  static const std::map<std::string, std::string> known = {
      {"times", "Times,Nimbus Roman,Liberation Serif,serif"},
      {"courier", "Courier,Nimbus Mono PS,Liberation Mono,monospace"},
      {"charter", "Charter,Bitstream Charter,C059,serif"},
      {"helvetica", "Helvetica,Nimbus Sans,Liberation Sans,sans-serif"},
      {"muktinarrow", "muktinarrow,Nimbus Sans Narrow,Liberation Sans Narrow,sans-serif"},
  };
  auto it = known.find(Lower(family));
  return it != known.end() ? it->second : family;
}

// Cell height (ascent + descent) of the face per pixel of em size, measured once per face.
double CellPerEm(const PangoFontDescription* desc) {
  static std::map<std::string, double> cache;
  FontDescriptionPtr probe(pango_font_description_copy(desc));
  pango_font_description_set_absolute_size(probe.get(), 100.0 * PANGO_SCALE);
  char* key = pango_font_description_to_string(probe.get());
  std::string k = key;
  g_free(key);
  if (auto it = cache.find(k); it != cache.end()) return it->second;
  PangoFontMap* map = pango_cairo_font_map_get_default();  // owned by Pango
  GObjectPtr<PangoContext> ctx(pango_font_map_create_context(map));
  double ratio = 1.15;  // a typical face's, should none load
  if (GObjectPtr<PangoFont> font{pango_font_map_load_font(map, ctx.get(), probe.get())}) {
    std::unique_ptr<PangoFontMetrics, void (*)(PangoFontMetrics*)> m(
        pango_font_get_metrics(font.get(), nullptr), pango_font_metrics_unref);
    const double cell =
        (pango_font_metrics_get_ascent(m.get()) + pango_font_metrics_get_descent(m.get())) /
        static_cast<double>(PANGO_SCALE);
    if (cell > 0) ratio = cell / 100.0;
  }
  cache[k] = ratio;
  return ratio;
}

}  // namespace

std::string FontFamilyFor(const std::string& name) {
  if (!name.empty() && name[0] == '-') {
    auto fields = SplitX11Name(name);
    if (fields.size() > 1 && fields[1] != "*") return Resembling(fields[1]);
    return "Sans";
  }
  std::string plain = name;
  if (auto bracket = plain.find(" ["); bracket != std::string::npos) plain.resize(bracket);
  return plain.empty() ? "Sans" : Resembling(plain);
}

FontDescriptionPtr MakeFontDescription(const TFont& font, int defaultHeight) {
  FontDescriptionPtr desc(pango_font_description_new());
  pango_font_description_set_family(desc.get(), FontFamilyFor(font.Name).c_str());
  PangoWeight weight = PANGO_WEIGHT_NORMAL;
  PangoStyle slant = PANGO_STYLE_NORMAL;
  if (!font.Name.empty() && font.Name[0] == '-') {
    auto fields = SplitX11Name(font.Name);
    if (fields.size() > 2 && (fields[2] == "bold" || fields[2] == "demibold"))
      weight = PANGO_WEIGHT_BOLD;
    if (fields.size() > 3 && fields[3] == "i") slant = PANGO_STYLE_ITALIC;
    if (fields.size() > 3 && fields[3] == "o") slant = PANGO_STYLE_OBLIQUE;
  }
  if (font.Style & fsBold) weight = PANGO_WEIGHT_BOLD;
  if (font.Style & fsItalic) slant = PANGO_STYLE_ITALIC;
  pango_font_description_set_weight(desc.get(), weight);
  pango_font_description_set_style(desc.get(), slant);

  const int height = font.Height != 0 ? font.Height : defaultHeight;
  const double em = height < 0 ? -height : height / CellPerEm(desc.get());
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
