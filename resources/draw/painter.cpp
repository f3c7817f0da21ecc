#include "painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

void setSource(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Spots are given by their centre pixel; cairo addresses pixel corners.
Point pixelCentre(Point p) { return {p.x + 0.5, p.y + 0.5}; }

void circle(cairo_t* cr, Point c, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, c.x, c.y, radius, 0, 2 * kPi);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_rectangle(cr, x, y, w, h);
  setSource(cr, c);
  cairo_fill(cr);
}

// The disc of radius r at c less the same disc moved by `shift`: a crescent whose widest
// part, |shift| wide, lies opposite the shift.
void crescent(cairo_t* cr, Point c, double r, Point shift) {
  cairo_save(cr);
  circle(cr, c, r);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  circle(cr, c, r);
  circle(cr, {c.x + shift.x, c.y + shift.y}, r);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Linear ramp across a band from `from` (at a) to `to` (at b).
Pattern ramp(Point a, Point b, Rgb from, Rgb to) {
  Pattern p(cairo_pattern_create_linear(a.x, a.y, b.x, b.y));
  cairo_pattern_add_color_stop_rgb(p.get(), 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(p.get(), 1, to.r, to.g, to.b);
  return p;
}

void fillQuad(cairo_t* cr, const Point (&q)[4], cairo_pattern_t* source) {
  cairo_move_to(cr, q[0].x, q[0].y);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, q[i].x, q[i].y);
  cairo_close_path(cr);
  cairo_set_source(cr, source);
  cairo_fill(cr);
}

// The raised frame: a flat top, then inner slopes down to the sunken face, darker on the
// left and bottom, lighter on the top and right.
void drawRim(cairo_t* cr, const Tile& t) {
  const double x0 = t.rect.left, y0 = t.rect.top;
  const double x1 = x0 + t.rect.width(), y1 = y0 + t.rect.height();
  const double slope = std::ceil(t.rim * 0.6), top = t.rim - slope;
  const Rgb light = mix(t.face, hex(0xFFFFFF), 0.35);
  const Rgb rimTop = mix(t.face, hex(0xFFFFFF), 0.08);

  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_rectangle(cr, x0 + t.rim, y0 + t.rim, x1 - x0 - 2 * t.rim, y1 - y0 - 2 * t.rim);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setSource(cr, rimTop);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  const double ox0 = x0 + top, oy0 = y0 + top, ox1 = x1 - top, oy1 = y1 - top;
  const double ix0 = x0 + t.rim, iy0 = y0 + t.rim, ix1 = x1 - t.rim, iy1 = y1 - t.rim;
  fillQuad(cr, {{ox0, oy0}, {ix0, iy0}, {ix0, iy1}, {ox0, oy1}},
           ramp({ox0, 0}, {ix0, 0}, rimTop, t.rimDark).get());
  fillQuad(cr, {{ox0, oy1}, {ix0, iy1}, {ix1, iy1}, {ox1, oy1}},
           ramp({0, oy1}, {0, iy1}, rimTop, mix(t.rimDark, t.face, 0.2)).get());
  fillQuad(cr, {{ox0, oy0}, {ox1, oy0}, {ix1, iy0}, {ix0, iy0}},
           ramp({0, oy0}, {0, iy0}, rimTop, light).get());
  fillQuad(cr, {{ox1, oy0}, {ox1, oy1}, {ix1, iy1}, {ix1, iy0}},
           ramp({ox1, 0}, {ix1, 0}, rimTop, mix(light, t.face, 0.3)).get());

  // The slab's thin lit edge, towards the light at the lower left.
  const Rgb edge = mix(t.face, hex(0xFFFFFF), 0.45);
  fillRect(cr, x0, y0, 1, y1 - y0, edge);
  fillRect(cr, x0, y1 - 1, x1 - x0, 1, edge);
}

// The outline of one glyph at the layout's size, and the extents of its ink.
struct Glyph {
  Owned<cairo_path_t> path;
  double left, top, right, bottom;
};

Glyph glyphOutline(cairo_t* cr, PangoLayout* layout, const char* text) {
  pango_layout_set_text(layout, text, -1);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  pango_cairo_layout_path(cr, layout);
  Glyph g{};
  cairo_path_extents(cr, &g.left, &g.top, &g.right, &g.bottom);
  g.path.reset(cairo_copy_path(cr));
  cairo_new_path(cr);
  cairo_restore(cr);
  return g;
}

// Adds the glyph to the current path, scaled by (sx, sy) with its ink's left edge at x and the
// line `top` of the glyph's own coordinates at y.
void appendGlyph(cairo_t* cr, const Glyph& g, double x, double y, double sx, double sy,
                 double top) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, sx, sy);
  cairo_translate(cr, -g.left, -top);
  cairo_append_path(cr, g.path.get());
  cairo_restore(cr);
}

