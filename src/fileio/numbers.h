// Whole numbers as text and back: decimal, as the program shows, stores and compares them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fileio {

// A text that is not a whole number where one is expected.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A whole number in the signed 32-bit range: an optional "-" and decimal digits, nothing else.
std::int32_t StrToInt(std::string_view text);

// A whole number as plain decimal.
std::string IntToStr(std::int32_t v);

}  // namespace fileio
