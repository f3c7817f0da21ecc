// libFuzzer target: any bytes as a player file, read by the line reader, and every line (and the
// whole input) as a level text, each checked against the plain references; then the same bytes
// saved over a player's file under a fault that the input chooses, and read back.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "fileio/numbers.h"
#include "reference.h"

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

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  fileio::InputFile in(path);
  while (!in.Eof()) lines.push_back(in.ReadLine());
  if (!in.ReadLine().empty() || !in.Eof()) std::abort();
  in.Close();
  return lines;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scratch folder of the fuzzer's own, removed when it ends.
struct Folder {
  std::string path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-fuzz-XXXXXX");
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern + "/";
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

// Whatever fault hits a save, the file holds the old contents or the new ones whole, reads back
// as their lines, and nothing else is left in the folder. Every save waits for the disk, so one
// input in eight is saved, to keep the bounded run short.
void CheckSave(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  if (size < 2 || data[0] % 8 != 0) return;
  using fileio::Operation;
  static const Operation ops[] = {Operation::Create, Operation::Write,  Operation::Flush,
                                  Operation::Link,   Operation::Rename, Operation::Close};
  const Operation op = ops[data[0] / 8 % std::size(ops)];
  const std::size_t after = op == Operation::Write ? data[1] : data[1] % 2;
  const std::string old = "Niveau atteint\n1\nTes r\xC3\xA9sultats :\n";
  const std::string next(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::ofstream(folder.path + "p", std::ios::binary | std::ios::trunc) << old;
  bool failed = false;
  fileio::FileFaults::FailNext(op, after, EIO);
  try {
    fileio::ReplaceFile(folder.path, "p", next);
  } catch (const fileio::FileError&) {
    failed = true;
  }
  fileio::FileFaults::Clear();
  const std::string& expected = failed ? old : next;
  if (Contents(folder.path + "p") != expected) std::abort();
  if (ReadLines(folder.path + "p") != reference::Lines(expected)) std::abort();
  if (std::distance(std::filesystem::directory_iterator(folder.path), {}) != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One file in memory, rewritten for every input; the reader opens it by its path.
  static const int fd = memfd_create("fuzz-player-file", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = ReadLines(path);
  if (lines != reference::Lines(bytes)) std::abort();

  for (const std::string& line : lines) CheckLevel(line);
  CheckLevel(bytes);
  CheckSave(data, size);
  return 0;
}
