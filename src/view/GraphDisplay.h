// The graph display interpreter: every repaint interprets the graph body in
// the GraphBuffer again, one command per step, drawing into the viewport.
#pragma once
#include <cstdint>

namespace tl {

struct Session;

void drawGraphStep(Session& s);
// The drive contract: from bodyStart until endOfData.
void driveGraphDisplay(Session& s);
void applyTextSize(Session& s, int16_t points);
void refreshTextSize(Session& s, int16_t points);

}  // namespace tl
