// The file module: opens, reads lines, writes and replaces whole files, and raises a FileError
// on every failure that names the file, the step that failed and the system's reason. Files are
// opened by name within a folder and never outside it: symbolic links are followed only while
// they stay beneath that folder. It depends on nothing but the standard library and Linux, so
// that the fuzz target and the fault drivers can link it alone.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fileio {

enum class Operation { Open, Create, Read, Write, Flush, Link, Rename, Close };

class FileError : public std::runtime_error {
 public:
  // shown is the file as the user knows it; the reason is the system's text for error.
  FileError(Operation op, const std::string& shown, int error);
  // A failure that no system call reported, such as a file that is no plain file.
  FileError(Operation op, const std::string& shown, int error, const std::string& reason);
  Operation Op() const { return op_; }
  int Error() const { return error_; }

 private:
  Operation op_;
  int error_;
};

// The bytes as valid UTF-8: each byte that begins no valid sequence becomes U+FFFD, so that a
// message never shows half a character.
std::string ShowAsUtf8(std::string_view bytes);

// Fault injection for tests: the tests run as root, so permission bits cannot make an operation
// fail. Nothing in the program itself calls these.
class FileFaults {
 public:
  // Makes a later `op` fail with `error`. For Write, `after` bytes still get written (so a write
  // fails part-way); for the other operations, `after` calls still succeed first.
  static void FailNext(Operation op, std::size_t after = 0, int error = EIO);
  static void Clear();
  // Runs before every step (open, create, each read and write, flush, link, rename, close) with
  // that step: a test can end the process there.
  static std::function<void(Operation)> Before;
};

// Owns a descriptor; the destructor closes it and ignores the result, which is what an error
// path needs. Close() is the checked close of the normal path.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release();
  // Closes it; shown only names the file in the error.
  void Close(const std::string& shown);

 private:
  int fd_ = -1;
};

// The largest file that is read: a real player file holds a few hundred kilobytes after years,
// and a bigger one (a sparse file, say) must not exhaust the memory.
inline constexpr std::int64_t LargestFile = 64 * 1024 * 1024;

// A plain text file read line by line from its start. A line ends at LF, CR LF or a lone CR; the
// last line counts with or without a line end; reading beyond the last line yields empty text.
// Anything but a plain file of at most LargestFile bytes is refused when it is opened, so that a
// named pipe or a device can neither block the program nor fill its memory.
class InputFile {
 public:
  static constexpr std::size_t ChunkSize = 64 * 1024;

  // A file named by its path.
  explicit InputFile(const std::string& path);
  // The file `name` in `folder` (a path ending in "/"), which it must not lead out of.
  InputFile(const std::string& folder, const std::string& name);
  // Closes the file and opens it again from its start.
  void Reopen();
  // True when no byte remains.
  bool Eof();
  std::string ReadLine();
  void Close();

 private:
  bool Fill();  // reads the next chunk; false at the end of the file
  void Open();

  std::string folder_, name_, shown_;
  Descriptor fd_;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::int64_t total_ = 0;
  bool atEnd_ = false;
};

// Puts contents in place of the file `name` in `folder` (a path ending in "/") so that it holds
// the old contents or the new ones whole, whatever happens, and needs nothing but write access
// to that folder. The new contents go to an unnamed file in the folder, are flushed to disk, get
// a temporary name only for the instant of the rename over the file, and the folder is flushed.
// A name that is a symbolic link leading within the folder replaces the file it leads to. The
// file keeps its permissions (and its owner, where the process may keep it). On failure the file
// is left as it was and no temporary file remains.
void ReplaceFile(const std::string& folder, const std::string& name, std::string_view contents);

// Creates the file `name` in `folder` holding contents whole: they are written and flushed to an
// unnamed file first, which is then linked under the name. Fails, changing nothing, when the
// name names anything already.
void CreateNewFile(const std::string& folder, const std::string& name, std::string_view contents);

// The hidden name that new contents bear for the instant before their rename, or while they are
// written where a file system has no unnamed files; a process killed then can leave one behind.
inline constexpr std::string_view TemporaryPrefix = ".velmira-save-";
// True for a name that this module gives its temporary files.
bool IsTemporaryName(std::string_view name);
// Removes the entry when it is a temporary file that a process left when it died while saving:
// one not changed for a minute (a save in progress takes milliseconds).
void RemoveIfStaleTemporary(const std::filesystem::directory_entry& entry);

// True when the path names an entry of any kind (links followed): a file, a folder, ...
bool Exists(const std::string& path);

}  // namespace fileio
