// Screenshots: the PNG is read back with libpng and compared pixel by pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Framebuffer.h"
#include "platform/Png.h"

namespace tl {
namespace {

// What readPng recovers: header fields and palette as written, since no libpng transforms are
// requested, and one palette index byte per pixel; ok stays false on any failure.
struct ReadBack {
  bool ok = false;
  int width = 0, height = 0, colourType = -1, bitDepth = 0;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indices;
};

ReadBack readPng(const std::string& path) {
  ReadBack r;
  // The raw header: colour type, depth and palette as written.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return r;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp to this point; the reader is freed and the file closed, and r
  // is returned with ok still false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return r;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  r.width = static_cast<int>(png_get_image_width(png, info));
  r.height = static_cast<int>(png_get_image_height(png, info));
  r.colourType = png_get_color_type(png, info);
  r.bitDepth = png_get_bit_depth(png, info);
  png_colorp pal = nullptr;
  int n = 0;
  if (png_get_PLTE(png, info, &pal, &n))
    for (int i = 0; i < n; ++i) r.palette.push_back(uint32_t(pal[i].red) << 16 | uint32_t(pal[i].green) << 8 | pal[i].blue);
  // With 8-bit indices and no transforms a row is width bytes, so the row pointers index one
  // contiguous buffer laid out like the Framebuffer's pixels.
  r.indices.resize(static_cast<size_t>(r.width) * r.height);
  std::vector<png_bytep> rows(static_cast<size_t>(r.height));
  for (int y = 0; y < r.height; ++y) rows[static_cast<size_t>(y)] = r.indices.data() + static_cast<size_t>(y) * r.width;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  r.ok = true;
  return r;
}

// For each size the first row cycles through indices 0 to 15 and two more pixels are set,
// including the last corner, so a wrong size, row order or palette shows in the whole-image
// comparison.
TEST(Png, ScreenOfTheModesOwnSizeInTheEgaPalette) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{640, 480}, Case{640, 350}, Case{720, 348}}) {
    Framebuffer fb;
    fb.resize(c.w, c.h);
    for (int x = 0; x < c.w; ++x) fb.set(x, 0, static_cast<uint8_t>(x % 16));
    fb.set(c.w - 1, c.h - 1, 14);
    fb.set(3, 7, 15);
    const std::string path = test::tempDir() + "/shot.png";
    ASSERT_TRUE(writePng(fb, path));
    ReadBack r = readPng(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.width, c.w);
    EXPECT_EQ(r.height, c.h);
    EXPECT_EQ(r.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(r.bitDepth, 8);
    ASSERT_EQ(r.palette.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(r.palette[i], kEgaPalette[i]) << i;
    EXPECT_EQ(r.palette[14], 0xFFFF55u);
    EXPECT_EQ(r.indices, fb.pixels);
  }
}

// A path under a missing folder and a path naming a directory must both make writePng return
// false.
TEST(Png, UnwritablePathFails) {
  Framebuffer fb;
  fb.resize(4, 4);
  EXPECT_FALSE(writePng(fb, test::tempDir() + "/no/such/folder/shot.png"));
  EXPECT_FALSE(writePng(fb, test::tempDir()));  // a folder, not a file
}

// Writes to /dev/full fail for lack of space; the test is skipped where that device cannot be
// opened.
TEST(Png, FullDiskIsReportedAsFailure) {
  std::FILE* probe = std::fopen("/dev/full", "wb");
  if (!probe) GTEST_SKIP() << "no /dev/full here";
  std::fclose(probe);
  Framebuffer fb;
  fb.resize(64, 64);
  EXPECT_FALSE(writePng(fb, "/dev/full"));
}

}  // namespace
}  // namespace tl
