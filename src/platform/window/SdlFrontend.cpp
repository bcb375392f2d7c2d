// The program in an SDL2 window: the framebuffer shown scaled by a whole
// number (4:3 for non-square-pixel modes), PC keys as DOS key bytes, tones
// as square waves, delays in real time, the pointer's clicks, drags and wheel
// turns as mouse events in screen pixels. Times are real milliseconds since
// the front end was made; window sizes are window pixels.
//
// The window is made in openScreen, once the mode is known. Showing the
// screen is throttled to once per display refresh: a present asked for too
// soon is kept pending and done by the next wait (key, delay or tone), and
// every wait pumps the window's events so it stays responsive.
// Closing the window queues the key 0, kCloseScanCode, which the command loop
// treats as F10 then Q (unsaved changes are asked about first). A key script
// typed first is played by the ScriptedFrontend wrapped around this one.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/window/KeyMap.h"
#include "platform/window/PointerGestures.h"
#include "platform/window/SquareWave.h"
#include "platform/window/WindowFrontend.h"
#include "platform/window/WindowGeometry.h"

namespace tl {
namespace {

using Clock = std::chrono::steady_clock;

// Longest single wait for events, so pending work is looked at regularly.
constexpr int kLongestWaitMs = 100;
constexpr int kDefaultRefreshHz = 60;
// The short error tone of the prompts.
constexpr int kRefusedToneHz = 2000;
constexpr int kRefusedToneMs = 25;

class SdlFrontend : public Frontend {
 public:
  SdlFrontend(WindowOptions options, const Framebuffer& fb)
      : options_(std::move(options)), fb_(fb), start_(Clock::now()) {}
  ~SdlFrontend() override { shutDown(); }
  SdlFrontend(const SdlFrontend&) = delete;
  SdlFrontend& operator=(const SdlFrontend&) = delete;

  bool openScreen(int width, int height) override;
  bool keyWaiting() override;
  uint8_t readByte() override;
  std::optional<uint8_t> peekByte() override;
  void waitInput() override;
  std::optional<MouseEvent> peekMouse() override;
  void dropMouse() override;
  void delay(int ms) override;
  void tone(int hz, int ms) override;
  void present(const Framebuffer& fb) override;
  bool closeRequested() override;
  void setTitle(const std::string& graphName) override;
  void finish(const Framebuffer& fb) override;

 private:
  bool realDisplay();
  void openAudio();
  void shutDown();
  void handleEvent(const SDL_Event& e);
  void pumpEvents(uint64_t deadline);
  void waitUntil(uint64_t deadline);
  void showNowOrLater();
  void render();
  void requestClose();
  void refusedCharacterTone();
  std::optional<uint8_t> nextByte(bool consume);
  void handleMouse(const SDL_Event& e);
  void queueMouse(const MouseEvent& m);
  PointerMap pointerMap() const;
  // Real milliseconds since the front end was made.
  uint64_t nowMs() const {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
  }

  WindowOptions options_;
  const Framebuffer& fb_;
  Clock::time_point start_;

  bool videoStarted_ = false;
  bool audioStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  SquareWave wave_;

  int width_ = 0, height_ = 0, pictureHeight_ = 0;
  int frameMs_ = 1000 / kDefaultRefreshHz;
  uint64_t lastShownAt_ = 0;
  bool shownOnce_ = false;
  bool showPending_ = false;
  bool redrawNeeded_ = true;
  std::vector<uint8_t> shownPixels_;
  std::vector<uint32_t> argb_;

  // Keys from the keyboard (whole keys; the front key may be partly read)
  // and mouse events, in the order they came.
  struct Input {
    std::vector<uint8_t> bytes;
    std::optional<MouseEvent> mouse;
  };
  std::deque<Input> keys_;
  size_t byteInKey_ = 0;
  PointerGestures gestures_;
  ScreenPoint pointer_;  // the pointer's last place on the screen
};

bool SdlFrontend::openScreen(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // Signals keep their usual meaning: SIGTERM and SIGINT end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::cerr << "tagliner: no window: " << SDL_GetError() << "\n";
    return false;
  }
  videoStarted_ = true;
  if (!realDisplay()) {
    std::cerr << "tagliner: no window: no display\n";
    shutDown();
    return false;
  }
  width_ = width;
  height_ = height;
  pictureHeight_ = pictureHeight(width, height);

