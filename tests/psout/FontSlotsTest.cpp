// Font slots, font lines, the font definitions section and label lines.
#include <gtest/gtest.h>

#include "PsoutSupport.h"
#include "psout/FontSlots.h"
#include "psout/LogoFont.h"

namespace tl::test {
namespace {

// Each expected value is points × 1000 / 72 rounded to the nearest whole, so 12 points gives
// 166.67 → 167 and 13 gives 180.56 → 181; zero stays zero, and 1 point still gives 14.
TEST(ScaledSize, PointsToMils) {
  const int16_t pts[] = {9, 10, 12, 13, 20, 36, 60, 0, 1};
  const int16_t mils[] = {125, 139, 167, 181, 278, 500, 833, 0, 14};
  for (size_t i = 0; i < std::size(pts); ++i) EXPECT_EQ(scaledSize(pts[i]), mils[i]) << pts[i];
}

// The first argument is the slot number, the second the style (2 gives Helvetica, 5 the logo
// font), and the third the point size, scaled as above.
TEST(MakeFontLine, NamesSlotFontAndSize) {
  EXPECT_EQ(makeFontLine(2, 2, 12), "/font2 /Helvetica findfont 167 scalefont def");
  EXPECT_EQ(makeFontLine(1, 5, 36), "/font1 /OrvelLogo findfont 500 scalefont def");
}

struct SlotTest : ::testing::Test {
  Rig rig;
  Session& s = rig.s();
  // Each fixture test starts from a session that has been displayed and prepared for output before
  // any label is added.
  void SetUp() override {
    rig.startDisplay();
    prepareForOutput(s);
  }
  // Both helpers rebuild the slot table from the current label list on every call, so a test can
  // add or restyle labels between calls.
  std::string fonts() {
    MemoryOutput out;
    writeFontDefinitions(s.doc.fontLine, assignFontSlots(s.doc.labels), out);
    return out.bytes();
  }
  std::string labels() {
    MemoryOutput out;
    writeLabels(s.doc.labels, s.doc.frame, assignFontSlots(s.doc.labels), out);
    return out.bytes();
  }
};

TEST_F(SlotTest, NoLabels) {
  // Slot 0, bold Helvetica at 13 points (181), is written even with no labels, and the label
  // section is then empty.
  EXPECT_EQ(fonts(), "%FontDefinitions\r\n/font0 /Helvetica-Bold findfont 181 scalefont def\r\n%EndFonts\r\n");
  EXPECT_EQ(labels(), "");
}

TEST_F(SlotTest, PairsShareSlotsInOrderOfFirstAppearance) {
  // Inserted at the head: the list order (a, b, c) is the reverse of insertion.
  addLabel(s, "c", 10, 10, 3, 13);
  // b uses style 0 at 20 points with background 1 and direction 1; a and c share style 3 at 13
  // points, so that pair needs only one slot.
  addLabel(s, "b", 10, 10, 0, 20, 1, 1);
  addLabel(s, "a", 10, 10, 3, 13);
  EXPECT_EQ(fonts(),
            "%FontDefinitions\r\n/font0 /Helvetica-Bold findfont 181 scalefont def\r\n"
            "/font1 /Helvetica-Bold findfont 181 scalefont def\r\n"
            "/font2 /Times-Roman findfont 278 scalefont def\r\n%EndFonts\r\n");
  // Slots are numbered from 1 by first appearance in list order: a opens slot 1, b opens slot 2
  // and c reuses slot 1, giving {1, 2, 1}. slots[1] holds slot 2's line.
  const FontSlotTable table = assignFontSlots(s.doc.labels);
  EXPECT_EQ(table.labelSlots, (std::vector<int16_t>{1, 2, 1}));
  ASSERT_EQ(table.slots.size(), 2u);
  EXPECT_EQ(table.slots[1].fontLine, "/font2 /Times-Roman findfont 278 scalefont def");
  EXPECT_FALSE(table.logoFontNeeded);
  // Writing twice and assigning twice must give the same results, so the assignment keeps nothing
  // between calls.
  std::string again = fonts();
  EXPECT_EQ(again, fonts());
  EXPECT_EQ(assignFontSlots(s.doc.labels).labelSlots, table.labelSlots);
  // Each label writes three lines (font selection, position, text), so three labels give 9 lines,
  // with the font selections at 0, 3 and 6.
  auto lines = crlfLines(labels());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "font1 sf");
  EXPECT_EQ(lines[3], "font2 sf");
  EXPECT_EQ(lines[6], "font1 sf");
}

TEST_F(SlotTest, RestyledLabelsAreNumberedAfresh) {
  addLabel(s, "b", 10, 10, 0, 20);
  Label& a = addLabel(s, "a", 10, 10, 3, 13);
  EXPECT_EQ(assignFontSlots(s.doc.labels).labelSlots, (std::vector<int16_t>{1, 2}));
  // Once a has b's style and size, the two labels form one pair, so both take slot 1 and only one
  // slot line remains.
  a.fontStyle = 0;
  a.pointSize = 20;
  const FontSlotTable table = assignFontSlots(s.doc.labels);
  EXPECT_EQ(table.labelSlots, (std::vector<int16_t>{1, 1}));
  ASSERT_EQ(table.slots.size(), 1u);
  EXPECT_EQ(table.slots[0].fontLine, "/font1 /Times-Roman findfont 278 scalefont def");
}

TEST_F(SlotTest, MoreThanTwentyPairsEachKeepTheirFont) {
  // There are 21 distinct sizes, from 50 down to 30 points. Head insertion puts the 30-point label
  // first, so it gets font1 (30 × 1000 / 72 = 416.67 → 417) and the 50-point label gets font21
  // (694).
  for (int i = 0; i < 21; ++i) addLabel(s, "x", 10, 10, 2, static_cast<int16_t>(50 - i));
  auto lines = crlfLines(fonts());
  // The header, font0, font1 to font21 and the end line make 24 lines, so slot numbers run past 20
  // instead of stopping there.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[2], "/font1 /Helvetica findfont 417 scalefont def");    // 30 points, the head
  EXPECT_EQ(lines[22], "/font21 /Helvetica findfont 694 scalefont def");  // 50 points, the last
  EXPECT_EQ(labels().substr(labels().rfind("font21 sf")).substr(0, 11), "font21 sf\r\n");
}

TEST_F(SlotTest, TwentyPairsUseSlotsOneToTwenty) {
  // Style i % 5 with size 8 + i makes all 20 pairs distinct, giving the header, font0, 20 slot
  // lines and the end line.
  for (int i = 0; i < 20; ++i) addLabel(s, "x", 10, 10, static_cast<uint8_t>(i % 5), static_cast<int16_t>(8 + i));
  auto lines = crlfLines(fonts());
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[21].rfind("/font20 ", 0), 0u);
}

