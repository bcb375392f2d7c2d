// Labels on the screen: text style, drawing, the selection display, moving
// the selection, and the VG logo label and bar.
#pragma once
#include <cstdint>

namespace tl {

struct Session;
struct Label;

void setLabelTextStyle(Session& s, const Label& label);
// The kernel's text style the editor's commands work with: the selected
// label's, or with none selected the working copy's size and direction.
void setEditorTextStyle(Session& s);
// Screen position of the label's reference point (16-bit).
void labelScreenPos(const Session& s, const Label& label, int16_t& sx, int16_t& sy);
void drawLabelText(Session& s, const Label* label, int colour);
void drawSelectionBox(Session& s, Label* label, int colour);
void hideSelectionBox(Session& s, Label* label);
// On a two-colour display, paints the label's box out in the background colour
// (copy mode), whether it was drawn or not. The repaint uses it so that its
// showSelected always leaves the box drawn.
void clearSelectionBox(Session& s, Label* label);
void showSelected(Session& s, Label* label);
void showUnselected(Session& s, Label* label);

void selectNext(Session& s);
void selectPrevious(Session& s);
void selectFirst(Session& s);
void selectLast(Session& s);
// Selects the label (a member of the list), as the four moves above do.
void selectLabel(Session& s, Label* label);

// The graph area cleared and everything drawn anew (graph, labels, selection,
// VG bar, the copyblock frame when shown): after an erase, what lay under the
// erased thing is whole again. Leaves copy mode and white.
void redrawPicture(Session& s);

void addLogoLabel(Session& s);
void drawVgBar(Session& s);
void vgFormatChanged(Session& s);
Label* findLogoLabel(Session& s);
void removeLabel(Session& s, Label* label);
void removeLogoLabels(Session& s);

}  // namespace tl
