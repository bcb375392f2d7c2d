#include "labels/LabelList.h"
#include "shell/Session.h"
namespace tl {
LabelList::~LabelList() { releaseAllLabels(*this); }
Label* insertLabel(LabelList& list) {
  Label* l = new Label;
  l->next = list.head;
  list.head = l;
  list.cursor = l;
  return l;
}
void initLabel(const Session&, Label&) {}
void commitScratch(LabelList&) {}
void reloadScratch(LabelList&) {}
void releaseAllLabels(LabelList& list) {
  while (list.head) {
    Label* n = list.head->next;
    delete list.head;
    list.head = n;
  }
  list.cursor = nullptr;
}
int labelCount(const LabelList& list) {
  int n = 0;
  for (Label* l = list.head; l; l = l->next) ++n;
  return n;
}
}  // namespace tl
