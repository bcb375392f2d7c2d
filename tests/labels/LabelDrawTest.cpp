// Labels on the screen: text sizes, positions under zoom, the selection
// display on colour and two-colour displays, selection moves, removing
// labels, and the VG logo label and bar. EGA (colour) and EGA mono
// (two-colour) screens are 640 x 350. Texts have no capitals, so that the
// selection box, whose top edge lies two pixels below the capital height,
// crosses no glyph and the pictures compare whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "labels/LabelDraw.h"
#include "labels/WorkingCopy.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::countColour;
using test::Rig;

struct Screen {
  // Starts the display and sets left/bottom justification, so a label's screen point is the
  // lower-left corner of its text. The box-corner pixel at (99, 102) for a label at (100, 100)
  // depends on this.
  explicit Screen(Adapter adapter = Adapter::Ega) : rig("", adapter) {
    rig.startDisplay();
    rig.gfx->setTextJustify(HJustify::Left, VJustify::Bottom);
  }
  Session& s() { return rig.s(); }
  LabelList& list() { return rig.s().doc.labels; }
  Editor& ed() { return rig.s().editor; }
  // Inserts at the list's head and points the editor's cursor at the new label. initLabel clears
  // text and direction but keeps x and y, so text, position and direction are set only after it;
  // text assigned before it would be wiped.
  Label* add(const char* text, uint16_t x, uint16_t y, int16_t direction = 0) {
    Label* l = insertLabel(list());
    ed().cursor = l;
    initLabel(s(), *l);
    l->text = text;
    l->x = x;
    l->y = y;
    l->direction = direction;
    return l;
  }
  // Texts from the head to the end.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (Label* l = list().head; l; l = l->next) out.push_back(l->text);
    return out;
  }
  // The raw framebuffer, compared whole with another Screen's to prove that a sequence of draws
  // leaves no trace.
  const std::vector<uint8_t>& pixels() const { return rig.fb.pixels; }
  Rig rig;
};

// One text-style case: the adapter and zoom to set up, the label's point size, and the text
// multipliers the kernel should end with.
struct StyleCase {
  const char* name;
  Adapter adapter;
  int16_t zoom, points, multX, multY;
};

TEST(LabelDraw, TextStyleSizes) {
  // multX follows points * 100 * zoom / 35 with integer division. So 20 points give 2000 / 35 =
  // 57, zoom 2 gives 114, and 60 points at zoom 8 give 48000 / 35 = 1371. The CGA case keeps multX
  // and only multY drops, from 45 to 15.
  const StyleCase cases[] = {
      {"20 points", Adapter::Ega, 1, 20, 57, 45},
      {"zoom 2", Adapter::Ega, 2, 20, 114, 90},
      {"vertical factor 3", Adapter::Cga, 1, 20, 57, 15},
      {"60 points at zoom 8", Adapter::Ega, 8, 60, 1371, 1090},
  };
  for (const StyleCase& c : cases) {
    Screen sc(c.adapter);
    sc.s().map.zoom = c.zoom;
    Label l;
    l.pointSize = c.points;
    l.direction = 1;
    // The label's direction and the sans-serif font must reach the kernel's text settings as well
    // as the multipliers.
    setLabelTextStyle(sc.s(), l);
    EXPECT_EQ(sc.s().textMultX, c.multX) << c.name;
    EXPECT_EQ(sc.s().textMultY, c.multY) << c.name;
    EXPECT_EQ(sc.rig.gfx->textSettings().direction, 1) << c.name;
    EXPECT_EQ(sc.rig.gfx->textSettings().font, kSansSerifFont) << c.name;
  }
}

