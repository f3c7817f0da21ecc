#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A new empty folder in the system's temporary folder; empty when none could be made.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}
