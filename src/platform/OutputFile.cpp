// Output files and devices. A regular file is written into a new temporary
// file in the target's directory, flushed to the disk and renamed over the
// target only when the whole document was written; any failure removes the
// temporary file and leaves the old file as it was. The device names (serial
// and parallel ports, the print queue) are written directly; any other
// existing non-regular file (a folder, pipe, socket or device) is refused.
#include "platform/OutputFile.h"

#include "platform/TempFileGuard.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>

extern char** environ;

namespace tl {

void MemoryOutput::write(const void* data, size_t len) {
  if (failed_) return;
  if (bytes_.size() + len > limit_) {
    failed_ = true;
    return;
  }
  bytes_.append(static_cast<const char*>(data), len);
}

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// Writes the whole block to fd, retrying short writes; false on any error.
// A broken pipe is reported as a failed write, not as a signal.
bool writeAll(int fd, const char* p, size_t n) {
  sigset_t pipeSet, oldSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
  bool ok = true;
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ok = false;
      break;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  if (!ok) {
    // Take a pending SIGPIPE of our own write before unblocking.
    struct timespec zero = {0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &zero) > 0) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
  return ok;
}

// A buffered writer over a file descriptor; what happens at close depends on
// the kind of output.
class FdOutput : public OutputFile {
 public:
  explicit FdOutput(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }
  ~FdOutput() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void write(const void* data, size_t len) override {
    if (failed_ || fd_ < 0) return;
    if (buffer_.size() + len > kBufferSize) {
      if (!flushBuffer()) return;
      if (len > kBufferSize) {
        failed_ = !writeAll(fd_, static_cast<const char*>(data), len);
        return;
      }
    }
    buffer_.append(static_cast<const char*>(data), len);
  }
  using OutputFile::write;
  bool ok() const override { return !failed_; }

 protected:
  bool flushBuffer() {
    if (failed_) return false;
    if (!buffer_.empty() && !writeAll(fd_, buffer_.data(), buffer_.size())) failed_ = true;
    buffer_.clear();
    return !failed_;
  }
  // Flushes and closes the descriptor; false when anything failed.
  bool closeFd() {
    if (fd_ < 0) return false;
    bool good = flushBuffer();
    if (::close(fd_) != 0) good = false;
    fd_ = -1;
    return good;
  }
  int fd_;
  bool failed_ = false;
  std::string buffer_;
};

// The step a test wants to fail, with its error number.
struct StepFault {
  SaveStep step = SaveStep::None;
  int error = 0;
  // True (errno set) when this step is the one to fail.
  bool hits(SaveStep s) const {
    if (s != step) return false;
    errno = error;
    return true;
  }
};

// A regular file: a temporary file beside the target, renamed over it. The
// writes of the document are the Write step, the write at close the final
// flush.
class ReplacingFile : public FdOutput {
 public:
  ReplacingFile(int fd, std::string tempPath, std::string target, StepFault fault)
      : FdOutput(fd), temp_(std::move(tempPath)), target_(std::move(target)), fault_(fault), guard_(temp_) {}
  ~ReplacingFile() override { abandon(); }
  void write(const void* data, size_t len) override {
    if (failed_ || fd_ < 0) return;
    if (buffer_.size() + len > kBufferSize && fault_.hits(SaveStep::Write)) {
      failed_ = true;
      return;
    }
    FdOutput::write(data, len);
  }
  using OutputFile::write;
  bool close() override {
    if (done_) return !failed_;
    bool good = !fault_.hits(SaveStep::FinalFlush) && flushBuffer();
    good = good && !fault_.hits(SaveStep::Fsync) && ::fsync(fd_) == 0;
    good = closeFd() && good;
    good = good && !fault_.hits(SaveStep::Rename) && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!good) {
      ::unlink(temp_.c_str());
      failed_ = true;
    } else if (!syncDirectory()) {
      // The new document is whole in place, but the rename may not survive a
      // crash: the save is not reported as done, so the user saves again.
      failed_ = true;
      good = false;
    }
    guard_.release();
    done_ = true;
    return good;
  }
  void abandon() override {
    if (done_) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    guard_.release();
    failed_ = true;
    done_ = true;
  }

 private:
  // Makes the rename itself durable.
  bool syncDirectory() {
    auto slash = target_.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target_.substr(0, slash));
    int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return false;
    bool good = !fault_.hits(SaveStep::FolderFsync) && ::fsync(d) == 0;
    // Some file systems cannot sync a folder: that is no failure of the save.
    if (!good && (errno == EINVAL || errno == ENOTSUP)) good = true;
    ::close(d);
    return good;
  }
  std::string temp_, target_;
  StepFault fault_;
  TempFileGuard guard_;
  bool done_ = false;
};

// A device or other non-regular file, written in place.
class DeviceOutput : public FdOutput {
 public:
  explicit DeviceOutput(int fd) : FdOutput(fd) {}
  bool close() override {
    if (fd_ < 0) return !failed_;
    if (!closeFd()) failed_ = true;
    return !failed_;
  }
  void abandon() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
};

