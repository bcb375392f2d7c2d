// The print preview: the written document rendered by Ghostscript into the
// graph area, each page point on the screen pixel where the screen's own
// mapping puts it (zoom, viewpoint and the mode's pixel shape: separate x and
// y resolutions). Paper is black (0) and ink white (15), as the screen draws.
//
// Units: page points (1/72 inch, y up, origin at the letter sheet's lower
// left), graph-frame mils (the document's origin procedure: translate, and
// a quarter turn for landscape), screen pixels (y down).
#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/PageLayout.h"
#include "view/ScreenMap.h"

namespace tl {

struct Framebuffer;

// How the page lands on the graph area: Ghostscript's resolutions (screen
// pixels per inch across and down) and the user-space transform applied at
// the start of the page, in points.
struct PreviewPlacement {
  double resolutionX = 0, resolutionY = 0;
  // [a b c d e f] of the transform, PostScript's order.
  double matrix[6] = {1, 0, 0, 1, 0, 0};
};

// width x height is the graph area in screen pixels.
PreviewPlacement previewPlacement(const PageLayout& layout, const ScreenMap& map, int width, int height);

// Ghostscript's device options for the placement: a 1-bit raster of the
// graph area on standard output.
std::vector<std::string> previewArguments(const PreviewPlacement& placement, int width, int height);

inline constexpr std::chrono::milliseconds kPreviewTimeLimit{5000};

struct PreviewResult {
  bool ok = false;
  std::string reason;  // one line when not ok ("print preview needs Ghostscript (gs)")
};

// Renders the document (the bytes the save writes) and, when that worked,
// paints the raster over the framebuffer's top-left width x height pixels.
// On failure the framebuffer is untouched.
PreviewResult renderPreview(std::string_view document, const PageLayout& layout, const ScreenMap& map, int width,
                            int height, Framebuffer& fb, std::chrono::milliseconds timeLimit = kPreviewTimeLimit);

// Where the rows of a raw PBM raster (P4, 1 = ink, rows of whole bytes) of
// exactly width x height start in pbm; 0 when it is not such a raster or
// its rows are cut short.
size_t pbmRowsStart(std::string_view pbm, int width, int height);

// Paints a raw PBM raster (P4, 1 = ink) of exactly width x height at the top
// left of fb: ink white, paper black. False when it is not such a raster.
bool paintPbm(std::string_view pbm, int width, int height, Framebuffer& fb);

}  // namespace tl
