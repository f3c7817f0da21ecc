// A decoded picture: an immutable pixel buffer, shared between copies (the widget set shows the
// same buffer, so a picture is held once however many places use it).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

typedef struct _GdkPixbuf GdkPixbuf;

class TPicture {
 public:
  TPicture() = default;
  // Decodes PNG data; throws std::runtime_error when the data is no PNG picture.
  static TPicture FromPng(std::string_view data);
  // Decodes data of a picture format that the decoder knows by name ("png", "ico" ...).
  static TPicture FromData(std::string_view data, const char* format);
  static TPicture Filled(int width, int height, std::uint32_t rgb);

  bool Empty() const { return !pixbuf_; }
  int Width() const;
  int Height() const;
  // 0xAARRGGBB.
  std::uint32_t Pixel(int x, int y) const;
  GdkPixbuf* Pixbuf() const { return pixbuf_.get(); }

 private:
  std::shared_ptr<GdkPixbuf> pixbuf_;
};
