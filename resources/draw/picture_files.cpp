#include "picture_files.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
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
  auto straight = [a](std::uint32_t c) { return std::uint8_t(a == 0 ? 0 : (c * 255 + a / 2) / a); };
  return {straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF), a};
}

void setPixel(cairo_surface_t* s, int x, int y, Rgba c) {
  auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  auto pre = [&c](std::uint32_t v) { return (v * c.a + 127) / 255; };
  reinterpret_cast<std::uint32_t*>(row)[x] =
      std::uint32_t(c.a) << 24 | pre(c.r) << 16 | pre(c.g) << 8 | pre(c.b);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::runtime_error fileError(const char* what, const std::filesystem::path& path) {
  return std::runtime_error(std::string(what) + " " + path.string());
}

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

std::uint32_t getLe(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  if (at + bytes > in.size()) throw std::runtime_error("icon file is truncated");
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | in[at + i];
  return value;
}

Surface readPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw std::runtime_error(path.string() + ": " + image.message);
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error(path.string() + ": " + image.message);
  }
  Surface s = newSurface(int(image.width), int(image.height));
  cairo_surface_flush(s.get());
  for (int y = 0; y < int(image.height); ++y)
    for (int x = 0; x < int(image.width); ++x) {
      const png_byte* p = &pixels[(std::size_t(y) * image.width + x) * 4];
      setPixel(s.get(), x, y, {p[0], p[1], p[2], p[3]});
    }
  cairo_surface_mark_dirty(s.get());
  return s;
}

Surface readIco(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fileError("cannot read", path);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (getLe(bytes, 2, 2) != 1 || getLe(bytes, 4, 2) != 1)
    throw std::runtime_error(path.string() + ": not an icon file with one image");
  const std::size_t bitmap = getLe(bytes, 18, 4);
  const int w = int(getLe(bytes, bitmap + 4, 4)), h = int(getLe(bytes, bitmap + 8, 4)) / 2;
  if (getLe(bytes, bitmap + 14, 2) != 24 || w <= 0 || h <= 0)
    throw std::runtime_error(path.string() + ": only 24-bit icons are read");
  const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
  const std::size_t pixels = bitmap + getLe(bytes, bitmap, 4);
  if (pixels + stride * h > bytes.size()) throw std::runtime_error("icon file is truncated");
  Surface s = newSurface(w, h);
  cairo_surface_flush(s.get());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &bytes[pixels + (h - 1 - y) * stride + x * 3];
      setPixel(s.get(), x, y, {p[2], p[1], p[0], 255});
    }
  cairo_surface_mark_dirty(s.get());
  return s;
}

}  // namespace

void writePng(const std::filesystem::path& path, cairo_surface_t* surface, Channels channels,
              Interlace interlace) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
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

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw fileError("cannot write", path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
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
  if (std::fclose(file.release()) != 0) throw fileError("cannot finish", path);
}

void writeIco(const std::filesystem::path& path, cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const std::uint32_t stride = (std::uint32_t(w) * 3 + 3) & ~3u;
  const std::uint32_t maskStride = ((std::uint32_t(w) + 31) / 32) * 4;
  const std::uint32_t bitmapSize = 40 + stride * h + maskStride * h;

  std::vector<std::uint8_t> out;
  putLe(out, 0, 2), putLe(out, 1, 2), putLe(out, 1, 2);  // icon directory: one icon
  out.push_back(std::uint8_t(w)), out.push_back(std::uint8_t(h));
  putLe(out, 0, 2);                                           // no palette, reserved
  putLe(out, 1, 2), putLe(out, 24, 2);                        // planes, bits per pixel
  putLe(out, bitmapSize, 4), putLe(out, 6 + 16, 4);           // size and offset of the bitmap
  putLe(out, 40, 4), putLe(out, w, 4), putLe(out, 2 * h, 4);  // colour rows + mask rows
  putLe(out, 1, 2), putLe(out, 24, 2);
  putLe(out, 0, 4), putLe(out, stride * h + maskStride * h, 4);
  putLe(out, 0, 4), putLe(out, 0, 4), putLe(out, 0, 4), putLe(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgba c = pixelAt(surface, x, y);
      out.push_back(c.b), out.push_back(c.g), out.push_back(c.r);
    }
    out.resize(out.size() + (stride - w * 3), 0);
  }
  out.resize(out.size() + maskStride * h, 0);  // all clear: every pixel opaque

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  if (!file.flush()) throw fileError("cannot write", path);
}

Surface readPicture(const std::filesystem::path& path) {
  return path.extension() == ".ico" ? readIco(path) : readPng(path);
}
