// What the screen shows is what prints, for the graph itself and the page
// furniture: a LIPS graph's line lies on the same screen row in the
// screenshot and in Ghostscript's rendering carried back to the screen; a
// MARKSMITH label written on that line prints on it; a PostScript body that
// shows text without choosing a font prints that text; the VG bar prints
// 1.75 inches under the sheet's top edge, landscape or portrait.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "E2eSupport.h"
#include "TestSupport.h"

namespace tl::test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kDpi = 144;
constexpr double kRows = 2.0;

// A LIPS graph of one horizontal line, 2400 units wide, at LIPS y 600.
constexpr const char* kLineGraph = "(O]\r\nVDM,DAM;\r\nSPD 3;\r\nMAP 300,600;\r\nDAP 2700,600;\r\nEXIT;\r\n";
// The same line under a MARKSMITH label written at the line's height.
constexpr const char* kMarksmithGraph =
    "(O]\r\nVDM,DTF;\r\nGENF 1,\"HELV1\",24;\r\nFONT 1;\r\nMAP 1200,600;\r\nTEXT\"ON\";\r\nPAGE;\r\n"
    "SPD 3;\r\nMAP 300,600;\r\nDAP 2700,600;\r\nEXIT;\r\n";

struct Mode {
  const char* adapter;
  ScreenGeometry geometry;
};
const Mode kModes[] = {{"vga", {}}, {"ega", {639, 349 - 14, 307}}};

// The document's ink without its labels, carried to screen pixels.
ScreenRect printedGraph(const std::string& dir, const std::string& doc, const ScreenGeometry& g) {
  PagePlacement pl;
  EXPECT_TRUE(readPlacement(doc, pl));
  writeFile(dir + "/bare.ps", withLabels(doc, {}));
  Raster bare, blank;
  std::string log;
  EXPECT_TRUE(renderPage(dir + "/bare.ps", kDpi, bare, log)) << log;
  blank = bare;
  blank.ink.assign(blank.ink.size(), false);
  return rasterToScreen(addedInk(bare, blank), kDpi, pl, g);
}

TEST(PrintAgreement, ALipsGraphPrintsOnTheRowsTheScreenShowsIt) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.adapter);
    const std::string dir = tempDir();
    writeFile(dir + "/line.lip", kLineGraph);
    const ProgramRun run = runHeadless(dir, "shot screen.png F10 Enter \"line.ps\" Enter\n",
                                       std::string("--adapter ") + m.adapter + " line.lip");
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    Picture screen;
    ASSERT_TRUE(readPng(dir + "/screen.png", screen));
    const Box shown = colourBox(screen, kWhite, m.geometry.separatorRow);
    ASSERT_FALSE(shown.empty());
    const ScreenRect printed = printedGraph(dir, readFile(dir + "/line.ps"), m.geometry);
    // The line is SPD 3 wide: compare its middle row.
    const double shownMiddle = (shown.top + shown.bottom + 1) / 2.0;
    const double printedMiddle = (printed.top + printed.bottom) / 2.0;
    EXPECT_NEAR(shownMiddle, printedMiddle, kRows);
    EXPECT_NEAR(shown.left, printed.left, kRows);
  }
}

TEST(PrintAgreement, AMarksmithLabelOnTheLinePrintsOnTheLine) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.adapter);
    const std::string dir = tempDir();
    writeFile(dir + "/marked.lip", kMarksmithGraph);
    const ProgramRun run = runHeadless(dir, "F10 Enter \"marked.ps\" Enter\n",
                                       std::string("--adapter ") + m.adapter + " marked.lip");
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    const std::string doc = readFile(dir + "/marked.ps");
    ASSERT_EQ(labelGroups(doc).size(), 1u) << doc;
    const ScreenRect line = printedGraph(dir, doc, m.geometry);
    // The label alone: its baseline (the lowest row of "ON", which has no
    // descender) sits on the line's middle row, as it did in the LIPS file.
    PagePlacement pl;
    ASSERT_TRUE(readPlacement(doc, pl));
    writeFile(dir + "/label.ps", withLabels(doc, labelGroups(doc)));
    Raster with, bare;
    std::string log;
    ASSERT_TRUE(renderPage(dir + "/label.ps", kDpi, with, log)) << log;
    ASSERT_TRUE(renderPage(dir + "/bare.ps", kDpi, bare, log)) << log;
    const ScreenRect label = rasterToScreen(addedInk(with, bare), kDpi, pl, m.geometry);
    EXPECT_NEAR(label.bottom, (line.top + line.bottom) / 2.0, kRows);
  }
}

