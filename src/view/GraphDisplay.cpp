// The graph display: the one body reader drives a painter that converts each
// point to screen pixels and draws it. LIPS widths are LIPS units per tenth
// (SPD n is n x 10 over the pixel height, a third of it the thickness);
// PostScript widths are mils (a tenth of them the thickness).
#include "view/GraphDisplay.h"

#include "document/BodyReader.h"
#include "document/Num16.h"

namespace tl {

namespace {
constexpr int16_t kStartPoints = 10;
constexpr int kWhite = 15;
}  // namespace

TextMultipliers setTextSize(Graph& gfx, const ScreenMap& map, int16_t points, int font, int direction,
                            int charSize) {
  TextMultipliers m;
  textMultipliers(map, points, m.x, m.y);
  gfx.setUserCharSize(m.x, 100, m.y, 100);
  gfx.setTextStyle(font, direction, charSize);
  return m;
}

void GraphPainter::lineWidth(std::optional<int16_t> width) {
  if (lips_) {
    const uint16_t tenths = wrapU16(static_cast<long long>(width.value_or(0)) * 10);
    // Non-negative, and at most 65535 / lipsPerPixelY: it fits an int.
    gfx_.setLineStyle(0, 0, static_cast<int>(roundHalfAway(tenths / map_.lipsPerPixelY) / 3));
  } else {
    gfx_.setLineStyle(0, 0, width ? static_cast<int>(static_cast<uint16_t>(*width) / 10U) : 1);
  }
}

void drawGraph(const GraphBuffer& graph, const View& view, Graph& gfx) {
  gfx.setColor(kWhite);
  setTextSize(gfx, view.map, kStartPoints, kSansSerifFont, kHorizDir);
  GraphPainter painter(gfx, view, graph.kind());
  readBody(graph, painter);
}

}  // namespace tl
