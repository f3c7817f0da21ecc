// Readable, stable names for the cases of a parameterised test: a description with every
// character that a test name cannot hold turned into '_'.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view description) {
  std::string name;
  for (char ch : description)
    name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  return name;
}
