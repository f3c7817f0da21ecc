// All drawn pictures on one labelled sheet, for looking at them by eye.
#pragma once

#include <filesystem>

void writeContactSheet(const std::filesystem::path& pictures, const std::filesystem::path& sheet);
