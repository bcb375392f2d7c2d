// The picture of a document on the screen: the graph, the labels, the
// selection display and the VG bar, drawn from the document and a view into
// the framebuffer over what it shows. Label positions are unzoomed pixels
// (y down) taken through the view's zoom and viewpoint; the bar is in page
// mils.
#pragma once
#include <cstdint>
#include <optional>

#include "document/Document.h"
#include "platform/Graph.h"
#include "view/GraphDisplay.h"
#include "view/View.h"

namespace tl {

struct Label;
struct PageLayout;

// Graph, labels, selection and VG bar over the present picture. A figure is
// the view's cached picture of it (painted, never rendered here). On a
// two-colour display the selected label's box is painted out first, so that
// drawing it (exclusive-or) always leaves it shown. Ends with the colour of
// the last label drawn (the highlight after a selected one), copy mode and
// thin lines.
void drawPicture(const Document& doc, const View& view, Graph& gfx);

// The pieces, for the commands that draw one label at a time.
TextMultipliers setLabelStyle(Graph& gfx, const View& view, const Label& label);
// Screen position of the label's reference point (16-bit).
void labelScreenPos(const ScreenMap& map, const Label& label, int16_t& sx, int16_t& sy);
// The text in the colour; returns the multipliers its style was set with.
TextMultipliers paintLabelText(Graph& gfx, const View& view, const Label& label, int colour);
// The selection box in the colour and write mode, with thin lines whatever
// the graph left behind, so that drawing it twice by exclusive-or removes it.
TextMultipliers paintSelectionBox(Graph& gfx, const View& view, const Label& label, int colour, WriteMode mode);
// The rectangle of the label's selection box in screen pixels, inclusive,
// left <= right and top <= bottom; the label's text style is set on the way.
// Nothing for a label whose direction draws no box.
struct ScreenBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
std::optional<ScreenBox> labelBox(Graph& gfx, const View& view, const Label& label);
// A selected label: yellow text on a colour display, white text and a white
// exclusive-or box on a two-colour one.
TextMultipliers paintSelected(Graph& gfx, const View& view, const Label& label);
// A figure's box outlined in the current colour and write mode (what stands
// for the figure when Ghostscript could not draw it).
void paintFigureOutline(Graph& gfx, const View& view, const Figure& f);
// The copyblock's outline in the current colour and write mode.
void paintCopyblockFrame(Graph& gfx, const View& view, const Copyblock& c);
// The VG bar (document/PageLayout.h), white when shown, else in the
// background colour; colour and line style stay as they were.
void paintVgBar(Graph& gfx, const View& view, const VgBar& bar, bool shown);

}  // namespace tl
