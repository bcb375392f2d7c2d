#include "labels/LabelDraw.h"
#include "shell/Session.h"
namespace tl {
void setLabelTextStyle(Session&, const Label&) {}
void labelScreenPos(const Session&, const Label&, int16_t& sx, int16_t& sy) { sx = sy = 0; }
void drawLabelText(Session&, const Label*, int) {}
void drawSelectionBox(Session&, Label*, int) {}
void hideSelectionBox(Session&, Label*) {}
void showSelected(Session&, Label*) {}
void showUnselected(Session&, Label*) {}
void selectNext(Session&) {}
void selectPrevious(Session&) {}
void selectFirst(Session&) {}
void selectLast(Session&) {}
void addLogoLabel(Session&) {}
void drawVgBar(Session&) {}
void vgFormatChanged(Session&) {}
Label* findLogoLabel(Session&) { return nullptr; }
void removeLabel(Session&, Label*) {}
void removeLogoLabels(Session&) {}
}  // namespace tl
