// The header comments, the prolog's data lines and the setup section.
#include <gtest/gtest.h>

#include "PsoutSupport.h"
#include "psout/Skeleton.h"

namespace tl::test {
namespace {

// formatInches turns a mils value (thousandths of an inch) into a field at least six characters
// wide with three decimals. For example 7375 gives " 7.375", and -12000 needs seven characters and
// is not cut. The int16_t limits 32767 and -32768 come through unchanged.
TEST(FormatInches, FieldOfSixWithThreeDecimals) {
  const struct {
    int16_t mils;
    const char* text;
  } cases[] = {{7375, " 7.375"}, {1500, " 1.500"}, {10500, "10.500"}, {-500, "-0.500"},
               {-12000, "-12.000"}, {0, " 0.000"}, {32767, "32.767"}, {-32768, "-32.768"}};
  for (const auto& c : cases) EXPECT_EQ(formatInches(c.mils), c.text) << c.mils;
}

// Writes the header and prolog for the session's layout into memory and splits the bytes on CRLF,
// so each element is one output line without its line end.
std::vector<std::string> headerLines(Session& s) {
  MemoryOutput out;
  writeHeaderAndProlog(s.doc.layout, out);
  return crlfLines(out.bytes());
}

// The default layout is rotated, so setorigin spans three lines, the middle one being "90 rotate".
// The origin of 7375, 1500 mils appears as " 7.375 inch  1.500 inch".
TEST(Skeleton, DefaultLayoutDataLines) {
  Rig rig;
  auto lines = headerLines(rig.s());
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[3], "%%BoundingBox: 0  0  612  792");
  EXPECT_EQ(lines[6], "% This printout is from Tagliner version 6.14, written by Avery N. Calder.");
  EXPECT_EQ(lines[7], "% Tagliner operates on the output of L. P. Okafor's ORRERY or ORRERYPS ");
  EXPECT_EQ(lines[23], "/bary 5625 def");
  EXPECT_EQ(lines[24], "/setorigin {  7.375 inch  1.500 inch translate");
  EXPECT_EQ(lines[25], "             90 rotate");
  EXPECT_EQ(lines[26], "             0 0 m } def");
  EXPECT_EQ(lines.back(), "/rsho { 90 rotate show -90 rotate } bind def");
}

// With rotation off, setorigin loses its "90 rotate" line, so the prolog is one line shorter and
// "0 0 m } def" follows the translate directly.
TEST(Skeleton, PortraitHasNoRotateLine) {
  Rig rig;
  rig.s().doc.layout.rotated = false;
  rig.s().doc.layout.originX = 1000;
  rig.s().doc.layout.originY = 1000;
  auto lines = headerLines(rig.s());
  ASSERT_EQ(lines.size(), 62u);
  // The VG bar across the portrait sheet, 1.75 inches under its top edge.
  EXPECT_EQ(lines[21], "/barxl -1000 def");
  EXPECT_EQ(lines[22], "/barxr 7500 def");
  EXPECT_EQ(lines[23], "/bary 8250 def");
  EXPECT_EQ(lines[24], "/setorigin {  1.000 inch  1.000 inch translate");
  EXPECT_EQ(lines[25], "             0 0 m } def");
}

// In the rotated default, bary is originX minus 1750 (7375 - 1750 = 5625). Here -32000 - 1750 =
// -33750, which wraps by 65536 to 31786.
TEST(Skeleton, BaryWrapsInSixteenBits) {
  Rig rig;
  rig.s().doc.layout.originX = -32000;
  auto lines = headerLines(rig.s());
  EXPECT_EQ(lines[23], "/bary 31786 def");
}

TEST(Skeleton, AbbreviationsLineUp) {
  Rig rig;
  auto lines = headerLines(rig.s());
  for (int i = 12; i < 19; ++i) {
    ASSERT_EQ(lines[i].size(), 32u) << lines[i];
    EXPECT_EQ(lines[i].substr(22, 4), "load");
    EXPECT_EQ(lines[i].substr(29, 3), "def");
  }
}

// 0.072 points per mil is 72 points per inch, so every later coordinate in the output can be given
// in thousandths of an inch.
TEST(Skeleton, SetupSection) {
  Rig rig;
  MemoryOutput out;
  writeSetup(out);
  EXPECT_EQ(out.bytes(),
            "%%BeginSetup\r\ngsave\r\nstatusdict dup\r\n/waittimeout 10 put\r\n/jobname (TAGLINER) put\r\n"
            "newpath\r\nsetorigin\r\n0.072 0.072 scale                % set scale to 1/1000's inch\r\n"
            "linethick setlinewidth\r\nfont0 sf\r\n%%EndSetup\r\n");
}

}  // namespace
}  // namespace tl::test
