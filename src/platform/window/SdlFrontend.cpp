#include "platform/window/WindowFrontend.h"
namespace tl {
std::unique_ptr<Frontend> makeWindowFrontend(const WindowOptions&, const Framebuffer&) { return nullptr; }
}  // namespace tl
