// The new-label defaults and the selected label's working copy.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "labels/WorkingCopy.h"

namespace tl {
namespace {

using test::Rig;

// Same helper as in the list tests; here the selection and working copy live in a separate Editor.
Label* addNamed(LabelList& list, const char* text) {
  Label* l = insertLabel(list);
  l->text = text;
  return l;
}

TEST(WorkingCopy, InitLabelTakesTheNewLabelValues) {
  Rig rig;
  Session& s = rig.s();
  // The defaults come from the Session's editor and state, not from the list.
  s.editor.newLabelPointSize = 12;
  s.editor.newLabelFontStyle = 1;
  s.state.newLabelBackground = 1;
  Label* l = insertLabel(s.doc.labels);
  l->text = "old";
  l->direction = 1;
  l->charSize = 3;
  l->x = 17;
  l->y = 23;
  initLabel(s, *l);
  EXPECT_EQ(l->text, "");
  EXPECT_EQ(l->direction, 0);
  EXPECT_EQ(l->charSize, 0);
  EXPECT_EQ(l->pointSize, 12);
  EXPECT_EQ(l->fontStyle, 1);
  EXPECT_EQ(l->background, 1);
  EXPECT_EQ(l->x, 17);
  EXPECT_EQ(l->y, 23);
}

TEST(WorkingCopy, CommitKeepsTheSelectedLabelsLink) {
  LabelList list;
  Editor ed;
  Label* l1 = addNamed(list, "L1");
  addNamed(list, "L2");
  Label* l3 = addNamed(list, "L3");
  // reloadScratch and commitScratch are given only the Editor, which reaches the list through its
  // selected label.
  ed.selectedLabel = l3;
  reloadScratch(ed);
  // The label behind the selection goes away; the stale copy must not bring it back.
  Label* l2 = l3->next;
  l3->next = l1;
  delete l2;
  ed.scratchLabel.text = "edited";
  // The commit copies the edit into L3 and keeps L3's present link, not the copy's stale link to
  // the deleted L2.
  commitScratch(ed);
  EXPECT_EQ(l3->next, l1);
  EXPECT_EQ(l3->text, "edited");
  EXPECT_EQ(labelCount(list), 2);
}

TEST(WorkingCopy, ReloadCopiesTheSelectedLabel) {
  LabelList list;
  Editor ed;
  Label* l = addNamed(list, "abc");
  l->pointSize = 36;
  l->direction = 1;
  ed.selectedLabel = l;
  reloadScratch(ed);
  EXPECT_EQ(ed.scratchLabel.text, "abc");
  EXPECT_EQ(ed.scratchLabel.pointSize, 36);
  EXPECT_EQ(ed.scratchLabel.direction, 1);
}

TEST(WorkingCopy, NoSelectionMeansNoCopying) {
  LabelList list;
  Editor ed;
  Label* l = addNamed(list, "abc");
  ed.scratchLabel.text = "scratch";
  // With no selection, both calls change nothing.
  commitScratch(ed);
  reloadScratch(ed);
  EXPECT_EQ(l->text, "abc");
  EXPECT_EQ(ed.scratchLabel.text, "scratch");
}

TEST(WorkingCopy, ReleaseLeavesNothingPointingIntoTheList) {
  Rig rig;
  Session& s = rig.s();
  addNamed(s.doc.labels, "a");
  s.editor.selectedLabel = addNamed(s.doc.labels, "b");
  s.editor.cursor = s.editor.selectedLabel;
  // releaseLabels empties the document's list and clears the editor's cursor and selection, which
  // pointed into it.
  releaseLabels(s);
  EXPECT_EQ(s.doc.labels.head, nullptr);
  EXPECT_EQ(s.editor.cursor, nullptr);
  EXPECT_EQ(s.editor.selectedLabel, nullptr);
}

}  // namespace
}  // namespace tl