// The face of the figure: its "1" has a flag and no foot. A substitute would change the figure,
// so drawing stops rather than take one.
GObjectPtr<PangoLayout> figureLayout(cairo_t* cr) {
  GObjectPtr<PangoLayout> layout(pango_cairo_create_layout(cr));
  const Owned<PangoFontDescription> font(pango_font_description_from_string("Nimbus Sans 200px"));
  pango_layout_set_font_description(layout.get(), font.get());
  const GObjectPtr<PangoFont> loaded(
      pango_context_load_font(pango_layout_get_context(layout.get()), font.get()));
  const Owned<PangoFontDescription> found(loaded ? pango_font_describe(loaded.get()) : nullptr);
  const char* family = found ? pango_font_description_get_family(found.get()) : nullptr;
  if (!family || std::string(family) != "Nimbus Sans")
    throw std::runtime_error("the figure 10 is drawn in Nimbus Sans (fonts-urw-base35), found " +
                             std::string(family ? family : "no face"));
  return layout;
}

}  // namespace

Surface newSurface(int width, int height) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create a drawing surface");
  return s;
}

Context newContext(cairo_surface_t* surface) { return Context(cairo_create(surface)); }

Rgb paintShowingOver(Rgb onFace, Rgb face, double alpha) {
  auto channel = [alpha](double target, double below) {
    return std::clamp((target - (1 - alpha) * below) / alpha, 0.0, 1.0);
  };
  return {channel(onFace.r, face.r), channel(onFace.g, face.g), channel(onFace.b, face.b)};
}

void paintBackground(cairo_surface_t* surface) {
  const Rgb dark = hex(0x315E87), light = hex(0x45688C);
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w, v = (y + 0.5) / h;
      // Lighter towards the top and bottom edges, darker in the middle rows...
      const double edges = std::pow(std::abs(2 * v - 1), 1.6);
      // ...and broad, slow patches drifting across: a few fixed low-frequency waves.
      const double patches =
          0.5 * std::sin(5.3 * u + 3.1 * v + 0.8) * std::sin(4.1 * v - 2.2 * u + 1.9) +
          0.3 * std::sin(8.7 * u - 6.3 * v + 2.6) + 0.2 * std::sin(11.9 * v + 3.4 * u + 0.3);
      const double t = std::clamp(0.25 + 0.55 * edges + 0.25 * patches, 0.0, 1.0);
      const Rgb c = mix(dark, light, t);
      row[x] = 0xFF000000u | std::uint32_t(std::lround(c.r * 255)) << 16 |
               std::uint32_t(std::lround(c.g * 255)) << 8 | std::uint32_t(std::lround(c.b * 255));
    }
  }
  cairo_surface_mark_dirty(surface);
}

