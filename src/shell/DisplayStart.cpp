// The display start-up: drivers and font registered from memory, the
// adapter checked against the table below, the graphics mode started, and
// the three bottom text lines made the console window. Units: screen pixels
// (y down) and 1-based console cells.
#include "shell/DisplayStart.h"

#include <array>
#include <optional>
#include <string>

#include "platform/Adapter.h"
#include "platform/Console.h"
#include "platform/Frontend.h"
#include "platform/Graph.h"
#include "platform/Io.h"
#include "platform/ProgramExit.h"
#include "session/Session.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

struct AdapterUse {
  Adapter adapter;
  bool colourDisplay;
  int16_t lineHeight;
};

// The adapters the program can use; any other is refused.
constexpr std::array<AdapterUse, 8> kAcceptedAdapters{{
    {Adapter::Cga, false, 8},
    {Adapter::Mcga, false, 16},
    {Adapter::Ega, true, 14},
    {Adapter::Ega64, true, 14},
    {Adapter::EgaMono, false, 14},
    {Adapter::HercMono, false, 14},
    {Adapter::Att400, false, 14},
    {Adapter::Vga, true, 16},
}};

std::optional<AdapterUse> adapterUse(Adapter a) {
  for (const auto& u : kAcceptedAdapters)
    if (u.adapter == a) return u;
  return std::nullopt;
}

[[noreturn]] void refuse(Session& s, const std::string& message) {
  s.con.writeLine(message);
  throw ProgramExit{1};
}

}  // namespace

std::optional<PixelFrame> adapterPixelFrame(Adapter adapter) {
  const auto use = adapterUse(adapter);
  const ModeSize size = modeSize(adapter);
  if (!use || size.width <= 0) return std::nullopt;
  // As computeScreenMap: the largest pixel across, and the largest down
  // less one console line.
  return makePixelFrame(static_cast<int16_t>(size.width - 1), static_cast<int16_t>(size.height - 1 - use->lineHeight));
}

void startDisplay(Session& s) {
  if (s.state.graphicsStarted) return;
  Graph& g = s.gfx;

  for (const char* driver : {"CGA", "EGA/VGA", "Herc", "AT&T"}) {
    if (g.registerDriver(driver) < 0) refuse(s, std::string(driver) + ": " + Graph::graphErrorMsg(g.graphResult()));
  }
  if (g.registerFont("SansSerif") < 0) refuse(s, "SansSerif: " + Graph::graphErrorMsg(g.graphResult()));

  Adapter adapter = Adapter::None;
  int mode = 0;
  g.detectGraph(adapter, mode);
  auto use = adapterUse(adapter);
  if (!use) refuse(s, "sorry - can't use this video adapter");
  s.state.colourDisplay = use->colourDisplay;
  s.state.lineHeight = use->lineHeight;

  g.initGraph(adapter, mode);
  if (g.graphResult() != 0) {
    g.closeGraph();
    refuse(s, "sorry - can't initialize graphics mode");
  }
  if (!s.io.frontend().openScreen(g.getMaxX() + 1, g.getMaxY() + 1)) {
    g.closeGraph();
    refuse(s, "sorry - can't initialize graphics mode");
  }
  s.state.graphicsStarted = true;

  s.con.attachToGraphics(s.state.lineHeight);
  s.con.textColor(0);
  // The last three whole text lines: rows - 2 .. rows counted from 0.
  int rows = g.getMaxY() / s.state.lineHeight;
  TextWindow full = s.con.textWindow();
  s.con.window(full.left, rows - 1, full.right, rows + 1);

  g.setColor(s.highlightColour());
  s.state.graphBottom = static_cast<int16_t>(g.getMaxY() - 3 * s.state.lineHeight);
  drawSeparator(s);
}

}  // namespace tl