TEST(PrintAgreement, TextOfABodyWithoutAFontOfItsOwnPrints) {
  // The plotting program's sample sets its font before the copied part; the
  // copied body shows its axis titles with whatever font is current.
  const std::string dir = tempDir();
  writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
  const ProgramRun run = runHeadless(dir, "F10 Enter \"out.ps\" Enter\n", "graph.ps");
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  const std::string doc = readFile(dir + "/out.ps");
  ASSERT_NE(doc.find(") s"), std::string::npos) << "the sample's body shows text";
  // The document as written, and with every text operator of the body
  // turned into a pop: the text must add ink.
  std::string textless = doc;
  for (size_t at = 0; (at = textless.find(") s", at)) != std::string::npos;) {
    const size_t end = textless.find_first_of("\r\n", at);
    textless.replace(at + 1, end - at - 1, " pop");
    at = end;
  }
  writeFile(dir + "/text.ps", withLabels(doc, {}));
  writeFile(dir + "/textless.ps", withLabels(textless, {}));
  Raster with, without;
  std::string log;
  ASSERT_TRUE(renderPage(dir + "/text.ps", kDpi, with, log)) << log;
  ASSERT_TRUE(renderPage(dir + "/textless.ps", kDpi, without, log)) << log;
  EXPECT_FALSE(addedInk(with, without).empty()) << "the graph's own text printed nothing";
}

struct Sheet {
  const char* name;
  const char* layoutKeys;  // F8 ... Esc, or nothing
};

TEST(PrintAgreement, TheVgBarPrintsUnderTheTopEdgeOfEitherSheet) {
  // The sample graph lies on a portrait sheet; F8 F8 in the layout screen
  // turns it.
  const Sheet sheets[] = {{"portrait", ""}, {"landscape", "F8 F8 Home Esc "}};
  for (const Sheet& sh : sheets) {
    SCOPED_TRACE(sh.name);
    const std::string dir = tempDir();
    writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
    const ProgramRun run =
        runHeadless(dir, std::string(sh.layoutKeys) + "F6 F10 F10 Enter \"vg.ps\" Enter\n", "graph.ps");
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    const std::string doc = readFile(dir + "/vg.ps");
    ASSERT_NE(doc.find("\r\ndobar\r\n"), std::string::npos);
    // The bar alone: the document with the bar against the one without it.
    std::string noBar = doc;
    noBar.replace(noBar.find("\r\ndobar\r\n"), 9, "\r\n");
    writeFile(dir + "/bar.ps", withLabels(doc, {}));
    writeFile(dir + "/nobar.ps", withLabels(noBar, {}));
    Raster with, without;
    std::string log;
    ASSERT_TRUE(renderPage(dir + "/bar.ps", kDpi, with, log)) << log;
    ASSERT_TRUE(renderPage(dir + "/nobar.ps", kDpi, without, log)) << log;
    const Box bar = addedInk(with, without);
    ASSERT_FALSE(bar.empty());
    // The page is rendered upright (8.5 x 11 inches). On the landscape sheet
    // its top edge is the page's left edge and the bar runs up the page; on
    // the portrait sheet the bar runs across under the page's top edge.
    PagePlacement pl;
    ASSERT_TRUE(readPlacement(doc, pl));
    const bool landscape = pl.rotated;
    EXPECT_EQ(landscape, std::string(sh.name) == "landscape");
    const double middle = landscape ? (bar.left + bar.right + 1) / 2.0 : (bar.top + bar.bottom + 1) / 2.0;
    EXPECT_NEAR(middle / kDpi, 1.75, 0.05);
    const double length = landscape ? bar.bottom - bar.top + 1 : bar.right - bar.left + 1;
    EXPECT_GT(length / kDpi, landscape ? 9.5 : 8.0) << "the bar crosses the sheet";
    // The logo label lands on the sheet.
    std::vector<std::string> groups = labelGroups(doc);
    ASSERT_EQ(groups.size(), 1u);
    writeFile(dir + "/logo.ps", withLabels(noBar, groups));
    Raster logo;
    ASSERT_TRUE(renderPage(dir + "/logo.ps", kDpi, logo, log)) << log;
    const Box ink = addedInk(logo, without);
    ASSERT_FALSE(ink.empty()) << "the logo prints off the sheet";
    EXPECT_GE(ink.left, 0);
    EXPECT_LT(ink.right, with.width);
  }
}

}  // namespace
}  // namespace tl::test
