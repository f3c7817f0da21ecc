// Ownership of cairo contexts and surfaces.
#pragma once

#include <cairo.h>

#include <memory>

// One deleter serves both pointer types: overloading picks cairo_destroy or cairo_surface_destroy
// by the pointer's type.
struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoDestroy>;
