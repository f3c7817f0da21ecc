// A picture: an immutable pixel buffer, shared between copies (the widget set shows the same
// buffer, so a picture is held once however many places use it). One made from data that stays
// for the whole run is decoded when its pixels are first needed.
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
  // Reads the size from PNG data that outlives the picture (data compiled into the program) and
  // decodes the pixels at their first use, which throws std::runtime_error if they do not
  // decode; data that is no PNG picture throws at once.
  static TPicture FromLastingPng(std::string_view data);
  static TPicture Filled(int width, int height, std::uint32_t rgb);

  bool Empty() const { return !image_; }
  int Width() const;
  int Height() const;
  // 0xAARRGGBB.
  std::uint32_t Pixel(int x, int y) const;
  // The pixels, decoded now if they were not yet; null for an empty picture.
  GdkPixbuf* Pixbuf() const;

 private:
  struct Image;
  std::shared_ptr<Image> image_;
};