TEST(LabelDraw, ZoomDoublesPositionAndSize) {
  Screen sc;
  Label* l = sc.add("mo", 100, 120);
  int16_t sx = 0, sy = 0;
  labelScreenPos(sc.s(), *l, sx, sy);
  EXPECT_EQ(sx, 100);
  EXPECT_EQ(sy, 120);
  // The ink counted at zoom 1 is the baseline for the zoomed drawing below.
  drawLabelText(sc.s(), l, 15);
  const int inkAt1 = countColour(sc.rig.fb, 15);
  // Cleared before the zoomed draw so the count below holds only the zoomed text's ink.
  sc.rig.gfx->clearViewPort();
  sc.s().map.zoom = 2;
  labelScreenPos(sc.s(), *l, sx, sy);
  // The graph area's top 7 pixels stay where they are; below them the
  // distance doubles.
  EXPECT_EQ(sx, 200);
  // With 120 at zoom 2: 7 + 113 * 2 = 233.
  EXPECT_EQ(sy, 7 + (120 - 7) * 2);
  drawLabelText(sc.s(), l, 15);
  // Only rows 0 to 239 are counted. More than one and a half times the zoom-1 ink shows that the
  // glyphs grew, not just moved.
  EXPECT_GT(countColour(sc.rig.fb, 15, 0, 0, 639, 239), inkAt1 * 3 / 2);
  EXPECT_EQ(sc.s().textMultX, 114);
  // Zoom changes only the screen placement; the label's stored position stays in unzoomed units.
  EXPECT_EQ(l->x, 100);
  EXPECT_EQ(l->y, 120);
}

TEST(LabelDraw, ColourDisplayShowsTheSelectionInYellow) {
  Screen plain;
  // Reference picture: the same label drawn plain in white on a fresh screen.
  drawLabelText(plain.s(), plain.add("mo", 100, 100), 15);

  Screen sc;
  Label* l = sc.add("mo", 100, 100);
  // On a colour adapter, selection recolours the text yellow (14) instead of boxing it, so no
  // white ink remains.
  showSelected(sc.s(), l);
  EXPECT_GT(countColour(sc.rig.fb, 14, 0, 0, 639, 200), 0);
  EXPECT_EQ(countColour(sc.rig.fb, 15, 0, 0, 639, 200), 0);
  showUnselected(sc.s(), l);
  EXPECT_EQ(countColour(sc.rig.fb, 14, 0, 0, 639, 200), 0);
  // Unselecting must give back exactly the plain picture, pixel for pixel.
  EXPECT_TRUE(sc.pixels() == plain.pixels());
}

TEST(LabelDraw, TwoColourBoxAlternates) {
  Screen plain(Adapter::EgaMono);
  drawLabelText(plain.s(), plain.add("mo", 100, 100), 15);

  Screen once(Adapter::EgaMono);
  Label* l = once.add("mo", 100, 100);
  // On a two-colour adapter, selection draws a box instead of changing colour.
  showSelected(once.s(), l);
  // The box's lower left corner: one pixel left of the text, two below it.
  EXPECT_EQ(once.rig.fb.at(99, 102), 15);
  EXPECT_EQ(plain.rig.fb.at(99, 102), 0);
  showUnselected(once.s(), l);
  EXPECT_TRUE(once.pixels() == plain.pixels());

  Screen twice(Adapter::EgaMono);
  Label* t = twice.add("mo", 100, 100);
  // A second showSelected without unselecting erases the box the first one drew, leaving the plain
  // picture.
  showSelected(twice.s(), t);
  showSelected(twice.s(), t);
  EXPECT_TRUE(twice.pixels() == plain.pixels());

  Screen hidden(Adapter::EgaMono);
  Label* h = hidden.add("mo", 100, 100);
  showSelected(hidden.s(), h);
  // hideSelectionBox removes the box and leaves the text drawn.
  hideSelectionBox(hidden.s(), h);
  EXPECT_TRUE(hidden.pixels() == plain.pixels());
}

