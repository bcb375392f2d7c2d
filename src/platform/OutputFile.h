// The output of a save: a regular file (written to a temporary file in the
// same directory and renamed over the target only when complete), a device
// (serial or parallel port, print queue; written directly), or memory.
// Writes after the first failure have no effect; ok() tells whether every
// write so far succeeded.
#pragma once
#include <cstddef>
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

// Files and devices of the system, behind an interface so tests can route
// devices into a folder of their own.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The name can be opened for reading (an existing file or device).
  virtual bool canRead(const std::string& name) = 0;
  // Opens for writing (creating or, at close, replacing); null on failure.
  virtual std::unique_ptr<OutputFile> openWrite(const std::string& name) = 0;
};

// The real file system; devices go to devicePath(), PRN through `lp` when it
// is installed.
class SystemFileSystem : public FileSystem {
 public:
  bool canRead(const std::string& name) override;
  std::unique_ptr<OutputFile> openWrite(const std::string& name) override;
  // Tests: route device names into this folder instead of /dev.
  void setDeviceRoot(std::string dir) { deviceRoot_ = std::move(dir); }

 private:
  std::string deviceRoot_;
};

}  // namespace tl
