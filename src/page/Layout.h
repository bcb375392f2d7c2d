// The page layout screen (F8): sheet, graph box, margins, orientation.
#pragma once

namespace tl {

struct Session;

void layoutScreen(Session& s);

}  // namespace tl
