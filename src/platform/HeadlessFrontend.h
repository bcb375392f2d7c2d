// The headless front end: keys from a key script, a virtual clock that only
// the program advances, screenshots on "shot". No window, no sound.
// Times are virtual milliseconds from the start of the run. A key arrives
// gap (+ wait) ms after the program finished reading the key before it (the
// first key: after the start); reading a key that has not arrived moves the
// clock to its arrival. The two bytes of an extended key arrive together.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Frontend.h"
#include "platform/KeyScript.h"

namespace tl {

class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(KeyScript script);

  bool keyWaiting() override;
  // Throws ProgramExit{3} when the script has no key left.
  uint8_t readByte() override;
  std::optional<uint8_t> peekByte() override;
  void delay(int ms) override;
  void tone(int hz, int ms) override;
  void present(const Framebuffer& fb) override;
  uint64_t nowMs() override { return now_; }
  // Takes the screenshots still pending (of keys never read and at the end).
  void finish(const Framebuffer& fb) override;

  // Keys not yet read (whole keys).
  size_t keysLeft() const;
  // Screenshot files that could not be written, in order.
  const std::vector<std::string>& failedShots() const { return failedShots_; }

  // A program that polls for a key this many times in a row without the
  // clock moving is taken to be waiting for it: the clock jumps to the key's
  // arrival, or, with no key left, the run ends as when reading one.
  static constexpr int kStalledPollLimit = 1000;
  // With no key left, polling for this long (virtual) ends the run the same way.
  static constexpr uint64_t kIdleLimitMs = 600'000;

 private:
  uint64_t arrival(size_t index) const;
  void takeShots(const std::vector<std::string>& files);
  [[noreturn]] void scriptEnded();

  KeyScript script_;
  size_t next_ = 0;        // index of the next key
  size_t byteInKey_ = 0;   // bytes of that key already read
  uint64_t now_ = 0;
  uint64_t lastRead_ = 0;  // when the previous key was read
  int stalledPolls_ = 0;
  uint64_t lastPollAt_ = 0;
  const Framebuffer* fb_ = nullptr;
  std::vector<std::string> failedShots_;
};

}  // namespace tl
