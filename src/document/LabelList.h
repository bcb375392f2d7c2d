// The labels of a document, newest first, as a singly linked list. The list
// owns its records from insertLabel until they are unlinked and deleted or
// released: each is released exactly once.
#pragma once

#include "document/Label.h"

namespace tl {

struct LabelList {
  Label* head = nullptr;

  LabelList() = default;
  LabelList(const LabelList&) = delete;
  LabelList& operator=(const LabelList&) = delete;
  ~LabelList();
};

// A new record at the head; fields other than next are defaults until the
// caller sets them.
Label* insertLabel(LabelList& list);
// Releases every record; head becomes null.
void releaseAllLabels(LabelList& list);
// Number of labels.
int labelCount(const LabelList& list);
// The oldest label, and the one before label (null for the head or a label
// not in the list).
Label* lastLabel(const LabelList& list);
Label* predecessor(const LabelList& list, const Label* label);

}  // namespace tl
