/*
 * Implements the file module over raw POSIX calls, each descriptor owned by a Descriptor so that
 * unwinding closes it. InputFile reads in chunks and splits lines, OutputFile writes directly, and
 * ReplaceFile chains Temporary, Write, Flush, Close and Rename, falling back to rewriting in
 * place. A single pending-fault record is consulted before each system call: it holds one fault at
 * a time and disarms once that fault fires.
 */
#include "unit1/fileio.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace fileio {

namespace {

std::string Describe(Operation op, const std::string& subject) {
  switch (op) {
    case Operation::Open:
      return "Cannot open " + subject + " for reading";
    case Operation::Create:
      return "Cannot create " + subject;
    case Operation::Read:
      return "Cannot read " + subject;
    case Operation::Write:
      return "Cannot write " + subject;
    case Operation::Flush:
      return "Cannot flush " + subject + " to disk";
    case Operation::Rename:
      return "Cannot rename " + subject;
    case Operation::Close:
      return "Cannot close " + subject;
  }
  // Reached only for an Operation value outside the listed enumerators.
  return "Cannot use " + subject;
}

// One slot for every operation: `after` counts calls that still succeed, or, for Write, bytes that
// still get written.
struct PendingFault {
  bool armed = false;
  Operation op = Operation::Open;
  std::size_t after = 0;
  int error = 0;
};

PendingFault& Pending() {
  static PendingFault pending;
  return pending;
}

// The error that an injected fault makes this call of op fail with, or 0.
int Injected(Operation op) {
  // Example: FailNext(Read, 2) lets two Read calls through with 0, then the third returns EIO and
  // disarms the fault.
  PendingFault& p = Pending();
  if (!p.armed || p.op != op) return 0;
  if (p.after > 0) {
    --p.after;
    return 0;
  }
  p.armed = false;
  return p.error;
}

// How many of size bytes a write may pass before an injected fault; sets error when it fails.
std::size_t WriteBudget(std::size_t size, int& error) {
  // Example: FailNext(Write, 10), then writes of 4 and 8 bytes: the first passes and leaves 6, the
  // second gets a budget of 6 and error EIO.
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

std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name; a trailing slash is not doubled.
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  // Examples: "save.txt" gives ".", "/x" gives "/", "a/b/c" gives "a/b".
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Removes a temporary file unless it was renamed into place.
class RemoveUnlessKept {
 public:
  // Guards a temporary file: unless Keep is called, the destructor unlinks it and ignores the
  // result.
  explicit RemoveUnlessKept(std::string path) : path_(std::move(path)) {}
  ~RemoveUnlessKept() {
    if (!kept_) unlink(path_.c_str());
  }
  RemoveUnlessKept(const RemoveUnlessKept&) = delete;
  RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

}  // namespace

FileError::FileError(Operation op, const std::string& subject, int error)
    : std::runtime_error(Describe(op, subject) + ": " + std::strerror(error)),
      op_(op),
      error_(error) {}

std::function<void()> FileFaults::BeforeRename;

void FileFaults::FailNext(Operation op, std::size_t after, int error) {
  Pending() = PendingFault{true, op, after, error};
}

void FileFaults::Clear() {
  Pending() = PendingFault{};
  BeforeRename = nullptr;
}

// ---- Descriptor

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // Self-move is a no-op; otherwise the current descriptor is closed before the other one is taken
  // over.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

int Descriptor::Release() { return std::exchange(fd_, -1); }

void Descriptor::Close(const std::string& path) {
  if (fd_ < 0) return;
  // The fault is checked before close, but close still runs, so the descriptor is released even
  // when an injected error is thrown.
  const int injected = Injected(Operation::Close);
  // Linux releases the descriptor even when close reports an error, and EINTR loses nothing.
  const int rc = close(Release());
  // errno is read right after close, before the error path can change it.
  const int error = errno;
  if (injected) throw FileError(Operation::Close, path, injected);
  if (rc != 0 && error != EINTR) throw FileError(Operation::Close, path, error);
}

// ---- InputFile

namespace {

Descriptor OpenForReading(const std::string& path) {
  if (const int injected = Injected(Operation::Open))
    throw FileError(Operation::Open, path, injected);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(Operation::Open, path, errno);
  return Descriptor(fd);
}

}  // namespace

// path_ is declared before fd_, so it is initialised first and OpenForReading sees the moved-in
// path rather than the emptied parameter.
InputFile::InputFile(std::string path) : path_(std::move(path)), fd_(OpenForReading(path_)) {}

void InputFile::Reopen() {
  // A failing close throws before the buffer is reset; fd_ is left released either way.
  fd_.Close(path_);
  buffer_.clear();
  pos_ = 0;
  atEnd_ = false;
  fd_ = OpenForReading(path_);
}

bool InputFile::Fill() {
  if (atEnd_) return false;
  // Consumed bytes are dropped first, so the buffer holds only unread bytes followed by the new
  // chunk, and pos_ becomes 0.
  buffer_.erase(0, pos_);
  pos_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + ChunkSize);
  ssize_t n;
  // Retried on EINTR; an injected fault is checked on every attempt.
  do {
    const int injected = Injected(Operation::Read);
    if (injected) {
      buffer_.resize(kept);
      throw FileError(Operation::Read, path_, injected);
    }
    n = read(fd_.Get(), buffer_.data() + kept, ChunkSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int error = errno;
    // On failure the buffer shrinks back to the unread bytes, leaving them readable.
    buffer_.resize(kept);
    throw FileError(Operation::Read, path_, error);
  }
  buffer_.resize(kept + static_cast<std::size_t>(n));
  // Once read returns 0, atEnd_ stops any further read system call.
  if (n == 0) atEnd_ = true;
  return n > 0;
}

// May read a chunk to find out whether any byte remains.
bool InputFile::Eof() { return pos_ >= buffer_.size() && !Fill(); }

std::string InputFile::ReadLine() {
  std::string line;
  for (;;) {
    // Example: with "ab\r\ncd", calls return "ab", then "cd" (no line end, the file ends), then ""
    // for every later call.
    if (pos_ >= buffer_.size() && !Fill()) return line;
    const std::size_t end = buffer_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) {
      line.append(buffer_, pos_, std::string::npos);
      pos_ = buffer_.size();
      continue;
    }
    line.append(buffer_, pos_, end - pos_);
    pos_ = end + 1;
    // A CR may be the first half of CR LF, whose LF can lie in the next chunk.
    if (buffer_[end] == '\r' && (pos_ < buffer_.size() || Fill()) && buffer_[pos_] == '\n') ++pos_;
    return line;
  }
}

void InputFile::Close() { fd_.Close(path_); }

// ---- OutputFile

namespace {

Descriptor CreateFile(const std::string& path, OutputFile::Mode mode, mode_t permissions) {
  if (const int injected = Injected(Operation::Create))
    throw FileError(Operation::Create, path, injected);
  // With O_CREAT, O_EXCL fails with EEXIST when the path already names an entry; the given
  // permissions are also reduced by the umask.
  const int how = mode == OutputFile::Mode::Exclusive ? O_EXCL : O_TRUNC;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | how, permissions);
  if (fd < 0) throw FileError(Operation::Create, path, errno);
  return Descriptor(fd);
}

}  // namespace

