// The extras menu (F6): expand, contract, rotate the selected label, VG format.
#pragma once

namespace tl {

struct Session;

void extrasMenu(Session& s);
bool chooseViewpoint(Session& s);
void drawViewBox(Session& s, int dx, int dy);

}  // namespace tl