// The two-colour selection box encloses the label's ink (lower-case letters
// without descenders: the box's edges are two pixels past the baseline and
// at the capital height), horizontal and upright (which runs up from its
// point and stands to its left), at zoom 1 and zoomed.
TEST(LabelDraw, BoxEnclosesTheTextInEveryDirection) {
  // Both zooms and both boxed directions, each on a fresh screen.
  for (int16_t zoom : {1, 4})
    for (int16_t direction : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " direction " << direction);
      Screen sc(Adapter::EgaMono);
      Label* l = sc.add("mono", 300, 180, direction);
      // The label's point in the screen's middle, low for upright text.
      sc.s().map.zoom = zoom;
      sc.s().map.viewX = 300;
      sc.s().map.viewY = 180;
      // The centre is divided by the zoom. For zoom 4 upright, centreY is 7 + (280 - 7) / 4 = 75,
      // which keeps the point on screen with room for the text to run up.
      sc.s().map.centreX = static_cast<int16_t>(320 / zoom);
      sc.s().map.centreY = static_cast<int16_t>(7 + ((direction == 0 ? 170 : 280) - 7) / zoom);
      drawLabelText(sc.s(), l, 15);
      const Framebuffer& fb = sc.rig.fb;
      // Bounding box of all white ink above graphBottom: first for the text alone, then for the
      // box alone.
      int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
      for (int y = 0; y < sc.s().state.graphBottom; ++y)
        for (int x = 0; x < fb.width; ++x)
          if (fb.at(x, y) == 15) {
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
          }
      // With no ink the bounds would keep their start values, and the comparisons below would
      // prove nothing.
      ASSERT_GE(x2, 0);
      // The text is cleared so the second scan sees only the box.
      sc.rig.gfx->clearViewPort();
      drawSelectionBox(sc.s(), l, 15);
      // Drawing the box must leave the write mode at Copy for later drawing.
      EXPECT_EQ(sc.rig.gfx->writeMode(), WriteMode::Copy);
      int bx1 = 9999, by1 = 9999, bx2 = -1, by2 = -1;
      for (int y = 0; y < sc.s().state.graphBottom; ++y)
        for (int x = 0; x < fb.width; ++x)
          if (fb.at(x, y) == 15) {
            bx1 = std::min(bx1, x), by1 = std::min(by1, y), bx2 = std::max(bx2, x), by2 = std::max(by2, y);
          }
      // Strict inequalities: each box edge lies outside the ink, never on it.
      EXPECT_LT(bx1, x1);
      EXPECT_LT(by1, y1);
      EXPECT_GT(bx2, x2);
      EXPECT_GT(by2, y2);
      // And closely: no more than a few pixels (and the zoomed margin) away.
      EXPECT_LE(x1 - bx1, 4 * zoom);
      EXPECT_LE(bx2 - x2, 4 * zoom);
      EXPECT_LE(y1 - by1, 4 * zoom);
      EXPECT_LE(by2 - y2, 4 * zoom);
    }
}

// A label is drawn where its printed position lies on the graph's picture:
// its screen point is the graph's screen point of the page mils it prints
// at, whatever the zoom and viewpoint (within the rounding of one unzoomed
// pixel to mils and back).
TEST(LabelDraw, LabelsStayOnTheirGraphPointAtEveryZoom) {
  struct Case {
    int16_t x, y, viewX, viewY;
  };
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega})
    for (int16_t zoom : {1, 2, 4, 8, 16})
      for (const Case& c : {Case{100, 120, 319, 235}, Case{400, 30, 200, 40}, Case{20, 300, 60, 290}}) {
        Screen sc(adapter);
        Label* l = sc.add("mo", c.x, c.y);
        ScreenMap& m = sc.s().map;
        m.zoom = zoom;
        m.viewX = c.viewX;
        m.viewY = c.viewY;
        int16_t sx = 0, sy = 0;
        labelScreenPos(sc.s(), *l, sx, sy);
        // The reference point is the page mils the label prints at, mapped through the same screen
        // map as the graph.
        const MilsPoint p = labelMils(sc.s().doc.frame, *l);
        int16_t gx = p.x, gy = p.y;
        milsToScreen(m, gx, gy);
        // One unzoomed pixel of rounding between pixels and mils becomes zoom pixels on screen,
        // hence the tolerance.
        EXPECT_LE(std::abs(sx - gx), zoom) << "zoom " << zoom << " at " << c.x << "," << c.y;
        EXPECT_LE(std::abs(sy - gy), zoom) << "zoom " << zoom << " at " << c.x << "," << c.y;
      }
}

TEST(LabelDraw, OtherDirectionsGetNoBox) {
  Screen sc(Adapter::EgaMono);
  // Direction 2 is neither horizontal nor upright, and drawSelectionBox draws nothing for it.
  Label* l = sc.add("mo", 200, 150, 2);
  drawSelectionBox(sc.s(), l, 15);
  EXPECT_EQ(countColour(sc.rig.fb, 15, 0, 0, 639, sc.s().state.graphBottom - 1), 0);
}

