// The headless front end: keys from a key script, a virtual clock that only
// the program advances, screenshots on "shot". No window, no sound.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Frontend.h"
#include "platform/KeyScript.h"

namespace tl {

class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(KeyScript script);

  bool keyWaiting() override;
  uint8_t readByte() override;
  std::optional<uint8_t> peekByte() override;
  void delay(int ms) override;
  void tone(int hz, int ms) override;
  void present(const Framebuffer& fb) override;
  uint64_t nowMs() override { return now_; }
  void finish(const Framebuffer& fb) override;

  // Keys not yet read (whole keys).
  size_t keysLeft() const;

 private:
  KeyScript script_;
  size_t next_ = 0;        // index of the next key
  size_t byteInKey_ = 0;   // bytes of that key already read
  uint64_t now_ = 0;
  uint64_t lastRead_ = 0;  // when the previous key was read
  const Framebuffer* fb_ = nullptr;
  uint64_t arrival(size_t index) const;
};

}  // namespace tl
