// Ownership of GLib objects: one reference, dropped when the owner goes.
#pragma once

#include <glib-object.h>

#include <memory>

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A string or buffer that GLib allocated.
struct GFree {
  void operator()(void* p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;
