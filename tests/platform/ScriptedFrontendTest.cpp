// Key-script playback over a device with a keyboard of its own (as in the
// window): the script first, then the device's keys; waits for script keys
// made on the device; a close request cutting the script short; the device
// polled while the script plays. The headless case is HeadlessTest's.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/HeadlessFrontend.h"
#include "platform/KeyCodes.h"
#include "platform/KeyScript.h"
#include "platform/ScriptedFrontend.h"

namespace tl {
namespace {

// A keyboard device: keys queued by the test, the pauses asked of it
// recorded, and a close request that can be raised after so many pauses.
class Keyboard : public Frontend {
 public:
  std::deque<uint8_t> bytes;
  std::vector<int> delays;
  int polls = 0;
  int closeAfterDelays = -1;
  bool keyWaiting() override {
    ++polls;
    return !bytes.empty();
  }
  uint8_t readByte() override {
    const uint8_t b = bytes.front();
    bytes.pop_front();
    return b;
  }
  std::optional<uint8_t> peekByte() override {
    if (bytes.empty()) return std::nullopt;
    return bytes.front();
  }
  void delay(int ms) override {
    delays.push_back(ms);
    if (static_cast<int>(delays.size()) == closeAfterDelays) {
      bytes.push_back(0);
      bytes.push_back(kCloseScanCode);
    }
  }
  void tone(int, int) override {}
  void present(const Framebuffer&) override {}
  bool closeRequested() override {
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
      if (bytes[i] == 0 && bytes[i + 1] == kCloseScanCode) return true;
    return false;
  }
};

struct Played {
  explicit Played(std::string_view text) {
    std::string error;
    auto script = parseKeyScript(text, error);
    EXPECT_TRUE(script) << error;
    auto owned = std::make_unique<Keyboard>();
    keyboard = owned.get();
    fe = std::make_unique<ScriptedFrontend>(std::move(owned), script ? *script : KeyScript{},
                                            ScriptedFrontend::AfterScript::Keyboard);
  }
  // Every byte waiting now, read without waiting.
  std::vector<uint8_t> drain() {
    std::vector<uint8_t> out;
    while (fe->keyWaiting()) out.push_back(fe->readByte());
    return out;
  }
  Keyboard* keyboard = nullptr;
  std::unique_ptr<ScriptedFrontend> fe;
};

TEST(ScriptedFrontend, ScriptKeysComeBeforeTheKeyboardsOwn) {
  Played p("gap 0 F10 \"ab\"");
  p.keyboard->bytes = {'z'};
  EXPECT_EQ(p.drain(), (std::vector<uint8_t>{0, kF10, 'a', 'b', 'z'}));
}

TEST(ScriptedFrontend, ReadingAKeyNotYetArrivedWaitsOnTheDeviceInShortSteps) {
  Played p("wait 250 a");
  EXPECT_EQ(p.fe->readByte(), 'a');
  EXPECT_EQ(p.keyboard->delays, (std::vector<int>{100, 100, 100, 100, 50}));
  EXPECT_EQ(p.fe->nowMs(), 450u);
}

TEST(ScriptedFrontend, PausesAndTonesPassToTheDeviceAndMoveTheScriptsClock) {
  Played p("a");
  p.fe->delay(150);
  p.fe->tone(440, 50);
  EXPECT_EQ(p.keyboard->delays, (std::vector<int>{150}));
  EXPECT_EQ(p.fe->nowMs(), 200u);
  EXPECT_TRUE(p.fe->keyWaiting());
  EXPECT_EQ(p.fe->readByte(), 'a');
  EXPECT_EQ(p.keyboard->delays.size(), 1u);  // the key had arrived: no wait
}

TEST(ScriptedFrontend, EveryPollReachesTheDeviceWhileTheScriptPlays) {
  Played p("a");
  EXPECT_FALSE(p.fe->keyWaiting());
  EXPECT_FALSE(p.fe->keyWaiting());
  EXPECT_EQ(p.keyboard->polls, 2);
}

TEST(ScriptedFrontend, KeysTypedDuringTheScriptWaitBehindIt) {
  Played p("gap 0 a b");
  p.keyboard->bytes = {'x'};
  EXPECT_EQ(p.fe->peekByte(), 'a');
  EXPECT_EQ(p.drain(), (std::vector<uint8_t>{'a', 'b', 'x'}));
}

TEST(ScriptedFrontend, ACloseRequestEndsTheScriptAtOnce) {
  Played p("a wait 86400000 b");
  p.keyboard->bytes = {'x', 0, kCloseScanCode};
  EXPECT_EQ(p.drain(), (std::vector<uint8_t>{'x', 0, kCloseScanCode}));
  EXPECT_EQ(p.fe->keysLeft(), 0u);
}

TEST(ScriptedFrontend, ACloseDuringTheWaitForAKeyIsReadInsteadOfIt) {
  Played p("wait 86400000 a");
  p.keyboard->closeAfterDelays = 3;
  EXPECT_EQ(p.fe->readByte(), 0);
  EXPECT_EQ(p.fe->peekByte(), kCloseScanCode);
  EXPECT_EQ(p.fe->readByte(), kCloseScanCode);
  EXPECT_EQ(p.keyboard->delays.size(), 3u);
}

TEST(ScriptedFrontend, AnExtendedScriptKeyIsFinishedBeforeACloseIsRead) {
  Played p("gap 0 F1 a");
  EXPECT_EQ(p.fe->readByte(), 0);
  p.keyboard->bytes = {0, kCloseScanCode};
  EXPECT_EQ(p.fe->readByte(), kF1);
  EXPECT_EQ(p.drain(), (std::vector<uint8_t>{0, kCloseScanCode}));
}

TEST(ScriptedFrontend, AfterTheScriptTheKeyboardIsReadAndWaitedFor) {
  Played p("gap 0 a");
  EXPECT_EQ(p.fe->readByte(), 'a');
  EXPECT_FALSE(p.fe->keyWaiting());
  p.keyboard->bytes = {0, kDown};
  EXPECT_EQ(p.fe->readByte(), 0);
  EXPECT_EQ(p.fe->peekByte(), kDown);
  EXPECT_EQ(p.fe->readByte(), kDown);
}

// Waits add up; their sum may pass what one 32-bit count of milliseconds holds.
TEST(ScriptedFrontend, ManyLongWaitsAddUpWithoutOverflow) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "wait 86400000 ";
  text += "a";
  std::string error;
  auto script = parseKeyScript(text, error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->keys.size(), 1u);
  EXPECT_EQ(script->keys[0].waitMs, 30LL * 86400000);
  HeadlessFrontend fe(*script);
  EXPECT_EQ(fe.readByte(), 'a');
  EXPECT_EQ(fe.nowMs(), 200u + 30ULL * 86400000);
}

}  // namespace
}  // namespace tl
