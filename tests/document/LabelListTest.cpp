// The document's label list: insertion order, count, neighbours, release.
#include <gtest/gtest.h>

#include "document/LabelList.h"

namespace tl {
namespace {

// Inserts a label through insertLabel, then gives it a text.
Label* addNamed(LabelList& list, const char* text) {
  Label* l = insertLabel(list);
  l->text = text;
  return l;
}

TEST(LabelList, InsertIntoEmptyList) {
  LabelList list;
  Label* l = insertLabel(list);
  EXPECT_EQ(list.head, l);
  EXPECT_EQ(l->next, nullptr);
  EXPECT_EQ(labelCount(list), 1);
}

// insertLabel puts each new label at the head, so after L1, L2, L3 the list runs L3, L2, L1.
// predecessor returns the label ahead in that order, and nullptr for the head or for a label not
// in the list.
TEST(LabelList, NewestFirstWithNeighbours) {
  LabelList list;
  Label* l1 = addNamed(list, "L1");
  Label* l2 = addNamed(list, "L2");
  Label* l3 = addNamed(list, "L3");
  EXPECT_EQ(list.head, l3);
  EXPECT_EQ(l3->next, l2);
  EXPECT_EQ(l2->next, l1);
  EXPECT_EQ(l1->next, nullptr);
  EXPECT_EQ(lastLabel(list), l1);
  EXPECT_EQ(predecessor(list, l1), l2);
  EXPECT_EQ(predecessor(list, l3), nullptr);
  Label stranger;
  EXPECT_EQ(predecessor(list, &stranger), nullptr);
}

// After the release the head is null, so the count is 0 and there is no last label.
TEST(LabelList, ReleaseEmptiesTheList) {
  LabelList list;
  addNamed(list, "a");
  addNamed(list, "b");
  releaseAllLabels(list);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(labelCount(list), 0);
  EXPECT_EQ(lastLabel(list), nullptr);
}

}  // namespace
}  // namespace tl
