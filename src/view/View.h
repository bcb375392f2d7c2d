// What the screen shows of a document, as one value: the screen mapping
// (screen size, factors, zoom, viewpoint and centre, screen factors), the
// selected label (a member of the document's list, or none), how a
// selection shows (yellow on a colour display, boxed on a two-colour one),
// the font labels are drawn in and, for a figure, its cached picture. The
// renderer draws (document, view).
#pragma once
#include <cstdint>

#include "view/ScreenMap.h"

namespace tl {

struct Label;
class FigurePicture;

struct View {
  ScreenMap map;
  const Label* selected = nullptr;
  bool colourDisplay = false;
  int16_t labelScreenFont = 3;  // the stroked sans-serif font
  // Ghostscript's picture of a figure (view/FigurePicture.h); drawn only when
  // it shows the document's figure through this map, else the figure's outline.
  const FigurePicture* figure = nullptr;
};

}  // namespace tl
