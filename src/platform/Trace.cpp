#include "platform/Trace.h"
namespace tl {
Trace::~Trace() { if (file_) std::fclose(file_); }
bool Trace::open(const std::string&) { return true; }
void Trace::text(std::string_view) {}
void Trace::gotoXY(int, int) {}
void Trace::key(std::string_view) {}
void Trace::tone(int, int) {}
void Trace::delay(int) {}
void Trace::exit(int) {}
std::string Trace::quote(std::string_view s) { return std::string(s); }
void Trace::line(std::string_view) {}
}  // namespace tl
