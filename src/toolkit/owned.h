// Ownership of the C objects of GLib, GObject, Pango, fontconfig, cairo and stdio: a unique_ptr
// that frees each with its own library's call when the owner goes, and GLib's errors turned into
// exceptions.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

struct Release {
  void operator()(cairo_t* p) const { cairo_destroy(p); }
  void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
  void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
  void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
  void operator()(PangoFontMetrics* p) const { pango_font_metrics_unref(p); }
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
  void operator()(FcObjectSet* p) const { FcObjectSetDestroy(p); }
  void operator()(FcFontSet* p) const { FcFontSetDestroy(p); }
  void operator()(GKeyFile* p) const { g_key_file_free(p); }
  void operator()(GBytes* p) const { g_bytes_unref(p); }
  void operator()(GError* p) const { g_error_free(p); }
  void operator()(gchar* p) const { g_free(p); }
  void operator()(gchar** p) const { g_strfreev(p); }      // a NULL-terminated array of strings
  void operator()(GList* p) const { g_list_free(p); }      // the list, not what it points at
  void operator()(std::FILE* p) const { std::fclose(p); }  // a stream whose close is not checked
};
// Owned<T> holds a T*; Owned<gchar*> a string array.
template <class T>
using Owned = std::unique_ptr<T, Release>;

// One reference to a GObject of any class, dropped when the owner goes.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

using CairoPtr = Owned<cairo_t>;
using CairoSurfacePtr = Owned<cairo_surface_t>;
using FontDescriptionPtr = Owned<PangoFontDescription>;

// Throws what failed, followed by GLib's reason, and frees the error (which may be null).
[[noreturn]] inline void ThrowGError(const std::string& what, GError* error) {
  const Owned<GError> owned(error);
  throw std::runtime_error(what + ": " + (owned ? owned->message : "unknown error"));
}
