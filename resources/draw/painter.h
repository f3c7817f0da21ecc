// Drawing primitives for the number pictures: one function per kind of object.
#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

#include "toolkit/owned.h"

struct Rgb {
  double r, g, b;  // 0..1
};

constexpr Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

using Surface = Owned<cairo_surface_t>;
using Context = Owned<cairo_t>;
using Pattern = Owned<cairo_pattern_t>;

Surface newSurface(int width, int height);
Context newContext(cairo_surface_t* surface);

struct Point {
  double x, y;
};

// Pixel rectangle with both ends included, as the pictures are laid out.
struct Rect {
  int left, top, right, bottom;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

struct Shadow {
  Point offset;  // from the centre of what casts it
  double diameter;
  Rgb colour;
};

struct Dot {
  Point centre;  // pixel coordinates: the centre pixel of the disc
  double diameter;
  Rgb colour;
  bool glossy;  // lit rim at the lower left, darker rim on the right
  std::optional<Shadow> shadow{};
};

// A translucent or opaque figure "10", painted over whatever lies below.
struct Figure {
  Rgb paint;
  double alpha;
};

// The paint that, laid at `alpha` over `face`, shows as `onFace`.
Rgb paintShowingOver(Rgb onFace, Rgb face, double alpha);

struct Tile {
  Rect rect;
  Rgb face;
  double rim = 0;  // width of the raised frame around a sunken face; 0 for a plain face
  Rgb rimDark{};
  std::optional<Rgb> lightLine{};  // one-pixel line three pixels above the bottom edge
  std::vector<Dot> dots{};
  std::optional<Figure> figure{};
};

// Steel-blue mottled ground over the whole surface; deterministic.
void paintBackground(cairo_surface_t* surface);
void drawShadow(cairo_t* cr, const Dot& dot);
void drawDot(cairo_t* cr, const Dot& dot);
// The tile's flat shadow, cast up and to the right by an amount that depends on where
// the tile lies in a picture of the given size.
void drawTileShadow(cairo_t* cr, const Rect& rect, int pictureWidth, int pictureHeight);
void drawTile(cairo_t* cr, const Tile& tile);
void drawFigureTen(cairo_t* cr, const Rect& tile, const Figure& figure);
void drawAboutBadge(cairo_t* cr);
// The entry panel's logo, an abacus, drawn opaque into the square at (x, y).
void drawLogo(cairo_t* cr, double x, double y, double size);
