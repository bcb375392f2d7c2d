// Ghostscript (`gs`) run as a separate program, never linked: found on the
// search path and started without a shell, always with -dSAFER -dBATCH
// -dNOPAUSE -q and with its PostScript-level output sent to standard error.
// The document goes in through a pipe on standard input; whatever the
// device writes to standard output ("-sOutputFile=-") comes back in memory.
// A run that takes longer than its time limit is killed with everything it
// started.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

struct GhostscriptJob {
  // The device options, between the fixed options and the "-_" that reads
  // standard input. Each is one argument: nothing is split or quoted.
  std::vector<std::string> arguments;
  std::string_view input;  // the PostScript program fed on standard input
  std::chrono::milliseconds timeLimit{5000};
};

enum class GhostscriptOutcome : uint8_t {
  Finished,     // exit status 0
  NotFound,     // no `gs` on the search path
  Failed,       // a non-zero exit status or a signal
  TimedOut,     // killed after the time limit
  CouldNotRun,  // no pipes or processes to be had
};

struct GhostscriptResult {
  GhostscriptOutcome outcome = GhostscriptOutcome::CouldNotRun;
  int exitStatus = -1;  // Failed: the exit status, or 128 + the signal number
  std::string output;   // standard output, whole
  std::string message;  // the first non-blank line of standard error
  // Standard error, whole up to 64 KiB: what the PostScript program printed
  // and what devices such as bbox report there.
  std::string errors;
  bool ok() const { return outcome == GhostscriptOutcome::Finished; }
};

// The program name searched on PATH.
inline constexpr const char* kGhostscriptProgram = "gs";

GhostscriptResult runGhostscript(const GhostscriptJob& job);

// One line for the user after a failed run: "<what> needs Ghostscript (gs)",
// "<what> failed: <gs's first line of message>" (or its exit status),
// "<what> took longer than N seconds". what names the job ("PDF export").
std::string ghostscriptFailureLine(const GhostscriptResult& result, std::string_view what,
                                   std::chrono::milliseconds timeLimit);

}  // namespace tl
