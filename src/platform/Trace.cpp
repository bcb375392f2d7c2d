// Trace lines: a word and its arguments, one event per line, '\n' ends.
#include "platform/Trace.h"

namespace tl {

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
  // Ends any file already open first, dropping its result and resetting the flag, so each file
  // reports only its own failures.
  close();
  failed_ = false;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  // A file whose line buffering cannot be set still opens, but close will then report false.
  if (std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ) != 0) failed_ = true;
  return true;
}

bool Trace::close() {
  // The flag outlives the file, so closing again gives the same answer until the next open.
  if (!file_) return !failed_;
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void Trace::text(std::string_view s) { line("text " + quote(s)); }

void Trace::gotoXY(int col, int ln) { line("goto " + std::to_string(col) + " " + std::to_string(ln)); }

void Trace::key(std::string_view name) { line("key " + std::string(name)); }

void Trace::mouse(std::string_view name) { line("mouse " + std::string(name)); }

void Trace::tone(int hz, int ms) { line("tone " + std::to_string(hz) + " " + std::to_string(ms)); }

void Trace::delay(int ms) { line("delay " + std::to_string(ms)); }

void Trace::exit(int code) { line("exit " + std::to_string(code)); }

std::string Trace::quote(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        // Other bytes become two hex digits: 233 gives \xE9 (14 is E, 9 is 9), and a tab gives
        // \x09.
        if (c < 32 || c > 126) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

void Trace::line(std::string_view s) {
  // Captured before the file checks, so tests see every line even with no file or after a failed
  // write.
  if (capture_) {
    captured_ += s;
    captured_ += '\n';
  }
  // Once a write fails, nothing more goes to the file and close returns false.
  if (!file_ || failed_) return;
  if (std::fwrite(s.data(), 1, s.size(), file_) != s.size() || std::fputc('\n', file_) == EOF) failed_ = true;
}

}  // namespace tl
