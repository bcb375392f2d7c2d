// The graph display: the body reader's events drawn into the graph viewport.
// LIPS units and page mils go through the view's screen map to screen
// pixels (y down); text sizes are points.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/GraphBuffer.h"
#include "platform/Graph.h"
#include "view/ScreenMap.h"
#include "view/View.h"

namespace tl {

// The SetUserCharSize multipliers (per 100, across and down) a text style
// was set with.
struct TextMultipliers {
  int16_t x = 0, y = 0;
};

// The kernel's text style for a text of the given size in points at the
// map's zoom (user character size, then font, direction and size).
TextMultipliers setTextSize(Graph& gfx, const ScreenMap& map, int16_t points, int font, int direction,
                            int charSize = 0);

// Draws the graph's body in white over what the viewport shows. Texts start
// at 10 points in the stroked font until the body sets its own size. The
// line style is the caller's until the body sets a width.
void drawGraph(const GraphBuffer& graph, const View& view, Graph& gfx);

// The handler that draws the body's events (see BodyReader.h).
class GraphPainter {
 public:
  GraphPainter(Graph& gfx, const View& view, GraphKind kind)
      : gfx_(gfx), map_(view.map), scale_(view.map), labelScreenFont_(view.labelScreenFont),
        lips_(kind != GraphKind::PostScript) {}

  void move(int16_t x, int16_t y) {
    toScreen(x, y);
    gfx_.moveTo(x, y);
  }
  void line(int16_t x, int16_t y) {
    toScreen(x, y);
    gfx_.lineTo(x, y);
  }
  void lineWidth(std::optional<int16_t> width);
  void text(std::string_view text) { gfx_.outText(text); }
  void textSize(int16_t points) { setTextSize(gfx_, map_, points, labelScreenFont_, kHorizDir); }
  void end() {}

 private:
  // Inlined into the reading loop: it runs for every point of the body.
  [[gnu::always_inline]] void toScreen(int16_t& x, int16_t& y) const {
    if (lips_)
      lipsToScreen(map_, scale_, x, y);
    else
      milsToScreen(map_, x, y);
  }
  Graph& gfx_;
  const ScreenMap map_;
  const LipsScale scale_;
  const int16_t labelScreenFont_;
  const bool lips_;
};

}  // namespace tl
