/*
 * Converts between signed 32-bit whole numbers and decimal text; text that from_chars cannot read
 * whole raises a ConvertError quoting at most 40 bytes.
 */
#include "fileio/numbers.h"

#include <charconv>

#include "fileio/fileio.h"

namespace fileio {

std::int32_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), last, value);
  // ptr != last refuses trailing bytes, as in "12a"; a value out of range sets ec.
  if (ec != std::errc() || ptr != last) {
    constexpr std::size_t shown = 40;
    std::string_view head = text.substr(0, shown);
    // Cut at a character's start, so that the text shown is no half character.
    if (head.size() < text.size())
      while (!head.empty() && (static_cast<unsigned char>(text[head.size()]) & 0xC0) == 0x80)
        head.remove_suffix(1);
    const std::string quoted = ShowAsUtf8(head) + (head.size() < text.size() ? "..." : "");
    throw ConvertError("\"" + quoted + "\" is not a valid whole number");
  }
  return value;
}

std::string IntToStr(std::int32_t v) { return std::to_string(v); }

}  // namespace fileio
