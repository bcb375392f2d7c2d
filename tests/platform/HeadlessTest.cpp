// The headless front end: keys arriving on the virtual clock, type-ahead with
// gap 0, waits, extended keys, the end of the script and screenshots.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/Framebuffer.h"
#include "platform/HeadlessFrontend.h"
#include "platform/KeyScript.h"
#include "platform/Io.h"
#include "platform/KeyCodes.h"
#include "platform/ProgramExit.h"
#include "platform/Trace.h"

namespace tl {
namespace {

HeadlessFrontend frontendFor(std::string_view script) {
  std::string error;
  auto s = parseKeyScript(script, error);
  EXPECT_TRUE(s.has_value()) << error;
  // A parse failure fails the test but still returns a front end, built on an empty script.
  return HeadlessFrontend(s ? *s : KeyScript{});
}

int exitCodeOfRead(HeadlessFrontend& fe) {
  try {
    fe.readByte();
  } catch (const ProgramExit& e) {
    return e.code;
  }
  // -1 marks a read that returned normally instead of ending the run.
  return -1;
}

TEST(Headless, FirstKeyArrivesOneGapAfterTheStart) {
  auto fe = frontendFor("a");
  EXPECT_FALSE(fe.keyWaiting());
  // With no gap given, keys come 200 ms apart, so at 199 ms the first key has not arrived and
  // peeking finds nothing.
  fe.delay(199);
  EXPECT_FALSE(fe.keyWaiting());
  EXPECT_FALSE(fe.peekByte().has_value());
  fe.delay(1);
  EXPECT_TRUE(fe.keyWaiting());
  EXPECT_EQ(fe.peekByte(), 'a');
  EXPECT_EQ(fe.readByte(), 'a');
  // Reading a key already waiting leaves the clock where it was.
  EXPECT_EQ(fe.nowMs(), 200u);
}

TEST(Headless, ReadingAKeyNotYetArrivedMovesTheClockToIt) {
  auto fe = frontendFor("a b");
  fe.delay(50);
  EXPECT_EQ(fe.readByte(), 'a');
  EXPECT_EQ(fe.nowMs(), 200u);
  // After a read at 200, "b" arrives at 400. The program's 1000 ms pass that, and reading it keeps
  // the clock at 1200.
  fe.delay(1000);  // the program works; the next key comes a gap after the read
  EXPECT_TRUE(fe.keyWaiting());
  EXPECT_EQ(fe.readByte(), 'b');
  EXPECT_EQ(fe.nowMs(), 1200u);
}

TEST(Headless, NextKeyComesAGapAfterThePreviousWasRead) {
  auto fe = frontendFor("a b");
  fe.readByte();
  // "b" is due at 400. At 350 it has not come, and the read jumps the clock to 400.
  fe.delay(150);
  EXPECT_FALSE(fe.keyWaiting());
  EXPECT_EQ(fe.readByte(), 'b');
  EXPECT_EQ(fe.nowMs(), 400u);
}

TEST(Headless, GapZeroKeysWaitAtOnce) {
  auto fe = frontendFor("a gap 0 Right Right Right");
  fe.readByte();
  uint64_t t = fe.nowMs();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(fe.keyWaiting()) << i;
    // Right arrives as two bytes, 0 then 77. With gap 0 all three keys are waiting at once and the
    // clock never moves.
    EXPECT_EQ(fe.readByte(), 0);
    EXPECT_EQ(fe.readByte(), 77);
  }
  EXPECT_EQ(fe.nowMs(), t);
  EXPECT_FALSE(fe.keyWaiting());
}

TEST(Headless, WaitDelaysOnlyTheNextKey) {
  auto fe = frontendFor("gap 100 a wait 500 b c");
  fe.readByte();
  EXPECT_EQ(fe.nowMs(), 100u);
  fe.readByte();
  // "wait 500" adds to the 100 ms gap before "b" only (100+500+100 = 700). "c" comes one plain gap
  // later, at 800.
  EXPECT_EQ(fe.nowMs(), 700u);
  fe.readByte();
  EXPECT_EQ(fe.nowMs(), 800u);
}

TEST(Headless, DelayAndToneAdvanceTheClock) {
  auto fe = frontendFor("");
  fe.delay(500);
  fe.tone(2000, 25);
  fe.delay(0);
  fe.delay(-7);
  // The tone's 25 ms count. Zero and negative delays add nothing: 500+25 = 525.
  EXPECT_EQ(fe.nowMs(), 525u);
}

TEST(Headless, ExtendedKeyBytesArriveTogether) {
  auto fe = frontendFor("F10");
  EXPECT_EQ(fe.readByte(), 0);
  uint64_t t = fe.nowMs();
  EXPECT_TRUE(fe.keyWaiting());
  EXPECT_EQ(fe.peekByte(), 68);
  EXPECT_EQ(fe.readByte(), 68);
  // The second byte of an extended key needs no gap, and keysLeft counts both bytes as used.
  EXPECT_EQ(fe.nowMs(), t);
  EXPECT_EQ(fe.keysLeft(), 0u);
}

TEST(Headless, ReadingPastTheLastKeyEndsWithCodeThree) {
  auto fe = frontendFor("a");
  fe.readByte();
  EXPECT_FALSE(fe.keyWaiting());
  EXPECT_EQ(exitCodeOfRead(fe), 3);
  auto empty = frontendFor("# nothing but a comment\n");
  // A script holding only a comment has no keys, so the first read already ends the run with code
  // 3.
  EXPECT_EQ(exitCodeOfRead(empty), 3);
}

// A program that polls without pausing is waiting for the key: time moves on
// instead of the run hanging.
TEST(Headless, PollingWithoutPauseReachesTheNextKey) {
  auto fe = frontendFor("wait 5000 a");
  int polls = 0;
  while (!fe.keyWaiting()) ASSERT_LE(++polls, HeadlessFrontend::kStalledPollLimit + 1);
  EXPECT_EQ(fe.nowMs(), 5200u);
  EXPECT_EQ(fe.readByte(), 'a');
}

TEST(Headless, PollingForeverWithNoKeysLeftEndsTheRun) {
  auto fe = frontendFor("a");
  fe.readByte();
  int code = -1;
  try {
    for (int i = 0; i < 100000; ++i) {
      if (fe.keyWaiting()) break;
      fe.delay(50);
    }
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  // With the script used up, the run ends with code 3 before the 100000 polls finish.
  EXPECT_EQ(code, 3);
}

TEST(Headless, ShortPollsWithNoKeysLeftAreAnswered) {
  auto fe = frontendFor("");
  // A run of polls this short is answered false and does not end the run.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(fe.keyWaiting());
}

// Reads the width, height and palette of a PNG (8-bit or smaller indexed).
struct PngInfo {
  uint32_t width = 0, height = 0;
  std::string palette;  // PLTE bytes
};

// PNG stores integers most significant byte first.
uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

PngInfo pngInfo(const std::string& bytes) {
  PngInfo info;
  // 33 bytes is the 8-byte signature plus the whole header chunk, whose width and height sit at
  // offsets 16 and 20 after the chunk length and type.
  if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return info;
  info.width = be32(bytes, 16);
  info.height = be32(bytes, 20);
  for (size_t at = 8; at + 8 <= bytes.size();) {
    uint32_t len = be32(bytes, at);
    std::string type = bytes.substr(at + 4, 4);
    if (type == "PLTE") info.palette = bytes.substr(at + 8, len);
    // Each chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, hence 12 plus len.
    // Only the last PLTE chunk is kept.
    at += 12 + len;
  }
  return info;
}

TEST(Headless, ShotIsTakenWhenTheNextKeyIsRead) {
  std::string dir = test::tempDir();
  auto fe = frontendFor("a shot " + dir + "/one.png b shot " + dir + "/end.png");
  Framebuffer fb;
  fb.resize(640, 350);
  fe.present(fb);
  fe.readByte();
  // A shot placed after key "a" waits until the following key "b" is read, not until "a" is read.
  EXPECT_TRUE(test::readFile(dir + "/one.png").empty());
  fb.set(0, 0, 14);
  fe.readByte();
  PngInfo one = pngInfo(test::readFile(dir + "/one.png"));
  EXPECT_EQ(one.width, 640u);
  EXPECT_EQ(one.height, 350u);
  EXPECT_TRUE(test::readFile(dir + "/end.png").empty());
  // The shot after "b" has no later key, so it is written only by finish.
  fe.finish(fb);
  EXPECT_EQ(pngInfo(test::readFile(dir + "/end.png")).width, 640u);
  EXPECT_TRUE(fe.failedShots().empty());
}

TEST(Headless, ShotsOfKeysNeverReadAreTakenAtTheEnd) {
  std::string dir = test::tempDir();
  auto fe = frontendFor("a shot " + dir + "/late.png b");
  Framebuffer fb;
  fe.present(fb);
  fe.readByte();
  fe.finish(fb);
  PngInfo late = pngInfo(test::readFile(dir + "/late.png"));
  EXPECT_EQ(late.width, 640u);
  // The framebuffer was never resized, yet the picture is 640 by 480.
  EXPECT_EQ(late.height, 480u);
  ASSERT_GE(late.palette.size(), 48u);
  // Each palette entry is three bytes, so entry 14 starts at byte 42.
  EXPECT_EQ(late.palette.substr(14 * 3, 3), "\xFF\xFF\x55");
  EXPECT_EQ(late.palette.substr(15 * 3, 3), "\xFF\xFF\xFF");
  EXPECT_EQ(late.palette.substr(0, 3), std::string(3, '\0'));
}

TEST(Headless, UnwritableShotIsReported) {
  auto fe = frontendFor("shot /nonexistent-dir/x.png a");
  Framebuffer fb;
  fe.present(fb);
  fe.readByte();
  // A shot that cannot be written is recorded by path, and the run goes on.
  EXPECT_EQ(fe.failedShots(), std::vector<std::string>{"/nonexistent-dir/x.png"});
}

// Mouse events through Io: the readers of keys pass over them (traced), the
// menus' readMouse returns them and leaves a key waiting, each on its place
// of the virtual clock.
struct MouseRig {
  // io is declared last, so the framebuffer, trace and front end it is handed are built first.
  explicit MouseRig(std::string_view script) : fe(frontendFor(script)), io(fe, trace, fb) { trace.captureInMemory(true); }
  Framebuffer fb;
  Trace trace;
  HeadlessFrontend fe;
  Io io;
};

TEST(HeadlessMouse, ReadersOfKeysPassOverMouseEvents) {
  MouseRig r("click 1 2 a drag 1 2 3 4 wheel 1 5 6 b");
  EXPECT_EQ(r.io.readKey(), 'a');
  // The click came at 200 and "a" one gap after it was read, at 400.
  EXPECT_EQ(r.fe.nowMs(), 400u) << "the click arrived and was read first";
  EXPECT_EQ(r.io.readKey(), 'b');
  // readKey passes over every mouse event but traces each one. The wheel line puts the script's
  // first number last.
  EXPECT_EQ(r.trace.captured(), "mouse click 1 2\nkey \"a\"\nmouse drag 1 2 3 4\nmouse wheel 5 6 1\nkey \"b\"\n");
}

TEST(HeadlessMouse, KeyPressedPassesOverMouseEventsThatHaveArrived) {
  MouseRig r("gap 0 dblclick 7 8 x");
  EXPECT_TRUE(r.io.keyPressed());
  // Both events are already there with gap 0. keyPressed traces the double click on its way to the
  // key and reports true.
  EXPECT_EQ(r.trace.captured(), "mouse dblclick 7 8\n");
  EXPECT_EQ(r.io.readKey(), 'x');
}

TEST(HeadlessMouse, ReadMouseReturnsTheEventAndLeavesAKeyWaiting) {
  MouseRig r("click 3 4 F1 shot never.png");
  const auto m = r.io.readMouse();
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(*m, (MouseEvent{MouseKind::Click, 3, 4}));
  EXPECT_FALSE(r.io.readMouse().has_value());
  // While a key is next, readMouse returns nothing and consumes nothing.
  EXPECT_FALSE(r.io.readMouse().has_value()) << "still the key";
  EXPECT_EQ(r.io.readKey(), 0);
  EXPECT_FALSE(r.io.readMouse().has_value()) << "the scan code is not passed over";
  // The second byte of F1 is neither a mouse event nor lost, and "shot never.png" leaves no trace
  // line.
  EXPECT_EQ(r.io.readKey(), kF1);
  EXPECT_EQ(r.trace.captured(), "mouse click 3 4\nkey F1\n");
}

TEST(HeadlessMouse, WaitingForInputWithTheScriptUsedUpEndsTheRun) {
  MouseRig r("click 1 1");
  EXPECT_TRUE(r.io.readMouse().has_value());
  try {
    // With nothing left in the script, waiting for a mouse event ends the run with code 3.
    r.io.readMouse();
    ADD_FAILURE() << "no end";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
}

TEST(HeadlessMouse, AShotBeforeAMouseEventIsTakenWhenItIsRead) {
  const std::string dir = test::tempDir();
  MouseRig r("shot " + dir + "/m.png click 1 1 a");
  r.fb.width = 4;
  r.fb.height = 4;
  r.fb.pixels.assign(16, 0);
  r.fe.present(r.fb);
  // readKey reaches "a" by passing over the click, and reading the click takes the shot placed
  // before it.
  EXPECT_EQ(r.io.readKey(), 'a');
  EXPECT_FALSE(test::readFile(dir + "/m.png").empty());
}

}  // namespace
}  // namespace tl
