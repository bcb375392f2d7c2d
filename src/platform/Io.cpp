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
  if (scanPending_) return std::nullopt;
  fe_.waitInput();
  return takeMouse();
}

uint8_t Io::readKey() {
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
  fe_.present(fb_);
  if (scanPending_) return fe_.keyWaiting();
  while (takeMouse()) {
  }
  return fe_.keyWaiting();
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
