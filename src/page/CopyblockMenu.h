// The copyblock menu (F7): show/hide, move, resize and size entry.
// The copyblock is in mils of the graph frame (y up).
#pragma once
#include <string_view>

namespace tl {

struct Session;

void copyblockMenu(Session& s);
void moveCopyblock(Session& s);
void resizeDialog(Session& s);

// Width and height in inches from a typed entry ("5", "5 4", "5  4"); a
// missing height gives currentHeight. False when a number is bad or out of
// range (0.5 to 11 inches across, 0.5 to 8.5 down).
bool parseSizeEntry(std::string_view entry, double currentHeight, double& widthIn, double& heightIn);

}  // namespace tl
