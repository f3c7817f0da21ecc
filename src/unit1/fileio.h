// The file module: every access of the program to a player file goes through here. Each failed
// operation raises a FileError that names the operation, the path and the system's reason, and
// every descriptor is closed before an error leaves a routine of this module or of its callers.
// The module depends on nothing but the standard library and POSIX, so that the fuzz target can
// build it alone.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fileio {

enum class Operation { Open, Create, Read, Write, Flush, Rename, Close };

class FileError : public std::runtime_error {
 public:
  // subject is the path, or "from to to" for a rename.
  FileError(Operation op, const std::string& subject, int error);
  Operation Op() const { return op_; }
  int Error() const { return error_; }

 private:
  Operation op_;
  int error_;
};

// A text that is not a whole number where one is expected.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fault injection for tests: the tests run as root, so permission bits cannot make an operation
// fail. Nothing in the program itself calls these.
class FileFaults {
 public:
  // Makes a later `op` fail with `error`. For Write, `after` bytes still get written (so a write
  // fails part-way); for the other operations, `after` calls still succeed first.
  static void FailNext(Operation op, std::size_t after = 0, int error = EIO);
  static void Clear();
  // Runs between flushing a replacement file and renaming it into place: a test can end the
  // process there.
  static std::function<void()> BeforeRename;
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
  // Closes it; path only names the file in the error.
  void Close(const std::string& path);

 private:
  int fd_ = -1;
};

// A text file read line by line from its start. A line ends at LF, CR LF or a lone CR; the last
// line counts with or without a line end; reading beyond the last line yields empty text.
class InputFile {
 public:
  static constexpr std::size_t ChunkSize = 64 * 1024;

  explicit InputFile(std::string path);
  // Closes the file and opens it again from its start.
  void Reopen();
  // True when no byte remains.
  bool Eof();
  std::string ReadLine();
  void Close();

 private:
  bool Fill();  // reads the next chunk; false at the end of the file

  std::string path_;
  Descriptor fd_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool atEnd_ = false;
};

// A file being written. Writes go straight to the descriptor: the contents are small.
class OutputFile {
 public:
  enum class Mode {
    Exclusive,  // a new file; fails when the path names anything already
    Truncate,   // created when missing, emptied when it exists
  };
  OutputFile(std::string path, Mode mode, mode_t permissions = 0666);
  // A new file in folder under a unique name that begins with prefix.
  static OutputFile Temporary(const std::string& folder, const std::string& prefix);

  const std::string& Path() const { return path_; }
  int Fd() const { return fd_.Get(); }
  void Write(std::string_view bytes);
  // Forces the contents to the disk.
  void Flush();
  void Close();

 private:
  OutputFile(std::string path, Descriptor fd) : path_(std::move(path)), fd_(std::move(fd)) {}
  std::string path_;
  Descriptor fd_;
};

void Rename(const std::string& from, const std::string& to);
// True when the path names an entry of any kind (links followed): a file, a folder, ...
bool Exists(const std::string& path);
// The path that symbolic links at path finally lead to; path itself when it is no link. A link
// that leads nowhere gives the place where its target would be.
std::string FinalTarget(const std::string& path);

// Replaces the contents of the file at target so that it holds the old contents or the new ones
// whole, whatever happens: the new contents go to a temporary file, are flushed to disk and are
// then renamed over target. The temporary file lies beside target, so on the same file system,
// except when target's folder is listedFolder, whose every entry counts: it then goes into that
// folder's parent. The replacement keeps the old file's permissions. When the rename is
// impossible because the two folders lie on different file systems, target is rewritten in
// place instead. On failure target is left as it was, the temporary file is removed and the
// error raised.
void ReplaceFile(const std::string& target, std::string_view contents,
                 const std::string& listedFolder);

// A whole number in the signed 32-bit range: an optional "-" and decimal digits, nothing else.
std::int32_t StrToInt(std::string_view text);

}  // namespace fileio
