// Body handlers for tests: one that writes each event the body reader hands
// it as a line of text (to compare readings, or to expect events), and one
// that hands each event on to two handlers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tl::test {

struct EventLog {
  std::string lines;
  void move(int16_t x, int16_t y) { lines += "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
  void line(int16_t x, int16_t y) { lines += "line " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
  void lineWidth(std::optional<int16_t> w) { lines += "width " + (w ? std::to_string(*w) : "none") + "\n"; }
  void text(std::string_view t) { lines += "text [" + std::string(t) + "]\n"; }
  void textSize(int16_t points) { lines += "size " + std::to_string(points) + "\n"; }
  void end() { lines += "end\n"; }
};

template <class A, class B>
struct Tee {
  A& a;
  B& b;
  void move(int16_t x, int16_t y) { a.move(x, y), b.move(x, y); }
  void line(int16_t x, int16_t y) { a.line(x, y), b.line(x, y); }
  void lineWidth(std::optional<int16_t> w) { a.lineWidth(w), b.lineWidth(w); }
  void text(std::string_view t) { a.text(t), b.text(t); }
  void textSize(int16_t points) { a.textSize(points), b.textSize(points); }
  void end() { a.end(), b.end(); }
};

}  // namespace tl::test
