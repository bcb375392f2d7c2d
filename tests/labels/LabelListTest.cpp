// The label list: insertion order, new-label defaults, the working copy.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "labels/LabelList.h"

namespace tl {
namespace {

using test::Rig;

// Inserts at the head without initLabel, so only the text differs from insertLabel's defaults.
Label* addNamed(LabelList& list, const char* text) {
  Label* l = insertLabel(list);
  l->text = text;
  return l;
}

TEST(LabelList, InsertIntoEmptyList) {
  LabelList list;
  // Inserting into an empty list makes the label both head and cursor, with no successor.
  Label* l = insertLabel(list);
  EXPECT_EQ(list.head, l);
  EXPECT_EQ(list.cursor, l);
  EXPECT_EQ(l->next, nullptr);
  EXPECT_EQ(labelCount(list), 1);
}

TEST(LabelList, NewestFirst) {
  LabelList list;
  Label* l1 = addNamed(list, "L1");
  Label* l2 = addNamed(list, "L2");
  Label* l3 = addNamed(list, "L3");
  // Each insert goes in front of the head and moves the cursor to the new label.
  EXPECT_EQ(list.head, l3);
  EXPECT_EQ(l3->next, l2);
  EXPECT_EQ(l2->next, l1);
  EXPECT_EQ(l1->next, nullptr);
  EXPECT_EQ(list.cursor, l3);
}

TEST(LabelList, InitLabelTakesTheNewLabelValues) {
  Rig rig;
  Session& s = rig.s();
  // The new-label point size and font style come from s.labels, and the background from s.state.
  s.labels.newLabelPointSize = 12;
  s.labels.newLabelFontStyle = 1;
  s.state.newLabelBackground = 1;
  Label* l = insertLabel(s.labels);
  l->text = "old";
  l->direction = 1;
  l->charSize = 3;
  l->x = 17;
  l->y = 23;
  // initLabel resets text, direction and charSize and takes the new-label values, but keeps x and
  // y.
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

TEST(LabelList, CommitKeepsTheSelectedLabelsLink) {
  LabelList list;
  Label* l1 = addNamed(list, "L1");
  addNamed(list, "L2");
  Label* l3 = addNamed(list, "L3");
  list.selectedLabel = l3;
  reloadScratch(list);
  // The label behind the selection goes away; the stale copy must not bring it back.
  Label* l2 = l3->next;
  l3->next = l1;
  delete l2;
  list.scratchLabel.text = "edited";
  // commitScratch copies the edited fields into L3 but keeps L3's present link, although the copy
  // still holds the link to the deleted L2.
  commitScratch(list);
  EXPECT_EQ(l3->next, l1);
  EXPECT_EQ(l3->text, "edited");
  // A count of 2 shows that the walk from the head no longer reaches L2.
  EXPECT_EQ(labelCount(list), 2);
}

TEST(LabelList, ReloadCopiesTheSelectedLabel) {
  LabelList list;
  Label* l = addNamed(list, "abc");
  l->pointSize = 36;
  l->direction = 1;
  list.selectedLabel = l;
  reloadScratch(list);
  EXPECT_EQ(list.scratchLabel.text, "abc");
  EXPECT_EQ(list.scratchLabel.pointSize, 36);
  EXPECT_EQ(list.scratchLabel.direction, 1);
}

TEST(LabelList, NoSelectionMeansNoCopying) {
  LabelList list;
  Label* l = addNamed(list, "abc");
  list.scratchLabel.text = "scratch";
  // With no selected label, commitScratch leaves the list alone and reloadScratch leaves the copy
  // alone.
  commitScratch(list);
  reloadScratch(list);
  EXPECT_EQ(l->text, "abc");
  EXPECT_EQ(list.scratchLabel.text, "scratch");
}

TEST(LabelList, ReleaseLeavesNothingPointingIntoTheList) {
  LabelList list;
  addNamed(list, "a");
  list.selectedLabel = addNamed(list, "b");
  // Empties the list and clears head, cursor and selection, so none of them points at a released
  // label.
  releaseAllLabels(list);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.cursor, nullptr);
  EXPECT_EQ(list.selectedLabel, nullptr);
  EXPECT_EQ(labelCount(list), 0);
}

}  // namespace
}  // namespace tl
