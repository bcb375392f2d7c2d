// What the core needs from a front end: key bytes, mouse events, pauses,
// sound and showing the screen. Two devices: the headless one (nothing to show, pauses take no
// real time) and the SDL window; key-script playback wraps either
// (ScriptedFrontend). Keys are DOS key bytes: an extended key is the byte 0
// followed at once by its scan code (platform/KeyCodes.h). Keys and mouse
// events arrive in one sequence: a mouse event at its head comes before the
// keys behind it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/KeyCodes.h"
#include "platform/MouseEvent.h"

namespace tl {

struct Framebuffer;

class Frontend {
 public:
  virtual ~Frontend() = default;
  // True when a key byte has arrived and not been read (and no mouse event
  // stands before it).
  virtual bool keyWaiting() = 0;
  // Next key byte, waiting for it if needed. Throws ProgramExit{3} in
  // headless mode when the script has no keys left.
  virtual uint8_t readByte() = 0;
  // The byte that would be read next if it is already there (used to name an
  // extended key in the trace without waiting).
  virtual std::optional<uint8_t> peekByte() = 0;
  // Waits until a key byte or a mouse event has arrived. Headless, with
  // nothing left in the script, ends the run as readByte does. A device
  // without a mouse need not wait here: its readByte waits.
  virtual void waitInput() {}
  // The mouse event at the head of the input, if it has arrived.
  virtual std::optional<MouseEvent> peekMouse() { return std::nullopt; }
  // Removes the mouse event that peekMouse gave.
  virtual void dropMouse() {}
  // A pause; the window stays responsive meanwhile.
  virtual void delay(int ms) = 0;
  // A square-wave tone of hz for ms milliseconds (blocking, like delay).
  virtual void tone(int hz, int ms) = 0;
  // Shows the framebuffer (the window); the headless front end does nothing.
  virtual void present(const Framebuffer& fb) = 0;
  // True while the user's request to end the program (the window's close
  // button) waits unread: a key script being played gives way to it.
  virtual bool closeRequested() { return false; }
  // Called by the display start-up once the mode is known; false when no
  // screen can be shown (no display), which ends the program with exit code 1.
  virtual bool openScreen(int width, int height) {
    (void)width;
    (void)height;
    return true;
  }
  // The graph file now being edited, for the window title.
  virtual void setTitle(const std::string& graphName) { (void)graphName; }
  // Called when the program ends, so pending screenshots can be taken.
  virtual void finish(const Framebuffer& fb) { (void)fb; }
};

}  // namespace tl
