// The document's label list: records newest first, owned by the list.
#include "document/LabelList.h"

namespace tl {

LabelList::~LabelList() { releaseAllLabels(*this); }

Label* insertLabel(LabelList& list) {
  // Out of memory ends the program through std::bad_alloc, before the list changes.
  Label* label = new Label;
  label->next = list.head;
  list.head = label;
  return label;
}

void releaseAllLabels(LabelList& list) {
  while (list.head) {
    Label* next = list.head->next;
    delete list.head;
    list.head = next;
  }
}

int labelCount(const LabelList& list) {
  int n = 0;
  for (const Label* l = list.head; l; l = l->next) ++n;
  return n;
}

Label* lastLabel(const LabelList& list) {
  Label* l = list.head;
  while (l && l->next) l = l->next;
  return l;
}

Label* predecessor(const LabelList& list, const Label* label) {
  for (Label* l = list.head; l; l = l->next)
    if (l->next == label) return l;
  return nullptr;
}

}  // namespace tl
