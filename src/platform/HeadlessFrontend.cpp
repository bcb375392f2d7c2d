#include "platform/HeadlessFrontend.h"
#include "platform/ProgramExit.h"
namespace tl {
HeadlessFrontend::HeadlessFrontend(KeyScript script) : script_(std::move(script)) {}
bool HeadlessFrontend::keyWaiting() { return false; }
uint8_t HeadlessFrontend::readByte() { throw ProgramExit{3}; }
std::optional<uint8_t> HeadlessFrontend::peekByte() { return std::nullopt; }
void HeadlessFrontend::delay(int ms) { now_ += static_cast<uint64_t>(ms > 0 ? ms : 0); }
void HeadlessFrontend::tone(int, int ms) { delay(ms); }
void HeadlessFrontend::present(const Framebuffer&) {}
void HeadlessFrontend::finish(const Framebuffer&) {}
size_t HeadlessFrontend::keysLeft() const { return 0; }
uint64_t HeadlessFrontend::arrival(size_t) const { return 0; }
}  // namespace tl
