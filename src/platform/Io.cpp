// Io: every key, pause and tone of the core passes here, so the trace sees
// each one once and the window shows the latest screen before any wait.
#include "platform/Io.h"

#include "platform/Frontend.h"
#include "platform/KeyScript.h"
#include "platform/Trace.h"

namespace tl {

std::optional<MouseEvent> Io::takeMouse() {
  auto m = fe_.peekMouse();
  if (!m) return std::nullopt;
  fe_.dropMouse();
  if (!m->dragging) trace_.mouse(mouseName(*m));
  return m;
}

std::optional<MouseEvent> Io::readMouse() {
  fe_.present(fb_);
  // A scan code still to come or a key put back is a key waiting.
  if (scanPending_ || unreadCount_ > 0) return std::nullopt;
  fe_.waitInput();
  return takeMouse();
}

uint8_t Io::readKey() {
  // A key put back is there at once: no wait, so nothing new to show first.
  if (unreadCount_ > 0) {
    const uint8_t b = unread_[0];
    unread_[0] = unread_[1];
    --unreadCount_;
    return b;
  }
  fe_.present(fb_);
  if (!scanPending_) {
    // Mouse events before the key are passed over.
    fe_.waitInput();
    while (takeMouse()) fe_.waitInput();
  }
  uint8_t b = fe_.readByte();
  if (scanPending_) {
    // The scan code of an extended key already named in the trace.
    scanPending_ = false;
    return b;
  }
  if (b == 0) {
    if (auto scan = fe_.peekByte()) {
      trace_.key(keyName({0, *scan}));
      scanPending_ = true;
      return b;
    }
  }
  trace_.key(keyName({b}));
  return b;
}

bool Io::keyPressed() {
  if (unreadCount_ > 0) return true;
  fe_.present(fb_);
  if (scanPending_) return fe_.keyWaiting();
  while (takeMouse()) {
  }
  return fe_.keyWaiting();
}

void Io::unreadKey(uint8_t byte, std::optional<uint8_t> scan) {
  unread_[0] = byte;
  unread_[1] = scan.value_or(0);
  unreadCount_ = scan ? 2 : 1;
}

void Io::delay(int ms) {
  if (ms < 0) ms = 0;
  fe_.present(fb_);
  trace_.delay(ms);
  fe_.delay(ms);
}

void Io::tone(int hz, int ms) {
  if (ms < 0) ms = 0;
  fe_.present(fb_);
  trace_.tone(hz, ms);
  fe_.tone(hz, ms);
}

void Io::beep() {
  fe_.present(fb_);
  trace_.beep();
  fe_.tone(2500, 10);
  fe_.tone(2000, 15);
}

}  // namespace tl
