/*
 * Reads the drawn pictures back from a directory in a fixed order of three rows and lays them out
 * on one grey sheet, each over a checkerboard and above a label giving its name and size, then
 * saves the sheet as an RGB PNG. The first pass reads every picture and records its position. It
 * also grows the sheet's width and height, so the output surface can be made at its final size
 * before anything is drawn. The second pass paints the pictures and labels at the recorded
 * positions.
 */
#include "contact_sheet.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "painter.h"
#include "picture_files.h"

namespace {

// kLabel is the band left under each row for the labels, and kLabelWidth the narrowest a column
// may be; a 60-pixel-wide picture still advances x by 130 + 12 = 142.
constexpr int kGap = 12, kLabel = 22,
              kLabelWidth = 130;  // small pictures keep room for their label

// Rows of the sheet: units, tens, then the rest.
std::vector<std::vector<std::string>> sheetRows() {
  std::vector<std::string> units, tens;
  for (int d = 1; d <= 9; ++d) {
    units.push_back(std::to_string(d) + "u.png");
    tens.push_back(std::to_string(d) + "d.png");
  }
  return {units, tens, {"image1.png", "image3.png", "about.png", "logo.png", "mainicon.ico"}};
}

// A checkerboard shows where a picture is transparent.
void checkerboard(cairo_t* cr, int x, int y, int w, int h) {
  for (int cy = 0; cy < h; cy += 6)
    for (int cx = 0; cx < w; cx += 6) {
      // Squares are 6 pixels; the parity of (cx + cy) / 6 alternates the shade, e.g. cx 6, cy 0
      // gives 1 and the lighter 0.85.
      const double shade = ((cx + cy) / 6) % 2 ? 0.85 : 0.65;
      // The last square in a row or column is clipped to the picture, e.g. w 220 leaves the square
      // at cx 216 only 4 pixels wide.
      cairo_rectangle(cr, x + cx, y + cy, std::min(6, w - cx), std::min(6, h - cy));
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_fill(cr);
    }
}

}  // namespace

void writeContactSheet(const std::filesystem::path& pictures, const std::filesystem::path& sheet) {
  struct Placed {
    std::string name;
    Surface picture;
    int x, y;
  };
  std::vector<Placed> placed;
  // y starts below the top gap and, after the loop, is the sheet's full height including the
  // bottom gap.
  int width = 0, y = kGap;
  for (const auto& row : sheetRows()) {
    int x = kGap, rowHeight = 0;
    for (const std::string& name : row) {
      Surface s = readPicture(pictures / name);
      const int w = cairo_image_surface_get_width(s.get()),
                h = cairo_image_surface_get_height(s.get());
      placed.push_back({name, std::move(s), x, y});
      x += std::max(w, kLabelWidth) + kGap;
      rowHeight = std::max(rowHeight, h);
    }
    // x already includes the gap after the last picture, so the widest row sets the width with its
    // right margin.
    width = std::max(width, x);
    // A row of 320-pixel pictures starting at y 12 moves y to 12 + 320 + 22 + 12 = 366.
    y += rowHeight + kLabel + kGap;
  }

  Surface out = newSurface(width, y);
  const Context cr = newContext(out.get());
  cairo_set_source_rgb(cr.get(), 0.6, 0.6, 0.6);
  cairo_paint(cr.get());
  GObjectPtr<PangoLayout> layout(pango_cairo_create_layout(cr.get()));
  Owned<PangoFontDescription> font(pango_font_description_from_string("Sans 11px"));
  pango_layout_set_font_description(layout.get(), font.get());
  for (const Placed& p : placed) {
    const int w = cairo_image_surface_get_width(p.picture.get());
    const int h = cairo_image_surface_get_height(p.picture.get());
    checkerboard(cr.get(), p.x, p.y, w, h);
    // The picture goes over the checkerboard, so the checks show only where the picture is
    // transparent.
    cairo_set_source_surface(cr.get(), p.picture.get(), p.x, p.y);
    cairo_paint(cr.get());
    const std::string label = p.name + "  " + std::to_string(w) + "x" + std::to_string(h);
    pango_layout_set_text(layout.get(), label.c_str(), -1);
    // The label starts 4 pixels below the picture, inside the kLabel band reserved under the row.
    cairo_move_to(cr.get(), p.x, p.y + h + 4);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    pango_cairo_show_layout(cr.get(), layout.get());
  }
  // The sheet was first painted opaque grey, so dropping the alpha channel loses nothing.
  writePng(sheet, out.get(), Channels::rgb, Interlace::none);
}
