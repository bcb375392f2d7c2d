// The signal handler that removes a save's temporary file. A handler can only
// reach state through statics: the path and the flags below are the only
// ones, written while the handlers are not installed.
#include "platform/TempFileGuard.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tl {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof(kEndSignals) / sizeof(kEndSignals[0]);

char gTempPath[PATH_MAX];
volatile sig_atomic_t gArmed = 0;
struct sigaction gPrevious[kSignalCount];
bool gInstalled[kSignalCount];

extern "C" void removeTempAndEnd(int sig) {
  if (gArmed) ::unlink(gTempPath);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  // Pending while this handler runs; ends the program when it returns.
  ::raise(sig);
}

}  // namespace

TempFileGuard::TempFileGuard(const std::string& path) {
  if (gArmed || path.size() >= sizeof gTempPath) return;
  std::memcpy(gTempPath, path.c_str(), path.size() + 1);
  gArmed = 1;
  armed_ = true;
  struct sigaction act {};
  act.sa_handler = removeTempAndEnd;
  sigemptyset(&act.sa_mask);
  for (int sig : kEndSignals) sigaddset(&act.sa_mask, sig);
  for (int i = 0; i < kSignalCount; ++i) {
    gInstalled[i] = false;
    struct sigaction old {};
    if (::sigaction(kEndSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    if (::sigaction(kEndSignals[i], &act, &gPrevious[i]) == 0) gInstalled[i] = true;
  }
}

TempFileGuard::~TempFileGuard() { release(); }

void TempFileGuard::release() {
  if (!armed_) return;
  for (int i = 0; i < kSignalCount; ++i)
    if (gInstalled[i]) ::sigaction(kEndSignals[i], &gPrevious[i], nullptr);
  gArmed = 0;
  armed_ = false;
}

void ignoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tl
