// The screen shows what prints: for crafted LIPS bodies the points, widths,
// font changes and texts the graph display draws correspond one to one, in
// order, to the lines the LIPS translation writes (points compared in page
// mils). The display's events are taken while drawing the very pixels the
// repaint draws; the translation's from its output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BodyEvents.h"
#include "TestSupport.h"
#include "document/BodyReader.h"
#include "platform/OutputFile.h"
#include "psout/LipsTranslation.h"
#include "view/GraphDisplay.h"
#include "view/Picture.h"

namespace tl {
namespace {

using test::Rig;

// The translation's lines as "m x y", "l x y", "width", "font", "text ...".
std::vector<std::string> printed(const Document& doc) {
  MemoryOutput out;
  translateLipsBody(doc, out);
  std::vector<std::string> ops;
  std::istringstream lines(out.bytes());
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "cpt st m") continue;
    if (line == "font0 sf") {
      ops.push_back("font");
    } else if (line.ends_with(" setlinewidth")) {
      ops.push_back("width");
    } else if (line.starts_with("(") && line.ends_with(") show")) {
      std::string text;
      const std::string_view escaped = std::string_view(line).substr(1, line.size() - 7);
      for (size_t i = 0; i < escaped.size(); ++i) text += escaped[i] == '\\' ? escaped[++i] : escaped[i];
      ops.push_back("text " + text);
    } else {
      std::istringstream words(line);
      std::string x, y, op;
      words >> x >> y >> op;
      ops.push_back(op + " " + x + " " + y);
    }
  }
  return ops;
}

// The display's events in the same form, LIPS points taken to page mils.
struct Shown {
  const ScreenMap& map;
  std::vector<std::string> ops;
  void point(const char* op, int16_t x, int16_t y) {
    lipsToMils(map, x, y);
    ops.push_back(std::string(op) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void move(int16_t x, int16_t y) { point("m", x, y); }
  void line(int16_t x, int16_t y) { point("l", x, y); }
  void lineWidth(std::optional<int16_t>) { ops.push_back("width"); }
  void text(std::string_view t) { ops.push_back("text " + std::string(t)); }
  void textSize(int16_t) { ops.push_back("font"); }
  void end() {}
};

struct Body {
  const char* name;
  GraphKind kind;
  const char* body;
  int points;  // points the body has up to its end
};

TEST(ScreenPrintAgreement, TheDisplayDrawsWhatTheTranslationPrints) {
  const Body bodies[] = {
      {"page in the middle", GraphKind::OriginalLips, "MAP 300,600; DAP 600,600; PAGE; DAP 900,900; EXIT", 2},
      {"marksmith opening page", GraphKind::MarksmithLips, "PAGE; MAP 300,600; DAP 600,900; PAGE; DAP 1,1", 2},
      {"page opening an original body", GraphKind::OriginalLips, "PAGE; MAP 300,600; DAP 600,900;", 0},
      {"exit", GraphKind::OriginalLips, "MAP 300,600; SPD 5; DAP 600,600; EXIT; DAP 900,900", 2},
      {"numbers beyond 16 bits", GraphKind::OriginalLips,
       "MAP 70000,-70000; DAP +5,32768; MAP 65836,66136; DAP -65236,600; SPD 32768;", 4},
      {"a point cut off", GraphKind::OriginalLips, "MAP 300,600; DAP 600", 1},
      {"a width cut off", GraphKind::MarksmithLips, "MAP 300,600; DAP 600,600 SPD", 2},
      {"texts with quotes", GraphKind::OriginalLips,
       "MAP 300,600; FONT 3; TEXT 'a (b) \\ c'; TEXT\"it's\";MAP 300,900; TEXT \"x, y\" TEXT 'cut", 2},
  };
  for (const Body& b : bodies) {
    SCOPED_TRACE(b.name);
    Rig screen;
    screen.startDisplay();
    screen.gfx->setTextJustify(HJustify::Left, VJustify::Bottom);
    Session& s = screen.s();
    test::setGraphBody(s, b.body, b.kind);
    drawGraph(s.doc.graph, viewOf(s), *screen.gfx);

    Rig events;
    events.startDisplay();
    events.gfx->setTextJustify(HJustify::Left, VJustify::Bottom);
    events.gfx->setColor(15);
    setTextSize(*events.gfx, s.map, 10, kSansSerifFont, kHorizDir);
    GraphPainter painter(*events.gfx, viewOf(s), b.kind);
    Shown shown{s.map, {}};
    test::Tee<GraphPainter, Shown> both{painter, shown};
    readBody(s.doc.graph, both);
    ASSERT_TRUE(events.fb.pixels == screen.fb.pixels);

    const std::vector<std::string> print = printed(s.doc);
    EXPECT_EQ(shown.ops, print);
    int points = 0;
    for (const std::string& op : print) points += op[0] == 'm' || op[0] == 'l';
    EXPECT_EQ(points, b.points);
  }
}

// What lies behind a PAGE in the middle of a body is neither printed nor
// shown: the screen is the one of the body cut before it.
TEST(ScreenPrintAgreement, NothingBehindAPageIsShown) {
  auto screenOf = [](const char* body) {
    Rig rig;
    rig.startDisplay();
    test::setGraphBody(rig.s(), body, GraphKind::OriginalLips);
    drawGraph(rig.s().doc.graph, viewOf(rig.s()), *rig.gfx);
    return rig.fb.pixels;
  };
  const std::vector<uint8_t> cut = screenOf("MAP 300,600; DAP 600,600;");
  EXPECT_TRUE(screenOf("MAP 300,600; DAP 600,600; PAGE; DAP 900,900; EXIT") == cut);
  EXPECT_FALSE(screenOf("MAP 300,600; DAP 600,600; DAP 900,900; EXIT") == cut);
}

}  // namespace
}  // namespace tl
