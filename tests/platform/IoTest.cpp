// Io: each key, pause and tone traced once, the screen shown before waits,
// and the chirp's two tones.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Frontend.h"
#include "platform/Io.h"
#include "platform/Trace.h"

namespace tl {
namespace {

// A front end that records what the core asked of it.
class RecordingFrontend : public Frontend {
 public:
  // bytes holds the queued input the test loads, and calls records each request in order.
  std::deque<uint8_t> bytes;
  std::vector<std::string> calls;
  bool keyWaiting() override {
    calls.push_back("waiting");
    return !bytes.empty();
  }
  uint8_t readByte() override {
    calls.push_back("read");
    uint8_t b = bytes.front();
    bytes.pop_front();
    return b;
  }
  // Peeks are not recorded, so calls shows only the requests that wait.
  std::optional<uint8_t> peekByte() override {
    if (bytes.empty()) return std::nullopt;
    return bytes.front();
  }
  void delay(int ms) override { calls.push_back("delay " + std::to_string(ms)); }
  void tone(int hz, int ms) override { calls.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms)); }
  void present(const Framebuffer&) override { calls.push_back("present"); }
};

struct IoRig {
  Framebuffer fb;
  Trace trace;
  RecordingFrontend fe;
  // Declared last, io is built after the three members it is handed.
  Io io{fe, trace, fb};
  IoRig() { trace.captureInMemory(true); }
};

TEST(Io, ExtendedKeyIsTracedOnceByName) {
  IoRig r;
  r.fe.bytes = {0, 59, 'x'};
  EXPECT_EQ(r.io.readKey(), 0);
  EXPECT_EQ(r.io.readKey(), 59);
  EXPECT_EQ(r.io.readKey(), 'x');
  // The extended pair 0, 59 makes one trace line, named F1, and "x" gets its own line.
  EXPECT_EQ(r.trace.captured(), "key F1\nkey \"x\"\n");
}

TEST(Io, ZeroByteWithNothingBehindItIsNamedAlone) {
  IoRig r;
  r.fe.bytes = {0};
  EXPECT_EQ(r.io.readKey(), 0);
  r.fe.bytes = {59};
  EXPECT_EQ(r.io.readKey(), 59);
  // A 0 with nothing behind it is traced alone as chr 0, and the 59 read later is traced as the
  // plain character ';'.
  EXPECT_EQ(r.trace.captured(), "key chr 0\nkey \";\"\n");
}

TEST(Io, NamedBytesUseTheirScriptNames) {
  IoRig r;
  r.fe.bytes = {13, 27, 8, 32, 0, 255};
  for (int i = 0; i < 6; ++i) r.io.readKey();
  // Six bytes give five lines because 0, 255 forms one extended key named Close.
  EXPECT_EQ(r.trace.captured(), "key Enter\nkey Esc\nkey Backspace\nkey Space\nkey Close\n");
}

TEST(Io, ScreenIsShownBeforeEveryWait) {
  IoRig r;
  r.fe.bytes = {'a'};
  r.io.keyPressed();
  r.io.readKey();
  r.io.delay(50);
  // The screen is presented before keyPressed, readKey and delay, each time ahead of the call to
  // the front end.
  EXPECT_EQ(r.fe.calls, (std::vector<std::string>{"present", "waiting", "present", "read", "present", "delay 50"}));
}

TEST(Io, DelayToneAndBeepAreTraced) {
  IoRig r;
  r.io.delay(500);
  r.io.tone(2000, 25);
  r.io.beep();
  r.io.delay(-3);
  EXPECT_EQ(r.trace.captured(), "delay 500\ntone 2000 25\nbeep\ndelay 0\n");
  std::vector<std::string> sounds;
  for (const auto& c : r.fe.calls)
    if (c != "present") sounds.push_back(c);
  // The beep reaches the front end as two tones of 10 and 15 ms. The negative delay is traced and
  // passed on as 0.
  EXPECT_EQ(sounds, (std::vector<std::string>{"delay 500", "tone 2000 25", "tone 2500 10", "tone 2000 15", "delay 0"}));
}

TEST(Io, KeyPressedIsNotTraced) {
  IoRig r;
  r.fe.bytes = {'a'};
  EXPECT_TRUE(r.io.keyPressed());
  EXPECT_EQ(r.trace.captured(), "");
}

// Through the headless front end: the chirp takes 25 ms of virtual time.
TEST(Io, BeepTakesItsTimeOnTheVirtualClock) {
  test::Rig rig("a");
  rig.io->beep();
  // The beep's two tones move the virtual clock by 25 ms.
  EXPECT_EQ(rig.fe->nowMs(), 25u);
  EXPECT_EQ(rig.io->readKey(), 'a');
  // The key is still due at 200, one gap after the start, so the beep's 25 ms does not push it
  // later.
  EXPECT_EQ(rig.fe->nowMs(), 200u);
  EXPECT_EQ(rig.traceText(), "beep\nkey \"a\"\n");
}

}  // namespace
}  // namespace tl
