// The editor's state for one graph: what is selected, the working copy of the
// selected label, the undelete buffer, the defaults for new labels and the
// copyblock frame's display flags. None of it is saved.
#pragma once
#include <cstdint>

#include "document/Label.h"

namespace tl {

struct Editor {
  Label* cursor = nullptr;         // the label just added or moved to
  Label* selectedLabel = nullptr;  // a member of the document's list, or null
  Label scratchLabel;              // the working copy of the selected label
  Label deletedLabel;              // "full" while deletedFull
  bool deletedFull = false;
  int16_t newLabelPointSize = 20;
  uint8_t newLabelFontStyle = 3;

  bool copyblockHidden = true;
  bool copyblockFresh = true;
  bool resizeMode = false;
};

}  // namespace tl
