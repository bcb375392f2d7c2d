// The labels of the current graph, newest first, with the selected label, its
// working copy (scratchLabel) and the one-level undelete buffer. The list
// owns its records: each is released exactly once.
#pragma once
#include <cstdint>

#include "labels/Label.h"

namespace tl {

struct Session;

struct LabelList {
  Label* head = nullptr;
  Label* cursor = nullptr;
  Label* selectedLabel = nullptr;
  Label scratchLabel;
  Label deletedLabel;  // "full" while deletedFull
  bool deletedFull = false;
  int16_t newLabelPointSize = 20;
  uint8_t newLabelFontStyle = 3;

  LabelList() = default;
  LabelList(const LabelList&) = delete;
  LabelList& operator=(const LabelList&) = delete;
  ~LabelList();
};

// A new record at the head (it becomes head and cursor); fields other than
// next are defaults until the caller sets them.
Label* insertLabel(LabelList& list);
// New-label defaults (text, direction, charSize, pointSize, fontStyle, background).
void initLabel(const Session& s, Label& label);
// Working copy into the selected label (not its link) / selected label into the copy.
void commitScratch(LabelList& list);
void reloadScratch(LabelList& list);
// Releases every record; head and cursor become null.
void releaseAllLabels(LabelList& list);
// Number of labels (for tests and the benchmarks).
int labelCount(const LabelList& list);

}  // namespace tl
