// Key-script playback: the script's queue of keys and mouse events and its
// virtual clock in front of the wrapped front end.
#include "platform/ScriptedFrontend.h"

#include <algorithm>
#include <climits>

#include "platform/Framebuffer.h"
#include "platform/Png.h"
#include "platform/ProgramExit.h"

namespace tl {

ScriptedFrontend::ScriptedFrontend(std::unique_ptr<Frontend> device, KeyScript script, AfterScript after)
    : device_(std::move(device)), script_(std::move(script)), after_(after) {}

uint64_t ScriptedFrontend::arrival() const {
  const ScriptKey& k = script_.keys[next_];
  return lastRead_ + static_cast<uint64_t>(k.gapMs) + static_cast<uint64_t>(k.waitMs);
}

void ScriptedFrontend::scriptEnded() { throw ProgramExit{3}; }

// True while script keys are left. When a keyboard follows, a close request
// waiting there ends the playback between two keys: the user takes over.
bool ScriptedFrontend::playing() {
  if (next_ >= script_.keys.size()) return false;
  if (after_ == AfterScript::Keyboard && byteInKey_ == 0 && device_->closeRequested()) {
    next_ = script_.keys.size();
    return false;
  }
  return true;
}

bool ScriptedFrontend::keyWaiting() {
  if (byteInKey_ > 0) return true;  // the rest of an extended key
  if (after_ == AfterScript::Keyboard) {
    // Every poll lets the device handle its events, so a window stays
    // responsive while the script plays.
    const bool deviceKey = device_->keyWaiting();
    if (!playing()) return deviceKey;
  }
  if (now_ != lastPollAt_) {
    stalledPolls_ = 0;
    lastPollAt_ = now_;
  }
  if (next_ >= script_.keys.size()) {
    if (++stalledPolls_ > kStalledPollLimit || now_ - lastRead_ > kIdleLimitMs) scriptEnded();
    return false;
  }
  const uint64_t at = arrival();
  const bool key = !script_.keys[next_].mouse;
  if (now_ >= at) return key;
  if (++stalledPolls_ > kStalledPollLimit) {
    now_ = at;
    lastPollAt_ = now_;
    stalledPolls_ = 0;
    return key;
  }
  return false;
}

// Waits on the device until the next key arrives; with a keyboard behind the
// script, in short steps, so a close request cuts the wait short.
void ScriptedFrontend::waitForArrival() {
  const uint64_t at = arrival();
  const uint64_t longest = after_ == AfterScript::Keyboard ? kWaitStepMs : INT_MAX;
  while (now_ < at) {
    const int step = static_cast<int>(std::min(at - now_, longest));
    device_->delay(step);
    now_ += static_cast<uint64_t>(step);
    if (!playing()) return;
  }
}

void ScriptedFrontend::entryRead() {
  byteInKey_ = 0;
  ++next_;
  lastRead_ = now_;
  stalledPolls_ = 0;
}

uint8_t ScriptedFrontend::readByte() {
  if (byteInKey_ == 0) {
    for (;;) {
      if (!playing()) {
        if (after_ == AfterScript::Keyboard) return device_->readByte();
        scriptEnded();
      }
      waitForArrival();
      if (!playing()) return device_->readByte();  // the user closed the window meanwhile
      takeShots(script_.keys[next_].shotsBefore);
      if (!script_.keys[next_].mouse) break;
      // A reader of keys passes over mouse events (Io takes them first).
      entryRead();
    }
  }
  const ScriptKey& k = script_.keys[next_];
  const uint8_t b = k.bytes[byteInKey_++];
  if (byteInKey_ >= k.bytes.size()) entryRead();
  return b;
}

std::optional<uint8_t> ScriptedFrontend::peekByte() {
  if (byteInKey_ > 0) return script_.keys[next_].bytes[byteInKey_];
  if (!playing()) return after_ == AfterScript::Keyboard ? device_->peekByte() : std::nullopt;
  const ScriptKey& k = script_.keys[next_];
  if (now_ >= arrival() && !k.mouse) return k.bytes[0];
  return std::nullopt;
}

void ScriptedFrontend::waitInput() {
  if (byteInKey_ > 0) return;
  if (!playing()) {
    if (after_ == AfterScript::Keyboard) return device_->waitInput();
    scriptEnded();
  }
  waitForArrival();
  if (!playing()) device_->waitInput();  // the user closed the window meanwhile
}

bool ScriptedFrontend::scriptMouseArrived() const {
  return byteInKey_ == 0 && next_ < script_.keys.size() && script_.keys[next_].mouse && now_ >= arrival();
}

std::optional<MouseEvent> ScriptedFrontend::peekMouse() {
  if (byteInKey_ > 0) return std::nullopt;
  if (!playing()) return after_ == AfterScript::Keyboard ? device_->peekMouse() : std::nullopt;
  if (scriptMouseArrived()) return script_.keys[next_].mouse;
  return std::nullopt;
}

void ScriptedFrontend::dropMouse() {
  if (scriptMouseArrived()) {
    takeShots(script_.keys[next_].shotsBefore);
    entryRead();
  } else if (next_ >= script_.keys.size() && after_ == AfterScript::Keyboard) {
    device_->dropMouse();
  }
}

void ScriptedFrontend::delay(int ms) {
  if (ms > 0) now_ += static_cast<uint64_t>(ms);
  device_->delay(ms);
}

void ScriptedFrontend::tone(int hz, int ms) {
  if (ms > 0) now_ += static_cast<uint64_t>(ms);
  device_->tone(hz, ms);
}

void ScriptedFrontend::present(const Framebuffer& fb) {
  fb_ = &fb;
  device_->present(fb);
}

void ScriptedFrontend::takeShots(const std::vector<std::string>& files) {
  for (const auto& f : files) {
    if (!fb_ || !writePng(*fb_, f)) failedShots_.push_back(f);
  }
}

void ScriptedFrontend::finish(const Framebuffer& fb) {
  fb_ = &fb;
  // Shots of a key partly read were taken when its first byte was read.
  for (size_t i = next_ + (byteInKey_ > 0 ? 1 : 0); i < script_.keys.size(); ++i) takeShots(script_.keys[i].shotsBefore);
  takeShots(script_.shotsAtEnd);
  for (auto& k : script_.keys) k.shotsBefore.clear();
  script_.shotsAtEnd.clear();
  device_->finish(fb);
}

size_t ScriptedFrontend::keysLeft() const { return script_.keys.size() - next_; }

}  // namespace tl
