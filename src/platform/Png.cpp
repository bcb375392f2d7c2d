// Writes the framebuffer as an 8-bit palette PNG: one PNG pixel per screen
// pixel, the 16 colours of the EGA palette in index order.
#include "platform/Png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/Framebuffer.h"

namespace tl {

namespace {

struct PngWrite {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWrite() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

// libpng reports errors by longjmp; the handler stays quiet and the caller
// sees false.
void silentWarning(png_structp, png_const_charp) {}
[[noreturn]] void longjmpError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// All libpng calls live here, with nothing that needs destroying on the
// stack, so the longjmp out of them is safe.
bool encode(PngWrite& w, const Framebuffer& fb, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, w.file);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(fb.width), static_cast<png_uint_32>(fb.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(kEgaPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kEgaPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kEgaPalette[i]);
  }
  png_set_PLTE(w.png, w.info, palette, 16);
  png_write_info(w.png, w.info);
  png_write_image(w.png, rows.data());
  png_write_end(w.png, w.info);
  return true;
}

}  // namespace

bool writePng(const Framebuffer& fb, const std::string& path) {
  if (fb.width <= 0 || fb.height <= 0 || fb.pixels.size() != static_cast<size_t>(fb.width) * fb.height) return false;
  // Palette indices above 15 would point outside the palette; keep the low four bits.
  std::vector<png_byte> pixels(fb.pixels.begin(), fb.pixels.end());
  for (png_byte& p : pixels) p &= 15;
  std::vector<png_bytep> rows(static_cast<size_t>(fb.height));
  for (int y = 0; y < fb.height; ++y) rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * fb.width;

  PngWrite w;
  w.file = std::fopen(path.c_str(), "wb");
  if (!w.file) return false;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, longjmpError, silentWarning);
  if (!w.png) return false;
  w.info = png_create_info_struct(w.png);
  if (!w.info) return false;
  bool ok = encode(w, fb, rows);
  ok = std::fflush(w.file) == 0 && ok;
  ok = std::fclose(w.file) == 0 && ok;
  w.file = nullptr;
  return ok;
}

}  // namespace tl