void drawShadow(cairo_t* cr, const Dot& dot) {
  if (!dot.shadow) return;
  const Shadow& s = *dot.shadow;
  const Point c = pixelCentre({dot.centre.x + s.offset.x, dot.centre.y + s.offset.y});
  const double r = s.diameter / 2;
  // Flat, with a one-pixel soft edge.
  Pattern p(cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r + 0.5));
  cairo_pattern_add_color_stop_rgba(p.get(), (r - 0.5) / (r + 0.5), s.colour.r, s.colour.g,
                                    s.colour.b, 1);
  cairo_pattern_add_color_stop_rgba(p.get(), 1, s.colour.r, s.colour.g, s.colour.b, 0);
  circle(cr, c, r + 0.5);
  cairo_set_source(cr, p.get());
  cairo_fill(cr);
}

void drawDot(cairo_t* cr, const Dot& dot) {
  const Point c = pixelCentre(dot.centre);
  const double r = dot.diameter / 2;
  circle(cr, c, r);
  setSource(cr, dot.colour);
  cairo_fill(cr);
  if (!dot.glossy) return;

  // Highlight along the lower-left rim, at most a tenth of the diameter wide.
  const double lit = dot.diameter / 10, d = lit / std::sqrt(2.0);
  const Point lowerLeft{-1 / std::sqrt(2.0), 1 / std::sqrt(2.0)};
  const Pattern glow =
      ramp({c.x + lowerLeft.x * (r - lit), c.y + lowerLeft.y * (r - lit)},
           {c.x + lowerLeft.x * r, c.y + lowerLeft.y * r}, hex(0xFFFF50), hex(0xFFFF78));
  cairo_set_source(cr, glow.get());
  crescent(cr, c, r, {d, -d});

  // A darker rim down the right edge, where the dot meets its shadow.
  setSource(cr, hex(0xC8C826));
  crescent(cr, c, r, {-dot.diameter / 15, 0});
}

void drawTileShadow(cairo_t* cr, const Rect& rect, int pictureWidth, int pictureHeight) {
  const double cx = rect.left + rect.width() / 2.0, cy = rect.top + rect.height() / 2.0;
  // Tiles towards the light (lower left) throw a longer shadow past their far edges.
  const double dx =
      cx < pictureWidth / 2.0 ? std::clamp(std::round(0.03 * rect.width()), 1.0, 4.0) : 1.0;
  const double dy = cy > pictureHeight / 2.0 ? std::round(0.095 * rect.height()) : 1.0;
  fillRect(cr, rect.left + dx, rect.top - dy, rect.width(), rect.height(), hex(0x2F3A47));
}

void drawTile(cairo_t* cr, const Tile& t) {
  fillRect(cr, t.rect.left, t.rect.top, t.rect.width(), t.rect.height(), t.face);
  if (t.rim > 0) drawRim(cr, t);
  if (t.lightLine) fillRect(cr, t.rect.left, t.rect.bottom - 3, t.rect.width(), 1, *t.lightLine);
  for (const Dot& dot : t.dots) drawShadow(cr, dot);
  for (const Dot& dot : t.dots) drawDot(cr, dot);
  if (t.figure) drawFigureTen(cr, t.rect, *t.figure);
}

void drawFigureTen(cairo_t* cr, const Rect& tile, const Figure& figure) {
  const double x = tile.left + 0.275 * tile.width(), w = 0.45 * tile.width();
  const double y = tile.top + 0.13 * tile.height(), h = 0.67 * tile.height();

  const GObjectPtr<PangoLayout> layout = figureLayout(cr);
  const Glyph one = glyphOutline(cr, layout.get(), "1");
  const Glyph zero = glyphOutline(cr, layout.get(), "0");
  // One scale for both digits, so that their strokes keep one weight: the 0 fills the last half
  // of the box's width, and the pair, on one baseline, the box's height. The face's 1 is then
  // the 30 percent of the width that the figure gives it.
  const double top = std::min(one.top, zero.top), bottom = std::max(one.bottom, zero.bottom);
  const double sx = 0.5 * w / (zero.right - zero.left), sy = h / (bottom - top);
  cairo_new_path(cr);
  appendGlyph(cr, one, x, y, sx, sy, top);
  appendGlyph(cr, zero, x + 0.5 * w, y, sx, sy, top);
  setSource(cr, figure.paint, figure.alpha);
  cairo_fill(cr);
}

