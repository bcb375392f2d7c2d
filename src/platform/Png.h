// Writing the framebuffer as a PNG file in the 16-colour EGA palette.
#pragma once
#include <string>

namespace tl {

struct Framebuffer;

// False when the file cannot be written.
bool writePng(const Framebuffer& fb, const std::string& path);

}  // namespace tl
