// A decoded picture: an immutable cairo image surface, shared between copies.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>

class TPicture {
 public:
  TPicture() = default;
  // Decodes PNG data; throws std::runtime_error when the data is no PNG picture.
  static TPicture FromPng(std::string_view data);
  // Decodes any picture format that the decoder knows (PNG, ICO ...).
  static TPicture FromData(std::string_view data);
  static TPicture Filled(int width, int height, std::uint32_t rgb);

  bool Empty() const { return !surface_; }
  int Width() const;
  int Height() const;
  // 0xAARRGGBB, not premultiplied.
  std::uint32_t Pixel(int x, int y) const;
  cairo_surface_t* Surface() const { return surface_.get(); }

 private:
  std::shared_ptr<cairo_surface_t> surface_;
};
