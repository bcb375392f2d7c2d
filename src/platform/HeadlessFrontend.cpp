// The headless device under the key script: nothing to show or hear, no keys
// of its own, pauses that take no real time.
#include "platform/HeadlessFrontend.h"

#include <memory>

#include "platform/ProgramExit.h"

namespace tl {

namespace {

class NoDevice : public Frontend {
 public:
  bool keyWaiting() override { return false; }
  // No key will ever come: the run ends as when a script runs out.
  uint8_t readByte() override { throw ProgramExit{3}; }
  std::optional<uint8_t> peekByte() override { return std::nullopt; }
  void delay(int) override {}
  void tone(int, int) override {}
  void present(const Framebuffer&) override {}
};

}  // namespace

HeadlessFrontend::HeadlessFrontend(KeyScript script)
    : ScriptedFrontend(std::make_unique<NoDevice>(), std::move(script), AfterScript::EndRun) {}

}  // namespace tl
