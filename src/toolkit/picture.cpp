#include "toolkit/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

struct GObjectDeleter {
  void operator()(void* p) const { g_object_unref(p); }
};

std::shared_ptr<cairo_surface_t> WrapSurface(cairo_surface_t* s) {
  return std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
}

// Decodes with gdk-pixbuf; type is a loader name ("png") or empty to let it guess.
std::shared_ptr<cairo_surface_t> Decode(std::string_view data, const char* type) {
  GError* error = nullptr;
  std::unique_ptr<GdkPixbufLoader, GObjectDeleter> loader(
      type ? gdk_pixbuf_loader_new_with_type(type, &error) : gdk_pixbuf_loader_new());
  bool ok = loader && gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(data.data()),
                                             data.size(), &error);
  if (loader) ok = gdk_pixbuf_loader_close(loader.get(), ok ? &error : nullptr) && ok;
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
  if (!pixbuf) {
    std::string why = error ? error->message : "no picture in the data";
    if (error) g_error_free(error);
    throw std::runtime_error("Cannot read the picture: " + why);
  }
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* src = gdk_pixbuf_get_pixels(pixbuf);
  auto surface = WrapSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  unsigned char* dst = cairo_image_surface_get_data(surface.get());
  const int dstride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(dst + y * dstride);
    for (int x = 0; x < w; ++x) {
      const guchar* p = src + y * stride + x * channels;
      const unsigned a = channels == 4 ? p[3] : 255;
      auto pre = [a](unsigned c) { return (c * a + 127) / 255; };  // cairo wants premultiplied
      row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

TPicture TPicture::FromPng(std::string_view data) {
  TPicture p;
  p.surface_ = Decode(data, "png");
  return p;
}

TPicture TPicture::FromData(std::string_view data) {
  TPicture p;
  p.surface_ = Decode(data, nullptr);
  return p;
}

TPicture TPicture::Filled(int width, int height, std::uint32_t rgb) {
  TPicture p;
  p.surface_ = WrapSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(p.surface_.get());
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return p;
}

int TPicture::Width() const { return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0; }
int TPicture::Height() const { return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0; }

std::uint32_t TPicture::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  const unsigned a = v >> 24;
  if (a == 0) return 0;
  auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((v >> 16) & 255) << 16) | (un((v >> 8) & 255) << 8) | un(v & 255);
}
