#include "platform/OutputFile.h"
namespace tl {
void MemoryOutput::write(const void* data, size_t len) {
  if (failed_) return;
  if (bytes_.size() + len > limit_) {
    failed_ = true;
    return;
  }
  bytes_.append(static_cast<const char*>(data), len);
}
DeviceKind deviceKind(std::string_view) { return DeviceKind::None; }
std::string devicePath(std::string_view) { return {}; }
bool SystemFileSystem::canRead(const std::string&) { return false; }
std::unique_ptr<OutputFile> SystemFileSystem::openWrite(const std::string&) { return nullptr; }
}  // namespace tl