TEST_F(SlotTest, FourEndings) {
  const struct {
    uint8_t background;
    int16_t direction;
    const char* ending;
  } cases[] = {{0, 0, " show"}, {0, 1, " rsho"}, {1, 0, " s"}, {1, 1, " rs"}, {0, 2, " rsho"}, {7, -1, " rs"}};
  for (const auto& c : cases) {
    // Clearing the list each round keeps the single label in slot 1, so its font line is always
    // font1.
    releaseAllLabels(s.doc.labels);
    addLabel(s, "t", 100, 100, 3, 13, c.background, c.direction);
    auto lines = crlfLines(labels());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "font1 sf");
    EXPECT_EQ(lines[2], std::string("(t)") + c.ending);
  }
}

TEST_F(SlotTest, LabelPositionComesFromThePixelFrame) {
  Label& l = addLabel(s, "t", 123, 234, 3, 13);
  // The expected coordinates come from labelMils on the document frame, not from the pixel values
  // passed to addLabel.
  const MilsPoint at = labelMils(s.doc.frame, l);
  std::string expected = std::to_string(at.x) + " " + std::to_string(at.y) + " m";
  EXPECT_EQ(crlfLines(labels())[1], expected);
}

// Parentheses and backslashes escaped; control bytes as octal escapes, so a
// text never puts a line end (or a printer's end-of-job byte) into the file;
// Latin-1 letters as they are.
TEST(AppendEscapedText, EscapesParenthesesBackslashAndControlBytes) {
  // Bytes below 0x20 (tab, CR and LF included) and 0x7f become three-digit octal escapes; bytes
  // from 0x80 up pass through unchanged.
  const struct {
    std::string in, out;
  } cases[] = {{"a(b)\\c", "a\\(b\\)\\\\c"}, {"plain", "plain"}, {"", ""}, {"((", "\\(\\("},
               {std::string("\x01\xe9\x7f", 3), "\\001\xe9\\177"}, {"\\", "\\\\"},
               {"a\r\nb", "a\\015\\012b"}, {std::string("\0\x04\x1f", 3), "\\000\\004\\037"},
               {"12\t3", "12\\0113"}, {"\xe9\xff\x80", "\xe9\xff\x80"}};
  for (const auto& c : cases) {
    std::string out = "(";
    appendEscapedText(out, c.in);
    EXPECT_EQ(out, "(" + c.out) << c.in;
  }
}

TEST_F(SlotTest, LogoBlockOnceBetweenFontZeroAndFirstSlot) {
  // The list order is z, y, x: z opens font1 at 36 points (500), y font2 at 13 (181) and x font3
  // at 20 (278). The logo block is written once even though two labels use style 5.
  addLabel(s, "x", 10, 10, 5, 20);
  addLabel(s, "y", 10, 10, 3, 13);
  addLabel(s, "z", 10, 10, 5, 36);
  std::string doc = fonts();
  std::string block(logoFontBlock());
  std::string head = "%FontDefinitions\r\n/font0 /Helvetica-Bold findfont 181 scalefont def\r\n";
  ASSERT_EQ(doc.substr(0, head.size()), head);
  EXPECT_EQ(doc.substr(head.size(), block.size()), block);
  EXPECT_EQ(doc.substr(head.size() + block.size()),
            "/font1 /OrvelLogo findfont 500 scalefont def\r\n/font2 /Helvetica-Bold findfont 181 scalefont def\r\n"
            "/font3 /OrvelLogo findfont 278 scalefont def\r\n%EndFonts\r\n");
  EXPECT_TRUE(assignFontSlots(s.doc.labels).logoFontNeeded);
}

TEST_F(SlotTest, NoLogoBlockWithoutTheLogoStyle) {
  // Styles 0 to 4, each at 20 points, include no logo style, so neither the logo font name nor the
  // block's %%BeginFont line appears.
  for (uint8_t style = 0; style < 5; ++style) addLabel(s, "x", 10, 10, style, 20);
  std::string doc = fonts();
  EXPECT_EQ(doc.find("OrvelLogo"), std::string::npos);
  EXPECT_EQ(doc.find("%%BeginFont"), std::string::npos);
}

}  // namespace
}  // namespace tl::test