TEST(LabelDraw, BoxIsThinWhateverTheGraphLeft) {
  Screen sc(Adapter::EgaMono);
  Label* l = sc.add("mo", 100, 100);
  // A thick line style left behind by earlier drawing.
  sc.rig.gfx->setLineStyle(0, 0, kThickWidth);
  drawSelectionBox(sc.s(), l, 15);
  // Row 103 lies one below the box's lower edge at row 102; a thick line would reach it.
  EXPECT_EQ(sc.rig.fb.at(99, 103), 0);
  // The caller's line thickness is restored after the box is drawn.
  EXPECT_EQ(sc.rig.gfx->lineSettings().thickness, kThickWidth);
}

// Three labels added L1, L2, L3: the list runs L3, L2, L1.
struct Three : Screen {
  // Each add puts its label at the head and moves the cursor to it, so L3 ends as both head and
  // cursor.
  Three() {
    l1 = add("L1", 100, 100);
    l2 = add("L2", 100, 150);
    l3 = add("L3", 100, 200);
  }
  Label* selected() { return ed().selectedLabel; }
  Label *l1, *l2, *l3;
};

TEST(LabelDraw, SelectionMoves) {
  struct Case {
    const char* name;
    void (*move)(Session&);
    int from;  // 0 none, else 1..3 for L1..L3
    int to;
  };
  // Moves wrap. Next past the last label (L1) returns to the head, and previous from the head goes
  // to the last. With no selection, next and previous both start at the head, and last picks L1.
  const Case cases[] = {
      {"next from none", selectNext, 0, 3},     {"next", selectNext, 3, 2},
      {"next from last", selectNext, 1, 3},     {"previous from none", selectPrevious, 0, 3},
      {"previous from head", selectPrevious, 3, 1}, {"previous", selectPrevious, 1, 2},
      {"first", selectFirst, 1, 3},             {"last", selectLast, 3, 1},
      {"last from none", selectLast, 0, 1},
  };
  for (const Case& c : cases) {
    Three t;
    Label* byNumber[] = {nullptr, t.l1, t.l2, t.l3};
    if (c.from) {
      // The selection is set by hand, so the working copy is reloaded to match. The move commits
      // the working copy into the old selection, and a stale copy would overwrite that label.
      t.ed().selectedLabel = byNumber[c.from];
      reloadScratch(t.ed());
    }
    c.move(t.s());
    // Each move sets the selection, the editor's cursor and the working copy together.
    EXPECT_EQ(t.selected(), byNumber[c.to]) << c.name;
    EXPECT_EQ(t.ed().cursor, byNumber[c.to]) << c.name;
    EXPECT_EQ(t.ed().scratchLabel.text, byNumber[c.to]->text) << c.name;
  }
}

TEST(LabelDraw, MovingTheSelectionCommitsTheWorkingCopy) {
  Three t;
  selectFirst(t.s());
  // Only the working copy is edited; L3's own text stays unchanged until the move.
  t.ed().scratchLabel.text = "edited";
  selectNext(t.s());
  // The commit writes the edit into L3 but keeps its link to L2, and the copy is then reloaded
  // from the new selection.
  EXPECT_EQ(t.l3->text, "edited");
  EXPECT_EQ(t.l3->next, t.l2);
  EXPECT_EQ(t.ed().scratchLabel.text, "L2");
}

TEST(LabelDraw, OnlyTheSelectedLabelIsYellow) {
  Three t;
  selectFirst(t.s());
  // L3 sits at y 200, inside rows 160 to 210; L2 sits at y 150, inside rows 110 to 155.
  EXPECT_GT(countColour(t.rig.fb, 14, 0, 160, 639, 210), 0);
  selectNext(t.s());
  EXPECT_GT(countColour(t.rig.fb, 14, 0, 110, 639, 155), 0);
  EXPECT_EQ(countColour(t.rig.fb, 14, 0, 160, 639, 210), 0);
  // The previously selected L3 is redrawn in white, not erased.
  EXPECT_GT(countColour(t.rig.fb, 15, 0, 160, 639, 210), 0);
}

TEST(LabelDraw, SingleLabelIsSelectedAgain) {
  // With only one label, every move lands on it again.
  for (void (*move)(Session&) : {selectNext, selectPrevious, selectFirst, selectLast}) {
    Screen sc(Adapter::EgaMono);
    Label* only = sc.add("one", 100, 100);
    Screen plain(Adapter::EgaMono);
    drawLabelText(plain.s(), plain.add("one", 100, 100), 15);
    // The first move selects the only label. The second unselects and reselects it, which on two
    // colours must not toggle the box off.
    move(sc.s());
    move(sc.s());
    EXPECT_EQ(sc.ed().selectedLabel, only);
    // Unselected then selected again: exactly one box.
    EXPECT_EQ(sc.rig.fb.at(99, 102), 15);
    showUnselected(sc.s(), only);
    // Once unselected, the picture equals the plain one, so no second box was left behind.
    EXPECT_TRUE(sc.pixels() == plain.pixels());
  }
}

