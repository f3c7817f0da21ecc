// Plain references for the line reader and the level conversion, shared by the randomised unit
// test and the fuzz target: written the simplest way, independently of the module's own code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reference {

// The lines that a file of these bytes holds: every line end (LF, CR LF, lone CR) ends a line,
// and a line end at the very end starts no further line.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::string lf;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      lf += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      lf += bytes[i];
    }
  }
  std::vector<std::string> lines;
  std::string line;
  for (char c : lf) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A level text: "-"? digits, within the signed 32-bit range.
inline std::optional<std::int32_t> Level(const std::string& text) {
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first == text.size()) return std::nullopt;
  long long magnitude = 0;
  for (std::size_t j = first; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (text[j] - '0');
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const long long value = first == 1 ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace reference
