#include "platform/Io.h"
#include "platform/Frontend.h"
namespace tl {
uint8_t Io::readKey() { return fe_.readByte(); }
bool Io::keyPressed() { return fe_.keyWaiting(); }
void Io::delay(int ms) { fe_.delay(ms); }
void Io::tone(int hz, int ms) { fe_.tone(hz, ms); }
void Io::beep() { fe_.tone(2500, 10); fe_.tone(2000, 15); }
}  // namespace tl
