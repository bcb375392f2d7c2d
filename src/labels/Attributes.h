// The attribute menu (F2): a label's font, size, direction and background.
#pragma once
#include "document/Label.h"

namespace tl {

struct Session;

void attributeMenu(Session& s);

}  // namespace tl
