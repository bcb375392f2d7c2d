// The trace file: one line per console event (text, newline, clear, clreol,
// goto, key, mouse, beep, tone, delay, exit). Texts are quoted with C escapes.
// Lines go out as they happen (line-buffered), so a trace survives a crash.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace tl {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Starts writing to the file; false when it cannot be created.
  bool open(const std::string& path);
  // Flushes and closes the file; false when any write, the flush or the
  // close failed. True when no file was open.
  bool close();
  // Keeps the lines in memory as well (tests read them back with captured()).
  void captureInMemory(bool on) { capture_ = on; }
  const std::string& captured() const { return captured_; }

  void text(std::string_view s);
  void newline() { line("newline"); }
  void clear() { line("clear"); }
  void clreol() { line("clreol"); }
  void gotoXY(int col, int line);
  void key(std::string_view name);
  // A mouse event, named as mouseName gives it.
  void mouse(std::string_view name);
  void beep() { line("beep"); }
  void tone(int hz, int ms);
  void delay(int ms);
  void exit(int code);

  // Quotes a text with C escapes, as the trace writes it.
  static std::string quote(std::string_view s);

 private:
  void line(std::string_view s);
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool capture_ = false;
  std::string captured_;
};

}  // namespace tl
