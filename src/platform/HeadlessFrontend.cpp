// The headless front end's virtual clock and key queue.
#include "platform/HeadlessFrontend.h"

#include "platform/Framebuffer.h"
#include "platform/Png.h"
#include "platform/ProgramExit.h"

namespace tl {

HeadlessFrontend::HeadlessFrontend(KeyScript script) : script_(std::move(script)) {}

uint64_t HeadlessFrontend::arrival(size_t index) const {
  const ScriptKey& k = script_.keys[index];
  return lastRead_ + static_cast<uint64_t>(k.gapMs) + static_cast<uint64_t>(k.waitMs);
}

void HeadlessFrontend::scriptEnded() { throw ProgramExit{3}; }

bool HeadlessFrontend::keyWaiting() {
  if (byteInKey_ > 0) return true;  // the rest of an extended key
  if (now_ != lastPollAt_) {
    stalledPolls_ = 0;
    lastPollAt_ = now_;
  }
  if (next_ >= script_.keys.size()) {
    if (++stalledPolls_ > kStalledPollLimit || now_ - lastRead_ > kIdleLimitMs) scriptEnded();
    return false;
  }
  uint64_t at = arrival(next_);
  if (now_ >= at) return true;
  if (++stalledPolls_ > kStalledPollLimit) {
    now_ = at;
    lastPollAt_ = now_;
    stalledPolls_ = 0;
    return true;
  }
  return false;
}

uint8_t HeadlessFrontend::readByte() {
  if (next_ >= script_.keys.size()) scriptEnded();
  const ScriptKey& k = script_.keys[next_];
  if (byteInKey_ == 0) {
    uint64_t at = arrival(next_);
    if (now_ < at) now_ = at;
    takeShots(k.shotsBefore);
  }
  uint8_t b = k.bytes[byteInKey_++];
  if (byteInKey_ >= k.bytes.size()) {
    byteInKey_ = 0;
    ++next_;
    lastRead_ = now_;
    stalledPolls_ = 0;
  }
  return b;
}

std::optional<uint8_t> HeadlessFrontend::peekByte() {
  if (next_ >= script_.keys.size()) return std::nullopt;
  const ScriptKey& k = script_.keys[next_];
  if (byteInKey_ > 0) return k.bytes[byteInKey_];
  if (now_ >= arrival(next_)) return k.bytes[0];
  return std::nullopt;
}

void HeadlessFrontend::delay(int ms) {
  if (ms > 0) now_ += static_cast<uint64_t>(ms);
}

void HeadlessFrontend::tone(int, int ms) { delay(ms); }

void HeadlessFrontend::present(const Framebuffer& fb) { fb_ = &fb; }

void HeadlessFrontend::takeShots(const std::vector<std::string>& files) {
  for (const auto& f : files) {
    if (!fb_ || !writePng(*fb_, f)) failedShots_.push_back(f);
  }
}

void HeadlessFrontend::finish(const Framebuffer& fb) {
  fb_ = &fb;
  // Shots of a key partly read were taken when its first byte was read.
  for (size_t i = next_ + (byteInKey_ > 0 ? 1 : 0); i < script_.keys.size(); ++i) takeShots(script_.keys[i].shotsBefore);
  takeShots(script_.shotsAtEnd);
  for (auto& k : script_.keys) k.shotsBefore.clear();
  script_.shotsAtEnd.clear();
}

size_t HeadlessFrontend::keysLeft() const { return script_.keys.size() - next_; }

}  // namespace tl
