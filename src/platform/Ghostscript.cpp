// Running Ghostscript: posix_spawnp of "gs" with an argument vector (no
// shell), in a process group of its own so that a run past its time limit
// can be killed with anything it started. One poll loop feeds standard input
// and drains standard output and standard error, so neither side can block
// the other however large the document or the raster.
#include "platform/Ghostscript.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

extern char** environ;

namespace tl {

namespace {

using Clock = std::chrono::steady_clock;

// Standard error is kept up to this size: only its first line is used.
constexpr size_t kMessageLimit = 64 * 1024;
constexpr size_t kReadChunk = 64 * 1024;

// The three pipes, each end closed once.
struct Pipes {
  std::array<int, 2> in{-1, -1}, out{-1, -1}, err{-1, -1};
  ~Pipes() {
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      if (fd >= 0) ::close(fd);
  }
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  bool open() {
    return ::pipe2(in.data(), O_CLOEXEC) == 0 && ::pipe2(out.data(), O_CLOEXEC) == 0 &&
           ::pipe2(err.data(), O_CLOEXEC) == 0;
  }
};

// SIGPIPE blocked while we write to a program that may have ended; a
// pending one of our own writes is taken before the mask is restored.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set_, &old_);
  }
  ~PipeSignalBlock() {
    struct timespec zero = {0, 0};
    while (sigtimedwait(&set_, nullptr, &zero) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

 private:
  sigset_t set_{}, old_{};
};

std::vector<char*> argumentVector(std::vector<std::string>& all) {
  std::vector<char*> argv;
  argv.reserve(all.size() + 1);
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Starts gs with the pipes as its standard streams; the error number of a
// failed start, 0 on success.
int spawn(std::vector<std::string>& all, Pipes& p, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, p.in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, p.out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, p.err[1], 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, default signals and an empty mask (we block
  // SIGPIPE while writing).
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv = argumentVector(all);
  const int rc = posix_spawnp(&pid, all[0].c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

void killGroup(pid_t pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
}

// Reaps the child, killing it at the deadline; false when it had to be killed.
bool reap(pid_t pid, Clock::time_point deadline, int& status) {
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) return true;
    if (millisecondsLeft(deadline) == 0) {
      killGroup(pid);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    // The pipes are closed already: a short pause until it has gone.
    struct timespec step = {0, 2'000'000};
    nanosleep(&step, nullptr);
  }
}

// Reads what is there; false at the end of the stream or on an error.
bool drain(int fd, std::string& into, size_t limit) {
  char buf[kReadChunk];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      const size_t room = into.size() < limit ? limit - into.size() : 0;
      into.append(buf, std::min(room, static_cast<size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    return false;
  }
}

std::string firstLine(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t lead = line.find_first_not_of(" \t");
    if (lead != std::string::npos) return line.substr(lead);
    start = end + 1;
  }
  return {};
}

}  // namespace

GhostscriptResult runGhostscript(const GhostscriptJob& job) {
  GhostscriptResult result;
  std::vector<std::string> all = {kGhostscriptProgram, "-dSAFER",  "-dBATCH", "-dNOPAUSE", "-q",
                                  "-sstdout=%stderr"};
  all.insert(all.end(), job.arguments.begin(), job.arguments.end());
  // "-_": standard input read as a file, in blocks ("-" reads it as a
  // terminal would, a byte at a time).
  all.emplace_back("-_");

  Pipes p;
  if (!p.open()) return result;
  pid_t pid = 0;
  const int rc = spawn(all, p, pid);
  if (rc != 0) {
    result.outcome = (rc == ENOENT || rc == EACCES || rc == ENOTDIR) ? GhostscriptOutcome::NotFound
                                                                      : GhostscriptOutcome::CouldNotRun;
    return result;
  }
  Pipes::closeEnd(p.in[0]);
  Pipes::closeEnd(p.out[1]);
  Pipes::closeEnd(p.err[1]);
  for (int fd : {p.in[1], p.out[0], p.err[0]}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

  const Clock::time_point deadline = Clock::now() + job.timeLimit;
  const PipeSignalBlock noPipeSignal;
  std::string errors;
  size_t written = 0;
  if (job.input.empty()) Pipes::closeEnd(p.in[1]);
  bool timedOut = false;
  while (p.out[0] >= 0 || p.err[0] >= 0) {
    std::array<pollfd, 3> fds{};
    nfds_t n = 0;
    for (int fd : {p.out[0], p.err[0]})
      if (fd >= 0) fds[n++] = {fd, POLLIN, 0};
    if (p.in[1] >= 0) fds[n++] = {p.in[1], POLLOUT, 0};
    const int ready = ::poll(fds.data(), n, millisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = ready == 0;
      break;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      const int fd = fds[i].fd;
      if (fd == p.in[1]) {
        const ssize_t w = ::write(fd, job.input.data() + written, job.input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        // A program that stopped reading has ended or failed: its status tells.
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == job.input.size()) Pipes::closeEnd(p.in[1]);
      } else if (fd == p.out[0]) {
        if (!drain(fd, result.output, static_cast<size_t>(-1))) Pipes::closeEnd(p.out[0]);
      } else if (!drain(fd, errors, kMessageLimit)) {
        Pipes::closeEnd(p.err[0]);
      }
    }
  }
  Pipes::closeEnd(p.in[1]);
  Pipes::closeEnd(p.out[0]);
  Pipes::closeEnd(p.err[0]);

  int status = 0;
  if (timedOut) {
    killGroup(pid);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  } else if (!reap(pid, deadline, status)) {
    timedOut = true;
  }
  result.message = firstLine(errors);
  result.errors = std::move(errors);
  if (timedOut) {
    result.outcome = GhostscriptOutcome::TimedOut;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.outcome = GhostscriptOutcome::Finished;
    result.exitStatus = 0;
  } else {
    result.outcome = GhostscriptOutcome::Failed;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return result;
}

std::string ghostscriptFailureLine(const GhostscriptResult& result, std::string_view what,
                                   std::chrono::milliseconds timeLimit) {
  const std::string subject(what);
  switch (result.outcome) {
    case GhostscriptOutcome::Finished:
      return {};
    case GhostscriptOutcome::NotFound:
      return subject + " needs Ghostscript (gs)";
    case GhostscriptOutcome::TimedOut:
      return subject + " took longer than " + std::to_string((timeLimit.count() + 999) / 1000) + " seconds";
    case GhostscriptOutcome::CouldNotRun:
      return subject + " failed: Ghostscript could not be started";
    case GhostscriptOutcome::Failed:
      break;
  }
  if (!result.message.empty()) return subject + " failed: " + result.message;
  return subject + " failed: Ghostscript ended with status " + std::to_string(result.exitStatus);
}

}  // namespace tl
