#include "platform/Png.h"
namespace tl {
bool writePng(const Framebuffer&, const std::string&) { return false; }
}  // namespace tl
