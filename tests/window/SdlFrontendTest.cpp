// The window front end driven through SDL's own event queue, with SDL's
// dummy video and audio drivers (no display needed): keys in order, the
// typed-first script, closing, and a display that cannot start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Framebuffer.h"
#include "platform/KeyScript.h"
#include "platform/ScriptedFrontend.h"
#include "platform/window/WindowFrontend.h"

namespace tl {
namespace {

class SdlFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  std::unique_ptr<Frontend> open(WindowOptions options = {}) {
    options.scale = 1;
    auto fe = makeWindowFrontend(options, fb);
    if (!fe || !fe->openScreen(fb.width, fb.height)) return nullptr;
    return fe;
  }

  // The window with a key script typed first, as the program makes it.
  std::unique_ptr<Frontend> openScripted(std::string_view text) {
    std::string error;
    auto script = parseKeyScript(text, error);
    EXPECT_TRUE(script) << error;
    auto window = open();
    if (!window || !script) return nullptr;
    return std::make_unique<ScriptedFrontend>(std::move(window), std::move(*script),
                                              ScriptedFrontend::AfterScript::Keyboard);
  }

  static void pushKey(SDL_Keycode key, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void pushClose() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  // Every byte waiting now, read without waiting.
  static std::vector<uint8_t> drain(Frontend& fe) {
    std::vector<uint8_t> out;
    while (fe.keyWaiting()) out.push_back(fe.readByte());
    return out;
  }

  Framebuffer fb;
};

TEST_F(SdlFrontendTest, KeysArriveAsDosBytesInOrder) {
  auto fe = open();
  ASSERT_TRUE(fe);
  pushKey(SDLK_F1);
  pushText("H\xC3\xA9");
  pushKey(SDLK_RETURN);
  pushKey(SDLK_LEFT, KMOD_LCTRL);
  pushKey(SDLK_a);  // its character comes as text, the press itself gives nothing
  std::vector<uint8_t> expected{0, 59, 'H', 0xE9, 13, 0, 115};
  EXPECT_EQ(drain(*fe), expected);
  fe->finish(fb);
}

// A lambda or a euro sign has no Latin-1 byte: it is not typed (the short
// error tone sounds), and the characters around it are kept.
TEST_F(SdlFrontendTest, CharactersBeyondLatin1AreNotTyped) {
  auto fe = open();
  ASSERT_TRUE(fe);
  pushText("\xCE\xBB");
  pushText("a\xE2\x82\xAC\xC2\xB0");
  std::vector<uint8_t> expected{'a', 0xB0};
  EXPECT_EQ(drain(*fe), expected);
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, ExtendedKeyCanBePeekedAfterItsZero) {
  auto fe = open();
  ASSERT_TRUE(fe);
  pushKey(SDLK_DOWN);
  ASSERT_TRUE(fe->keyWaiting());
  EXPECT_EQ(fe->readByte(), 0);
  EXPECT_EQ(fe->peekByte(), std::optional<uint8_t>(80));
  EXPECT_EQ(fe->readByte(), 80);
  EXPECT_FALSE(fe->keyWaiting());
  EXPECT_EQ(fe->peekByte(), std::nullopt);
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, HeldKeyRepeatsArriveAsRepeatedKeys) {
  auto fe = open();
  ASSERT_TRUE(fe);
  for (int i = 0; i < 3; ++i) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RIGHT;
    e.key.repeat = i > 0 ? 1 : 0;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  std::vector<uint8_t> expected{0, 77, 0, 77, 0, 77};
  EXPECT_EQ(drain(*fe), expected);
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, ScriptIsTypedBeforeTheKeyboard) {
  auto fe = openScripted("gap 0 F10 \"ab\"");
  ASSERT_TRUE(fe);
  pushText("z");
  std::vector<uint8_t> expected{0, 68, 'a', 'b', 'z'};
  EXPECT_EQ(drain(*fe), expected);
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, ClosingTheWindowIsOneCloseKey) {
  auto fe = open();
  ASSERT_TRUE(fe);
  pushText("x");
  pushClose();
  // A second click on the close box while the first is unread adds nothing.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  pushClose();
  std::vector<uint8_t> expected{'x', 0, kCloseScanCode};
  EXPECT_EQ(drain(*fe), expected);
  // Once read, a later close is a new request.
  pushClose();
  expected = {0, kCloseScanCode};
  EXPECT_EQ(drain(*fe), expected);
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, ClosingInterruptsTheScript) {
  auto fe = openScripted("a wait 86400000 b");
  ASSERT_TRUE(fe);
  pushClose();
  // The close is read at once instead of after a day's wait for "b".
  std::vector<uint8_t> expected{0, kCloseScanCode};
  EXPECT_EQ(drain(*fe), expected);
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, KeysTypedDuringADelayAreKept) {
  auto fe = open();
  ASSERT_TRUE(fe);
  pushKey(SDLK_ESCAPE);
  fe->present(fb);
  fe->delay(1);
  fe->tone(2500, 1);
  EXPECT_EQ(drain(*fe), std::vector<uint8_t>{27});
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, NoVideoDriverMeansNoScreen) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  auto fe = makeWindowFrontend(WindowOptions{}, fb);
  ASSERT_TRUE(fe);
  EXPECT_FALSE(fe->openScreen(640, 480));
  fe->finish(fb);
}

TEST_F(SdlFrontendTest, InvisibleFallbackScreenIsNoScreen) {
  // With no display reachable SDL would pick an invisible screen by itself.
  unsetenv("SDL_VIDEODRIVER");
  setenv("DISPLAY", ":no-such-display", 1);
  setenv("WAYLAND_DISPLAY", "no-such-display", 1);
  auto fe = makeWindowFrontend(WindowOptions{}, fb);
  ASSERT_TRUE(fe);
  EXPECT_FALSE(fe->openScreen(640, 480));
  fe->finish(fb);
}

}  // namespace
}  // namespace tl
