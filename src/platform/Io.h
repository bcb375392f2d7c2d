// Keys, mouse events, pauses and tones for the core, with the trace of each
// event. ReadKey and KeyPressed of the console; Delay; Sound/NoSound as
// whole tones. Times are milliseconds, tones hertz. Before any read, poll or
// pause the front end is asked to show the framebuffer.
//
// Only the menus that take the mouse ask for mouse events (readMouse); the
// readers of keys (prompts, text entry, dialogs) pass over any mouse event
// that comes before a key: it is read, traced and ignored.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/MouseEvent.h"

namespace tl {

class Frontend;
class Trace;
struct Framebuffer;

class Io {
 public:
  Io(Frontend& frontend, Trace& trace, const Framebuffer& fb) : fe_(frontend), trace_(trace), fb_(fb) {}

  // One key byte, without echo; an extended key gives 0, then its scan code.
  uint8_t readKey();
  // True when a key byte is waiting.
  bool keyPressed();
  // Puts a key just read back in front of the keys to come: the next reads
  // give its bytes again (traced once, when first read). A loop that reads a
  // key to find it is not one of its own leaves it so to its caller. An
  // extended key is put back as 0 and its scan code.
  void unreadKey(uint8_t byte, std::optional<uint8_t> scan = std::nullopt);
  // Waits for the next key or mouse event. A mouse event is read and
  // returned; a key is left waiting for readKey and nothing is returned.
  // A drag still going is returned but not traced: its last event is.
  std::optional<MouseEvent> readMouse();
  // Pause in milliseconds.
  void delay(int ms);
  // A tone of hz for ms, blocking like a pause (the trace shows "tone HZ MS").
  void tone(int hz, int ms);
  // The error chirp: 2500 Hz for 10 ms, then 2000 Hz for 15 ms.
  void beep();

  Frontend& frontend() { return fe_; }
  Trace& trace() { return trace_; }

 private:
  Frontend& fe_;
  Trace& trace_;
  const Framebuffer& fb_;
  // Reads the mouse event waiting at the head of the input, if any.
  std::optional<MouseEvent> takeMouse();
  // The next byte is the scan code of an extended key already traced.
  bool scanPending_ = false;
  // Bytes of a key put back, read before the front end's (front first).
  uint8_t unread_[2] = {0, 0};
  int unreadCount_ = 0;
};

}  // namespace tl
