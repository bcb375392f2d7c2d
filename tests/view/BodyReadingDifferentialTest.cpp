// The repaint's drawing of graph bodies against the reference reading (the
// interpreter that reads one command per step and every PostScript operand
// backwards from its operator, ReferenceReader.h). The repaint reads forward
// in one pass, takes operands from the tokens it has just read and converts
// LIPS units in integers; both must hand the same events and leave the same
// pixels (VGA and EGA framebuffers, screen pixels, y down) and the same pen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BodyEvents.h"
#include "GraphGen.h"
#include "ReferenceReader.h"
#include "TestSupport.h"
#include "document/BodyReader.h"
#include "view/GraphDisplay.h"
#include "view/Picture.h"

namespace tl {
namespace {

using test::Rig;

// What follows the body's data: the ten spare spaces of a loaded file, or
// the rest of the file as the data cut before a final "showpage" leaves it
// (the data ends at the delimiter in front of it, whose token characters and
// operators follow).
enum class BlockEnd { SpareSpaces, TokensBehind };

void setBody(Session& s, std::string_view body, GraphKind kind, BlockEnd end = BlockEnd::SpareSpaces) {
  if (end == BlockEnd::SpareSpaces) {
    test::setGraphBody(s, body, kind);
    return;
  }
  GraphSections sections;
  sections.graphEnd = static_cast<GraphPos>(body.size());
  test::fillGraph(s.doc.graph, std::string(body) + " showpage 77 7 l", kind, sections);
  s.doc.graph.cutData(static_cast<long>(body.size()) + 1);
}

struct Move {
  int zoom;
  int moveX, moveY;
};

enum class Reading { Repaint, Reference };

struct Screen {
  std::vector<uint8_t> pixels;
  int penX, penY, thickness;
  std::string events;
};

// The body drawn at the zoom and viewpoint. The reference reads the body as
// the loader leaves it (ten spare spaces); the repaint reads the block as
// given, which it must read just so.
Screen draw(std::string_view body, GraphKind kind, Move v, Reading reading, Adapter adapter,
            BlockEnd end = BlockEnd::SpareSpaces) {
  Rig rig("", adapter);
  rig.startDisplay();
  rig.gfx->setTextJustify(HJustify::Left, VJustify::Bottom);
  Session& s = rig.s();
  s.map.zoom = static_cast<int16_t>(v.zoom);
  s.map.centreX = static_cast<int16_t>(s.map.centreX / v.zoom);
  s.map.centreY = static_cast<int16_t>(s.map.centreY / v.zoom);
  s.map.viewX = static_cast<int16_t>(s.map.viewX + v.moveX);
  s.map.viewY = static_cast<int16_t>(s.map.viewY + v.moveY);
  test::EventLog log;
  if (reading == Reading::Repaint) {
    setBody(s, body, kind, end);
    drawGraph(s.doc.graph, viewOf(s), *rig.gfx);
    readBody(s.doc.graph, log);
  } else {
    setBody(s, body, kind);
    rig.gfx->setColor(15);
    setTextSize(*rig.gfx, s.map, 10, kSansSerifFont, kHorizDir);
    GraphPainter painter(*rig.gfx, viewOf(s), kind);
    test::Tee<GraphPainter, test::EventLog> both{painter, log};
    reference::readBody(s.doc.graph, both);
  }
  return {rig.fb.pixels, rig.gfx->getX(), rig.gfx->getY(), rig.gfx->lineSettings().thickness, log.lines};
}

void expectSameScreens(std::string_view body, GraphKind kind, Move v, Adapter adapter = Adapter::Vga,
                       BlockEnd end = BlockEnd::SpareSpaces) {
  const Screen repaint = draw(body, kind, v, Reading::Repaint, adapter, end);
  const Screen reference = draw(body, kind, v, Reading::Reference, adapter, end);
  EXPECT_EQ(repaint.events, reference.events);
  size_t differing = 0;
  for (size_t i = 0; i < repaint.pixels.size(); ++i) differing += repaint.pixels[i] != reference.pixels[i];
  EXPECT_EQ(differing, 0u) << "zoom " << v.zoom << " moved " << v.moveX << "," << v.moveY;
  EXPECT_EQ(repaint.penX, reference.penX);
  EXPECT_EQ(repaint.penY, reference.penY);
  EXPECT_EQ(repaint.thickness, reference.thickness);
}

constexpr Move kViews[] = {{1, 0, 0}, {2, 0, 0}, {8, 0, 0}, {2, 137, -61}, {8, -203, 95}};

TEST(BodyReading, GeneratedPlotsDrawLikeTheReference) {
  for (gen::Shape shape : {gen::Shape::Plot, gen::Shape::RandomLines}) {
    const std::string body = gen::makeGraph(gen::Family::PostScript, 20000, 7, shape);
    for (const Move& v : kViews) expectSameScreens(body, GraphKind::PostScript, v);
  }
}

TEST(BodyReading, GeneratedLipsDrawsLikeTheReference) {
  const std::string body = gen::makeGraph(gen::Family::Lips, 20000, 7);
  for (const Move& v : kViews) expectSameScreens(body, GraphKind::OriginalLips, v);
}

// Operands whose backward reading differs from the tokens read forward: the
// repaint must notice and read backwards.
TEST(BodyReading, OperandsThatReadDifferentlyBackwards) {
  const char* const bodies[] = {
      "100 200 m 300'400 l\r\n",         // a quote joins two numbers when read backwards
      "100 200 m 300 400\"l 500 600 l\r\n",  // the operator ended by a quote
      "100 200 m 300 400\x0bl 500 600 l\r\n",  // an other byte before the operator
      "100 200 m 3'00 400 l\r\n",        // a quote inside the x operand
      "100 200 m (s) 400 l 700 800 l\r\n",  // a string as an operand
      "100 200 m %c 1 2\r\n400 l\r\n",   // a comment line in between
      "%c\r\n400 l\r\n",                 // a comment token as an operand
      "100 200 m 'x 300 400 l\r\n",      // a quote right before the first operand
      "30 setlinewidth 100 200 m 900 900 l 40'0 setlinewidth 100 900 l\r\n",
      "1000 1000 m 2000 st l 3000 cpt st m 4000 4000 l\r\n",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    expectSameScreens(body, GraphKind::PostScript, {1, 0, 0});
  }
}

// Random bodies from the pieces PostScript graphs are made of and the bytes
// that make token reading awkward, run together with random separators.
std::string randomBody(std::mt19937& rng) {
  static const char* const pieces[] = {
      "m", "l", "moveto", "lineto", "setlinewidth", "st", "cpt", "sf", "0", "7", "-1", "+25", "30",
      "45", "1000", "-1630", "6370", "9000", "32767", "-32768", "32768", "-", "+", "12a", "00012",
      "(ab)", "(x (y) z)", "%c", "%EndGraph", "'", "\"", "x", "1'2", "3\"4",
      "12:4", "1/23", "-123", "+999", "0099", "9a99", "99\x7f" "9",
      "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890",
  };
  static const char* const separators[] = {" ", " ", " ", "\r\n", "\t", ",", ";", "\f", "  ", "", "\x0b", "\x1b", "\x7f", "\xc8", "'"};
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), separator(0, std::size(separators) - 1);
  std::uniform_int_distribution<int> number(-2000, 11000);
  std::string body;
  const int count = 200;
  for (int i = 0; i < count; ++i) {
    if (rng() % 3 == 0)
      body += std::to_string(number(rng));
    else
      body += pieces[piece(rng)];
    body += separators[separator(rng)];
  }
  return body;
}

TEST(BodyReading, RandomBodiesDrawLikeTheReference) {
  std::mt19937 rng(20261212);
  for (int round = 0; round < 60; ++round) {
    const std::string body = randomBody(rng);
    SCOPED_TRACE(round);
    expectSameScreens(body, GraphKind::PostScript, kViews[round % std::size(kViews)],
                      round % 2 ? Adapter::Vga : Adapter::Ega);
  }
}

// Random LIPS bodies: commands with their operands, missing or odd
// operands, quoted texts (also right behind TEXT and without an end), and
// the same awkward separators.
std::string randomLipsBody(std::mt19937& rng) {
  static const char* const pieces[] = {
      "MAP", "DAP", "MAP", "DAP", "SPD", "FONT", "TEXT", "FONT 3;", "SPD 2;", "TEXT 'ab'", "TEXT\"45\"",
      "TEXT \"x, y\"", "TEXT'", "EXITS", "MAPS", "DA", "0", "-1", "+25", "2700", "32767", "-32768", "32768",
      "70000", "-70000", "65836", "PAGES",
      "12a", "'", "\"", "x", "1'2", "12:4", "1/23", "-123", "+999", "0099", "9a99",
      "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890",
  };
  static const char* const separators[] = {" ", ",", ";\r\n", " ", "\r\n", "\t", "", "\x0b", "\x7f", "\xc8", "'", ";"};
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), separator(0, std::size(separators) - 1);
  std::uniform_int_distribution<int> number(-500, 3500);
  std::string body;
  for (int i = 0; i < 200; ++i) {
    if (rng() % 3 == 0)
      body += std::to_string(number(rng));
    else
      body += pieces[piece(rng)];
    body += separators[separator(rng)];
  }
  if (rng() % 4 == 0) body += "EXIT;\r\nMAP 10,10;DAP 2000,2000;";
  return body;
}

