// A drawing surface that belongs to a control: cairo draws into an image surface of the
// control's size, which keeps what was drawn until it is drawn over.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/owned.h"
#include "toolkit/types.h"

class TControl;

class TCanvas {
 public:
  explicit TCanvas(TControl& owner);
  ~TCanvas();

  struct {
    TBrushStyle Style = TBrushStyle::bsSolid;
    TColor Color = clWhite;
  } Brush;
  struct {
    TColor Color = clBlack;
    int Width = 1;
  } Pen;
  TFont Font;

  // Fills with the brush (unless clear) and outlines with the pen. The corners may come in either
  // order; the right and bottom edges lie just outside; zero width or height draws nothing.
  void Rectangle(int x1, int y1, int x2, int y2);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Text with its top-left corner at (x, y) in the font and font colour.
  void TextOut(int x, int y, const std::string& text);

  // The surface, sized to the control (resized, cleared to its colour, when the control's size
  // changes); what the widget set paints.
  cairo_surface_t* Surface();
  // 0xRRGGBB of one pixel, for tests.
  std::uint32_t Pixel(int x, int y);

 private:
  // Makes the surface the owner's size, painted with its colour when it is new.
  void FitSurface();
  TControl& owner_;
  CairoSurfacePtr surface_;
};
