// The label list: records newest first, owned by the list from insertLabel
// until they are removed or released; the selected label and its working
// copy. Positions in the records are unzoomed screen pixels, sizes points.
#include "labels/LabelList.h"

#include "shell/Session.h"

namespace tl {

LabelList::~LabelList() { releaseAllLabels(*this); }

Label* insertLabel(LabelList& list) {
  // Out of memory ends the program through std::bad_alloc, before the list changes.
  Label* label = new Label;
  label->next = list.head;
  list.head = label;
  list.cursor = label;
  return label;
}

void initLabel(const Session& s, Label& label) {
  label.text.clear();
  label.direction = 0;
  label.charSize = 0;
  label.pointSize = s.labels.newLabelPointSize;
  label.fontStyle = s.labels.newLabelFontStyle;
  label.background = s.state.newLabelBackground;
}

void commitScratch(LabelList& list) {
  if (list.selectedLabel) list.selectedLabel->assignKeepLink(list.scratchLabel);
}

void reloadScratch(LabelList& list) {
  if (list.selectedLabel) list.scratchLabel = *list.selectedLabel;
}

void releaseAllLabels(LabelList& list) {
  while (list.head) {
    Label* next = list.head->next;
    delete list.head;
    list.head = next;
  }
  list.cursor = nullptr;
  // Nothing may point into the released records.
  list.selectedLabel = nullptr;
}

int labelCount(const LabelList& list) {
  int n = 0;
  for (const Label* l = list.head; l; l = l->next) ++n;
  return n;
}

}  // namespace tl