OutputFile::OutputFile(std::string path, Mode mode, mode_t permissions)
    : path_(std::move(path)), fd_(CreateFile(path_, mode, permissions)) {}

OutputFile OutputFile::Temporary(const std::string& folder, const std::string& prefix) {
  const std::string pattern = Join(folder, prefix + "XXXXXX");
  if (const int injected = Injected(Operation::Create))
    throw FileError(Operation::Create, pattern, injected);
  // mkostemp overwrites the six X characters in place, so it needs a writable, NUL-terminated
  // copy; the created name is read back from it.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  // The error names the pattern because no file name exists yet.
  if (fd < 0) throw FileError(Operation::Create, pattern, errno);
  return OutputFile(std::string(name.data()), Descriptor(fd));
}

void OutputFile::Write(std::string_view bytes) {
  int injected = 0;
  // The injected budget is written in full and only then is the fault thrown, leaving a partly
  // written file as a real failure would.
  std::size_t left = WriteBudget(bytes.size(), injected);
  const char* p = bytes.data();
  // Loops over short writes until every byte of the budget is written.
  while (left > 0) {
    const ssize_t n = write(fd_.Get(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(Operation::Write, path_, errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (injected) throw FileError(Operation::Write, path_, injected);
}

void OutputFile::Flush() {
  if (const int injected = Injected(Operation::Flush))
    throw FileError(Operation::Flush, path_, injected);
  if (fsync(fd_.Get()) != 0) throw FileError(Operation::Flush, path_, errno);
}

void OutputFile::Close() { fd_.Close(path_); }

// ---- Whole files

void Rename(const std::string& from, const std::string& to) {
  if (const int injected = Injected(Operation::Rename))
    throw FileError(Operation::Rename, from + " to " + to, injected);
  if (rename(from.c_str(), to.c_str()) != 0)
    throw FileError(Operation::Rename, from + " to " + to, errno);
}

bool Exists(const std::string& path) {
  struct stat st;
  // stat follows links, so a link that leads nowhere counts as absent.
  return stat(path.c_str(), &st) == 0;
}

std::string FinalTarget(const std::string& path) {
  std::string p = path;
  // Past this many links the chain is a loop; what remains is left to fail where it is used.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // Stops at the first entry that is no link, or that cannot be examined.
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::vector<char> link(PATH_MAX);
    const ssize_t n = readlink(p.c_str(), link.data(), link.size());
    // A target that fills the whole buffer may be cut, so the path is returned as it stands.
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return p;
    const std::string next(link.data(), static_cast<std::size_t>(n));
    // A relative link is resolved against the link's own folder: "/home/u/save" linking to
    // "data/save" gives "/home/u/data/save".
    p = next.front() == '/' ? next : Join(FolderOf(p), next);
  }
  return p;
}

namespace {

// Compares device and inode, so two spellings of one folder match; a must be a folder.
bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

void ReplaceFile(const std::string& target, std::string_view contents,
                 const std::string& listedFolder) {
  // The replacement takes the old file's permissions; a new file those of a newly created one.
  mode_t permissions;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    // Keeps the special bits as well as the permission bits.
    permissions = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is restored at once; with mask 022 a new file
    // gets 0644.
    const mode_t mask = umask(0);
    umask(mask);
    permissions = 0666 & ~mask;
  }

  const std::string folder = FolderOf(target);
  // Puts the temporary file in the parent so it never shows among the listed folder's entries;
  // that parent may lie on another file system, which the EXDEV path below covers.
  const std::string tempFolder = SameFolder(folder, listedFolder) ? Join(folder, "..") : folder;
  OutputFile temp = OutputFile::Temporary(tempFolder, ".velmira-save-");
  // Armed right after creation, so every later throw removes the temporary file; Keep is called
  // only once the rename has succeeded.
  RemoveUnlessKept cleanup(temp.Path());
  // mkostemp creates the file with owner-only permissions, so the intended ones are set explicitly
  // before any contents are written.
  if (fchmod(temp.Fd(), permissions) != 0) throw FileError(Operation::Create, temp.Path(), errno);
  temp.Write(contents);
  temp.Flush();
  temp.Close();
  if (FileFaults::BeforeRename) FileFaults::BeforeRename();
  try {
    Rename(temp.Path(), target);
    cleanup.Keep();
    return;
  } catch (const FileError& e) {
    // Every rename error except EXDEV propagates, with the temporary file removed by cleanup.
    if (e.Error() != EXDEV) throw;
  }
  // Another file system: no atomic replacement is possible, so rewrite the file itself.
  OutputFile file(target, OutputFile::Mode::Truncate, permissions);
  // The temporary file, never kept, is unlinked by cleanup when the function returns.
  file.Write(contents);
  file.Flush();
  file.Close();
}

std::int32_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  const char* last = text.data() + text.size();
  // from_chars for a signed integer accepts a leading "-" but not "+" or spaces; empty text and
  // values past the 32-bit range fail with an error code.
  const auto [ptr, ec] = std::from_chars(text.data(), last, value);
  // ptr != last rejects trailing bytes: "12a" stops at "a" and fails.
  if (ec != std::errc() || ptr != last) {
    constexpr std::size_t shown = 40;
    const std::string quoted =
        text.size() > shown ? std::string(text.substr(0, shown)) + "..." : std::string(text);
    throw ConvertError("\"" + quoted + "\" is not a valid whole number");
  }
  return value;
}

}  // namespace fileio