void drawAboutBadge(cairo_t* cr) {
  // Magenta oval, x 9-50, y 4-55, lit at its upper left.
  cairo_save(cr);
  cairo_translate(cr, 30, 30);
  cairo_scale(cr, 21, 26);
  circle(cr, {0, 0}, 1);
  cairo_restore(cr);
  Pattern body(cairo_pattern_create_radial(17, 14, 1, 28, 28, 30));
  cairo_pattern_add_color_stop_rgb(body.get(), 0, 1.0, 0xB1 / 255.0, 0xF1 / 255.0);
  cairo_pattern_add_color_stop_rgb(body.get(), 0.45, 0x9C / 255.0, 0x04 / 255.0, 0x8E / 255.0);
  cairo_pattern_add_color_stop_rgb(body.get(), 0.85, 0x59 / 255.0, 0, 0x50 / 255.0);
  cairo_set_source(cr, body.get());
  cairo_fill(cr);

  // Gloss: a soft white cap over the upper half.
  cairo_save(cr);
  cairo_translate(cr, 28, 18);
  cairo_scale(cr, 15, 11);
  circle(cr, {0, 0}, 1);
  cairo_restore(cr);
  Pattern glossFade(cairo_pattern_create_linear(0, 7, 0, 29));
  cairo_pattern_add_color_stop_rgba(glossFade.get(), 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(glossFade.get(), 1, 1, 1, 1, 0);
  cairo_set_source(cr, glossFade.get());
  cairo_fill(cr);

  // Turquoise "i", 11 pixels wide around x 29: ball at y 5-16, stem at y 17-51.
  circle(cr, {29.5, 11}, 5.75);
  cairo_rectangle(cr, 24, 17, 11, 35);
  const Pattern letter = ramp({24, 0}, {35, 0}, hex(0x7FF2DC), hex(0x007E69));
  cairo_pattern_add_color_stop_rgb(letter.get(), 0.45, 0x1E / 255.0, 0xC5 / 255.0, 0xA6 / 255.0);
  cairo_set_source(cr, letter.get());
  cairo_fill(cr);
}

void drawLogo(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 100, size / 100);
  cairo_rectangle(cr, 0, 0, 100, 100);
  cairo_clip(cr);

  // Warm, sunny ground.
  Pattern sun(cairo_pattern_create_radial(35, 30, 5, 50, 50, 80));
  cairo_pattern_add_color_stop_rgb(sun.get(), 0, 1.0, 0.98, 0.86);
  cairo_pattern_add_color_stop_rgb(sun.get(), 1, 1.0, 0.80, 0.42);
  cairo_set_source(cr, sun.get());
  cairo_paint(cr);

  // Wooden frame with three rods.
  auto roundedRect = [cr](double x0, double y0, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x0 + w - r, y0 + r, r, -kPi / 2, 0);
    cairo_arc(cr, x0 + w - r, y0 + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, y0 + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
  };
  roundedRect(10, 14, 80, 72, 10);
  roundedRect(18, 22, 64, 56, 4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setSource(cr, hex(0xA8642A));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  const double rods[] = {34, 50, 66};
  for (double ry : rods) fillRect(cr, 18, ry - 1.5, 64, 3, hex(0x8A8F99));

  // One, two and three beads pushed to the left: counting up.
  const Rgb beads[] = {hex(0xE8413C), hex(0x2F8CE0), hex(0x3DB34A)};
  for (int rod = 0; rod < 3; ++rod)
    for (int i = 0; i <= rod; ++i) {
      const Point c{27 + i * 14.0, rods[rod]};
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_scale(cr, 7, 6.5);
      circle(cr, {0, 0}, 1);
      cairo_restore(cr);
      setSource(cr, beads[rod]);
      cairo_fill(cr);
      circle(cr, {c.x - 2.5, c.y - 2.5}, 2);
      setSource(cr, hex(0xFFFFFF), 0.6);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}