TEST(LabelDraw, SelectionOnAnEmptyListDoesNothing) {
  Screen sc;
  selectNext(sc.s());
  // With no labels, neither a next nor a last move selects anything.
  selectLast(sc.s());
  EXPECT_EQ(sc.ed().selectedLabel, nullptr);
}

TEST(LabelDraw, RemoveSelectedLabel) {
  struct Case {
    const char* name;
    int removed;  // 1..3 for L1..L3; L3 is the head, L1 the last
    int selectedAfter;
    std::vector<std::string> left;
  };
  // Removing the selected label passes the selection to the label after it. Removing the last one
  // (L1) wraps the selection to the head, L3.
  const Case cases[] = {
      {"head", 3, 2, {"L2", "L1"}},
      {"middle", 2, 1, {"L3", "L1"}},
      {"last", 1, 3, {"L3", "L2"}},
  };
  for (const Case& c : cases) {
    Three t;
    Label* byNumber[] = {nullptr, t.l1, t.l2, t.l3};
    t.ed().selectedLabel = byNumber[c.removed];
    // Reloaded so that the working copy belongs to the label about to be removed.
    reloadScratch(t.ed());
    removeLabel(t.s(), byNumber[c.removed]);
    Label* expected = byNumber[c.selectedAfter];
    EXPECT_EQ(t.selected(), expected) << c.name;
    EXPECT_EQ(t.ed().cursor, expected) << c.name;
    // The working copy is reloaded from the new selection.
    EXPECT_EQ(t.ed().scratchLabel.text, expected->text) << c.name;
    EXPECT_EQ(t.texts(), c.left) << c.name;
  }
}

TEST(LabelDraw, RemoveTheOnlyLabel) {
  Screen sc(Adapter::EgaMono);
  Label* only = sc.add("one", 100, 100);
  // Selects the only label so that its box is drawn too.
  selectNext(sc.s());
  removeLabel(sc.s(), only);
  EXPECT_EQ(sc.list().head, nullptr);
  EXPECT_EQ(sc.ed().selectedLabel, nullptr);
  EXPECT_EQ(sc.ed().cursor, nullptr);
  // Text and box are gone from the screen.
  EXPECT_EQ(countColour(sc.rig.fb, 15, 0, 0, 639, sc.s().state.graphBottom - 1), 0);
}

TEST(LabelDraw, RemoveUnselectedSecondLabel) {
  Three t;
  t.ed().selectedLabel = t.l3;
  reloadScratch(t.ed());
  // Removing an unselected label relinks its predecessor past it and leaves the selection and
  // cursor alone.
  removeLabel(t.s(), t.l2);
  EXPECT_EQ(t.l3->next, t.l1);
  EXPECT_EQ(t.selected(), t.l3);
  EXPECT_EQ(t.ed().cursor, t.l3);
}

TEST(LabelDraw, RemoveIgnoresARecordOutsideTheList) {
  Three t;
  Label stranger;
  stranger.text = "X";
  // A record that is not in the list, and a null pointer, are both ignored without touching the
  // list.
  removeLabel(t.s(), &stranger);
  removeLabel(t.s(), nullptr);
  EXPECT_EQ(t.texts(), (std::vector<std::string>{"L3", "L2", "L1"}));
}

TEST(LabelDraw, LogoLabelLandsAtItsPagePlaceWhateverTheZoom) {
  for (int16_t zoom : {1, 4}) {
    Screen sc;
    sc.s().map.zoom = zoom;
    // centreX is divided by the zoom as the map's centre values are elsewhere in this file.
    sc.s().map.centreX = static_cast<int16_t>(sc.s().map.centreX / zoom);
    sc.s().map.viewX = 100;
    sc.s().state.graphSaved = true;
    addLogoLabel(sc.s());
    Label* logo = sc.ed().cursor;
    ASSERT_NE(logo, nullptr);
    // The logo label's page place is fixed: the same stored position, 307 by 289, at zoom 1 and
    // zoom 4 with the view moved.
    EXPECT_EQ(logo->x, 307) << zoom;
    EXPECT_EQ(logo->y, 289) << zoom;
    EXPECT_EQ(logo->text, "ORVEL");
    EXPECT_EQ(logo->fontStyle, 5);
    EXPECT_EQ(logo->pointSize, 20);
    EXPECT_EQ(logo->background, 1);
    EXPECT_EQ(logo->fontSlot, 100);
    EXPECT_EQ(logo->textFont, 100);
    // Adding the logo label marks the graph as changed.
    EXPECT_FALSE(sc.s().state.graphSaved);
  }
}

