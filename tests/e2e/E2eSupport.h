// Helpers of the end-to-end scenarios: the real program run headless in a
// folder of its own, PNG screenshots read back, documents rendered with
// Ghostscript, and the way from a rendered page back to VGA screen pixels
// (x to the right, y downwards, 640 x 480, zoom 1, viewpoint centred).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace tl::test {

struct ProgramRun {
  int exitCode = -1;
  std::string trace;   // the --trace file
  std::string errors;  // standard error
};
// Runs the program in `dir` with the key script text and extra arguments
// (already quoted); the trace goes to dir/trace.txt.
ProgramRun runHeadless(const std::string& dir, const std::string& keys, const std::string& args = "");

// An RGB picture (0xRRGGBB per pixel).
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};
bool readPng(const std::string& path, Picture& out);

// A one-bit raster of a rendered page (true = ink), row 0 at the top.
using Raster = Bitmap;
// Renders the first page with gs at `dpi`; false (with gs's output in `log`)
// when gs fails or reports an error.
bool renderPage(const std::string& psFile, int dpi, Raster& out, std::string& log);
// The text of the page as Ghostscript's text extraction (txtwrite) gives it,
// in UTF-8; false when gs fails.
bool extractText(const std::string& psFile, std::string& text);

// An inclusive pixel rectangle; empty when nothing was found.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  bool empty() const { return right < left; }
  void add(int x, int y);
};
// Pixels of one colour in the graph area (above the console's separator).
Box colourBox(const Picture& p, uint32_t rgb, int maxY = 430);
// Ink set in `with` but not in `without` (same size), in raster pixels.
Box addedInk(const Raster& with, const Raster& without);

// Where the document's origin procedure puts the graph frame on the page.
struct PagePlacement {
  double originXInch = 7.375, originYInch = 1.5;
  bool rotated = true;
};
bool readPlacement(const std::string& doc, PagePlacement& out);
// The screen's zoom-1 mapping: the largest x, and the rows that carry the
// graph's 8 inches (the screen's largest y less one console line).
struct ScreenGeometry {
  int maxX = 639;
  int mapHeight = 463;     // VGA: 479 - 16
  int separatorRow = 431;  // the line above the three console lines
};
// A raster box (rendered at `dpi`) carried to screen pixels through the
// page, the graph frame in mils and the zoom-1 screen mapping.
struct ScreenRect {
  double left, top, right, bottom;
};
ScreenRect rasterToScreen(const Box& b, int dpi, const PagePlacement& pl, const ScreenGeometry& g = {});

// The document with its label section holding only the given label lines
// (each entry the lines of one label, CR LF ended); `labels` empty keeps none.
std::string withLabels(const std::string& doc, const std::vector<std::string>& labels);
// The labels of a document: each "fontN sf" line with the lines up to the next.
std::vector<std::string> labelGroups(const std::string& doc);

}  // namespace tl::test
