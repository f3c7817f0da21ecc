// Whole files written so that no fault can leave one torn, empty or half in place: the contents
// are complete on disk before the file gets its name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <random>

#include "fileio/internal.h"

namespace fileio {

using detail::Injected;

namespace {

std::string TemporaryName() {
  static std::mt19937 random(std::random_device{}());
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name(TemporaryPrefix);
  for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
  return name;
}

// Tries names until one is free; fn gives 0 or the error of its attempt.
template <typename Fn>
int WithFreeTemporaryName(std::string& name, Fn fn) {
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    name = TemporaryName();
    error = fn(name);
  }
  return error;
}

// New contents in the folder open at dir: an unnamed file, or a hidden temporary one where the
// file system has none. Unless it is kept, the destructor removes whatever name it was given.
class NewFile {
 public:
  NewFile(int dir, mode_t mode, const std::string& shown) : dir_(dir), shown_(shown) {
    // An injected fault stands for the unnamed file's creation, so that a test can take the
    // file systems that have none.
    const int injected = Injected(Operation::Create);
    int fd = injected ? (errno = injected, -1)
                      : openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      const int error = WithFreeTemporaryName(name_, [&](const std::string& n) {
        fd = openat(dir_, n.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        return fd < 0 ? errno : 0;
      });
      if (error != 0) name_.clear();
      errno = error;
    }
    if (fd < 0) throw FileError(Operation::Create, shown_, errno);
    fd_ = Descriptor(fd);
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!name_.empty() && !kept_) unlinkat(dir_, name_.c_str(), 0);
  }

  int Fd() const { return fd_.Get(); }

  void Write(std::string_view bytes) {
    int injected = 0;
    std::size_t left = detail::WriteBudget(bytes.size(), injected);
    const char* p = bytes.data();
    while (left > 0) {
      const ssize_t n = write(fd_.Get(), p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw FileError(Operation::Write, shown_, errno);
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    if (injected) throw FileError(Operation::Write, shown_, injected);
  }

  void Flush() {
    if (const int injected = Injected(Operation::Flush))
      throw FileError(Operation::Flush, shown_, injected);
    if (fsync(fd_.Get()) != 0) throw FileError(Operation::Flush, shown_, errno);
  }

  // Gives the contents the name `name` in the folder; fails with EEXIST when it is taken.
  void LinkAs(const std::string& name) {
    if (const int injected = Injected(Operation::Link))
      throw FileError(Operation::Link, shown_, injected);
    if (const int error = Link(name)) throw FileError(Operation::Link, shown_, error);
  }

  // A free hidden name for the contents, which the destructor removes unless they are kept.
  const std::string& LinkTemporary() {
    if (!name_.empty()) return name_;
    if (const int injected = Injected(Operation::Link))
      throw FileError(Operation::Link, shown_, injected);
    std::string name;
    if (const int error =
            WithFreeTemporaryName(name, [&](const std::string& n) { return Link(n); }))
      throw FileError(Operation::Link, shown_, error);
    name_ = name;
    return name_;
  }

  void Close() { fd_.Close(shown_); }
  void Keep() { kept_ = true; }

 private:
  int Link(const std::string& name) {
    if (!name_.empty()) {
      if (linkat(dir_, name_.c_str(), dir_, name.c_str(), 0) != 0) return errno;
      unlinkat(dir_, name_.c_str(), 0);
      name_.clear();
      return 0;
    }
    // Through /proc an unprivileged process may link an unnamed file; AT_EMPTY_PATH needs a
    // capability, so it only serves where /proc is missing.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.Get());
    if (linkat(AT_FDCWD, self.c_str(), dir_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    return linkat(fd_.Get(), "", dir_, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
  }

  int dir_;
  std::string shown_;
  Descriptor fd_;
  std::string name_;  // the hidden name, while it has one
  bool kept_ = false;
};

// A failed flush of the folder comes after the file is whole in place: only its survival of a
// power cut is in doubt, and calling the save failed would get it written twice.
void FlushFolder(int dir) { fsync(dir); }

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void ReplaceFile(const std::string& folder, const std::string& name, std::string_view contents) {
  const std::string shown = ShowAsUtf8(folder + name);
  const Descriptor dir = detail::OpenFolder(folder, Operation::Create, shown);
  const std::string final = detail::FinalName(dir.Get(), folder, name, Operation::Create, shown);
  const auto slash = final.rfind('/');
  const std::string base = slash == std::string::npos ? final : final.substr(slash + 1);
  Descriptor parent;
  if (slash != std::string::npos)
    parent = detail::OpenBeneath(dir.Get(), folder, final.substr(0, slash), O_RDONLY | O_DIRECTORY,
                                 Operation::Create, shown);
  const int parentFd = parent.IsOpen() ? parent.Get() : dir.Get();

  // The replacement takes the old file's permissions and owner; a new file a new file's mode.
  struct stat old;
  const bool exists = fstatat(parentFd, base.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) throw FileError(Operation::Create, shown, errno);
  if (exists && S_ISDIR(old.st_mode)) throw FileError(Operation::Create, shown, EISDIR);
  if (exists && !S_ISREG(old.st_mode))
    throw FileError(Operation::Create, shown, EINVAL, "it is not a plain file");
  const mode_t mode = exists ? old.st_mode & 07777 : NewFileMode();

  NewFile file(dir.Get(), mode, shown);
  if (fchmod(file.Fd(), mode) != 0) throw FileError(Operation::Create, shown, errno);
  if (exists && geteuid() == 0) {
    // Only root may give the file back to its owner; a share that keeps no owners refuses even
    // root, and the file is then the process's, as any file it creates there.
    [[maybe_unused]] const int kept = fchown(file.Fd(), old.st_uid, old.st_gid);
  }
  file.Write(contents);
  file.Flush();
  const std::string& temporary = file.LinkTemporary();
  file.Close();
  if (const int injected = Injected(Operation::Rename))
    throw FileError(Operation::Rename, shown, injected);
  if (renameat(dir.Get(), temporary.c_str(), parentFd, base.c_str()) != 0)
    throw FileError(Operation::Rename, shown, errno);
  file.Keep();
  FlushFolder(parentFd);
}

void CreateNewFile(const std::string& folder, const std::string& name, std::string_view contents) {
  const std::string shown = ShowAsUtf8(folder + name);
  const Descriptor dir = detail::OpenFolder(folder, Operation::Create, shown);
  NewFile file(dir.Get(), 0666, shown);
  file.Write(contents);
  file.Flush();
  file.LinkAs(name);
  file.Close();
  FlushFolder(dir.Get());
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() != TemporaryPrefix.size() + 6 || !name.starts_with(TemporaryPrefix)) return false;
  for (const char c : name.substr(TemporaryPrefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void RemoveIfStaleTemporary(const std::filesystem::directory_entry& entry) {
  if (!IsTemporaryName(entry.path().filename().string())) return;
  std::error_code ignored;
  const auto stale = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
  if (entry.is_regular_file(ignored) && entry.last_write_time(ignored) < stale)
    std::filesystem::remove(entry.path(), ignored);
}

}  // namespace fileio