  // The largest scale whose window fits the desktop; a larger --scale is
  // reduced to it, with one line saying so.
  SDL_Rect usable;
  const bool desktopKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  const int fitting = desktopKnown ? defaultScale(width_, pictureHeight_, usable.w, usable.h) : 1;
  int scale = options_.scale;
  if (scale <= 0) {
    scale = fitting;
  } else if (desktopKnown && scale > fitting) {
    std::cerr << "tagliner: --scale " << scale << " does not fit the desktop; using " << fitting << "\n";
    scale = fitting;
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    frameMs_ = std::max(1, 1000 / mode.refresh_rate);

  window_ = SDL_CreateWindow(utf8FromName(options_.title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width_ * scale, pictureHeight_ * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  // The window is shown only once its renderer exists: SDL may make the
  // window anew when the renderer needs other window flags, and a window
  // shown before that would vanish under whoever found it.
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  if (!texture_) {
    std::cerr << "tagliner: no window: " << SDL_GetError() << "\n";
    shutDown();
    return false;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_ShowWindow(window_);
  argb_.assign(static_cast<size_t>(width_) * height_, 0);
  SDL_StartTextInput();
  openAudio();
  render();
  return true;
}

// SDL falls back to an invisible screen when no display is reachable; that
// counts as no display unless asked for by name (SDL_VIDEODRIVER).
bool SdlFrontend::realDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && std::string(asked).find(name) != std::string::npos;
}

// Without an audio device the tones are silent pauses.
void SdlFrontend::openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  audioStarted_ = true;
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) return;
  wave_.sampleRate = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlFrontend::shutDown() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
  videoStarted_ = false;
}

void SdlFrontend::setTitle(const std::string& graphName) {
  options_.title = graphName.empty() ? "tagliner" : "tagliner - " + graphName;
  if (window_) SDL_SetWindowTitle(window_, utf8FromName(options_.title).c_str());
}

bool SdlFrontend::closeRequested() {
  const std::vector<uint8_t> close{0, kCloseScanCode};
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].bytes == close && !(i == 0 && byteInKey_ > 0)) return true;
  }
  return false;
}

void SdlFrontend::requestClose() {
  // One close at a time: a second click while the first is unread adds nothing.
  if (closeRequested()) return;
  keys_.push_back({{0, kCloseScanCode}, std::nullopt});
}

PointerMap SdlFrontend::pointerMap() const {
  PointerMap m;
  if (!window_ || !renderer_) return m;
  SDL_GetWindowSize(window_, &m.windowW, &m.windowH);
  SDL_GetRendererOutputSize(renderer_, &m.outW, &m.outH);
  m.picture = pictureRect(width_, pictureHeight_, m.outW, m.outH);
  m.screenW = width_;
  m.screenH = height_;
  return m;
}

void SdlFrontend::queueMouse(const MouseEvent& m) {
  // A drag's steps that the program has not caught up with are replaced by
  // the newest: only where the pointer is now matters.
  if (m.dragging && !keys_.empty() && keys_.back().mouse && keys_.back().mouse->dragging &&
      !(keys_.size() == 1 && byteInKey_ > 0))
    keys_.back().mouse = m;
  else
    keys_.push_back({{}, m});
}

void SdlFrontend::handleMouse(const SDL_Event& e) {
  const PointerMap map = pointerMap();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      gestures_.press(screenPointAt(map, e.button.x, e.button.y), e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      if (auto m = gestures_.release(clampedScreenPointAt(map, e.button.x, e.button.y), e.button.clicks)) queueMouse(*m);
      break;
    case SDL_MOUSEMOTION:
      pointer_ = clampedScreenPointAt(map, e.motion.x, e.motion.y);
      if (auto m = gestures_.motion(pointer_, e.motion.x, e.motion.y)) queueMouse(*m);
      break;
    case SDL_MOUSEWHEEL: {
      int notches = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) break;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      const std::optional<ScreenPoint> at = screenPointAt(map, e.wheel.mouseX, e.wheel.mouseY);
#else
      const std::optional<ScreenPoint> at = pointer_;
#endif
      // Turned over the border around the picture: no place to zoom around.
      if (at) queueMouse(PointerGestures::wheel(*at, notches));
      break;
    }
    default:
      break;
  }
}

void SdlFrontend::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      requestClose();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        requestClose();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A drag whose release went elsewhere ends where the pointer was.
        if (auto m = gestures_.cancel()) queueMouse(*m);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED) {
        redrawNeeded_ = true;
        showPending_ = true;
      }
      break;
    case SDL_KEYDOWN: {
      // Held keys repeat as the keyboard repeats them.
      auto bytes = dosKeyBytes(e.key.keysym.sym, e.key.keysym.mod);
      if (!bytes.empty()) keys_.push_back({std::move(bytes), std::nullopt});
      break;
    }
    case SDL_TEXTINPUT:
      for (uint8_t b : latin1FromUtf8(e.text.text)) keys_.push_back({{b}, std::nullopt});
      if (charactersBeyondLatin1(e.text.text) > 0) refusedCharacterTone();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      handleMouse(e);
      break;
    default:
      break;
  }
}

