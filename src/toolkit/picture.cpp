#include "toolkit/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>
#include <string>

#include "toolkit/owned.h"

namespace {

std::shared_ptr<GdkPixbuf> SharedPixbuf(GdkPixbuf* p) {
  return std::shared_ptr<GdkPixbuf>(p, g_object_unref);
}

// Decodes with gdk-pixbuf's loader for that format (naming it spares the content sniffing).
std::shared_ptr<GdkPixbuf> Decode(std::string_view data, const char* type) {
  GError* error = nullptr;
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(type, &error));
  bool ok =
      loader && gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(data.data()),
                                        data.size(), &error);
  if (loader) ok = gdk_pixbuf_loader_close(loader.get(), ok ? &error : nullptr) && ok;
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
  if (!pixbuf && !error)
    throw std::runtime_error("Cannot read the picture: no picture in the data");
  if (!pixbuf) ThrowGError("Cannot read the picture", error);
  return SharedPixbuf(GDK_PIXBUF(g_object_ref(pixbuf)));
}

}  // namespace

TPicture TPicture::FromPng(std::string_view data) { return FromData(data, "png"); }

TPicture TPicture::FromData(std::string_view data, const char* format) {
  TPicture p;
  p.pixbuf_ = Decode(data, format);
  return p;
}

TPicture TPicture::Filled(int width, int height, std::uint32_t rgb) {
  TPicture p;
  p.pixbuf_ = SharedPixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
  gdk_pixbuf_fill(p.pixbuf_.get(), (rgb << 8) | 0xFF);
  return p;
}

int TPicture::Width() const { return pixbuf_ ? gdk_pixbuf_get_width(pixbuf_.get()) : 0; }
int TPicture::Height() const { return pixbuf_ ? gdk_pixbuf_get_height(pixbuf_.get()) : 0; }

std::uint32_t TPicture::Pixel(int x, int y) const {
  if (!pixbuf_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf_.get());
  const guchar* p = gdk_pixbuf_get_pixels(pixbuf_.get()) +
                    y * gdk_pixbuf_get_rowstride(pixbuf_.get()) + x * channels;
  const std::uint32_t a = channels == 4 ? p[3] : 255;
  return (a << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}
