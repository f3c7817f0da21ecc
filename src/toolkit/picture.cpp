/*
 * Keeps pictures as shared images holding either decoded pixels or PNG data left undecoded until
 * first needed, with the size read from the PNG header so that Width and Height need no decode.
 * Copies of a TPicture share one Image, so the first Pixbuf call decodes once for all of them.
 * Decode goes through gdk-pixbuf's loader; PngSize only checks the header.
 */
#include "toolkit/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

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
  // Close runs whenever a loader exists; after a failed write it gets no error slot, so the
  // write's error is the one kept.
  if (loader) ok = gdk_pixbuf_loader_close(loader.get(), ok ? &error : nullptr) && ok;
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
  if (!pixbuf && !error)
    throw std::runtime_error("Cannot read the picture: no picture in the data");
  if (!pixbuf) ThrowGError("Cannot read the picture", error);
  // The loader owns its pixbuf, so a reference is taken before the loader is released.
  return SharedPixbuf(GDK_PIXBUF(g_object_ref(pixbuf)));
}

// The width and height in a PNG file's header: the signature, then the IHDR chunk, which must
// come first.
std::pair<int, int> PngSize(std::string_view data) {
  static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  auto field = [&](size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return v;
  };
  // 33 bytes are the 8-byte signature and the IHDR chunk's 4-byte length, 4-byte type, 13 data
  // bytes and 4-byte CRC; width and height are big-endian at offsets 16 and 20.
  if (data.size() < 33 || data.substr(0, 8) != signature || data.substr(12, 4) != "IHDR")
    throw std::runtime_error("Cannot read the picture: no PNG header");
  const std::uint32_t width = field(16), height = field(20);
  // The upper bound keeps the cast to int non-negative.
  if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
    throw std::runtime_error("Cannot read the picture: a PNG header with no size");
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

// Either the pixels, or the PNG data they come from and the size that its header gives.
struct TPicture::Image {
  std::shared_ptr<GdkPixbuf> pixbuf;
  std::string_view png;
  int width = 0, height = 0;

  explicit Image(std::shared_ptr<GdkPixbuf> p)
      : pixbuf(std::move(p)),
        width(gdk_pixbuf_get_width(pixbuf.get())),
        height(gdk_pixbuf_get_height(pixbuf.get())) {}
  explicit Image(std::string_view data) : png(data) {
    std::tie(width, height) = PngSize(data);
  }
};

TPicture TPicture::FromPng(std::string_view data) { return FromData(data, "png"); }

TPicture TPicture::FromData(std::string_view data, const char* format) {
  TPicture p;
  p.image_ = std::make_shared<Image>(Decode(data, format));
  return p;
}

TPicture TPicture::FromLastingPng(std::string_view data) {
  TPicture p;
  // Only the view is kept, so the data must outlive every copy of the picture.
  p.image_ = std::make_shared<Image>(data);
  return p;
}

TPicture TPicture::Filled(int width, int height, std::uint32_t rgb) {
  TPicture p;
  p.image_ = std::make_shared<Image>(
      SharedPixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height)));
  // gdk_pixbuf_fill takes 0xRRGGBBAA: rgb 0x336699 becomes 0x336699ff, opaque.
  gdk_pixbuf_fill(p.image_->pixbuf.get(), (rgb << 8) | 0xFF);
  return p;
}

int TPicture::Width() const { return image_ ? image_->width : 0; }
int TPicture::Height() const { return image_ ? image_->height : 0; }

GdkPixbuf* TPicture::Pixbuf() const {
  if (!image_) return nullptr;
  if (!image_->pixbuf) {
    std::shared_ptr<GdkPixbuf> decoded = Decode(image_->png, "png");
    // Width and Height have already answered from the header, so decoded pixels of another size
    // throw.
    if (gdk_pixbuf_get_width(decoded.get()) != image_->width ||
        gdk_pixbuf_get_height(decoded.get()) != image_->height)
      throw std::runtime_error("Cannot read the picture: its size is not the header's");
    image_->pixbuf = std::move(decoded);
  }
  return image_->pixbuf.get();
}

std::uint32_t TPicture::Pixel(int x, int y) const {
  GdkPixbuf* pixbuf = Pixbuf();
  if (!pixbuf || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                    x * channels;
  const std::uint32_t a = channels == 4 ? p[3] : 255;
  // Packs 0xAARRGGBB, with alpha 255 for a three-channel pixbuf; outside the picture, or with
  // none, the result is 0.
  return (a << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}
