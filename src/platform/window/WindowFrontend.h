// The SDL2 window front end (only src/platform/window includes SDL).
#pragma once
#include <memory>
#include <string>

#include "platform/Frontend.h"

namespace tl {

struct WindowOptions {
  int scale = 0;            // 0: the largest whole number that fits the desktop
  std::string title;        // "tagliner - <graph file>"
};

// Null when no window can be opened (no display). The window itself is made
// by openScreen, which returns false when there is no display to show it on.
std::unique_ptr<Frontend> makeWindowFrontend(const WindowOptions& options, const struct Framebuffer& fb);

}  // namespace tl
