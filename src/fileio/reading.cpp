// Descriptors, and text files read line by line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "fileio/internal.h"

namespace fileio {

using detail::Injected;

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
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

void Descriptor::Close(const std::string& shown) {
  if (fd_ < 0) return;
  const int injected = Injected(Operation::Close);
  // Linux releases the descriptor even when close reports an error, and EINTR loses nothing.
  const int rc = close(Release());
  const int error = errno;
  if (injected) throw FileError(Operation::Close, shown, injected);
  if (rc != 0 && error != EINTR) throw FileError(Operation::Close, shown, error);
}

namespace {

// Never blocks on a named pipe or a device: the open returns at once, and the check that follows
// refuses the entry.
constexpr int readFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

void CheckPlainAndSmall(const Descriptor& fd, const std::string& shown) {
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) throw FileError(Operation::Open, shown, errno);
  if (S_ISDIR(st.st_mode)) throw FileError(Operation::Open, shown, EISDIR);
  if (!S_ISREG(st.st_mode))
    throw FileError(Operation::Open, shown, EINVAL, "it is not a plain file");
  if (st.st_size > LargestFile)
    throw FileError(Operation::Open, shown, EFBIG, "it is larger than 64 MiB");
}

}  // namespace

InputFile::InputFile(const std::string& path) : name_(path), shown_(ShowAsUtf8(path)) { Open(); }

InputFile::InputFile(const std::string& folder, const std::string& name)
    : folder_(folder), name_(name), shown_(ShowAsUtf8(folder + name)) {
  Open();
}

void InputFile::Open() {
  if (const int injected = Injected(Operation::Open))
    throw FileError(Operation::Open, shown_, injected);
  if (folder_.empty()) {
    const int fd = open(name_.c_str(), readFlags);
    if (fd < 0) throw FileError(Operation::Open, shown_, errno);
    fd_ = Descriptor(fd);
  } else {
    const Descriptor dir = detail::OpenFolder(folder_, Operation::Open, shown_);
    fd_ = detail::OpenBeneath(dir.Get(), folder_, name_, readFlags, Operation::Open, shown_);
  }
  CheckPlainAndSmall(fd_, shown_);
}

void InputFile::Reopen() {
  fd_.Close(shown_);
  buffer_.clear();
  pos_ = 0;
  total_ = 0;
  atEnd_ = false;
  Open();
}

bool InputFile::Fill() {
  if (atEnd_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + ChunkSize);
  ssize_t n;
  do {
    if (const int injected = Injected(Operation::Read)) {
      buffer_.resize(kept);
      throw FileError(Operation::Read, shown_, injected);
    }
    n = read(fd_.Get(), buffer_.data() + kept, ChunkSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int error = errno;
    buffer_.resize(kept);
    throw FileError(Operation::Read, shown_, error);
  }
  buffer_.resize(kept + static_cast<std::size_t>(n));
  total_ += n;
  // A file that grows while it is read is held to the same bound.
  if (total_ > LargestFile)
    throw FileError(Operation::Read, shown_, EFBIG, "it is larger than 64 MiB");
  if (n == 0) atEnd_ = true;
  return n > 0;
}

bool InputFile::Eof() { return pos_ >= buffer_.size() && !Fill(); }

std::string InputFile::ReadLine() {
  std::string line;
  for (;;) {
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

void InputFile::Close() { fd_.Close(shown_); }

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace fileio
