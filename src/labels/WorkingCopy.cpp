// The selected label's working copy and the new-label defaults.
#include "labels/WorkingCopy.h"

#include "session/Session.h"

namespace tl {

void initLabel(const Session& s, Label& label) {
  label.text.clear();
  label.direction = 0;
  label.charSize = 0;
  label.pointSize = s.editor.newLabelPointSize;
  label.fontStyle = s.editor.newLabelFontStyle;
  label.background = s.state.newLabelBackground;
}

void commitScratch(Editor& ed) {
  if (ed.selectedLabel) ed.selectedLabel->assignKeepLink(ed.scratchLabel);
}

void reloadScratch(Editor& ed) {
  if (ed.selectedLabel) ed.scratchLabel = *ed.selectedLabel;
}

void releaseLabels(Session& s) {
  releaseAllLabels(s.doc.labels);
  // Nothing may point into the released records.
  s.editor.cursor = nullptr;
  s.editor.selectedLabel = nullptr;
}

}  // namespace tl
