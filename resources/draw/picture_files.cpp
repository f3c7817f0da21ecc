/*
 * Moves pixels between cairo ARGB32 image surfaces and picture files: PNGs are written through
 * libpng with a chosen channel count and interlace, ICOs are written through gdk-pixbuf, and
 * either is read back into a surface. Every conversion passes through pixelAt and setPixel, which
 * undo and apply cairo's premultiplied alpha. Surfaces are flushed before their memory is read and
 * marked dirty after it is written, so direct access and cairo's own drawing see the same pixels.
 */
#include "picture_files.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// cairo keeps premultiplied native-endian ARGB words; files want straight RGBA.
Rgba pixelAt(cairo_surface_t* s, int x, int y) {
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  const std::uint8_t a = p >> 24;
  // Unpremultiplying rounds to nearest, e.g. c 64 at a 128 gives (64 * 255 + 64) / 128 = 128; a
  // fully transparent pixel becomes 0.
  auto straight = [a](std::uint32_t c) { return std::uint8_t(a == 0 ? 0 : (c * 255 + a / 2) / a); };
  return {straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF), a};
}

void setPixel(cairo_surface_t* s, int x, int y, Rgba c) {
  auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  // Premultiplying rounds as well, e.g. 255 at alpha 128 gives (65025... ) reduced as (255 * 128 +
  // 127) / 255 = 128.
  auto pre = [&c](std::uint32_t v) { return (v * c.a + 127) / 255; };
  reinterpret_cast<std::uint32_t*>(row)[x] =
      std::uint32_t(c.a) << 24 | pre(c.r) << 16 | pre(c.g) << 8 | pre(c.b);
}

std::runtime_error fileError(const char* what, const std::filesystem::path& path) {
  return std::runtime_error(std::string(what) + " " + path.string());
}

// The surface as an opaque RGB pixbuf, for gdk-pixbuf's savers.
GObjectPtr<GdkPixbuf> opaquePixbuf(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The pixbuf has no alpha channel, only 8-bit RGB.
  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h));
  if (!pixbuf) throw std::runtime_error("out of memory for a picture");
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The alpha is dropped, so a fully transparent pixel comes out black.
      const Rgba c = pixelAt(s, x, y);
      guchar* p = pixels + y * stride + x * 3;
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  return pixbuf;
}

Surface surfaceOf(GdkPixbuf* pixbuf) {
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int n = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  Surface s = newSurface(w, h);
  cairo_surface_flush(s.get());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const guchar* p = pixels + y * stride + x * n;
      // A three-channel pixbuf gives opaque pixels.
      setPixel(s.get(), x, y, {p[0], p[1], p[2], n == 4 ? p[3] : guchar(255)});
    }
  cairo_surface_mark_dirty(s.get());
  return s;
}

Surface readIco(const std::filesystem::path& path) {
  GError* error = nullptr;
  const GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_file(path.c_str(), &error));
  if (!pixbuf) ThrowGError("cannot read " + path.string(), error);
  return surfaceOf(pixbuf.get());
}

Surface readPng(const std::filesystem::path& path) {
  Surface s(cairo_image_surface_create_from_png(path.c_str()));
  if (const cairo_status_t status = cairo_surface_status(s.get()); status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot read " + path.string() + ": " +
                             cairo_status_to_string(status));
  return s;
}

}  // namespace

void writePng(const std::filesystem::path& path, cairo_surface_t* surface, Channels channels,
              Interlace interlace) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // The row buffers hold 3 or 4 bytes a pixel, matching the colour type set in the header below.
  const int n = channels == Channels::rgba ? 4 : 3;
  std::vector<png_byte> pixels(std::size_t(w) * h * n);
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) {
    rows[y] = &pixels[std::size_t(y) * w * n];
    for (int x = 0; x < w; ++x) {
      const Rgba c = pixelAt(surface, x, y);
      png_bytep p = rows[y] + x * n;
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
      if (n == 4) p[3] = c.a;
    }
  }

  Owned<std::FILE> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw fileError("cannot write", path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The write structures are destroyed on every way out of this function, including the throws
  // below.
  struct WriteStruct {
    png_structp& png;
    png_infop& info;
    ~WriteStruct() { png_destroy_write_struct(&png, &info); }
  } release{png, info};
  if (!info) throw std::runtime_error("out of memory for the PNG writer");
  // libpng reports its errors by jumping back here; nothing below owns resources.
  if (setjmp(png_jmpbuf(png))) throw fileError("PNG write failed for", path);
  png_init_io(png, file.get());
  png_set_IHDR(png, info, w, h, 8, n == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               interlace == Interlace::adam7 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_interlace_handling(png);  // one pass without interlacing, seven with Adam7
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  // fclose is called directly so that a failure while flushing the buffered data becomes an error.
  if (std::fclose(file.release()) != 0) throw fileError("cannot finish", path);
}

void writeIco(const std::filesystem::path& path, cairo_surface_t* surface) {
  const GObjectPtr<GdkPixbuf> pixbuf = opaquePixbuf(surface);
  GError* error = nullptr;
  // The ICO is saved at 24-bit depth from the opaque pixbuf.
  if (!gdk_pixbuf_save(pixbuf.get(), path.c_str(), "ico", &error, "depth", "24", nullptr))
    ThrowGError("cannot write " + path.string(), error);
}

Surface readPicture(const std::filesystem::path& path) {
  // Only a ".ico" extension selects the pixbuf reader; every other path is read as a PNG.
  return path.extension() == ".ico" ? readIco(path) : readPng(path);
}
