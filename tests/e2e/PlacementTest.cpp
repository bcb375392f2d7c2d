// Labels print where the screen showed them: the headless program places,
// moves, resizes and turns labels and saves; Ghostscript renders each label
// alone, and its ink, carried back to VGA screen pixels, must sit on the
// label's ink in the screenshot taken while it was selected (yellow).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "TestSupport.h"

namespace tl::test {
namespace {

constexpr uint32_t kYellow = 0xFFFF55;
constexpr int kDpi = 144;
// Screen and printer fonts differ (stroked sans-serif against Helvetica or
// Times), so only the text's anchor edges are compared, within a few pixels.
constexpr double kTolerance = 3.0;

struct Placed {
  std::string group;  // the label's lines in the document
  ScreenRect printed;
};

// Renders each label of the document alone and returns where its ink lands.
std::vector<Placed> printedLabels(const std::string& dir, const std::string& doc, const ScreenGeometry& g) {
  PagePlacement pl;
  EXPECT_TRUE(readPlacement(doc, pl));
  std::string log;
  Raster bare;
  writeFile(dir + "/bare.ps", withLabels(doc, {}));
  EXPECT_TRUE(renderPage(dir + "/bare.ps", kDpi, bare, log)) << log;
  std::vector<Placed> r;
  int i = 0;
  for (const std::string& group : labelGroups(doc)) {
    std::string one = dir + "/one" + std::to_string(i++) + ".ps";
    writeFile(one, withLabels(doc, {group}));
    Raster with;
    EXPECT_TRUE(renderPage(one, kDpi, with, log)) << log;
    Box ink = addedInk(with, bare);
    EXPECT_FALSE(ink.empty()) << "no ink for " << group;
    if (!ink.empty()) r.push_back({group, rasterToScreen(ink, kDpi, pl, g)});
  }
  return r;
}

bool vertical(const std::string& group) {
  return group.find(") rs") != std::string::npos || group.find(") rsho") != std::string::npos;
}

// Compares the edges a label grows from: the left and the baseline for a
// horizontal text; for a turned one (reading upwards) its baseline side on
// the right and its start at the bottom.
double anchorDistance(const Box& shown, const Placed& p) {
  double dx = vertical(p.group) ? (shown.right + 1) - p.printed.right : shown.left - p.printed.left;
  double dy = (shown.bottom + 1) - p.printed.bottom;
  return std::max(std::fabs(dx), std::fabs(dy));
}

void expectPlacedAsShown(const std::string& dir, const std::string& doc, const std::vector<std::string>& shots,
                         const ScreenGeometry& g = {}) {
  std::vector<Placed> printed = printedLabels(dir, doc, g);
  ASSERT_EQ(printed.size(), shots.size());
  std::vector<bool> matched(printed.size(), false);
  for (const std::string& shot : shots) {
    Picture pic;
    ASSERT_TRUE(readPng(dir + "/" + shot, pic)) << shot;
    Box shown = colourBox(pic, kYellow, g.separatorRow);
    ASSERT_FALSE(shown.empty()) << shot << " shows no selected label";
    size_t best = 0;
    double bestDistance = 1e9;
    for (size_t i = 0; i < printed.size(); ++i) {
      double d = anchorDistance(shown, printed[i]);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    EXPECT_LE(bestDistance, kTolerance)
        << shot << ": screen box " << shown.left << "," << shown.top << " - " << shown.right << "," << shown.bottom
        << "; nearest printed " << printed[best].printed.left << "," << printed[best].printed.top << " - "
        << printed[best].printed.right << "," << printed[best].printed.bottom << " for " << printed[best].group;
    EXPECT_FALSE(matched[best]) << shot << " matches a label already matched";
    matched[best] = true;
  }
}

TEST(Placement, LabelsOnAPostScriptGraphPrintWhereTheScreenShowedThem) {
  std::string dir = tempDir();
  writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
  ProgramRun run = runHeadless(dir,
                               "F1 \"ORBIT\" Enter\n"
                               "F1 \"RADIUS\" Enter Ctrl-Right Ctrl-Right PgDn\n"
                               "F2 F2 \"30\" Enter\n"
                               "F2 F1 \"0\" Enter F2 F3 o\n"  // Times, opaque
                               "F1 \"PHASE\" Enter F6 F5\n"   // turned upright
                               "gap 0 Ctrl-Right Ctrl-Right Ctrl-Right Ctrl-Right Ctrl-Right PgUp gap 200\n"
                               "Ctrl-Home shot sel0.png Home shot sel1.png Home shot sel2.png Home\n"
                               "F10 Enter \"placed.ps\" Enter\n",
                               "graph.ps");
  EXPECT_EQ(run.exitCode, 3) << run.errors;  // the next graph's prompt waits for a key
  std::string doc = readFile(dir + "/placed.ps");
  ASSERT_FALSE(doc.empty());
  expectPlacedAsShown(dir, doc, {"sel0.png", "sel1.png", "sel2.png"});
}

TEST(Placement, AMovedPortraitLayoutKeepsLabelsOnTheirGraph) {
  std::string dir = tempDir();
  writeFile(dir + "/graph.lip", readFile(fixturePath("orrery.lip")));
  ProgramRun run = runHeadless(dir,
                               "F1 \"ALPHA\" Enter F2 F2 \"14\" Enter\n"
                               "F1 \"BETA\" Enter gap 0 PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn gap 200\n"
                               "F6 F5\n"
                               "F8 F8 Ctrl-Right Up Up Esc\n"  // portrait, moved
                               "Ctrl-Home shot sel0.png Home shot sel1.png Home\n"
                               "F10 Enter \"portrait.ps\" Enter\n",
                               "graph.lip");
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  std::string doc = readFile(dir + "/portrait.ps");
  ASSERT_FALSE(doc.empty());
  PagePlacement pl;
  ASSERT_TRUE(readPlacement(doc, pl));
  EXPECT_FALSE(pl.rotated);
  expectPlacedAsShown(dir, doc, {"sel0.png", "sel1.png"});
}

TEST(Placement, OnAnEgaScreenLabelsAddedWhileZoomedPrintWhereShown) {
  std::string dir = tempDir();
  writeFile(dir + "/graph.ps", readFile(fixturePath("orreryps.ps")));
  ProgramRun run = runHeadless(dir,
                               "F6 F1 gap 0 Ctrl-Right Ctrl-Right Ctrl-Right PgDn PgDn gap 200 Enter\n"  // zoom 2
                               "F1 \"ZOOMED\" Enter gap 0 Right Right Right PgDn gap 200\n"
                               "F6 F2 F6 F2\n"  // zoom 1, then the viewpoint back in the middle
                               "F1 \"WHOLE\" Enter F2 F2 \"16\" Enter\n"
                               "Ctrl-Home shot sel0.png Home shot sel1.png Home\n"
                               "F10 Enter \"ega.ps\" Enter\n",
                               "--adapter ega graph.ps");
  EXPECT_EQ(run.exitCode, 3) << run.errors;
  std::string doc = readFile(dir + "/ega.ps");
  ASSERT_FALSE(doc.empty());
  expectPlacedAsShown(dir, doc, {"sel0.png", "sel1.png"}, ScreenGeometry{639, 349 - 14, 307});
}

}  // namespace
}  // namespace tl::test