TEST(BodyReading, RandomLipsBodiesDrawLikeTheReference) {
  std::mt19937 rng(20261214);
  for (int round = 0; round < 80; ++round) {
    std::string body = randomLipsBody(rng);
    if (round % 8 == 3) body += "DAP 1200,1400";  // the last operand at the very end
    // An opening PAGE (which a MARKSMITH body goes on past) or one in the middle.
    if (round % 5 == 1) body.insert(0, "PAGE;\r\n");
    if (round % 7 == 2) body.insert(body.size() / 2, " PAGE ");
    SCOPED_TRACE(round);
    expectSameScreens(body, round % 3 ? GraphKind::OriginalLips : GraphKind::MarksmithLips,
                      kViews[round % std::size(kViews)], round % 2 ? Adapter::Vga : Adapter::Ega);
  }
}

// Data followed by more of the file: the repaint reads nothing behind the
// data end.
TEST(BodyReading, DataCutShortDrawsLikeTheLoadersBlock) {
  std::mt19937 rng(20261213);
  for (int round = 0; round < 40; ++round) {
    std::string body = randomBody(rng);
    if (round % 4 == 0) body += "1200 3400 l";  // the last token at the very end
    SCOPED_TRACE(round);
    expectSameScreens(body, GraphKind::PostScript, kViews[round % std::size(kViews)], Adapter::Vga,
                      BlockEnd::TokensBehind);
  }
}

}  // namespace
}  // namespace tl
