// Reading a graph file whole with POSIX calls: open, length (fstat), one
// block read (repeated while the system hands out partial reads), close.
// Lengths are in bytes. Directories, devices and sockets count as files that
// cannot be opened (a device may never end or may wait for a key); regular
// files and pipes are read.
#include "platform/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tl {

namespace {

// Reads to the end of the file, or to limit bytes, into out; false on a read
// error. The room starts at the hint (the stated length and one byte more, to
// meet the end) and doubles, so a small file costs its own size, not the
// limit's.
bool readUpTo(int fd, size_t limit, size_t hint, std::vector<uint8_t>& out) {
  out.resize(std::min(limit, std::max<size_t>(hint, 4096)));
  size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (out.size() >= limit) break;
      out.resize(std::min(limit, out.size() * 2));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.resize(got);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

}  // namespace

ReadStatus readWholeFile(const std::string& name, size_t maxLength, std::vector<uint8_t>& out) {
  out.clear();
  if (name.empty()) return ReadStatus::CannotOpen;
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadStatus::CannotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return ReadStatus::IoError;
  }
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    ::close(fd);
    return ReadStatus::CannotOpen;
  }
  // Blocking reads from here on (the open itself must not hang on a pipe
  // without a writer).
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return ReadStatus::IoError;
  }

  // The stated length refuses a long file before anything is read; the read
  // itself runs to the end of the file, since devices, pipes and some system
  // files state no length (or zero).
  if (S_ISREG(st.st_mode) && (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxLength)) {
    ::close(fd);
    return ReadStatus::TooBig;
  }
  const size_t stated = S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : size_t{64} * 1024;
  const bool readOk = readUpTo(fd, maxLength + 1, stated, out);
  if (readOk && out.size() > maxLength) {
    out.clear();
    ::close(fd);
    return ReadStatus::TooBig;
  }
  const bool closeOk = ::close(fd) == 0;
  if (!readOk || !closeOk) {
    out.clear();
    return ReadStatus::IoError;
  }
  return ReadStatus::Ok;
}

std::string openFailureReason(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "no such file";
    if (errno == EACCES) return "permission denied";
    return std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return "not a regular file";
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == EACCES ? "permission denied" : std::strerror(errno);
  ::close(fd);
  return "could not be read";
}

}  // namespace tl