// The print queue: the document goes to `lp` through a pipe; the queue
// accepted it when lp ends with status 0.
class PrintQueueOutput : public FdOutput {
 public:
  PrintQueueOutput(int fd, pid_t child) : FdOutput(fd), child_(child) {}
  ~PrintQueueOutput() override { abandon(); }
  bool close() override {
    if (child_ <= 0) return !failed_;
    if (!closeFd()) failed_ = true;
    if (waitChild() != 0) failed_ = true;
    return !failed_;
  }
  void abandon() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (child_ > 0) waitChild();
  }

 private:
  int waitChild() {
    int status = 0;
    pid_t r;
    do r = ::waitpid(child_, &status, 0);
    while (r < 0 && errno == EINTR);
    child_ = 0;
    if (r < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t child_;
};

std::string upper(std::string_view name) {
  std::string u(name);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// The executable `lp` on the search path, or empty.
std::string findLp() {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = p.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/lp";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

std::unique_ptr<OutputFile> openPrintQueue(const std::string& lp) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  pid_t pid = 0;
  std::array<char*, 2> argv = {const_cast<char*>(lp.c_str()), nullptr};
  int rc = posix_spawn(&pid, lp.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return nullptr;
  }
  return std::make_unique<PrintQueueOutput>(fds[1], pid);
}

std::unique_ptr<OutputFile> openDevicePath(const std::string& path, int extraFlags) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | extraFlags, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<DeviceOutput>(fd);
}

// The mode a new file gets from the process's file creation mask.
mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The longest file name most file systems take.
constexpr size_t kMaxBaseName = 255;

std::unique_ptr<OutputFile> openReplacing(const std::string& name, StepFault fault) {
  // A symbolic link keeps pointing at the file it names: the new content
  // replaces the link's target.
  std::string target = name;
  struct stat st {};
  bool exists = ::stat(name.c_str(), &st) == 0;
  if (exists) {
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved)) target = resolved;
  }
  auto slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return nullptr;
  // The temporary name says whose it is; a long name is shortened in it so
  // that it still fits the folder's name limit.
  constexpr std::string_view kRandom = "XXXXXX";
  const size_t room = kMaxBaseName - 1 - kTempInfix.size() - kRandom.size();
  std::string tmpl = dir + "." + base.substr(0, room) + std::string(kTempInfix) + std::string(kRandom);
  if (fault.hits(SaveStep::Open)) return nullptr;
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  mode_t mode = newFileMode();
  if (exists) {
    // The owner and group where the system allows it (root, or a group the
    // user belongs to); the permission bits, never setuid or setgid.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    }
    mode = st.st_mode & 0777;
  }
  if (::fchmod(fd, mode) != 0) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return nullptr;
  }
  return std::make_unique<ReplacingFile>(fd, tmpl, target, fault);
}

}  // namespace

DeviceKind deviceKind(std::string_view name) {
  std::string u = upper(name);
  if (u == "COM1" || u == "COM2" || u == "COM3") return DeviceKind::Serial;
  if (u == "LPT1" || u == "LPT2" || u == "LPT3") return DeviceKind::Parallel;
  if (u == "PRN") return DeviceKind::Printer;
  return DeviceKind::None;
}

std::string devicePath(std::string_view name) {
  std::string u = upper(name);
  switch (deviceKind(name)) {
    case DeviceKind::Serial:
      return "/dev/ttyS" + std::to_string(u[3] - '1');
    case DeviceKind::Parallel:
      return "/dev/lp" + std::to_string(u[3] - '1');
    case DeviceKind::Printer:
      return "/dev/lp0";
    case DeviceKind::None:
      break;
  }
  return {};
}

bool writableKind(TargetKind kind) {
  return kind == TargetKind::Missing || kind == TargetKind::Regular || kind == TargetKind::DeviceName;
}

std::string_view kindWords(TargetKind kind) {
  switch (kind) {
    case TargetKind::Folder: return "a folder";
    case TargetKind::Pipe: return "a pipe";
    case TargetKind::Socket: return "a socket";
    case TargetKind::Device: return "a device";
    case TargetKind::Other: return "not a regular file";
    case TargetKind::Missing:
    case TargetKind::Regular:
    case TargetKind::DeviceName: break;
  }
  return {};
}

Target SystemFileSystem::examine(const std::string& name) {
  // Device names always exist, as they do for DOS.
  if (deviceKind(name) != DeviceKind::None) return {TargetKind::DeviceName, false};
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return {TargetKind::Missing, false};
  if (S_ISREG(st.st_mode)) {
    // Only the file's own permission makes it read-only here; a read-only
    // file system shows when the temporary file cannot be made.
    const bool readOnly = ::access(name.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
    return {TargetKind::Regular, readOnly};
  }
  if (S_ISDIR(st.st_mode)) return {TargetKind::Folder, false};
  if (S_ISFIFO(st.st_mode)) return {TargetKind::Pipe, false};
  if (S_ISSOCK(st.st_mode)) return {TargetKind::Socket, false};
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return {TargetKind::Device, false};
  return {TargetKind::Other, false};
}

std::unique_ptr<OutputFile> SystemFileSystem::openWrite(const std::string& name) {
  if (name.empty()) return nullptr;
  DeviceKind kind = deviceKind(name);
  if (kind != DeviceKind::None) {
    std::string path = devicePath(name);
    if (!deviceRoot_.empty()) {
      // Test routing: the device becomes a plain file in the given folder.
      return openDevicePath(deviceRoot_ + path.substr(path.rfind('/')), O_CREAT | O_TRUNC);
    }
    if (kind == DeviceKind::Printer) {
      std::string lp = findLp();
      if (!lp.empty()) return openPrintQueue(lp);
    }
    return openDevicePath(path, 0);
  }
  const Target target = examine(name);
  if (!writableKind(target.kind) || target.readOnly) return nullptr;
  return openReplacing(name, StepFault{failStep_, failError_});
}

}  // namespace tl
