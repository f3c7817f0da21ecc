// libFuzzer target: any bytes as a player file, read by the line reader, and every line (and the
// whole input) as a level text, each checked against the plain references.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "reference.h"
#include "fileio/fileio.h"

namespace {

void CheckLevel(const std::string& text) {
  const auto expected = reference::Level(text);
  try {
    const std::int32_t got = fileio::StrToInt(text);
    if (!expected || *expected != got) std::abort();
  } catch (const fileio::ConvertError&) {
    if (expected) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One file in memory, rewritten for every input; the reader opens it by its path.
  static const int fd = memfd_create("fuzz-player-file", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  fileio::InputFile in(path);
  while (!in.Eof()) lines.push_back(in.ReadLine());
  if (!in.ReadLine().empty() || !in.Eof()) std::abort();
  in.Close();
  if (lines != reference::Lines(bytes)) std::abort();

  for (const std::string& line : lines) CheckLevel(line);
  CheckLevel(bytes);
  return 0;
}