// Handles the events waiting, and waits for one no later than deadline.
void SdlFrontend::pumpEvents(uint64_t deadline) {
  if (!videoStarted_) return;
  const uint64_t now = nowMs();
  int timeout = deadline > now ? static_cast<int>(std::min<uint64_t>(deadline - now, kLongestWaitMs)) : 0;
  if (showPending_) {
    const uint64_t due = lastShownAt_ + static_cast<uint64_t>(frameMs_);
    timeout = std::min(timeout, due > now ? static_cast<int>(due - now) : 0);
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeout) == 1) handleEvent(e);
  while (SDL_PollEvent(&e) == 1) handleEvent(e);
  if (showPending_) showNowOrLater();
}

void SdlFrontend::waitUntil(uint64_t deadline) {
  while (nowMs() < deadline) pumpEvents(deadline);
}

void SdlFrontend::present(const Framebuffer& fb) {
  (void)fb;  // the front end shows the framebuffer it was made with
  showPending_ = true;
  showNowOrLater();
}

void SdlFrontend::showNowOrLater() {
  if (!texture_) return;
  const uint64_t now = nowMs();
  if (shownOnce_ && now < lastShownAt_ + static_cast<uint64_t>(frameMs_)) return;
  if (redrawNeeded_ || fb_.pixels != shownPixels_) render();
  showPending_ = false;
}

void SdlFrontend::render() {
  if (!texture_ || fb_.width != width_ || fb_.height != height_) return;
  for (size_t i = 0; i < argb_.size(); ++i) argb_[i] = 0xFF000000u | kEgaPalette[fb_.pixels[i] & 15];
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), width_ * static_cast<int>(sizeof(uint32_t)));
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const WindowRect r = pictureRect(width_, pictureHeight_, outW, outH);
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  shownPixels_ = fb_.pixels;
  redrawNeeded_ = false;
  shownOnce_ = true;
  lastShownAt_ = nowMs();
}

// The keyboard's next byte, if one has arrived and no mouse event stands
// before it.
std::optional<uint8_t> SdlFrontend::nextByte(bool consume) {
  if (keys_.empty() || keys_.front().mouse) return std::nullopt;
  const uint8_t b = keys_.front().bytes[byteInKey_];
  if (!consume) return b;
  if (++byteInKey_ >= keys_.front().bytes.size()) {
    byteInKey_ = 0;
    keys_.pop_front();
  }
  return b;
}

bool SdlFrontend::keyWaiting() {
  pumpEvents(0);
  return nextByte(false).has_value();
}

std::optional<uint8_t> SdlFrontend::peekByte() { return nextByte(false); }

uint8_t SdlFrontend::readByte() {
  for (;;) {
    // A reader of keys passes over mouse events (Io takes them first).
    while (!keys_.empty() && keys_.front().mouse) keys_.pop_front();
    if (auto b = nextByte(true)) return *b;
    pumpEvents(nowMs() + kLongestWaitMs);
  }
}

void SdlFrontend::waitInput() {
  pumpEvents(0);
  while (keys_.empty()) pumpEvents(nowMs() + kLongestWaitMs);
}

std::optional<MouseEvent> SdlFrontend::peekMouse() {
  if (keys_.empty()) return std::nullopt;
  return keys_.front().mouse;
}

void SdlFrontend::dropMouse() {
  if (!keys_.empty() && keys_.front().mouse) keys_.pop_front();
}

void SdlFrontend::delay(int ms) {
  if (ms > 0) waitUntil(nowMs() + static_cast<uint64_t>(ms));
  else pumpEvents(0);
}

void SdlFrontend::tone(int hz, int ms) {
  if (ms <= 0) return;
  if (audio_ != 0) {
    const std::vector<int16_t> samples = wave_.samples(hz, ms);
    // A tone that cannot be queued is not heard; the pause still happens.
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  }
  waitUntil(nowMs() + static_cast<uint64_t>(ms));
}

// A typed character that no label or name can hold: the short error tone,
// queued without a pause so the keys that follow are not held up.
void SdlFrontend::refusedCharacterTone() {
  if (audio_ == 0) return;
  const std::vector<int16_t> samples = wave_.samples(kRefusedToneHz, kRefusedToneMs);
  SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

void SdlFrontend::finish(const Framebuffer& fb) {
  (void)fb;
  shutDown();
}

}  // namespace

std::unique_ptr<Frontend> makeWindowFrontend(const WindowOptions& options, const Framebuffer& fb) {
  return std::make_unique<SdlFrontend>(options, fb);
}

}  // namespace tl
