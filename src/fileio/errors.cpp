// Errors and their texts, the fault seam, and the level conversion.
#include <cstring>

#include "fileio/internal.h"

namespace fileio {

namespace {

// Turns the failed step into the first half of a FileError message; the constructor adds ": " and
// the reason. The last return serves a value outside the listed operations.
std::string Describe(Operation op, const std::string& shown) {
  switch (op) {
    case Operation::Open:
      return "Cannot open " + shown + " for reading";
    case Operation::Create:
      return "Cannot create the new contents of " + shown;
    case Operation::Read:
      return "Cannot read " + shown;
    case Operation::Write:
      return "Cannot write the new contents of " + shown;
    case Operation::Flush:
      return "Cannot flush the new contents of " + shown + " to disk";
    case Operation::Link:
      return "Cannot give the new contents of " + shown + " a name";
    case Operation::Rename:
      return "Cannot put the new contents of " + shown + " in place";
    case Operation::Close:
      return "Cannot close " + shown;
  }
  return "Cannot use " + shown;
}

// One injected fault at a time: it stays armed until it fires, and after counts the calls (or, for
// Write, the bytes) still let through.
struct PendingFault {
  bool armed = false;
  Operation op = Operation::Open;
  std::size_t after = 0;
  int error = 0;
};

// The state sits in a function-local static, so it exists on its first use from any file.
PendingFault& Pending() {
  static PendingFault pending;
  return pending;
}

// The length of the valid UTF-8 sequence at the start of s, or 0.
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  std::size_t n;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The first byte's ranges already refuse overlong forms, surrogates and values past U+10FFFF,
  // e.g. F4 90 80 80 fails here since 0x90 exceeds 0x8F. The size check comes before any later
  // byte is read.
  if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return n;
}

}  // namespace

FileError::FileError(Operation op, const std::string& shown, int error)
    : FileError(op, shown, error, std::strerror(error)) {}

FileError::FileError(Operation op, const std::string& shown, int error, const std::string& reason)
    : std::runtime_error(Describe(op, shown) + ": " + reason), op_(op), error_(error) {}

// Each unreadable byte is replaced alone: "a" E2 82 "b" gives "a", two U+FFFD and "b", since E2
// lacks its third byte and 82 starts nothing.
std::string ShowAsUtf8(std::string_view bytes) {
  std::string shown;
  while (!bytes.empty()) {
    const std::size_t n = Utf8Length(bytes);
    if (n == 0) {
      shown += "\xEF\xBF\xBD";
      bytes.remove_prefix(1);
    } else {
      shown.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return shown;
}

std::function<void(Operation)> FileFaults::Before;

// Replaces any fault still pending.
void FileFaults::FailNext(Operation op, std::size_t after, int error) {
  Pending() = PendingFault{true, op, after, error};
}

void FileFaults::Clear() {
  Pending() = PendingFault{};
  Before = nullptr;
}

namespace detail {

// Before runs on every call, armed or not. With after 2, two calls pass and the third gets the
// error; then the fault is disarmed.
int Injected(Operation op) {
  if (FileFaults::Before) FileFaults::Before(op);
  PendingFault& p = Pending();
  if (!p.armed || p.op != op) return 0;
  if (p.after > 0) {
    --p.after;
    return 0;
  }
  p.armed = false;
  return p.error;
}

// With after 10, a write of 4 bytes passes whole and leaves 6; a following write of 8 gets 6, the
// error set, and the fault disarmed.
std::size_t WriteBudget(std::size_t size, int& error) {
  if (FileFaults::Before) FileFaults::Before(Operation::Write);
  PendingFault& p = Pending();
  error = 0;
  if (!p.armed || p.op != Operation::Write) return size;
  if (size <= p.after) {
    p.after -= size;
    return size;
  }
  p.armed = false;
  error = p.error;
  return p.after;
}

}  // namespace detail

}  // namespace fileio
