// The screen: one byte per pixel, each a colour index of the 16-colour EGA
// palette. x grows to the right, y grows downward; (0, 0) is the top left.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

struct Framebuffer {
  int width = 640;
  int height = 480;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 0);

  void resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, 0);
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t at(int x, int y) const { return contains(x, y) ? pixels[static_cast<size_t>(y) * width + x] : 0; }
  void set(int x, int y, uint8_t c) {
    if (contains(x, y)) pixels[static_cast<size_t>(y) * width + x] = c;
  }
};

// The standard EGA palette as 0xRRGGBB.
constexpr uint32_t kEgaPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace tl
