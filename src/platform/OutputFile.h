// The output of a save: a regular file (written to a temporary file in the
// same directory and renamed over the target only when complete), a device
// (serial or parallel port, print queue; written directly), or memory.
// Writes after the first failure have no effect; ok() tells whether every
// write so far succeeded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tl {

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void write(const void* data, size_t len) = 0;
  void write(std::string_view s) { write(s.data(), s.size()); }
  // Writes s followed by CR LF.
  void writeLine(std::string_view s) {
    write(s);
    write("\r\n", 2);
  }
  virtual bool ok() const = 0;
  // Flushes and closes; for a regular file renames the temporary file over
  // the target. False when anything failed (the old file is then untouched).
  virtual bool close() = 0;
  // Gives up: removes a temporary file, leaves the target as it was.
  virtual void abandon() = 0;
};

// Collects the document in memory (tests, benchmarks, fuzzing).
class MemoryOutput : public OutputFile {
 public:
  // Room for a whole document from the start, so the many short lines never
  // move it.
  MemoryOutput() { bytes_.reserve(kInitialRoom); }
  void write(const void* data, size_t len) override;
  using OutputFile::write;
  bool ok() const override { return !failed_; }
  bool close() override { return !failed_; }
  void abandon() override {}
  std::string& bytes() { return bytes_; }
  // Makes every write from the given byte count on fail (tests of full disks).
  void failAfter(size_t n) { limit_ = n; }

 private:
  // A document with a graph at the load limit and its labels fits.
  static constexpr size_t kInitialRoom = 128 * 1024;
  std::string bytes_;
  size_t limit_ = static_cast<size_t>(-1);
  bool failed_ = false;
};

// How a name is routed: COM1-3 to /dev/ttyS0-2, LPT1-3 to /dev/lp0-2, PRN to
// the print queue (lp) or /dev/lp0; anything else is a regular file.
enum class DeviceKind { None, Serial, Parallel, Printer };
DeviceKind deviceKind(std::string_view name);  // compares the name in upper case
std::string devicePath(std::string_view name);  // system path for a device name

// What a name stands for on the system, as the save dialog sees it. Only a
// regular file (new or existing) and the dialog's device names may be written;
// everything else is refused before anything is opened.
enum class TargetKind : uint8_t {
  Missing,     // nothing there yet: a new file
  Regular,     // an existing regular file (replaced after the question)
  DeviceName,  // COM1-3, LPT1-3, PRN
  Folder,
  Pipe,
  Socket,
  Device,  // any other character or block device
  Other,
};
struct Target {
  TargetKind kind = TargetKind::Missing;
  bool readOnly = false;  // a regular file the user may not write
};
// True for the kinds a save may write to.
bool writableKind(TargetKind kind);
// "a folder", "a pipe", ... for the refusal message; empty for writable kinds.
std::string_view kindWords(TargetKind kind);

// The steps of replacing a regular file, each a system call that can fail.
enum class SaveStep : uint8_t { Open, Write, FinalFlush, Fsync, Rename, FolderFsync, None };

// Files and devices of the system, behind an interface so tests can route
// devices into a folder of their own and make a save fail at a chosen step.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // What the name is, from the file system's own status (nothing is opened).
  virtual Target examine(const std::string& name) = 0;
  // Opens for writing (creating or, at close, replacing); null on failure and
  // for any name examine() does not call writable.
  virtual std::unique_ptr<OutputFile> openWrite(const std::string& name) = 0;
};

// The real file system; devices go to devicePath(), PRN through `lp` when it
// is installed. A regular file is written under a temporary name beside it
// (".NAME.tagliner-XXXXXX") and renamed over it when complete; the replaced
// file's owner and group are kept where the system allows, and its
// permission bits without setuid, setgid and sticky.
class SystemFileSystem : public FileSystem {
 public:
  Target examine(const std::string& name) override;
  std::unique_ptr<OutputFile> openWrite(const std::string& name) override;
  // Tests: route device names into this folder instead of /dev.
  void setDeviceRoot(std::string dir) { deviceRoot_ = std::move(dir); }
  // Tests: the given step of every later save fails with the error number.
  void failAt(SaveStep step, int error) {
    failStep_ = step;
    failError_ = error;
  }

 private:
  std::string deviceRoot_;
  SaveStep failStep_ = SaveStep::None;
  int failError_ = 0;
};

// The prefix of a temporary file's name in the target's folder, after the
// dot and the target's name.
inline constexpr std::string_view kTempInfix = ".tagliner-";

}  // namespace tl
