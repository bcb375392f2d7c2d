// Key-script playback over any front end: the script's keys come first, on
// a clock of the script's own, then (in a window) the keyboard of the front
// end it wraps. Times are virtual milliseconds: the clock moves by the pauses
// and tones the program makes and by its waits for script keys, so a script
// plays the same way in a window as headless.
//
// A key arrives gap (+ wait) ms after the program finished reading the key
// before it (the first key: after the start); reading a key that has not
// arrived waits for it (headless: the clock simply moves to its arrival).
// The two bytes of an extended key arrive together. A mouse event arrives
// like a key; a "shot" is taken when the key or mouse event after it is
// read, or at the end.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Frontend.h"
#include "platform/KeyScript.h"

namespace tl {

class ScriptedFrontend : public Frontend {
 public:
  // What follows the script's last key.
  enum class AfterScript {
    EndRun,    // nothing: a program waiting for a key ends with ProgramExit{3}
    Keyboard,  // the wrapped front end's own keys
  };

  ScriptedFrontend(std::unique_ptr<Frontend> device, KeyScript script, AfterScript after);

  bool keyWaiting() override;
  uint8_t readByte() override;
  std::optional<uint8_t> peekByte() override;
  void waitInput() override;
  std::optional<MouseEvent> peekMouse() override;
  void dropMouse() override;
  void delay(int ms) override;
  void tone(int hz, int ms) override;
  void present(const Framebuffer& fb) override;
  bool closeRequested() override { return device_->closeRequested(); }
  bool openScreen(int width, int height) override { return device_->openScreen(width, height); }
  void setTitle(const std::string& graphName) override { device_->setTitle(graphName); }
  // Takes the screenshots still pending (of keys never read and at the end),
  // then finishes the wrapped front end.
  void finish(const Framebuffer& fb) override;

  // The script's clock.
  uint64_t nowMs() const { return now_; }
  // Script keys and mouse events not yet read (whole keys).
  size_t keysLeft() const;
  // Screenshot files that could not be written, in order.
  const std::vector<std::string>& failedShots() const { return failedShots_; }

  // A program that polls for a key this many times in a row without the
  // clock moving is taken to be waiting for it: the clock jumps to the key's
  // arrival, or, with no key left (EndRun), the run ends as when reading one.
  static constexpr int kStalledPollLimit = 1000;
  // With no key left (EndRun), polling for this long ends the run the same way.
  static constexpr uint64_t kIdleLimitMs = 600'000;
  // Longest single wait for a script key when a keyboard follows, so that a
  // close request is seen at once.
  static constexpr int kWaitStepMs = 100;

 private:
  bool playing();
  uint64_t arrival() const;
  void waitForArrival();
  void takeShots(const std::vector<std::string>& files);
  // The entry at next_ has been read whole.
  void entryRead();
  bool scriptMouseArrived() const;
  [[noreturn]] void scriptEnded();

  std::unique_ptr<Frontend> device_;
  KeyScript script_;
  AfterScript after_;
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