TEST(LabelDraw, VgOnOffOnLeavesOneLogoLabel) {
  Screen sc;
  Label* user = sc.add("mine", 100, 100);
  Label* logoStyled = sc.add("styled", 100, 150);
  // A user label that carries the logo's font style, 5.
  logoStyled->fontStyle = 5;
  sc.ed().selectedLabel = user;
  reloadScratch(sc.ed());

  sc.s().doc.vgFormat = true;
  vgFormatChanged(sc.s());
  // Switching on puts one logo label at the head and keeps the user's selection.
  EXPECT_EQ(sc.texts(), (std::vector<std::string>{"ORVEL", "styled", "mine"}));
  EXPECT_EQ(sc.ed().selectedLabel, user);
  // The bar at barY = originX - 1750 mils: screen row 38 across the screen.
  EXPECT_EQ(sc.s().state.barY, 5625);
  // All 640 pixels of row 38 are lit.
  EXPECT_EQ(countColour(sc.rig.fb, 15, 0, 38, 639, 38), 640);
  // The logo's ink lies in columns 300 to 400, rows 250 to 289.
  EXPECT_GT(countColour(sc.rig.fb, 15, 300, 250, 400, 289), 0);

  sc.s().doc.vgFormat = false;
  sc.s().state.graphSaved = true;
  vgFormatChanged(sc.s());
  // Switching off removes every label with font style 5, including the user's styled one. It also
  // marks the graph changed and erases the bar and the logo.
  EXPECT_EQ(sc.texts(), (std::vector<std::string>{"mine"}));
  EXPECT_FALSE(sc.s().state.graphSaved);
  EXPECT_EQ(countColour(sc.rig.fb, 15, 0, 38, 639, 38), 0);
  EXPECT_EQ(countColour(sc.rig.fb, 15, 300, 250, 400, 289), 0);

  sc.s().doc.vgFormat = true;
  vgFormatChanged(sc.s());
  // Switching on again adds exactly one logo label.
  EXPECT_EQ(sc.texts(), (std::vector<std::string>{"ORVEL", "mine"}));
}

TEST(LabelDraw, SwitchingVgOffWhileTheLogoIsSelected) {
  Screen sc;
  Label* user = sc.add("mine", 100, 100);
  sc.s().doc.vgFormat = true;
  vgFormatChanged(sc.s());
  // The logo label is the head, so selectFirst selects it.
  selectFirst(sc.s());
  ASSERT_EQ(sc.ed().selectedLabel->text, "ORVEL");
  sc.s().doc.vgFormat = false;
  vgFormatChanged(sc.s());
  // Removing the selected logo passes the selection to the next label and reloads the working copy
  // from it.
  EXPECT_EQ(sc.ed().selectedLabel, user);
  EXPECT_EQ(sc.ed().scratchLabel.text, "mine");
}

TEST(LabelDraw, RemoveLogoLabelsWithoutAnyStillMarksTheGraphChanged) {
  Three t;
  t.s().state.graphSaved = true;
  // The graph is marked changed even when there is no logo label to remove.
  removeLogoLabels(t.s());
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_EQ(t.texts(), (std::vector<std::string>{"L3", "L2", "L1"}));
  EXPECT_EQ(findLogoLabel(t.s()), nullptr);
}

TEST(LabelDraw, VgBarRestoresTheColour) {
  Screen sc;
  sc.s().doc.vgFormat = true;
  // The bar is drawn in its own colour, and the caller's colour 9 must be current again
  // afterwards.
  sc.rig.gfx->setColor(9);
  drawVgBar(sc.s());
  EXPECT_EQ(sc.rig.gfx->getColor(), 9);
}

}  // namespace
}  // namespace tl
