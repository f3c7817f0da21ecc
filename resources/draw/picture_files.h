// Writing the drawn pictures to PNG and ICO files, and reading them back.
#pragma once

#include <filesystem>

#include "painter.h"

enum class Channels { rgb, rgba };
enum class Interlace { none, adam7 };

void writePng(const std::filesystem::path& path, cairo_surface_t* surface, Channels channels,
              Interlace interlace);
// An icon file holding this one picture as a 24-bit bitmap with an empty (opaque) mask.
void writeIco(const std::filesystem::path& path, cairo_surface_t* surface);
// Reads a PNG or ICO file written by the functions above.
Surface readPicture(const std::filesystem::path& path);
