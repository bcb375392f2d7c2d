// Signals around a save. While a save's temporary file exists, SIGTERM,
// SIGINT and SIGHUP remove it before the program ends as the signal would
// have ended it; SIGXFSZ is ignored for the whole run, so a write over the
// file-size limit fails (EFBIG) and the save dialog reports it instead of
// the program dying with the user's labels.
#pragma once
#include <string>

namespace tl {

// Arms the removal for one temporary file for its lifetime. The path is
// copied before the handlers are installed; the handler only unlinks it and
// raises the signal again with the default action (both async-signal-safe).
// Signals that were ignored stay ignored. One guard at a time.
class TempFileGuard {
 public:
  explicit TempFileGuard(const std::string& path);
  ~TempFileGuard();
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  // The file is gone (renamed or removed): nothing left to remove.
  void release();

 private:
  bool armed_ = false;
};

// Once at start: writes beyond the file-size limit fail instead of killing
// the program.
void ignoreFileSizeSignal();

}  // namespace tl
