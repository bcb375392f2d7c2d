#include "view/ScreenMap.h"
#include "shell/Session.h"
namespace tl {
void computeScreenMap(Session&) {}
void lipsToScreen(const ScreenMap&, int16_t&, int16_t&) {}
void milsToScreen(const ScreenMap&, int16_t&, int16_t&) {}
void lipsToMils(const ScreenMap&, int16_t&, int16_t&) {}
void labelToLips(ScreenMap&, const Label&) {}
void labelToMils(ScreenMap&, const Label&) {}
void placeCopyblock(Session&) {}
void drawSeparator(Session&) {}
}  // namespace tl
