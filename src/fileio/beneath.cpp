// Opening entries of a folder without ever leaving it. Any user who may write a shared folder can
// plant a symbolic link there; one that leads elsewhere (to a file of another user, or to a
// system file when the program runs as root) must be neither read nor written.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "fileio/internal.h"

namespace fileio::detail {

namespace {

int OpenResolvingBeneath(int dir, const std::string& name, int flags) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  int fd;
  do {
    fd = static_cast<int>(syscall(SYS_openat2, dir, name.c_str(), &how, sizeof how));
  } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
  return fd;
}

[[noreturn]] void Outside(Operation op, const std::string& shown) {
  throw FileError(op, shown, EXDEV, "it lies outside the data folder");
}

std::string RealPath(const std::string& path, Operation op, const std::string& shown) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) throw FileError(op, shown, errno);
  return real.get();
}

// Where name finally leads, relative to the folder, found by resolving every link by hand: a
// link may be absolute, or lead out of the folder and back in, which the kernel's own check
// refuses although the file lies within.
std::string ResolvedWithin(const std::string& folder, const std::string& name, Operation op,
                           const std::string& shown) {
  const std::string base = RealPath(folder, op, shown);
  const std::string target = RealPath(folder + name, op, shown);
  if (target == base) return ".";
  if (target.compare(0, base.size(), base) != 0 || base.size() >= target.size() ||
      (target[base.size()] != '/' && base != "/"))
    Outside(op, shown);
  return target.substr(base == "/" ? 1 : base.size() + 1);
}

}  // namespace

Descriptor OpenBeneath(int dir, const std::string& folder, const std::string& name, int flags,
                       Operation op, const std::string& shown) {
  int fd = OpenResolvingBeneath(dir, name, flags);
  if (fd >= 0) return Descriptor(fd);
  const int error = errno;
  if (error != EXDEV && error != ENOSYS) throw FileError(op, shown, error);
  const std::string within = ResolvedWithin(folder, name, op, shown);
  // Without the kernel's check (before Linux 5.6) the resolved path is opened as it stands.
  fd = error == ENOSYS ? openat(dir, within.c_str(), flags | O_NOFOLLOW | O_CLOEXEC)
                       : OpenResolvingBeneath(dir, within, flags);
  if (fd < 0) {
    if (errno == EXDEV) Outside(op, shown);  // the link changed in the meantime
    throw FileError(op, shown, errno);
  }
  return Descriptor(fd);
}

Descriptor OpenFolder(const std::string& folder, Operation op, const std::string& shown) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(op, shown, errno);
  return Descriptor(fd);
}

std::string FinalName(int dir, const std::string& folder, const std::string& name, Operation op,
                      const std::string& shown) {
  struct stat st;
  if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return name;
    throw FileError(op, shown, errno);
  }
  if (!S_ISLNK(st.st_mode)) return name;
  return ResolvedWithin(folder, name, op, shown);
}

}  // namespace fileio::detail
