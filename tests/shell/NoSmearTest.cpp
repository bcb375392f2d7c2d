// Whatever a command erases, what lay under it comes back: after each key
// script below, the graph area is the same as a fresh picture of the same
// document (cleared, then graph, labels, selection, VG bar and frame drawn
// anew). The graph is a grid of lines close enough that every label and the
// copyblock frame cross some of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "page/CopyblockFrame.h"
#include "session/Session.h"
#include "shell/ProgramDriver.h"

namespace tl {
namespace {

using test::Rig;

std::string gridBody() {
  std::string body;
  for (int y = -1000; y <= 6000; y += 150) body += "-900 " + std::to_string(y) + " m 8900 " + std::to_string(y) + " l\r\n";
  for (int x = -900; x <= 8900; x += 400) body += std::to_string(x) + " -1000 m " + std::to_string(x) + " 6000 l\r\n";
  return body + "stroke\r\n";
}

std::vector<uint8_t> graphArea(Rig& rig) {
  const int rows = rig.s().state.graphBottom;
  return std::vector<uint8_t>(rig.fb.pixels.begin(), rig.fb.pixels.begin() + static_cast<long>(rows) * rig.fb.width);
}

struct Case {
  const char* name;
  const char* keys;
};

TEST(NoSmear, WhatAnEraseUncoversIsDrawnAgain) {
  const Case cases[] = {
      {"label moved off the lines", "F1 \"Flux\" Enter gap 0 Right Right Right Down Down PgDn gap 200"},
      {"label deleted", "F1 \"first\" Enter F1 \"Flux\" Enter F3"},
      {"text edited shorter", "F1 \"Flux density\" Enter F4 End Backspace Backspace Backspace Backspace Enter"},
      {"label turned", "F1 \"Flux\" Enter F6 F5"},
      {"size made smaller", "F1 \"Flux\" Enter F2 F2 \"10\" Enter"},
      {"frame shown, then hidden", "F7 F7 Esc F7 F7 Esc"},
      {"VG on, then off", "F6 F10 F6 F10"},
  };
  for (const Case& c : cases) {
    for (Adapter adapter : {Adapter::Vga, Adapter::HercMono}) {
      SCOPED_TRACE(std::string(c.name) + (adapter == Adapter::Vga ? " on VGA" : " on a two-colour screen"));
      Rig rig(c.keys, adapter);
      rig.startDisplay();
      test::setGraphBody(rig.s(), gridBody(), GraphKind::PostScript);
      rig.s().state.inputName = "grid.ps";
      perGraphReset(rig.s());
      repaintWithFrame(rig.s());
      ASSERT_GT(test::countColour(rig.fb, 15, 0, 0, 639, 300), 5000) << "the grid is drawn";
      test::runCommandLoop(rig.s());
      const std::vector<uint8_t> after = graphArea(rig);
      // The same document drawn afresh on a cleared graph area.
      rig.s().gfx.clearViewPort();
      repaintWithFrame(rig.s());
      EXPECT_TRUE(after == graphArea(rig));
    }
  }
}

}  // namespace
}  // namespace tl
