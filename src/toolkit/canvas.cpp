/*
 * Draws onto the owning control's image surface with cairo and Pango. Each drawing call first fits
 * the surface to the control's current size, then draws through a short-lived context. It flushes
 * the surface and reports Change::Canvas so the peer can repaint. Surface and Pixel fit and flush
 * too, so readers see finished pixels.
 */
#include "toolkit/canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <utility>

#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/owned.h"

namespace {

void SetSource(cairo_t* cr, TColor c) {
  // Default and none have no RGB of their own and draw as black; 0x336699 gives 0.2, 0.4, 0.6.
  if (c == clDefault || c == clNone) c = clBlack;
  cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
}

}  // namespace

TCanvas::TCanvas(TControl& owner) : owner_(owner) {}
TCanvas::~TCanvas() = default;

void TCanvas::FitSurface() {
  // A zero or negative size is clamped to 1×1; a surface that already has the size keeps its
  // drawing.
  const int w = std::max(1, owner_.Width()), h = std::max(1, owner_.Height());
  if (surface_ && cairo_image_surface_get_width(surface_.get()) == w &&
      cairo_image_surface_get_height(surface_.get()) == h)
    return;
  // On a resize the new surface replaces the old one, so earlier drawing is lost and the area is
  // painted with the control's colour, or white when it has none.
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  CairoPtr cr(cairo_create(surface_.get()));
  SetSource(cr.get(),
            owner_.Color() == clNone || owner_.Color() == clDefault ? clWhite : owner_.Color());
  cairo_paint(cr.get());
}

cairo_surface_t* TCanvas::Surface() {
  FitSurface();
  cairo_surface_flush(surface_.get());
  return surface_.get();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  FitSurface();
  CairoPtr cr(cairo_create(surface_.get()));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  if (Brush.Style == TBrushStyle::bsSolid) {
    SetSource(cr.get(), Brush.Color);
    cairo_rectangle(cr.get(), x1, y1, x2 - x1, y2 - y1);
    cairo_fill(cr.get());
  }
  if (Pen.Width > 0) {
    // The pen runs centred on the outermost pixels inside the rectangle.
    SetSource(cr.get(), Pen.Color);
    cairo_set_line_width(cr.get(), Pen.Width);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_MITER);
    // With a 1-pixel pen, (0,0)-(10,10) strokes at 0.5 to 9.5 and covers pixels 0 to 9, so the
    // right and bottom coordinates stay outside.
    cairo_rectangle(cr.get(), x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
    cairo_stroke(cr.get());
  }
  cairo_surface_flush(surface_.get());
  owner_.Changed(Change::Canvas);
}

int TCanvas::TextWidth(const std::string& text) { return MeasureText(Font, text).width; }
int TCanvas::TextHeight(const std::string& text) { return MeasureText(Font, text).height; }

void TCanvas::TextOut(int x, int y, const std::string& text) {
  FitSurface();
  CairoPtr cr(cairo_create(surface_.get()));
  GObjectPtr<PangoLayout> layout = CreateTextLayout(cr.get(), Font, text);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  if (Brush.Style == TBrushStyle::bsSolid) {
    SetSource(cr.get(), Brush.Color);
    // The background fills the logical extents, a full line's height rather than just the inked
    // glyphs.
    cairo_rectangle(cr.get(), x, y, logical.width, logical.height);
    cairo_fill(cr.get());
  }
  SetSource(cr.get(), Font.Color);
  cairo_move_to(cr.get(), x, y);
  pango_cairo_show_layout(cr.get(), layout.get());
  cairo_surface_flush(surface_.get());
  owner_.Changed(Change::Canvas);
}

std::uint32_t TCanvas::Pixel(int x, int y) {
  FitSurface();
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface_.get()) ||
      y >= cairo_image_surface_get_height(surface_.get()))
    return 0;
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  // RGB24 keeps each pixel in a 32-bit word whose top byte is unused, so the mask leaves only red,
  // green and blue.
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
}
